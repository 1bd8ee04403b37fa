#include "platform/analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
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
    // A line goes on whole or not at all: a short write is cut off again, so the lines before
    // it stay as they were (a log is only ever added to, so it needs no temporary copy).
    const std::string text = line + '\n';
    int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return;
    struct stat before {};
    bool sized = ::fstat(fd, &before) == 0 && S_ISREG(before.st_mode);
    std::size_t done = 0;
    const std::size_t want = fault_ == WriteFault::None ? text.size() : text.size() / 2;
    while (done < want) {
        ssize_t n = ::write(fd, text.data() + done, want - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    if (done < text.size()) {
        if (sized && ::ftruncate(fd, before.st_size) != 0) {
            // Nothing more to do: the cut is what keeps the log whole.
        }
        std::fprintf(stderr, "cannot add to the event log %s: %s\n", path_.c_str(),
                     std::strerror(fault_ == WriteFault::None ? errno : ENOSPC));
    }
    ::close(fd);
}

}  // namespace plat
