#pragma once
// Local notifications: permission, schedule by id and time, cancel all. A desktop has no
// scheduler that outlives the game, so the stand-in keeps the schedule in a file in the user
// data folder (rewritten whole on every change), which a phone build would hand to its
// notification service instead.

#include <string>
#include <vector>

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
// "message":..}, ...]}, sorted by id. GAME_NOTIFY=denied makes the player refuse permission.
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

  private:
    void save() const;
    std::string path_;
    bool grant_ = true;
    bool registered_ = false;
    std::vector<ScheduledNotice> notices_;
};

}  // namespace plat
