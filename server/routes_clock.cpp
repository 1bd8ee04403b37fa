// The server clock and what comes with it: the time (with store changes waiting for the
// player), the daily gift and the battle-friend list.

#include <cmath>
#include <ctime>

#include "service.h"

namespace gameserver {
namespace {

// The server's local day of a moment, "2026-12-29", and as the standing gift's id, 20261229.
std::string dayOf(double ms, const char* format = "%Y-%m-%d") {
    std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[16];
    std::strftime(text, sizeof text, format, &local);
    return text;
}

// api/time.php (uid, check_hoten, isEnd): the scrambled server seconds on the first line, then
// the player's waiting store changes, which count as sent once answered.
Reply time(Context& c, const Request& r) {
    std::string answer = c.scramble(std::to_string(std::llround(c.nowMs / 1000)));
    const std::string uid = r.text("uid");
    if (r.text("check_hoten") != "true" || uid.empty()) return textReply(answer);
    std::string lines;
    {
        auto waiting = c.db.prepare(
            "SELECT lines FROM pushes WHERE uid = ?1 AND delivered_ms IS NULL ORDER BY id");
        waiting.bind(1, uid);
        while (waiting.step()) {
            std::string piece = waiting.text(0);
            if (piece.empty()) continue;
            lines += piece;
            if (lines.back() != '\n') lines += '\n';
        }
    }
    if (lines.empty()) return textReply(answer);
    c.db.prepare("UPDATE pushes SET delivered_ms = ?1 WHERE uid = ?2 AND delivered_ms IS NULL")
        .bind(1, c.nowMs)
        .bind(2, uid)
        .run();
    return textReply(answer + "\n" + lines);
}

// api/anniversary/anniversaryReward.php (GET): the day's gift, scrambled. A day the operator
// gave no gift of its own brings the standing one: one gem, its id the day's number.
Reply dailyGift(Context& c, const Request&) {
    const std::string day = dayOf(c.nowMs);
    std::string eventCount = dayOf(c.nowMs, "%Y%m%d"), key = "gem", msgJp = "今日のプレゼント！",
                msgEn = "Today's present!";
    std::int64_t count = 1;
    auto row =
        c.db.prepare("SELECT event_count, key, count, msg_jp, msg_en FROM gifts WHERE day = ?1");
    row.bind(1, day);
    if (row.step()) {
        eventCount = row.text(0);
        key = row.text(1);
        count = row.integer(2);
        msgJp = row.text(3);
        msgEn = row.text(4);
    }
    return textReply(c.scramble("key=" + key + "\ncount=" + std::to_string(count) +
                                "\neventCount=" + eventCount + "\nmsg_jp=" + msgJp +
                                "\nmsg_en=" + msgEn + "\n"));
}

// Cells travel tab-separated on lines: a tab or line break inside a name would cut the row.
std::string cell(std::string text) {
    for (char& ch : text)
        if (ch == '\t' || ch == '\n' || ch == '\r') ch = ' ';
    return text;
}

// api/friend/loadBattleFriend.php (identity fields): other players who backed up lately, one
// row each: player id, name.
Reply battleFriends(Context& c, const Request& r) {
    auto rows = c.db.prepare(
        "SELECT uid, user_name FROM backups WHERE id IN "
        "(SELECT MAX(id) FROM backups WHERE uid <> ?1 GROUP BY uid) ORDER BY id DESC LIMIT 30");
    rows.bind(1, r.text("uid"));
    std::string out;
    while (rows.step()) out += cell(rows.text(0)) + "\t" + cell(rows.text(1)) + "\n";
    return textReply(out);
}

}  // namespace

void addClockRoutes(Routes& routes) {
    routes.add("api/time.php", time);
    routes.add("api/anniversary/anniversaryReward.php", dailyGift);
    routes.add("api/friend/loadBattleFriend.php", battleFriends);
}

}  // namespace gameserver
