/*
 * Keeps the pending notices in memory, sorted by id, and mirrors them to a JSON file. The
 * constructor loads what is on disk; schedule and cancelAll change the list and then save it
 * whole. Loading and readScheduleFile share parseSchedule, but only loading moves a damaged file
 * aside, while the other just returns an empty list. Permission is a separate flag that schedule
 * does not consult.
 */
#include "platform/notify.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/library.h"
#include "platform/store.h"

namespace plat {

namespace fs = std::filesystem;

ScheduleFileNotifications::ScheduleFileNotifications(std::string schedulePath)
    : path_(std::move(schedulePath)) {
    // This comes before load(), so an unknown value throws before the schedule file is touched. An
    // unset variable leaves grant_ at its default of true.
    if (const char* answer = std::getenv("GAME_NOTIFY")) {
        std::string a = answer;
        if (a == "denied")
            grant_ = false;
        else if (a != "granted")
            throw LoadError("GAME_NOTIFY",
                            "\"" + a + "\" is not understood: it takes granted or denied");
    }
    // What an earlier run left scheduled is still pending, as it would be on a phone.
    load();
}

void ScheduleFileNotifications::requestPermission() {
    // The answer is taken at the moment of asking; a later setPermissionAnswer shows only after
    // another request.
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

namespace {

// The notices in a schedule file, or why it is damaged.
bool parseSchedule(const std::vector<std::uint8_t>& bytes, std::vector<ScheduledNotice>& out,
                   std::string& error) {
    // The last argument turns parse exceptions off; bad text comes back as a discarded value
    // instead.
    nlohmann::json doc = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (doc.is_discarded()) return error = "it is not JSON", false;
    if (!doc.is_object() || !doc.contains("notifications") || !doc["notifications"].is_array())
        return error = "it holds no \"notifications\" list", false;
    // Notices go into out as they are read, so a failure halfway leaves the earlier ones there and
    // the caller must clear it.
    for (const auto& j : doc["notifications"]) {
        if (!j.is_object()) return error = "a notice is not a record", false;
        ScheduledNotice n;
        for (const auto& [key, v] : j.items()) {
            bool ok = true;
            // In each branch the type test guards the assignment, and the comma makes the
            // assignment count as true, so an id of 0 is not taken for a failure. Unknown keys are
            // skipped, and absent ones keep the defaults of ScheduledNotice.
            if (key == "id")
                ok = v.is_number_integer() && (n.id = v.get<int>(), true);
            else if (key == "fireAt")
                ok = v.is_number() && (n.fireAtEpochSec = v.get<double>(), true);
            else if (key == "title")
                ok = v.is_string() && (n.title = v.get<std::string>(), true);
            else if (key == "body")
                ok = v.is_string() && (n.body = v.get<std::string>(), true);
            else if (key == "message")
                ok = v.is_string() && (n.message = v.get<std::string>(), true);
            if (!ok) return error = "a notice's \"" + key + "\" has the wrong type", false;
        }
        out.push_back(std::move(n));
    }
    return true;
}

}  // namespace

void ScheduleFileNotifications::load() {
    std::error_code ec;
    // symlink_status looks at the name itself, so a link whose target is gone still counts as
    // present. Having no file at all is normal and leaves the list empty.
    if (!fs::exists(fs::symlink_status(path_, ec))) return;
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (fs::is_directory(path_, ec))
        error = "a folder has its name";
    else if (!readWholeFile(path_, bytes))
        error = std::string("it cannot be read: ") + std::strerror(errno);
    else if (parseSchedule(bytes, notices_, error))
        return;
    notices_.clear();
    // Set aside beside it, never over an earlier copy; the next change writes a new file.
    std::string copy;
    // The endings tried are .damaged, .damaged-2, .damaged-3 and so on up to -999. If all are
    // taken, copy stays empty and the file stays where it is.
    for (int n = 1; n < 1000 && copy.empty(); ++n) {
        std::string name = path_ + ".damaged" + (n > 1 ? "-" + std::to_string(n) : "");
        if (!fs::exists(fs::symlink_status(name, ec))) copy = name;
    }
    if (!copy.empty()) fs::rename(path_, copy, ec);
    if (copy.empty() || ec)
        std::fprintf(stderr, "notification schedule %s is damaged (%s) and cannot be set aside\n",
                     path_.c_str(), error.c_str());
    else
        std::fprintf(stderr, "notification schedule %s is damaged (%s); it is kept as %s\n",
                     path_.c_str(), error.c_str(), copy.c_str());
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
    // The replace handler swaps invalid UTF-8 for a replacement character; the default one would
    // throw, and this line is outside the try block.
    std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
    try {
        writeFileAtomically(
            path_, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
            fault_);
    } catch (const StoreWriteError& e) {
        // The schedule in memory stays; the old file is whole and the next change tries again.
        std::fprintf(stderr, "cannot write the notification schedule: %s\n", e.what());
    }
}

std::vector<ScheduledNotice> ScheduleFileNotifications::readScheduleFile(const std::string& path) {
    std::vector<ScheduledNotice> out;
    std::vector<std::uint8_t> bytes;
    std::string error;
    std::error_code ec;
    if (fs::is_directory(path, ec) || !readWholeFile(path, bytes) ||
        !parseSchedule(bytes, out, error))
        out.clear();
    return out;
}

}  // namespace plat
