// The backup: a fixed selection of store keys as "key=value" lines (the save-data text), sent
// to the server when the app goes to the background and read back by a restore.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/GameMain.h"
#include "online/online_text.h"
#include "platform/device.h"
#include "platform/platform.h"

namespace {

using plat::Value;

// How a line is written: always; only when set; unless missing or NaN; set, as a whole number.
enum class When { Always, Set, Numeric, Whole };

bool missingOrNaN(const Value& v) {
    return v.isNullish() || (v.isNumber() && std::isnan(v.number()));
}

// The owned-item keys, in the text's order (the four rare weapons last).
constexpr std::string_view kItems[] = {
    "item_hyaki_yakou", "item_hyaki_yakou2", "item_coin_1h",   "item_drink",   "item_employ",
    "item_golden",      "item_resume",       "item_banner",    "item_efz",     "item_double_sword",
    "item_missle",      "item_colony",       "item_meteo",     "item_coin_6h", "item_wepon_finger",
    "item_wepon_knife", "item_wepon_gun1",   "item_wepon_gun2"};

struct Marked {
    std::string_view key;
    When when;
};

constexpr Marked kTail[] = {
    {"stageDiff", When::Numeric},
    {"avatar", When::Numeric},
    {"checkedEventResultDate", When::Set},
    {"loginBonusDate", When::Set},
    {"lastVersion", When::Numeric},
    {"gem", When::Numeric},
    {"stageNoBeforeSiren", When::Numeric},
    {"isSiren", When::Set},
    {"hotenID", When::Set},
    {"isInvited", When::Set},
    {"isModelChanged", When::Set},
    {"betDateLog", When::Set},
    {"betDate", When::Set},
    {"betName", When::Set},
    {"betRank", When::Numeric},
    {"betGem", When::Numeric},
    {"betRate", When::Numeric},
    {"gem2", When::Numeric},
    {"latestClear", When::Set},
    {"yesterdaysProgress", When::Set},
    {"rare2", When::Set},
    {"loginBonusCount", When::Numeric},
    {"resetCount", When::Numeric},
    {"rankinRewardIndex", When::Numeric},
    {"followCount", When::Numeric},
    {"frendRequestCountDate", When::Set},
    {"frendRequestCount", When::Numeric},
    {"zukanNormalIndex", When::Numeric},
    {"zukanRareIndex", When::Numeric},
    {"zukanSRareIndex", When::Numeric},
    {"lv1", When::Numeric},
    {"lv2", When::Numeric},
    // The lucky bag's levels travel too: without them a restore with every skill owned aims
    // the bag at a card before the first. A reader that does not know a line skips it.
    {"gacyaLv", When::Numeric},
    {"gacyaNoitceLv", When::Numeric},
    {"gacyaPerHosei", When::Numeric}};

// A number as the save-data text writes it: shortest decimal form, with an exponent from 1e21
// up and below 1e-6 ("1.5e+21", "1e-7"), as the server and earlier backups have it.
std::string numberText(double n) {
    const double a = std::fabs(n);
    if (!std::isfinite(n) || n == 0 || (a < 1e21 && a >= 1e-6)) return plat::numberToText(n);
    char text[40];
    for (int digits = 0; digits < 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*e", digits, n);
        if (std::strtod(text, nullptr) == n) break;
    }
    std::string out = text;
    // "1.5e+21" stays; "1e-07" loses the exponent's leading zero.
    const std::size_t e = out.find('e');
    std::size_t digit = e + 2;
    while (digit + 1 < out.size() && out[digit] == '0') out.erase(digit, 1);
    return out;
}

std::string textOf(const Value& v) {
    return v.isNumber() ? numberText(v.number()) : v.toText();
}

double wholeOf(const Value& v) {
    const double n = v.toNumber();
    return std::isfinite(n) ? std::trunc(n) : 0;
}

}  // namespace

std::string GameMain::getAllSaveDataStr() {
    std::string out;
    out.reserve(1 << 16);
    auto line = [&out](std::string_view key, const std::string& value) {
        out.append(key);
        out += '=';
        out += value;
        out += '\n';
    };
    auto put = [&](std::string_view key, When when) {
        const Value v = loadLocal(std::string(key));
        switch (when) {
            case When::Always:
                line(key, textOf(v));
                break;
            case When::Set:
                if (v.isSet()) line(key, textOf(v));
                break;
            case When::Numeric:
                if (!missingOrNaN(v)) line(key, textOf(v));
                break;
            case When::Whole:
                if (v.isSet()) line(key, numberText(wholeOf(v)));
                break;
        }
    };

    put("stageNo", When::Always);
    line("uid", _uid);
    for (std::string_view k : {"userName", "coin", "tapLv", "evoLv", "gemPlayCount",
                               "lastTweetNoFillDate", "playDateCount", "nowDateStr"})
        put(k, When::Always);
    put("SRCount", When::Numeric);
    put("eventCount", When::Numeric);
    for (int i = 0; i < 20; ++i) {
        put("wazaLv" + std::to_string(i), When::Set);
        put("wazaGoal" + std::to_string(i + 1), When::Set);
    }
    for (int i = 1; i <= 18; ++i) put("r" + std::to_string(i), When::Set);
    for (std::string_view k : kItems) put(k, When::Set);
    for (int n = 1; n <= 33; ++n) put("friendLv" + std::to_string(n), When::Set);
    put("biteLimit", When::Set);
    put("biteLimit2", When::Set);
    for (std::string_view k :
         {"resumeStartTime", "highScore", "usage_shop", "usage_siren", "usage_event"})
        put(k, When::Always);
    for (std::string_view k : {"item_golden_finger", "item_freeGacya", "item_freeGacya6",
                               "item_mahouzin", "item_puchiGacya"})
        put(k, When::Whole);
    for (const Marked& m : kTail) put(m.key, m.when);

    // The favourites in card order, each followed by a tab.
    std::string favo;
    const Value favoMap = loadLocal("favoMap");
    if (auto map = favoMap.object(); map && !favoMap.list()) {
        std::vector<std::pair<double, const std::string*>> cards;
        cards.reserve(map->fields().size());
        for (const auto& entry : map->fields())
            cards.emplace_back(plat::Value(entry.first).toNumber(), &entry.first);
        std::stable_sort(cards.begin(), cards.end(), [](const auto& a, const auto& b) {
            if (std::isnan(a.first) || std::isnan(b.first))
                return !std::isnan(a.first) && std::isnan(b.first);
            return a.first < b.first;
        });
        for (const auto& card : cards) {
            favo += *card.second;
            favo += '\t';
        }
    }
    line("favoMap", favo);
    line("devRefID", getDeviceID() + getDevID() + "/lang:" + P.device().languageCode() +
                         "/ver=" + getAppVersion());
    line("partyPow", plat::numberToText(getFriendsPow()));
    if (auto list = loadLocal("gachaKyaraPosFrameArray").list()) {
        std::string joined;
        for (std::size_t i = 0; i < list->size(); ++i) {
            if (i) joined += ',';
            joined += textOf(list->at(i));
        }
        line("a:gachaKyaraPosFrameArray", joined);
    }
    std::string skins;
    for (int n = 0; n < 33; ++n) {
        if (n) skins += ',';
        const Value v = loadLocal("skin" + std::to_string(n));
        if (!v.isNull()) skins += numberText(wholeOf(v));
    }
    line("a2:skin", skins);
    return out;
}

void GameMain::sendAllData(bool) {
    const double now = getNowTime();
    if (_isMobile && now - _lastSendAllDataTime < 10000) return;
    _lastSendAllDataTime = now;
    const std::string userName = loadLocal("userName").toText();
    const std::string uid = loadLocal("uid").toText();
    auto form = plat::record({{"backupCount", Value(double(loadNumLocal("backupCount")))},
                              {"dev_key", Value(getDevRealID().toText())},
                              {"allData", Value(getAllSaveDataStr())},
                              {"uid", Value(uid)},
                              {"userName", Value(userName)},
                              {"dev", Value(userName)},
                              {"ver", Value(getAppVersion())},
                              {"search_uid", Value(uid)}});
    GameMain* self = this;
    loadTxt(_DOMAIN + "api/backup/saveBackup.php", Value::fn([self](plat::Args a) {
                // An error page is no upload: it is not counted.
                if (self->isServerError(a.empty() ? "" : a[0].toText())) return;
                self->addLocal("backupCount");
                self->flushLocal();
            }),
            plat::Null{}, Value(form));
}

void GameMain::saveDailyRankingAfterRestore() {
    saveLocal("myScoreArray", Value(plat::list()));
}
