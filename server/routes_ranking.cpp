// The ranking: the scores the game sends after each new high.

#include <cmath>
#include <ctime>
#include <string>

#include "html.h"
#include "service.h"
#include "services/base64.h"

namespace gameserver {
namespace {

// The plain text of a value the game scrambled: Base64 of 7 random characters, the text and
// the key; every copy of the key is dropped.
std::string unscramble(const Context& c, const std::string& text) {
    std::string plain = services::base64Decode(text);
    plain = plain.size() > 7 ? plain.substr(7) : std::string();
    const std::string& key = c.config.encryptKey;
    if (!key.empty())
        for (auto at = plain.find(key); at != std::string::npos; at = plain.find(key))
            plain.erase(at, key.size());
    return plain;
}

// A whole number of at most 15 digits, or nothing: the only scores the ranking takes.
bool readWhole(const std::string& text, std::int64_t& out) {
    if (text.empty() || text.size() > 15) return false;
    for (char ch : text)
        if (ch < '0' || ch > '9') return false;
    out = std::stoll(text);
    return true;
}

std::int64_t wholeOr(const std::string& text, std::int64_t fallback) {
    std::int64_t n = 0;
    return readWhole(text, n) ? n : fallback;
}

// The server's local day of a moment, and the Monday its week began on.
std::string dayText(std::time_t seconds) {
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

std::string weekText(std::time_t seconds) {
    std::tm local{};
    localtime_r(&seconds, &local);
    const int sinceMonday = (local.tm_wday + 6) % 7;
    return dayText(seconds - static_cast<std::time_t>(sinceMonday) * 86400);
}

// api/ranking/saveRanking.php (score and todaysProgress scrambled, userHash, userName, avatar,
// avatarBodyFrame): one score row and the player's name and look. A score or progress that
// does not read as a whole number is refused.
Reply saveRanking(Context& c, const Request& r) {
    const std::string uid = r.text("userHash");
    std::int64_t stage = 0, progress = 0;
    if (uid.empty() || uid == "null" || !readWhole(unscramble(c, r.text("score")), stage) ||
        !readWhole(unscramble(c, r.text("todaysProgress")), progress))
        return errorReply(400, "400 Bad Request");

    const auto seconds = static_cast<std::time_t>(c.nowMs / 1000);
    c.db.exec("BEGIN");
    try {
        c.db.prepare(
                "INSERT INTO players (uid, user_name, avatar, rare2, last_seen) "
                "VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (uid) DO UPDATE SET "
                "user_name = ?2, avatar = ?3, rare2 = ?4, last_seen = ?5")
            .bind(1, uid)
            .bind(2, r.text("userName"))
            .bind(3, wholeOr(r.text("avatar"), 1))
            .bind(4, wholeOr(r.text("avatarBodyFrame"), 1))
            .bind(5, c.nowMs)
            .run();
        c.db.prepare(
                "INSERT INTO scores (uid, stage, progress, day, week, sent_at) "
                "VALUES (?1, ?2, ?3, ?4, ?5, ?6)")
            .bind(1, uid)
            .bind(2, stage)
            .bind(3, progress)
            .bind(4, dayText(seconds))
            .bind(5, weekText(seconds))
            .bind(6, c.nowMs)
            .run();
        c.db.exec("COMMIT");
    } catch (...) {
        c.db.exec("ROLLBACK");
        throw;
    }
    return textReply("success_qoru\n");
}

// api/ranking/showRanking.php (type, myID): one ranking page in the 320-px design, best 100
// first, the asking player's row marked. type "event" ranks today's progress, "day", "week"
// and "total" the best stage of today, this week and all time, "dendou" each past day's
// progress winner. No script on any page.
Reply showRanking(Context& c, const Request& r) {
    const std::string type = r.text("type").empty() ? "event" : r.text("type");
    const std::string me = r.text("myID");
    const auto seconds = static_cast<std::time_t>(c.nowMs / 1000);
    const std::string today = dayText(seconds), week = weekText(seconds);
    std::string sql, title;
    if (type == "event") {
        title = "Today's progress";
        sql =
            "SELECT s.uid, p.user_name, MAX(s.progress) AS v, '' FROM scores s JOIN players p "
            "USING (uid) WHERE s.day = ?1 GROUP BY s.uid ORDER BY v DESC LIMIT 100";
    } else if (type == "day" || type == "week" || type == "total") {
        title = type == "day" ? "Daily" : type == "week" ? "Weekly" : "Total";
        sql = std::string(
                  "SELECT s.uid, p.user_name, MAX(s.stage) AS v, '' FROM scores s JOIN "
                  "players p USING (uid) WHERE ") +
              (type == "day"    ? "s.day = ?1"
               : type == "week" ? "s.week = ?2"
                                : "?1 = ?1") +
              " GROUP BY s.uid ORDER BY v DESC LIMIT 100";
    } else if (type == "dendou") {
        title = "Hall of fame";
        sql =
            "SELECT w.uid, p.user_name, w.v, w.day FROM (SELECT uid, day, MAX(progress) AS v "
            "FROM scores WHERE day < ?1 GROUP BY day, uid) w JOIN players p USING (uid) "
            "WHERE w.v = (SELECT MAX(progress) FROM scores s2 WHERE s2.day = w.day) "
            "GROUP BY w.day ORDER BY w.day DESC LIMIT 100";
    } else {
        return errorReply(404, "404 Not Found");
    }
    auto rows = c.db.prepare(sql);
    rows.bind(1, today);
    if (type == "week") rows.bind(2, week);
    std::string table;
    int rank = 0;
    while (rows.step()) {
        ++rank;
        const bool mine = !me.empty() && rows.text(0) == me;
        table += std::string(mine ? "<tr class='me' bgcolor='#FFD700'>" : "<tr>") + "<td>" +
                 (type == "dendou" ? escapeHtml(rows.text(3)) : std::to_string(rank)) +
                 "</td><td>" + escapeHtml(rows.text(1)) + "</td><td>" +
                 std::to_string(rows.integer(2)) + "</td></tr>\n";
    }
    Reply reply = textReply(
        "<html><head><meta charset='UTF-8'><meta name='viewport' content='width=320'><title>" +
        title +
        "</title></head><body style='margin:0;background:#037b00;color:#FFFFFF'>"
        "<h3>" +
        title + "</h3><table width='100%' border='1' cellpadding='4'>\n" + table +
        "</table></body></html>");
    reply.contentType = "text/html; charset=utf-8";
    return reply;
}

}  // namespace

void addRankingRoutes(Routes& routes) {
    routes.add("api/ranking/saveRanking.php", saveRanking);
    routes.add("api/ranking/showRanking.php", showRanking);
}

}  // namespace gameserver
