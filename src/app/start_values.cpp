// The start script: every field's start value and the tables, in three groups, with the boot
// step between the second and the third. Loading finishes only on later loop turns, so every
// value here is in place before any loading callback reads it.

#include "app/GameMain.h"
#include "platform/http.h"
#include "platform/platform.h"

void GameMain::initStartValues() {
    // The tween engine's colour, curve, filter and sound properties are always on here.

    // First group.
    _stageNo = 1;
    _view = newWebView();
    _isVideoLoading = false;
    _disposeScroll = plat::Null{};
    initSoundLadders();
    _startBossCountDownAnime = plat::record();
    _bunsinAnime = plat::record();
    _wazaBtns.clear();
    _scoreLastSendMSec = -60000;
    _scoreSendTimer = plat::record();
    _timeDiffMSec = 0;
    _tweetCompCount = 0;
    _volume = 1;
    _tapPow = 1;
    _scale = 0.8;
    _bossCount_str = std::string("<font color='#000000' size='28'>") + (_isE ? "Limit" : "残り") +
                     "<font color='#FF0000'>";
    _isBannerOK = true;
    _isGameHD = true;
    _api_hosei = "";
    _RANKING_SAVE_API =
        _DOMAIN + "api/ranking" + _api_hosei + "/saveRanking" + _api_hosei + ".php?r=1";
    _RANKING_WEBVIEW_API = _DOMAIN + "api/ranking" + _api_hosei + "/showRanking" + _api_hosei +
                           ".php?r=" + plat::numberToText(P.random().next()) +
                           "&_so_data.devID=abc&ver=" + plat::Http::percentEncode(getAppVersion()) +
                           "&isEnglish=" + (checkIsEnglish() ? "true" : "false");

    initSkillLevelTables();
    initFriendTables();
    initVarsData();

    // Second group: among it what the boot step reads.
    initRareWeponTables();
    _realID = "";
    if (auto txt = P.library().createClip("MC_txt")) {
        _com_txt = std::dynamic_pointer_cast<plat::TextField>(txt->getChildByName("_txt"));
    }

    initBootLoader();

    // Third group.
    _lastSendAllDataTime = 0;
    _myShellCache1_index = _myShellCache2_index = _myShellCache3_index = 0;
    _expCache_index = _bakuhaCache_index = 0;
    _itemPowCache_index = _itemHomingCache_index = _itemSpeedCache_index = _itemExpCache_index = 0;
    _isActivate = true;
    _powRate = 1;
    _speedRate = 1;
    _nowEnemyStageHosei = 0;
    _debug_atk = 0;
    // The base hit points come first: the first enemy's hit points are made from them.
    _enemy_hp_interval = 10;
    _enemy_hp_base = 25;
    _enemy_hp_max = _enemy_hp_base;
    _enemy_hp = _enemy_hp_max;
    _enemyHp_anime = plat::record();
    _friendResponseArray = plat::list();
    _LARGE_SHOT_RATE = 1.0 / 30;
    _gacyaKyaraPer = 50;
    _SKILL_BASE_SEC = 16;
    _rensyaCountPerSec = 16;
    // Last, the lucky-bag tables.
    initGachaTables();
}
