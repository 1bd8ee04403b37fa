// The glue between the game and the advertising service: the banner, and rewarded videos whose
// events become the success and failure callbacks of the video offers.

#include "app/GameMain.h"
#include "platform/ads.h"
#include "platform/platform.h"

namespace {
std::shared_ptr<plat::BannerAd> bannerOf(const plat::ObjectRef& o) {
    return std::dynamic_pointer_cast<plat::BannerAd>(o);
}
std::shared_ptr<plat::RewardedVideoAd> videoOf(const plat::ObjectRef& o) {
    return std::dynamic_pointer_cast<plat::RewardedVideoAd>(o);
}
}  // namespace

// The rewarded video is first made inside the callback, so until then rewardedVideoAd may be empty
// and its users have to test it.
void GameMain::initAdMob() {
    auto* self = this;
    P.ads().init("admob", [self] {
        self->makeFooterBanner();
        self->makeRewardedVideo();
    });
}

// Can be called repeatedly: an existing banner is kept, and when none could be created adView
// stays empty, so the next showBanner or hideBanner tries again.
void GameMain::makeFooterBanner() {
    if (adView) return;
    std::shared_ptr<plat::BannerAd> banner = P.ads().createBannerView();
    if (!banner) return;
    banner->setAdaptiveSize();
    banner->setAlignment(plat::BannerAd::HAlign::Center, plat::BannerAd::VAlign::Bottom);
    banner->setUnitId(_isIOS ? _ADMOB_ID_IOS_FOOTER : _ADMOB_ID_ANDROID_FOOTER);
    banner->load();
    banner->show();
    adView = banner;
}

// Two flags link the events: _isVideoLoading says that a load is under way, _isShowRewardVideo
// that a player is waiting for it. The handlers are set before load() so that no event can arrive
// without one.
void GameMain::makeRewardedVideo() {
    std::shared_ptr<plat::RewardedVideoAd> video = P.ads().createRewardedVideo(_ADMOB_ID_REWARD);
    if (!video) return;
    auto* self = this;
    video->onLoaded = [self] {
        self->_isVideoLoading = false;
        if (!self->_isShowRewardVideo) return;  // it waits for the next show
        self->_isShowRewardVideo = false;
        // The video is reached through the member; a handler that held the shared pointer itself
        // would keep its own owner alive.
        if (auto v = videoOf(self->rewardedVideoAd)) v->show();
        self->onRewardVideoStarted();
        self->P.loop().setTimeout([self] { self->endLoader(); }, 300);
        self->hideBanner();
    };
    video->onError = [self](const std::string&) {
        self->_isVideoLoading = false;
        if (self->_callBack_video_NG.isFunction()) {
            // Taken out and cleared before the call, so it runs only once. With no callback
            // stored, an error merely ends the loading state.
            Value failure = self->_callBack_video_NG;
            self->_callBack_video_NG = plat::Null{};
            failure();
            // One failure ends the request, whoever asked for it.
            self->endRewardRequest();
        }
    };
    video->onReward = [self] { self->onRewardVideoReward(); };
    video->onOpened = [] {};
    video->onClosed = [self] {
        self->endLoader();
        self->onRewardVideoClosed();
        // Loads the next video in advance. The flag is raised first, so a request made meanwhile
        // waits for this load and starts no second one.
        self->_isVideoLoading = true;
        if (auto v = videoOf(self->rewardedVideoAd)) v->load();
        // The banner was hidden when the video started; it comes back with the game.
        self->showFooterBanner();
    };
    rewardedVideoAd = video;
    _isVideoLoading = true;
    video->load();
}

void GameMain::showBanner() {
    makeFooterBanner();
    if (auto banner = bannerOf(adView)) banner->show();
}

void GameMain::showFooterBanner() {
    showBanner();
}

void GameMain::hideBanner() {
    makeFooterBanner();
    if (auto banner = bannerOf(adView)) banner->hide();
}

void GameMain::showRewardVideoAdverts() {
    showMovieLoader();
    if (auto video = videoOf(rewardedVideoAd)) {
        if (video->loaded()) {
            video->show();
            onRewardVideoStarted();
            auto* self = this;
            P.loop().setTimeout([self] { self->endLoader(); }, 500);
        } else {
            // With no video ready, the request is only noted and onLoaded shows it later. A load
            // starts here only if none is running, as after an error.
            _isShowRewardVideo = true;
            if (!_isVideoLoading) {
                _isVideoLoading = true;
                video->load();
            }
        }
    }
}

void GameMain::showLargeBanner(bool, bool, double, bool) {}
