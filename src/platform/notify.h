#pragma once
// Local notifications: permission, schedule by id and time, cancel all. A desktop has no
// scheduler that outlives the game, so the stand-in keeps the schedule in a file in the user
// data folder (rewritten whole on every change), which a phone build would hand to its
// notification service instead.

#include <string>
#include <vector>

#include "platform/atomic_file.h"

namespace plat {

struct ScheduledNotice {
    int id = 0;
    double fireAtEpochSec = 0;  // seconds since 1 January 1970, with a fraction
    std::string title;
    std::string body;
    std::string message;  // the service's second message text
};

class Notifications {
  public:
    virtual ~Notifications() = default;
    // Asks the player for permission; registered() tells the answer once it is in.
    virtual void requestPermission() = 0;
    virtual bool registered() const = 0;
    // Replaces a notice with the same id.
    virtual void schedule(const ScheduledNotice& notice) = 0;
    virtual void cancelAll() = 0;
    virtual std::vector<ScheduledNotice> scheduled() const = 0;
};

// The schedule file is JSON: {"notifications":[{"id":1,"fireAt":..,"title":..,"body":..,
// "message":..}, ...]}, sorted by id, replaced atomically at every change (a failed write leaves
// the old file whole). A damaged file (not JSON, wrong types, a folder of that name) is set
// aside as <file>.damaged with one line on stderr and written anew at the next change.
// GAME_NOTIFY=denied makes the player refuse permission (granted, the default, accepts).
class ScheduleFileNotifications : public Notifications {
  public:
    explicit ScheduleFileNotifications(std::string schedulePath);
    void requestPermission() override;
    bool registered() const override { return registered_; }
    void schedule(const ScheduledNotice& notice) override;
    void cancelAll() override;
    std::vector<ScheduledNotice> scheduled() const override { return notices_; }

    // The player's answer to the permission question (tests).
    void setPermissionAnswer(bool grant) { grant_ = grant; }
    const std::string& schedulePath() const { return path_; }
    // Reads a schedule file; empty when it is missing or damaged.
    static std::vector<ScheduledNotice> readScheduleFile(const std::string& path);
    // A failure the next writes meet, for tests of a full disk (atomic_file.h).
    void injectFault(WriteFault f) { fault_ = f; }

  private:
    void save() const;
    void load();
    WriteFault fault_ = WriteFault::None;
    std::string path_;
    bool grant_ = true;
    bool registered_ = false;
    std::vector<ScheduledNotice> notices_;
};

}  // namespace plat
