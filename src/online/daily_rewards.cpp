// The login bonus, the event-ranking reward and the daily gift, which come with the server
// time: each pays into the store and announces itself in a dialog.

#include <cmath>
#include <functional>
#include <vector>

#include "app/GameMain.h"
#include "online/online_text.h"
#include "platform/platform.h"

namespace {

// "1.2.10" against "1.3.0", part by part; a missing part counts as 0.
int compareVersions(const std::string& a, const std::string& b) {
    auto parts = [](const std::string& v) {
        std::vector<double> out;
        for (const std::string& p : online::split(v, '.')) out.push_back(plat::Value(p).toNumber());
        return out;
    };
    auto pa = parts(a), pb = parts(b);
    // Runs over the longer of the two, so "1.2" and "1.2.0" compare equal; a part that is no
    // finite number also counts as 0.
    for (std::size_t i = 0; i < std::max(pa.size(), pb.size()); ++i) {
        double x = i < pa.size() && std::isfinite(pa[i]) ? pa[i] : 0;
        double y = i < pb.size() && std::isfinite(pb[i]) ? pb[i] : 0;
        // The first differing part decides: "1.2.10" against "1.3.0" stops at 2 < 3 and gives -1,
        // and the 10 is never looked at.
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

}  // namespace

// Pays at most once per calendar day, or again when the version has risen. The day comes from the
// server's clock shifted by the local UTC offset, written without leading zeros ("2024/3/5"), and
// is compared as text with the stored one, so its format must stay the same.
void GameMain::checkLoginBonus(double serverSec) {
    const auto t = services::localTimeOf(serverSec * 1000, P.clock().utcOffsetMinutes());
    const std::string day =
        std::to_string(t.year) + "/" + std::to_string(t.month) + "/" + std::to_string(t.day);
    // Without a high score nothing is paid and no date is stored, so a later call on the same day
    // can still pay.
    if (!loadLocal("highScore").isSet()) return;
    // Called exactly once and kept: isVersionUp stores the new version, so a second call would
    // answer false.
    const bool up = isVersionUp();
    const plat::Value last = loadLocal("loginBonusDate");
    const bool newDay = !last.isSet() || last.toText() != day;
    if (!(up || newDay)) return;
    addLocal("loginBonusCount");
    // A bonus skipped for a boss is not paid later.
    if (isBoss())
        addLocal("loginBonusCount");
    else
        showLoginGacha();
    // Stored on both branches; this is what closes the day, for a boss as well.
    saveLocal("loginBonusDate", plat::Value(day));
}

// Tells whether the running version is above the stored one and stores it if so, which makes the
// answer true once per rise. The stored text decides when there is one; otherwise the stored
// number does.
bool GameMain::isVersionUp() {
    const std::string version = getAppVersion();
    const double now = std::trunc(plat::Value(RemStr(version, {"."})).toNumber());
    // Versions compare part by part ("1.2.10" is below "1.3.0", which their numbers without
    // dots, 1210 and 130, would not say). "lastVersion" keeps its number for the backup.
    const plat::Value lastText = loadLocal("lastVersionText");
    bool up;
    if (lastText.isText() && !lastText.text().empty()) {
        up = compareVersions(lastText.text(), version) < 0;
    } else {
        const double last = loadLocal("lastVersion").toNumber();
        // A stored number that is absent, 0 or not finite counts as a rise, so a fresh store
        // answers true.
        up = !(last != 0 && std::isfinite(last)) || std::trunc(last) < now;
    }
    if (up) saveLocal("lastVersion", now);
    // The text is also written when nothing rose but only the number was stored, so that the next
    // call can compare part by part.
    if (up || !lastText.isText()) saveLocal("lastVersionText", plat::Value(version));
    return up;
}

// The gem is paid before the dialog opens, so closing the dialog does not lose it. OK only starts
// the video, whose first callback pays the extra gems and whose second reports that none was
// found; both take the loader down.
void GameMain::showLoginGacha() {
    SndSE("SE_syarara");
    // Read before the gem is added, because the message shows the old and the new count ("5→6").
    const double before = loadLocal(_gem_key).toNumber();
    const double gems = std::isfinite(before) ? before : 0;
    addLocal(_gem_key, 1);
    const std::string count = plat::numberToText(gems) + "→<font color='#FFFF00'>" +
                              plat::numberToText(gems + 1) + "</font>";
    const std::string msg =
        _isE ? "EveryDay Login bonus!\n\nYou get <font color='#FFFF00'>1 Pomrin-gem!!</font>\n"
               "Pomrin-gem：" +
                   count + "\n<font color='#FFFF00'>Do you want to triple the video?</font>"
             : "毎日ログインボーナス！\n\n<font "
               "color='#FFFF00'>ぽむりん玉1個</font>をGETしました！\n"
               "ぽむりん玉：" +
                   count + "\n<font color='#FFFF00'>動画で3倍にする？</font>";
    GameMain* self = this;
    auto ok = plat::Value::fn([self] {
        self->showMovieLoader(30, 0);
        self->showRewardVideoAdMob(plat::Value::fn([self] {
                                       self->endLoader();
                                       self->addLocal(self->_gem_key, 3);
                                       self->SndSE("SE_syarara");
                                       self->SndSE("VO_murelko");
                                       self->showDialog1(self->_isE ? "The reward has tripled!"
                                                                    : "報酬が3倍になりました！");
                                       self->updateGemTxt();
                                   }),
                                   plat::Value::fn([self] {
                                       self->endLoader();
                                       self->showDialog1(self->_isE
                                                             ? "Movie is not found.."
                                                             : "動画が見つかりませんでした。。");
                                   }));
    });
    showDialog2(msg, ok);
    updateGemTxt();
}

// The day of the year less 2, which is the zero-based index of the day before. 1 March 2024: 1 +
// 31 + 29 = 61, and 61 - 2 = 59, the index of 29 February.
int GameMain::getYearTotalDate(double serverSec) const {
    const auto t = services::localTimeOf(serverSec * 1000, P.clock().utcOffsetMinutes());
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int n = t.day;
    for (int m = 1; m < t.month; ++m) n += kDays[m - 1] + (m == 2 && t.year % 4 == 0 ? 1 : 0);
    return n - 2;
}

// Two-digit year, "d" and the day index: 1 March 2024 gives "24d59event.log". checkEventResult
// sends this name to the server and also stores it as its mark for the day.
std::string GameMain::getEventLogFileName(double serverSec) const {
    const auto t = services::localTimeOf(serverSec * 1000, P.clock().utcOffsetMinutes());
    return addZero(t.year % 100, 2) + "d" + std::to_string(getYearTotalDate(serverSec)) +
           "event.log";
}

// The coins of n enemies at the player's stage, with the stage raised to the next multiple of ten.
// Stage 37 becomes 37 - 7 + 10 = 40, then floor(41^1.1 * 5) = 297, so n = 3 gives 891.
double GameMain::getAverageEnemyCoin(double n) {
    // The stage kept in stageNoBeforeSiren goes first when it is set; the current stage is used
    // otherwise.
    const plat::Value siren = loadLocal("stageNoBeforeSiren");
    double stage = (siren.isSet() ? siren : loadLocal(_stageNo_key)).toNumber();
    if (!std::isfinite(stage)) stage = 1;
    stage = stage - std::fmod(stage, 10) + 10;
    return std::floor(std::pow(stage + 1, 1.1) * 5) * n;
}

// `amount` goes to updateDrink and `shown` only into the floating text; a `shown` of 0 takes the
// amount. onEventResult passes amount 0, as it has already added the drinks to the store.
void GameMain::addedDrinkReward(double amount, double shown) {
    if (shown == 0) shown = amount;
    updateDrink(amount);
    // Without a Drink clip there is no flash, and the text floats from W2, H2 instead.
    auto drink = _p ? _p->getChildByName("Drink") : nullptr;
    if (drink) Flash(drink);
    SndSE("SE_cheer");
    const double x = drink ? getRootX(drink) - 50 : W2;
    const double y = drink ? getRootY(drink) - 50 : H2;
    animeTxtY(std::string("<font size='22' >") + "<font color='#FFFF00'>" +
                  (_isE ? "QIR beer\n+" : "QIRビール\n+") + plat::numberToText(shown) + "</font>" +
                  "</font>",
              x, y, 0x000000, 2, -100, false, 2);
}

void GameMain::checkEventResult(double serverTime) {
    // Returns before the mark is stored, so a first boot does not use up the day's request.
    if (_isFirstBoot) return;
    const std::string logName = getEventLogFileName(serverTime);
    if (loadLocal("checkedEventResultDate").toText() == logName) return;
    GameMain* self = this;
    auto form = plat::record({{"logFileName", plat::Value(logName)},
                              {"uid", plat::Value(loadLocal("uid").toText())},
                              {"isValidMedal", plat::Value("true")}});
    loadTxt(_DOMAIN + "api/ranking/getEventRanker.php", plat::Value::fn([self](plat::Args a) {
                self->onEventResult(a.empty() ? "" : a[0].toText());
            }),
            plat::Null{}, plat::Value(form));
    // Each log name is asked once, whatever becomes of the request.
    saveLocal("checkedEventResultDate", plat::Value(logName));
    // Flushed at once along with the mark, without waiting for the answer.
    flushLocal();
}

// Reads tab-separated rows: the first is rank, key, count, names, and the later ones lack the
// rank. Each accepted row is added to the store while reading; the dialog reports the rewards, and
// its closing plays the queued animations.
void GameMain::onEventResult(const std::string& answer) {
    if (online::isBlank(answer) || isServerError(answer)) return;
    const std::string text = trim(remBOM(answer));
    std::string rewards;
    std::vector<std::function<void()>> steps;
    double rank = NAN;
    bool first = true;
    for (const std::string& line : online::split(text, '\n')) {
        const bool isFirst = first;
        first = false;
        auto cells = online::split(online::withoutCarriageReturns(line), '\t');
        const std::size_t at = isFirst ? 1 : 0;
        // A row short of cells, with a count that is no number or a key that holds no number
        // is skipped; the others still pay.
        if (cells.size() < at + 3) continue;
        const std::string key = cells[at];
        const double count = plat::Value(cells[at + 1]).toNumber();
        if (key.empty() || !std::isfinite(count) || !online::holdsNumberOrNothing(loadLocal(key)))
            continue;
        // Set only if the first row is accepted; otherwise the rank stays NaN and the Japanese or
        // English message shows "?".
        if (isFirst) rank = std::trunc(plat::Value(cells[0]).toNumber());
        const std::string names = cells[at + 2];
        // Names hold both languages as "Japanese>><<English", and the separator is 4 characters
        // long. Without it the Japanese text is the whole cell and the English text is empty.
        const std::size_t mid = names.find(">><<");
        const std::string shown =
            _isE ? (mid == std::string::npos ? "" : names.substr(mid + 4)) : names.substr(0, mid);
        // Escaped because it goes into HTML text. The line break is added even for an empty name,
        // so `rewards` is non-empty as soon as one row has paid.
        rewards += online::escapeHtml(shown) + "\n";
        GameMain* self = this;
        if (key == _coin_key) {
            // For coins the count is a number of average enemies, not of coins, so the payment
            // grows with the stage.
            const double coins = getAverageEnemyCoin(std::trunc(count));
            addLocal(_coin_key, coins);
            steps.push_back([self, coins] {
                self->addCoinAnime(coins, self->_isE ? "Event reward\n" : "イベント報酬\n");
            });
        } else {
            addLocal(key, count);
            if (key == "item_drink")
                steps.push_back([self, count] { self->addedDrinkReward(0, count); });
        }
    }
    if (rewards.empty()) return;
    const std::string rankText = std::isfinite(rank) ? plat::numberToText(rank) : "?";
    const std::string msg =
        _isE ? "<font size='34'>Congratulations!<font color='#FFFF00'>\nRank" + rankText +
                   "!!</font></font>\nYou ranked in yesterday's\nevent ranking\nYou get "
                   "<font color='#FFFF00'>\n" +
                   rewards + "</font>!!</font>"
             : "<font size='34'>おめでとう<font color='#FFFF00'>" + rankText +
                   "位</font>入賞！\nイベントランキングにランクインしたので</font>\n\n<font "
                   "color='#FFFF00'>\n" +
                   rewards + "</font>進呈！</font>";
    GameMain* self = this;
    // Captures the steps by value, since the local list is gone by the time the dialog closes.
    auto closed = plat::Value::fn([self, steps] {
        self->SndSE("VO_murelko");
        for (const auto& step : steps) step();
        self->updateGemTxt();
    });
    showDialog1Long(msg, closed, closed);
    SndSE("SE_clear");
}

// The decrypted text holds key=value lines: the store key to raise, the count, the gift's id in
// eventCount and a message per language. A gift is shown when its id differs from the last one
// stored.
void GameMain::checkDailyEvent(const std::string& s0) {
    if (loadLocal("bootCount").toNumber() <= 1) return;
    const std::string plain = trim(Decrypt(s0));
    if (plain.empty()) return;
    std::map<std::string, std::string> gift;
    for (const std::string& line : online::split(plain, '\n')) {
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        // The split is at the first '=', so a value may contain more of them. emplace keeps the
        // first of two lines with the same name.
        gift.emplace(trim(line.substr(0, eq)), trim(line.substr(eq + 1)));
    }
    // A gift lacking its key, a whole count or its id shows nothing.
    if (!gift.contains("key") || !gift.contains("count") || !gift.contains("eventCount")) return;
    const std::string key = gift["key"];
    const double count = plat::Value(gift["count"]).toNumber();
    const std::string id = gift["eventCount"];
    if (key.empty() || id.empty() || !std::isfinite(count) || count != std::trunc(count)) return;
    const plat::Value stored = loadLocal(key);
    if (!online::holdsNumberOrNothing(stored)) return;
    const plat::Value last = loadLocal("eventCount");
    const double idNumber = plat::Value(id).toNumber();
    // Ids match as text or as numbers, so "07" equals a stored 7, which is how a numeric id is
    // saved below.
    const bool same = last.isSet() && (last.toText() == id ||
                                       (std::isfinite(idNumber) && last.toNumber() == idNumber));
    if (same) return;
    const double have = stored.isNumber() ? stored.number() : 0;
    const std::string msg = (_isE ? gift["msg_en"] : gift["msg_jp"]) + "<br>" +
                            plat::numberToText(have) + " → <font color='#FFFF00'>" +
                            plat::numberToText(have + count) +
                            (!_isE && key == _gem_key ? "個" : "") + "</font>";
    // Stored before the dialog opens, so a further check while it is open finds the same id and
    // opens no second one.
    saveLocal("eventCount", std::isfinite(idNumber) ? plat::Value(idNumber) : plat::Value(id));
    GameMain* self = this;
    auto closed = plat::Value::fn([self, key, count] {
        // Adds to what the store holds at closing; `have` served only the message.
        self->addLocal(key, count);
        self->SndSE("VO_murelko", 0, 1.5);
        self->updateGemTxt();
    });
    showDialog1Long(msg, closed, closed);
}
