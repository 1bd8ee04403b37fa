/*
 * Plays the part of an advert network by drawing a banner and a rewarded video on the game's own
 * stage. HouseAds takes a mode from the environment, which decides whether loads and shows
 * succeed, fail or go unanswered; the banner copies that mode, while the video asks the service
 * for it. The video's callbacks run from loop timers, not inside the call that caused them. Banner
 * and video hold plain references to the stage or the service, which must therefore outlive them.
 */
#include <algorithm>
#include <cstdlib>

#include "platform/ads.h"
#include "platform/library.h"
#include "platform/loop.h"
#include "platform/native_layers.h"

namespace plat {
namespace {

std::shared_ptr<TextField> label(const std::string& text, double size, std::uint32_t color,
                                 double x, double y, double width) {
    auto t = std::make_shared<TextField>();
    TextFormat f;
    f.size = size;
    f.color = color;
    f.bold = true;
    f.align = TextAlign::Center;
    t->setTextFormat(f);
    t->boxWidth = width;
    t->boxHeight = size * 1.4;
    t->x = x;
    t->y = y;
    t->mouseEnabled = false;
    t->setText(text);
    return t;
}

// The position goes into the drawing, while the shape itself isn't moved. Children added to a box
// therefore use the same coordinates as the box, as the caption of the close button does.
std::shared_ptr<Shape> box(double x, double y, double w, double h, std::uint32_t fill, double alpha,
                           double radius = 0) {
    auto s = std::make_shared<Shape>();
    s->beginFill(fill, alpha);
    if (radius > 0)
        s->drawRoundRect(x, y, w, h, radius);
    else
        s->drawRect(x, y, w, h);
    s->endFill();
    return s;
}

// Native views take the touches that land on them, as a phone's own views do.
void swallowPointer(DisplayObject& o) {
    for (auto type : {events::MouseDown, events::MouseUp, events::MouseMove, events::Click})
        o.addEventListener(type, [](Event& e) { e.stopPropagation(); });
}

}  // namespace

// ------------------------------------------------------------------ banner

class HouseBanner : public BannerAd {
  public:
    HouseBanner(Stage& stage, HouseAds::Mode mode) : stage_(stage), mode_(mode) {
        view_ = std::make_shared<DisplayContainer>();
        view_->name = "houseBanner";
        markNativeLayer(*view_, NativeLayer::Banner);
        swallowPointer(*view_);
    }
    // show() handed the view to the stage, so it is taken off explicitly instead of relying on
    // view_ being released.
    ~HouseBanner() override { view_->removeFromParent(); }

    // Takes the screen's width as it is now and redraws nothing. Call it before load(), which
    // draws the boxes at the stored width.
    void setAdaptiveSize() override { width_ = stage_.screen.w; }
    void setAlignment(HAlign h, VAlign v) override {
        h_ = h;
        v_ = v;
        place();
    }
    void setUnitId(const std::string& unitId) override { unitId_ = unitId; }
    void load() override {
        // A failed or unanswered load leaves the banner empty, as the network's would.
        loaded_ = mode_ == HouseAds::Mode::Normal || mode_ == HouseAds::Mode::FailShow;
        // Clearing first keeps repeated loads from stacking their art, and makes a failed reload
        // leave an empty banner.
        view_->removeChildren();
        if (!loaded_) return;
        double h = HouseAds::kBannerHeight;
        view_->addChild(box(0, 0, width_, h, 0xFFF4D6, 1));
        view_->addChild(box(0, 0, width_, 3, 0xE0A040, 1));
        view_->addChild(box(12, 12, 44, 26, 0xE0A040, 1, 6));
        view_->addChild(label("AD", 18, 0xFFFFFF, 12, 14, 44));
        view_->addChild(label("おすすめアプリ  More fun games", 28, 0x333333, 0, 30, width_));
        place();
    }
    // Doesn't depend on loaded_: a banner shown early is an empty container on the stage that a
    // later load() fills in.
    void show() override {
        visible_ = true;
        if (view_->parent() != &stage_) stage_.addChild(view_);
        keepNativeLayersOnTop(stage_);
    }
    void hide() override {
        visible_ = false;
        view_->removeFromParent();
    }
    bool visible() const override { return visible_; }

  private:
    // At the screen's edge, as a phone's banner sits. At the foot it never rises over more of
    // the design than its lowest kMayCover px, even when the screen leaves it no room below
    // (the game keeps no control there); the rest of it then lies past the screen's edge.
    void place() {
        // The screen's origin need not be 0. With s.x = -80, s.w = 800 and a width of 640,
        // centring gives -80 + 80 = 0.
        const Rect& s = stage_.screen;
        double w = width_, h = HouseAds::kBannerHeight;
        view_->x = h_ == HAlign::Left    ? s.x
                   : h_ == HAlign::Right ? s.right() - w
                                         : s.x + (s.w - w) / 2;
        // The larger y wins at the foot. If the screen's edge asks for 880 and the cover limit for
        // 900, the banner sits at 900 and its last 20 px are off screen.
        view_->y =
            v_ == VAlign::Top ? s.y : std::max(s.bottom() - h, Stage::Height - HouseAds::kMayCover);
    }
    Stage& stage_;
    HouseAds::Mode mode_;
    std::shared_ptr<DisplayContainer> view_;
    std::string unitId_;
    double width_ = Stage::Width;
    HAlign h_ = HAlign::Center;
    VAlign v_ = VAlign::Bottom;
    bool loaded_ = false;
    bool visible_ = false;
};

// ------------------------------------------------------------------ rewarded video

class HouseVideo : public RewardedVideoAd {
  public:
    explicit HouseVideo(HouseAds& ads) : ads_(ads) {}
    ~HouseVideo() override {
        if (overlay_) overlay_->removeFromParent();
    }

    void load() override {
        // One request at a time: a call while an answer is pending or an advert is ready does
        // nothing. In the unanswered modes loading_ stays set, so further calls are ignored too.
        if (loading_ || loaded_) return;
        loading_ = true;
        switch (ads_.mode()) {
            case HouseAds::Mode::Normal:
            case HouseAds::Mode::FailShow:
                // The flags change before the callback runs, so onLoaded may call show() at once.
                later(HouseAds::kLoadMs, [](HouseVideo& v) {
                    v.loading_ = false;
                    v.loaded_ = true;
                    if (v.onLoaded) v.onLoaded();
                });
                break;
            case HouseAds::Mode::FailLoad:
                // loading_ is cleared first, so onError may call load() again.
                later(HouseAds::kFailMs, [](HouseVideo& v) {
                    v.loading_ = false;
                    if (v.onError) v.onError("No advert to show (no fill)");
                });
                break;
            case HouseAds::Mode::Silent:
            case HouseAds::Mode::None:
                break;  // the network never answers
        }
    }

    void show() override {
        if (!loaded_ || overlay_) return;
        // The advert is used up here even if showing it then fails; another show() needs a new
        // load().
        loaded_ = false;
        if (ads_.mode() == HouseAds::Mode::FailShow) {
            later(0, [](HouseVideo& v) {
                if (v.onError) v.onError("The advert could not be shown");
            });
            return;
        }
        play();
    }

    bool loaded() const override { return loaded_; }

    DisplayRef overlay() const { return overlay_; }
    std::shared_ptr<HouseVideo> self() {
        return std::static_pointer_cast<HouseVideo>(shared_from_this());
    }
    DisplayRef closeButton() const { return closeButton_; }

  private:
    // Runs fn from the loop after the delay. The timer holds a weak pointer, so it neither keeps
    // the video alive nor calls into one that is gone. fn is a plain function pointer, which is
    // why the lambdas capture nothing and get the video as an argument. The video must already be
    // owned by a shared_ptr, or self() throws.
    void later(double ms, void (*fn)(HouseVideo&)) {
        std::weak_ptr<HouseVideo> weak = self();
        ads_.loop().setTimeout(
            [weak, fn] {
                if (auto v = weak.lock()) fn(*v);
            },
            ms);
    }

    void play() {
        auto overlay = std::make_shared<DisplayContainer>();
        overlay->name = "houseVideo";
        markNativeLayer(*overlay, NativeLayer::Video);
        swallowPointer(*overlay);
        const Rect& screen = ads_.stage().screen;  // a video fills the whole screen
        overlay->addChild(box(screen.x, screen.y, screen.w, screen.h, 0x101018, 1));
        overlay->addChild(label("広告 / Advert", 30, 0xFFFFFF, 0, 120, Stage::Width));
        overlay->addChild(box(40, 300, 560, 300, 0x2A2A3A, 1, 24));
        count_ = label("", 34, 0xFFE070, 0, 426, Stage::Width);
        overlay->addChild(count_);
        auto close = box(550, 40, 60, 60, 0xFFFFFF, 0.9, 30);
        close->name = "closeButton";
        close->addChild(label("×", 40, 0x101018, 550, 45, 60));
        // The video owns the overlay, which holds the button and its listener. A shared pointer in
        // the listener would close that ring and keep the video alive.
        std::weak_ptr<HouseVideo> weak = self();
        close->addEventListener(events::Click, [weak](Event& e) {
            e.stopPropagation();
            if (auto v = weak.lock()) v->close();
        });
        overlay->addChild(close);
        overlay_ = overlay;
        closeButton_ = close;
        ads_.stage().addChild(overlay);
        keepNativeLayersOnTop(ads_.stage());
        secondsLeft_ = HouseAds::kVideoSeconds;
        showCount();
        // Queued, so onOpened runs after show() has returned, with the overlay already in place.
        later(0, [](HouseVideo& v) {
            if (v.onOpened) v.onOpened();
        });
        later(1000, &HouseVideo::tick);
    }

    static void tick(HouseVideo& v) {
        // A tick that finds no overlay returns before it touches count_, which close() has reset.
        if (!v.overlay_) return;
        // Counting from 3, the ticks show 2, then 1, and the third one grants the reward. No
        // further tick is queued after that, and the overlay stays up until it is closed.
        if (--v.secondsLeft_ > 0) {
            v.showCount();
            v.later(1000, &HouseVideo::tick);
            return;
        }
        v.count_->setText("報酬獲得！ / Reward earned!");
        if (v.onReward) v.onReward();
    }

    void showCount() {
        count_->setText("あと " + std::to_string(secondsLeft_) + " 秒 / Reward in " +
                        std::to_string(secondsLeft_) + " s");
    }

    // The button works from the start, so onClosed also follows a video left early, without
    // onReward before it. A second call finds no overlay and does nothing.
    void close() {
        if (!overlay_) return;
        overlay_->removeFromParent();
        overlay_.reset();
        closeButton_.reset();
        count_.reset();
        later(0, [](HouseVideo& v) {
            if (v.onClosed) v.onClosed();
        });
    }

    HouseAds& ads_;
    bool loading_ = false;
    bool loaded_ = false;
    int secondsLeft_ = 0;
    std::shared_ptr<DisplayContainer> overlay_;
    DisplayRef closeButton_;
    std::shared_ptr<TextField> count_;
};

// ------------------------------------------------------------------ the service

HouseAds::Mode HouseAds::modeFromText(const std::string& text) {
    if (text == "fail-load") return Mode::FailLoad;
    if (text == "fail-show") return Mode::FailShow;
    if (text == "silent") return Mode::Silent;
    if (text == "none") return Mode::None;
    if (text == "normal") return Mode::Normal;
    throw LoadError(
        "GAME_ADS",
        "\"" + text +
            "\" is not understood: it takes normal, fail-load, fail-show, silent or none");
}

HouseAds::HouseAds(Loop& loop, Stage& stage) : loop_(loop), stage_(stage) {
    // An unset variable leaves the default mode. An unknown word throws out of the constructor,
    // before the hook is added.
    if (const char* m = std::getenv("GAME_ADS")) mode_ = modeFromText(m);
    // Content added to the stage later could cover the adverts, so the order is restored whenever
    // this phase runs.
    hook_ = loop_.addHook(Phase::Network, [this](double) { keepNativeLayersOnTop(stage_); });
}

HouseAds::~HouseAds() {
    // The hook captures this and must not outlive the service.
    loop_.removeHook(hook_);
    *alive_ = false;
}

void HouseAds::init(const std::string&, std::function<void()> onReady) {
    // The service holds alive_, so the weak pointer expires with it and a late timer returns
    // before using this.
    std::weak_ptr<bool> alive = alive_;
    loop_.setTimeout(
        [this, alive, onReady = std::move(onReady)] {
            if (alive.expired()) return;
            // Set ahead of the callback, so onReady already finds the service ready.
            ready_ = true;
            if (onReady) onReady();
        },
        0);
}

std::shared_ptr<BannerAd> HouseAds::createBannerView() {
    // Mode None offers no adverts at all, so callers must handle a null result.
    if (mode_ == Mode::None) return nullptr;
    return std::make_shared<HouseBanner>(stage_, mode_);
}

std::shared_ptr<RewardedVideoAd> HouseAds::createRewardedVideo(const std::string&) {
    if (mode_ == Mode::None) return nullptr;
    auto v = std::make_shared<HouseVideo>(*this);
    // Remembered without ownership, and just the newest one: the two overlay accessors below
    // answer for the last video created.
    lastVideo_ = v;
    return v;
}

DisplayRef HouseAds::videoOverlay() const {
    // The static cast holds because createRewardedVideo stores a HouseVideo here. The result is
    // null once the video is gone, and also while none is playing.
    auto v = std::static_pointer_cast<HouseVideo>(lastVideo_.lock());
    return v ? v->overlay() : nullptr;
}

DisplayRef HouseAds::videoCloseButton() const {
    auto v = std::static_pointer_cast<HouseVideo>(lastVideo_.lock());
    return v ? v->closeButton() : nullptr;
}

}  // namespace plat
