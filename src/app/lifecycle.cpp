// Going to the background and coming back.

#include <cmath>

#include "app/GameMain.h"
#include "platform/platform.h"
#include "platform/store.h"

namespace {

// Backups go up at most this often, and only once the app has run a little while.
constexpr double kBackupEveryMs = 180000;
constexpr double kBackupAfterRunMs = 10000;
// A fresh installation asks for no offline bonus before this much run time.
constexpr double kBonusAfterRunMs = 45000;

// A one-shot timer's record: `step` runs once, `seconds` from now (on the tween clock).
plat::ObjectRef after(double seconds, std::function<void()> step) {
    return plat::record({{"d", seconds}, {"comp", plat::Value::fn(std::move(step))}});
}

}  // namespace

void GameMain::initNative() {
    P.device().keepAwake = true;
    // Sound that mixes with other audio and running on in the background are how the desktop
    // behaves anyway; a phone build asks its system for both here.
    std::weak_ptr<plat::Object> alive = weak_from_this();
    auto with = [alive](void (GameMain::*step)()) {
        return [alive, step] {
            if (auto self = alive.lock()) (static_cast<GameMain*>(self.get())->*step)();
        };
    };
    P.device().onDeactivate(with(&GameMain::onDeactivate));
    P.device().onActivate(with(&GameMain::onActivate));
    P.device().onBackKey(with(&GameMain::onKeyDownNative));
}

void GameMain::onDeactivate() {
    _isActivate = false;
    flushLocal();
    VolumeAll(0);
    if (_isMobile) {
        P.loop().setFrameRate(1);
        P.stage().frameRate = 1;
    }
    P.tweens().pauseAll();
    Deactivate();
}

void GameMain::Deactivate() {
    // Again, quietly: onDeactivate has just told the player about a full disk, and a rewarded
    // video's reward comes here without it.
    flushLocalQuietly();
    _isFirstBoot = false;
    initLocalNotification();
    saveResumeTime();

    const double now = P.clock().epochMs();
    double lastBackup = loadLocal("lastBackupMSec").toNumber();
    if (std::isnan(lastBackup)) lastBackup = 0;
    if (P.clock().runMs() > kBackupAfterRunMs && now - lastBackup > kBackupEveryMs) {
        // Stamped before the upload, so a failed one is tried again only 3 minutes later.
        saveLocal("lastBackupMSec", now);
        sendAllData();
    }

    // Made after the pause, so it runs in the background too.
    GameMain* self = this;
    T(plat::Value(plat::record()), after(2, [self] { self->sendDelayRanking(); }));

    // The leaving time, the backup stamp and the notifications' leaving time were written
    // after the flush above; without this second one a phone that kills the app in the
    // background would lose them, and the next start would pay the offline bonus again for
    // time already played.
    flushLocalQuietly();
}

void GameMain::onActivate() {
    _isActivate = true;
    VolumeAll(_volume);
    P.loop().setFrameRate(60);
    P.stage().frameRate = 60;
    P.tweens().resumeAll();
    Activate();
}

void GameMain::Activate() {
    GameMain* self = this;
    removeAllLocalNotification();

    // The activate event can come while start-up is still loading, before the UI exists.
    auto gacha = root2 ? root2->getChildByName("Gacha") : nullptr;
    if (!(gacha && gacha->visible)) showFooterBanner();

    if (P.clock().runMs() > kBonusAfterRunMs || loadLocal("bootCount").toNumber() > 1 ||
        _stageNo > 1 || loadLocal(_coin_key).toNumber() > 0) {
        loadTime(plat::Value::fn([self](plat::Args a) {
                     const double serverSec = a.empty() ? NAN : a[0].toNumber();
                     const double since = a.size() > 1 ? a[1].toNumber() : 0;
                     self->getResumeBonus(serverSec, std::isnan(since) ? 0 : since);
                 }),
                 loadLocal("resumeStartTime"));
    }

    T(plat::Value(plat::record()), after(3, [self] { self->checkBattleFriendLoad(); }));
    checkFollowReward();
    T(plat::Value(plat::record()),
      after(1.5, [self] { self->loadDendou(plat::Value::fn([] {})); }));
}

void GameMain::onKeyDownNative() {
    // Nothing to do: the platform only reports the key, and the game never closes or hides on it.
}

bool GameMain::flushLocalQuietly() {
    if (!_so) return false;
    try {
        _so->flush();
        return true;
    } catch (const plat::StoreWriteError&) {
        return false;
    }
}
