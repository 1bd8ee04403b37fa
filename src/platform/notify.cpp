#include "platform/notify.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

namespace plat {

ScheduleFileNotifications::ScheduleFileNotifications(std::string schedulePath)
    : path_(std::move(schedulePath)) {
    if (const char* answer = std::getenv("GAME_NOTIFY"); answer && std::string(answer) == "denied")
        grant_ = false;
    // What an earlier run left scheduled is still pending, as it would be on a phone.
    notices_ = readScheduleFile(path_);
}

void ScheduleFileNotifications::requestPermission() {
    registered_ = grant_;
}

void ScheduleFileNotifications::schedule(const ScheduledNotice& notice) {
    auto it = std::find_if(notices_.begin(), notices_.end(),
                           [&](const ScheduledNotice& n) { return n.id == notice.id; });
    if (it != notices_.end())
        *it = notice;
    else
        notices_.push_back(notice);
    std::sort(notices_.begin(), notices_.end(),
              [](const ScheduledNotice& a, const ScheduledNotice& b) { return a.id < b.id; });
    save();
}

void ScheduleFileNotifications::cancelAll() {
    notices_.clear();
    save();
}

void ScheduleFileNotifications::save() const {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& n : notices_) {
        list.push_back({{"id", n.id},
                        {"fireAt", n.fireAtEpochSec},
                        {"title", n.title},
                        {"body", n.body},
                        {"message", n.message}});
    }
    nlohmann::json doc = {{"notifications", list}};
    // Write a new file and move it over the old one, so a reader never sees half of it.
    std::string tmp = path_ + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return;
        out << doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        if (!out) return;
    }
    std::rename(tmp.c_str(), path_.c_str());
}

std::vector<ScheduledNotice> ScheduleFileNotifications::readScheduleFile(const std::string& path) {
    std::vector<ScheduledNotice> out;
    std::ifstream in(path, std::ios::binary);
    if (!in) return out;
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.contains("notifications") || !doc["notifications"].is_array())
        return out;
    for (const auto& j : doc["notifications"]) {
        if (!j.is_object()) continue;
        ScheduledNotice n;
        n.id = j.value("id", 0);
        n.fireAtEpochSec = j.value("fireAt", 0.0);
        n.title = j.value("title", "");
        n.body = j.value("body", "");
        n.message = j.value("message", "");
        out.push_back(std::move(n));
    }
    return out;
}

}  // namespace plat
