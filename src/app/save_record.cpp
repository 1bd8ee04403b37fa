// The save record: what a first boot writes, and what every boot puts right, counts and sends.

#include "app/GameMain.h"
#include "platform/http.h"
#include "platform/platform.h"
#include "progress/ZukanData.h"

void GameMain::initCom() {
    // The collection book's pages and cards, over the page count start-up has just set. The
    // book keeps them in its statics, and this game for its progress records.
    ZukanData zukanData(*this);

    const double now = P.clock().epochMs();
    // Read before the count is raised below, so it sees what the previous boot left.
    if (!loadLocal("bootCount").isSet()) {
        _isFirstBoot = true;
        writeFirstBootRecord(now);
        // A backup made on this device may be waiting on the server (a reinstall).
        if (!_isIOS) checkRepairAllData();
    }

    _isBGM = loadLocal("isBGM").isSet();
    _isSE = loadLocal("isSE").isSet();
    if (!loadLocal("rankinRewardIndex").isSet()) saveLocal("rankinRewardIndex", 0);
    // The menu music of a first boot, while the name screen is open.
    if (!loadLocal("bootCount").isSet()) startBGM("BGM_ranking", "BGM_ranking");

    // Keys older saves or restored data may lack, or carry out of range.
    if (!loadLocal("gachaKyaraPosFrameArray").isSet())
        saveLocal("gachaKyaraPosFrameArray", plat::list());
    if (!loadLocal("favoMap").isSet()) saveLocal("favoMap", plat::record());
    if (!loadLocal("friendRequestMap").isSet()) saveLocal("friendRequestMap", plat::record());
    if (!loadLocal("gemPlayCount").isSet()) saveLocal("gemPlayCount", 0);
    if (loadLocal(_gem_key).toNumber() < 0) saveLocal(_gem_key, 0);
    if (plat::Value siren = loadLocal("stageNoBeforeSiren"); siren.isSet())
        _orgStageEnemyGold = getNowEnemyGold(true, siren.toNumber());
    _stageNo = loadLocal(_stageNo_key).toNumber();
    if (!plat::Value(_stageNo).isSet() || _stageNo < 0) {
        _stageNo = 1;
        saveLocal(_stageNo_key, 1);
    }

    addLocal("bootCount");

    // The ranking pages know the player by the id as stored now, before it is cleaned below.
    // It is escaped for the address: a restored id may carry line breaks, which have no place
    // in an address and would stop the page from loading.
    const plat::Value storedId = loadLocal(_uid_str);
    _RANKING_WEBVIEW_API += "&myID=" + plat::Http::percentEncode(storedId.toText());

    flushLocal();

    // Ids from a restore or a transfer may carry line breaks.
    if (storedId.isSet()) saveLocal(_uid_str, RemStr(storedId.toText(), {_LINE, _LINE2}));
    _uid = loadLocal(_uid_str).isSet() ? loadLocal(_uid_str).toText() : std::string();

    analiticsEvent("Boot", loadLocal(_playCount_str), getAnalitcsUID(),
                   loadLocal("bootCount").toNumber());
    removeAllLocalNotification();
    initLogin();

    // A second set beside the display kit's: each hook runs twice per press, release and frame,
    // which the scrolling list is tuned to.
    addInputHookListeners(P.stage());
}

void GameMain::writeFirstBootRecord(double nowMs) {
    saveLocal(_uid_str, generateUserID());
    saveLocal(_userName, getRandomUserName());
    saveLocal("isNotice", true);
    saveLocal("isBGM", true);
    saveLocal("isSE", true);
    saveLocal("SRCount", 0);
    saveLocal("highScore", 0);
    saveLocal(_playCount_str, 0);
    saveLocal("progressDate", getSimpleDate(nowMs));
    saveLocal("yesterdaysProgress", 0);
    saveLocal("resumeStartTime", nowMs);
    saveLocal("myScoreArray", plat::list());
    saveLocal("highestClearStage", 0);
    saveLocal("avatar", 79);
    saveLocal("bodyFrame", 1);
    saveLocal("rare2", 1);
    saveLocal(_coin_key, 0);
    saveLocal(_stageNo_key, 1);
    saveLocal("tapLv", 1);
    saveLocal("evoLv", 0);
    saveLocal(_gem_key, 1);
    saveLocal(_exp_key, 0);
    saveLocal("lv1", 1);
    saveLocal("lv2", 1);
    saveLocal("lv3", 1);
    saveLocal("gem2", 0);
    saveLocal("stageDiff", 0);
    saveLocal("isPowerSafe", false);
    saveLocal("isPowerSafe2", false);
    saveLocal("loginBonusCount", 0);
    saveLocal("item_mahouzin", 0);
    saveLocal("item_drink", 1);
    saveLocal(_STR_charaCount + "1", 1);
    saveLocal("zukanNormalIndex", 0);
    saveLocal("zukanRareIndex", 0);
    saveLocal("zukanSRareIndex", 0);
    saveLocal("gacyaLv", 1);
    saveLocal("gacyaNoitceLv", 1);
    saveLocal("gacyaPerHosei", 0);
    // Version 1.2.3 is stored as 123.
    saveLocal("lastVersion", plat::Value(RemStr(getAppVersion(), {_DOT})).toInt32());
    // One skill level per skill-level row, one party level per party slot.
    for (int n = 1; n <= 7; ++n) saveLocal("wazaLv" + std::to_string(n), 0);
    for (int n = 1; n <= 33; ++n) saveLocal("friendLv" + std::to_string(n), n == 1 ? 1 : 0);
}
