#pragma once
// Usage analytics: screen views by name and events with a category, an action, an optional
// label and a whole-number value. The desktop stand-in appends each one as a line of JSON to an
// event log in the user data folder; a phone build puts its analytics service behind the same
// interface.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/atomic_file.h"

namespace plat {

class Clock;

class Analytics {
  public:
    virtual ~Analytics() = default;
    // False on a device that has no analytics service; then nothing is recorded.
    virtual bool supported() const = 0;
    virtual void start(const std::string& trackerId) = 0;
    virtual void pageView(const std::string& name) = 0;
    virtual void event(const std::string& category, const std::string& action,
                       const std::optional<std::string>& label, std::int64_t value) = 0;
};

// One line per record: {"time":<epoch ms>,"tracker":..,"type":"screen","name":..} or
// {"time":..,"tracker":..,"type":"event","category":..,"action":..,"label":..,"value":..}
// ("label" only when there is one). Records before start() carry an empty tracker.
class EventLogAnalytics : public Analytics {
  public:
    EventLogAnalytics(std::string logPath, Clock& clock);
    bool supported() const override { return true; }
    void start(const std::string& trackerId) override { tracker_ = trackerId; }
    void pageView(const std::string& name) override;
    void event(const std::string& category, const std::string& action,
               const std::optional<std::string>& label, std::int64_t value) override;
    const std::string& logPath() const { return path_; }
    // A failure the next lines meet, for tests of a full disk (atomic_file.h).
    void injectFault(WriteFault f) { fault_ = f; }

  private:
    void append(const std::string& line);
    std::string path_;
    WriteFault fault_ = WriteFault::None;
    Clock& clock_;
    std::string tracker_;
};

}  // namespace plat
