#include "platform/analytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <nlohmann/json.hpp>

#include "platform/loop.h"

namespace plat {

EventLogAnalytics::EventLogAnalytics(std::string logPath, Clock& clock)
    : path_(std::move(logPath)), clock_(clock) {}

void EventLogAnalytics::pageView(const std::string& name) {
    nlohmann::json j;
    j["time"] = clock_.epochMs();
    j["tracker"] = tracker_;
    j["type"] = "screen";
    j["name"] = name;
    append(j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void EventLogAnalytics::event(const std::string& category, const std::string& action,
                              const std::optional<std::string>& label, std::int64_t value) {
    nlohmann::json j;
    j["time"] = clock_.epochMs();
    j["tracker"] = tracker_;
    j["type"] = "event";
    j["category"] = category;
    j["action"] = action;
    if (label) j["label"] = *label;
    j["value"] = value;
    append(j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void EventLogAnalytics::append(const std::string& line) {
    // Analytics never stop the game: a log that cannot be written loses the record. The log
    // holds the player's id and name: readable by the player only, never written through a link.
    int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return;
    const std::string record = line + '\n';
    std::size_t done = 0;
    while (done < record.size()) {
        ssize_t n = ::write(fd, record.data() + done, record.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

}  // namespace plat
