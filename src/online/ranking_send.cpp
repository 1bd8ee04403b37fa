// The ranking send: every new high stage is kept as "highScore" and one row of the player's
// own history, and goes to the ranking server with today's progress. Fresh sends keep the
// send limit apart; a high that comes too soon waits as the one deferred send.
//
// Times come from the app-running clock (P.clock().runMs()) and tweens, so that the
// background pause holds the deferral's timer.

#include <algorithm>

#include "online/login_ranking.h"
#include "platform/platform.h"
#include "services/local_time.h"

namespace {

// A row's stage as a number; one that does not read as a number sorts last.
double stageOf(const plat::Value& row) {
    const double n = row.get("stage").toNumber();
    return std::isnan(n) ? -INFINITY : n;
}

}  // namespace

std::string GameMain::todayDateKey() const {
    const auto t = services::localTimeOf(P.clock().epochMs(), P.clock().utcOffsetMinutes());
    return std::to_string(t.month) + "_" + std::to_string(t.day);
}

// A restore or a server push writes this flag; a transfer writes it as text, so the text
// "false" (and "0") reads as not set, like nothing, false, 0 and "".
bool GameMain::isModelChanged() {
    const Value v = loadLocal("isModelChanged");
    if (v.isText()) return !(v.text().empty() || v.text() == "false" || v.text() == "0");
    return v.isSet();
}

void GameMain::sendRanking(double score) {
    plat::ListRef rows = loadLocal("myScoreArray").list();
    if (!rows) rows = plat::list();
    double high = loadLocal("highScore").toNumber();
    // A high score that does not read as a number would hold back every later high.
    if (!std::isfinite(high)) high = 0;
    if (!(score > high)) return;

    saveLocal("highScore", score);
    rows->push(Value(plat::record({{"no", static_cast<double>(rows->size() + 1)},
                                   {"date", getDateStr3()},
                                   {"stage", score},
                                   {"dateKey", todayDateKey()}})));
    saveLocal("myScoreArray", Value(rows));

    double toSend = score;
    const Value missed = loadLocal("sendMissScore");
    if (!missed.isUndefined() && missed.toNumber() > score) toSend = missed.toNumber();

    getTodaysProgressAndStartScore();
    if (isModelChanged()) return;

    RT(Value(_scoreSendTimer));
    _scoreSendTimer = plat::record();

    if (!isMyPhone()) {
        const double elapsed = P.clock().runMs() - _scoreLastSendMSec;
        const auto t = services::localTimeOf(P.clock().epochMs(), P.clock().utcOffsetMinutes());
        const double limit =
            t.hour == 23 || t.hour == 0 ? RankingSend::kLateLimitMs : RankingSend::kLimitMs;
        if (elapsed <= limit) {
            _scoreSendTimer->set("score", toSend);
            GameMain* self = this;
            plat::ObjectRef timer = _scoreSendTimer;
            T(Value(timer), plat::record({{"d", (limit - elapsed) / 1000 + 1},
                                          {"comp", Value::fn([self, timer] {
                                               if (self->_scoreSendTimer != timer) return;
                                               const Value s = timer->get("score");
                                               self->_scoreSendTimer = plat::record();
                                               if (s.isNumber())
                                                   self->sendScore(s.number(), 0, true);
                                           })}}));
            return;
        }
    }
    sendScore(toSend, 0, false);
}

void GameMain::sendDelayRanking() {
    if (!_scoreSendTimer) return;
    const Value s = _scoreSendTimer->get("score");
    if (!s.isNumber()) return;
    RT(Value(_scoreSendTimer));
    _scoreSendTimer = plat::record();
    sendScore(s.number(), 0, true);
    _scoreLastSendMSec = P.clock().runMs();
}

void GameMain::sendScore(double score, int retryCount, bool isLater) {
    const bool isRetry = retryCount > 0;
    TodaysProgress today;
    if (isLater || isRetry) {
        if (isModelChanged()) return;
    }
    // A fresh call has just worked it out; working it out again changes nothing.
    today = getTodaysProgressAndStartScore();

    _scoreLastSendMSec = P.clock().runMs();
    if (!isRetry) {
        RT(Value(_scoreSendTimer));
        _scoreSendTimer = plat::record();
    }

    double avatar = std::trunc(loadLocal("avatar").toNumber());
    if (!std::isfinite(avatar) || avatar == 0) avatar = 1;
    double frame = std::trunc(loadLocal("rare2").toNumber());
    if (!std::isfinite(frame) || frame < 1) frame = 1;

    ObjectRef form = plat::record({
        {"todayStartScore", today.startScore},
        {"todaysProgress", Encrypt(today.progress)},
        {"avatar", avatar},
        {"avatarBodyFrame", frame},
        {"isAmazon", _isAmazon},
        {"save", 1},
        {"localTime", std::round(P.clock().epochMs() / 60000)},
        {"score2", Encrypt(addComma(score, true))},
        {"score", Encrypt(score)},
        {"userHash", loadLocal("uid")},
        {"userName", loadLocal("userName")},
        {"dev", getDevID()},
        {"playCount", loadLocal("playCount")},
    });
    saveLocal("sendMissScore", score);

    GameMain* self = this;
    loadTxt(_RANKING_SAVE_API, Value::fn([self](plat::Args a) {
                if (!a.empty() && a[0].toText().find(RankingSend::kSuccess) != std::string::npos)
                    self->saveLocal("sendMissScore", -1);
            }),
            Value::fn([self, score, retryCount] {
                if (retryCount >= RankingSend::kMaxRetries) return;
                const int next = retryCount + 1;
                self->T(Value(plat::record()),
                        plat::record({{"d", 5 + 4 * next}, {"comp", Value::fn([self, score, next] {
                                                                self->sendScore(score, next, false);
                                                            })}}));
            }),
            Value(form));
}

GameMain::TodaysProgress GameMain::getTodaysProgressAndStartScore(const std::string& dateKey0) {
    const std::string dateKey = dateKey0.empty() ? todayDateKey() : dateKey0;
    TodaysProgress result;
    plat::ListRef rows = loadLocal("myScoreArray").list();
    if (rows && !rows->items.empty()) {
        // Each row's stage is read once: a long history is sorted on every new high.
        std::vector<std::pair<double, Value>> keyed;
        keyed.reserve(rows->items.size());
        for (Value& row : rows->items) keyed.emplace_back(stageOf(row), std::move(row));
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        for (std::size_t i = 0; i < keyed.size(); ++i) rows->items[i] = std::move(keyed[i].second);
        double prev = stageOf(rows->items.front()) + 1;
        double start = prev, progress = 0;
        for (const Value& row : rows->items) {
            const double stage = stageOf(row);
            if (!std::isfinite(stage)) break;  // only unreadable rows follow
            if (row.get("dateKey").toText() != dateKey) {
                progress += prev - stage - 1;
                start = stage;
                break;
            }
            progress += prev - stage;
            prev = start = stage;
        }
        result = {progress, start};
    }

    const std::string today = getSimpleDate(P.clock().epochMs());
    if (loadLocal("progressDate").toText() != today) {
        saveLocal("progressDate", today);
        saveLocal("yesterdaysProgress", loadLocal("todaysProgress"));
    }
    saveLocal("todaysProgress", result.progress);
    return result;
}
