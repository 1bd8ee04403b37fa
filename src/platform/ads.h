#pragma once
// Adverts: a banner at the foot of the screen and rewarded videos, with the events of a phone
// advertising service, delivered on the game thread. The desktop stand-in (HouseAds) draws a
// house banner and plays a short simulated video; GAME_ADS makes it misbehave for tests:
//   fail-load  every video load fails
//   fail-show  videos load but fail when shown
//   silent     loads never answer
//   none       a device without advertising: no banner and no video
//   normal     (or unset) adverts that load and play
// Any other value throws LoadError naming it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/display.h"
#include "platform/object.h"

namespace plat {

class Loop;

// The banner and the video are objects, so the game can hold them in its dynamic fields.
class BannerAd : public Object {
  public:
    enum class HAlign { Left, Center, Right };
    enum class VAlign { Top, Bottom };
    // Full width, the height the network chooses.
    virtual void setAdaptiveSize() = 0;
    virtual void setAlignment(HAlign h, VAlign v) = 0;
    virtual void setUnitId(const std::string& unitId) = 0;
    virtual void load() = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual bool visible() const = 0;
};

class RewardedVideoAd : public Object {
  public:
    virtual void load() = 0;
    // Shows the loaded video; does nothing when none is loaded.
    virtual void show() = 0;
    virtual bool loaded() const = 0;

    std::function<void()> onLoaded;
    std::function<void(const std::string& message)> onError;
    std::function<void()> onOpened;
    std::function<void()> onReward;
    std::function<void()> onClosed;
};

class Ads {
  public:
    virtual ~Ads() = default;
    // Sets the service up for a network; onReady runs once it is, on a later frame.
    virtual void init(const std::string& network, std::function<void()> onReady) = 0;
    virtual bool ready() const = 0;
    // Null on a device without advertising.
    virtual std::shared_ptr<BannerAd> createBannerView() = 0;
    virtual std::shared_ptr<RewardedVideoAd> createRewardedVideo(const std::string& unitId) = 0;
};

class HouseAds : public Ads {
  public:
    enum class Mode { Normal, FailLoad, FailShow, Silent, None };
    // Timings of the stand-in, in milliseconds.
    static constexpr double kLoadMs = 800;
    static constexpr double kFailMs = 500;
    static constexpr int kVideoSeconds = 5;
    static constexpr double kBannerHeight = 100;
    // How much of the design's foot a banner may cover when the screen has no room below it.
    static constexpr double kMayCover = 20;

    // The mode comes from GAME_ADS; setMode changes it later (tests).
    HouseAds(Loop& loop, Stage& stage);
    ~HouseAds() override;
    void setMode(Mode mode) { mode_ = mode; }
    Mode mode() const { return mode_; }
    static Mode modeFromText(const std::string& text);

    void init(const std::string& network, std::function<void()> onReady) override;
    bool ready() const override { return ready_; }
    std::shared_ptr<BannerAd> createBannerView() override;
    std::shared_ptr<RewardedVideoAd> createRewardedVideo(const std::string& unitId) override;

    // The simulated video on the stage, while one plays (tests press its close button).
    DisplayRef videoOverlay() const;
    DisplayRef videoCloseButton() const;

    Loop& loop() { return loop_; }
    Stage& stage() { return stage_; }

  private:
    Loop& loop_;
    Stage& stage_;
    Mode mode_ = Mode::Normal;
    std::uint64_t hook_ = 0;
    bool ready_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::weak_ptr<RewardedVideoAd> lastVideo_;
    friend class HouseVideo;
};

}  // namespace plat
