#include "platform/analytics.h"

#include <fstream>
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
    // Analytics never stop the game: a log that cannot be written loses the record.
    std::ofstream out(path_, std::ios::app | std::ios::binary);
    if (out) out << line << '\n';
}

}  // namespace plat
