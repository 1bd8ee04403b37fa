// The rewarded video: the one request path of every video offer, the gem video, its failure
// handling with the share-for-a-gem offer, and the owed-video check after a server push.

#include "online/reward_movie.h"

#include "platform/platform.h"
#include "platform/tween.h"
#include "platform/webview.h"

namespace {

using plat::Value;

// One hour between two share-for-a-gem offers.
constexpr double kTweetOfferGapMs = 3600000;
// A pushed owed video pays when it was owed for longer than this.
constexpr double kOwedVideoMs = 25000;

// At a request's end, the web view comes back when the request took it off the stage. While a
// dialog shows it stays off, and the closing of the last dialog puts it back.
void giveWebViewBack(GameMain& g) {
    if (!g.rewardMovie || !g.rewardMovie->hadWebView) return;
    g.rewardMovie->hadWebView = false;
    bool dialogOpen = g.dialog && g.dialog->parent();
    for (const auto& d : g._openDialogs)
        if (auto clip = d.lock(); clip && clip->parent()) dialogOpen = true;
    if (dialogOpen)
        g._webViewUnderDialogs = true;
    else
        g.attachWebView();
}

}  // namespace

void GameMain::showRewardVideoAdMob(Value onReward, Value onFail) {
    if (!rewardMovie) rewardMovie = std::make_shared<RewardMovie>();
    RewardMovie& r = *rewardMovie;
    // A new request takes over an open one: its callbacks replace the old ones.
    if (!r.isOpen) r.hadWebView = _view && _view->attached();
    r.isOpen = true;
    r.isStarted = false;
    r.gaveUp = false;
    _callBack_video_OK = onReward;
    _callBack_video_NG = onFail;
    detachWebView();
    showRewardVideoAdverts();
}

void GameMain::showRewardVideo() {
    showMovieLoader(30);
    GameMain* self = this;
    showRewardMovie(Value::fn([self] { self->callBackMovieGem(); }),
                    Value::fn([self] { self->callBackRewardMoieError(); }));
}

void GameMain::showRewardMovie(Value onReward, Value onFail) {
    showRewardVideoAdMob(onReward, onFail);
}

void GameMain::showMovieLoader(double sec, int) {
    GameMain* self = this;
    const std::string hint =
        _isE ? "(Load might take a long time.\nIf out of stock movie, please access later.)"
             : "※ロードは時間がかかる場合があります。\n在庫切れっぽかったら、少し時間を置いてから"
               "アクセスしてね★";
    auto gaveUp = Value::fn([self] {
        // A video that started in time ends the wait; the loader's end then changes nothing.
        if (self->rewardMovie && self->rewardMovie->isStarted) return;
        self->_isShowRewardVideo = false;
        self->_callBack_video_OK = plat::Null{};
        if (self->rewardMovie && self->rewardMovie->isOpen) self->rewardMovie->gaveUp = true;
        self->callBackRewardMoieError();
    });
    // The player's close ends the request: nothing is paid, nothing more shows.
    auto closed = Value::fn([self] { self->endRewardRequest(); });
    showLoader(_isMobile ? sec : 5, gaveUp, closed, hint, true);
}

void GameMain::endRewardRequest() {
    _isShowRewardVideo = false;
    _callBack_video_OK = plat::Null{};
    _callBack_video_NG = plat::Null{};
    if (!rewardMovie || !rewardMovie->isOpen) return;
    rewardMovie->isOpen = false;
    // The loader is the request's wait: left up, its own end would fail the ended request a
    // second time (a caller whose failure shows nothing of its own never takes it down).
    endLoader();
    giveWebViewBack(*this);
}

void GameMain::onRewardVideoStarted() {
    if (rewardMovie) rewardMovie->isStarted = true;
}

void GameMain::onRewardVideoClosed() {
    // A later load error must not fail a request that has ended.
    _callBack_video_NG = plat::Null{};
    // A video closed before its reward pays nothing: the request has ended.
    if (rewardMovie && rewardMovie->isOpen) endRewardRequest();
}

void GameMain::onRewardVideoReward() {
    if (_callBack_video_OK.isFunction()) {
        Value reward = _callBack_video_OK;
        _callBack_video_OK = plat::Null{};
        _callBack_video_NG = plat::Null{};
        if (rewardMovie) rewardMovie->isOpen = false;
        reward();
        giveWebViewBack(*this);
        Deactivate();  // writes the store to disk
        return;
    }
    _callBack_video_NG = plat::Null{};
    if (rewardMovie && rewardMovie->gaveUp) {
        // The loader had given up and the failure (or the share offer) has shown: this late
        // reward pays nothing, and the player is told why.
        rewardMovie->gaveUp = false;
        showDialog1(_isE ? "The movie came too late.\nNo reward this time, sorry."
                         : "動画の読み込みが間に合わなかったため、\n今回の報酬はありません。");
    }
}

void GameMain::callBackMovieGem() {
    endLoader();
    const double now = addLocal(_gem_key, 1);
    std::string msg = _isE ? "You get 1 movie reward's\nPomrin-gem!"
                           : "動画報酬のぽむりん玉を\n１つゲットしました！";
    msg += "\n\n" + Value(now - 1).toText() + " → " + _FONT_YELLOW + Value(now).toText() +
           _FONT_CLOSE + (_isE ? "" : "個");
    GameMain* self = this;
    auto voice = Value::fn([self] { self->SndSE("VO_murelko", 0, 1.5); });
    if (ClipRef d = showDialog1(msg, voice, voice)) d->set("isNotRem", true);
    updateGemTxt();
    removeRewardMovieChecker();
}

void GameMain::callBackRewardMoieError() {
    endLoader();
    _callBack_video_NG = plat::Null{};
    if (!checkTweetReward()) {
        showDialog1Long(_isE ? "Movie reward is not enogh.. Please access later."
                             : "動画が取得できませんでした。。数回アクセス後に見れる場合もあります"
                               "が、何回も再生されない場合は、少し時間をおいてから、ごアクセスくだ"
                               "さい。\n\n※初回ロードは結構長い場合があります。");
        disposeRewardMovie();
    }
    removeRewardMovieChecker();
    // The request has ended: no reward may follow it, the web view comes back.
    const bool gaveUp = rewardMovie && rewardMovie->gaveUp;
    endRewardRequest();
    if (rewardMovie) rewardMovie->gaveUp = gaveUp;
}

bool GameMain::checkTweetReward() {
    const double now = getNowTime();
    const Value last = loadLocal("lastTweetNoFillDate");
    if (last.isSet() && !(now - last.toNumber() > kTweetOfferGapMs)) return false;
    showDialogLastTweetNoFillDate();
    return true;
}

void GameMain::showDialogLastTweetNoFillDate() {
    endLoader();
    saveLocal("lastTweetNoFillDate", getNowTime());
    if (root2)
        for (const char* name : {"NameSetting", "ZukanPanel", "Ranking"})
            if (auto screen = root2->getChildByName(name)) screen->visible = false;
    detachWebView();
    if (_p) _p->visible = true;
    const bool dialogShown = dialog && dialog->visible;
    if (dialog) dialog->visible = false;
    // The panel takes its screenshot now; a close after a share pays the gem.
    auto* self = this;
    showShareConfirm(true, true, Value::fn([self](plat::Args a) {
                         if (a.empty() || !a[0].isSet()) return;
                         self->SndSE("SE_cheer");
                         self->callBackMovieGem();
                     }),
                     plat::Null{}, true, false, false);
    if (dialog && dialogShown) dialog->visible = true;
    if (auto title =
            root2 ? std::dynamic_pointer_cast<plat::MovieClip>(root2->findByPath("Share.Title"))
                  : nullptr)
        title->gotoAndStop(_isE ? 6 : 5);
}

void GameMain::removeRewardMovieChecker() {
    saveLocal("isNotYetMovieReward", false);
    saveLocal("rewardMovieTime", 0);
    flushLocal();
}

void GameMain::checkRewardMovieHoten() {
    if (!loadLocal("isNotYetMovieReward").isSet()) return;
    if (getNowTime() - loadLocal("rewardMovieTime").toNumber() > kOwedVideoMs) callBackMovieGem();
    removeRewardMovieChecker();
}

void GameMain::disposeRewardMovie() {
    if (_isActivate) {
        VolumeAll(_volume);
        P.tweens().resumeAll();
        P.stage().frameRate = 60;
    }
    showFooterBanner();
}
