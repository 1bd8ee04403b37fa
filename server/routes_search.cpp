// Reaching other players: a search by name, the history of presents exchanged, and the hall of
// fame (each past day's event winner) as the text the game counts per name.
//
// Player rows are "uid\tname\tavatar\trare2" lines. Only players with a backup are found,
// since a visit shows the room of their latest backup (routes_room.cpp).

#include <ctime>
#include <string>

#include "service.h"

namespace gameserver {
namespace {

// At most this many players in one answer.
constexpr int kMaxRows = 100;

// A name as one cell of a line: no tab or line break can split its row.
std::string cell(std::string text) {
    for (char& ch : text)
        if (ch == '\t' || ch == '\n' || ch == '\r') ch = ' ';
    return text;
}

std::string row(const std::string& uid, const std::string& name, const std::string& avatar,
                const std::string& rare2) {
    return cell(uid) + '\t' + cell(name) + '\t' + cell(avatar) + '\t' + cell(rare2) + '\n';
}

// The text with LIKE's wildcards and the escape character itself taken literally.
std::string likeLiteral(const std::string& text) {
    std::string out;
    for (char ch : text) {
        if (ch == '%' || ch == '_' || ch == '\\') out += '\\';
        out += ch;
    }
    return out;
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// api/battle/loadBattleFromName.php (searchStr): players whose name holds the text, the most
// recently seen first; "" for a blank text or when nobody matches.
Reply byName(Context& c, const Request& r) {
    const std::string text = trimmed(r.text("searchStr"));
    if (text.empty()) return textReply("");
    auto rows = c.db.prepare(
        "SELECT p.uid, p.user_name, p.avatar, p.rare2 FROM players p "
        "WHERE p.user_name LIKE ?1 ESCAPE '\\' "
        "AND EXISTS (SELECT 1 FROM backups b WHERE b.uid = p.uid) "
        "ORDER BY p.last_seen DESC LIMIT ?2");
    rows.bind(1, "%" + likeLiteral(text) + "%");
    rows.bind(2, std::int64_t{kMaxRows});
    std::string out;
    while (rows.step()) out += row(rows.text(0), rows.text(1), rows.text(2), rows.text(3));
    return textReply(out);
}

// api/room/loadFriendHistory.php (uid): the players with whom a present was accepted, in
// either direction, the latest exchange first. Their name and look are the ranking's, else
// those their own latest present carried.
Reply history(Context& c, const Request& r) {
    const std::string me = r.text("uid");
    if (me.empty()) return textReply("");
    auto others = c.db.prepare(
        "SELECT CASE WHEN sender = ?1 THEN target ELSE sender END AS other, "
        "MAX(created_ms) AS at FROM presents "
        "WHERE (sender = ?1 OR target = ?1) AND state IN (1, 2) "
        "GROUP BY other ORDER BY at DESC LIMIT ?2");
    others.bind(1, me);
    others.bind(2, std::int64_t{kMaxRows});
    std::string out;
    while (others.step()) {
        const std::string uid = others.text(0);
        auto known = c.db.prepare("SELECT user_name, avatar, rare2 FROM players WHERE uid = ?1");
        known.bind(1, uid);
        if (known.step()) {
            out += row(uid, known.text(0), known.text(1), known.text(2));
            continue;
        }
        auto sent = c.db.prepare(
            "SELECT sender_name, avatar, rare2 FROM presents WHERE sender = ?1 "
            "ORDER BY id DESC LIMIT 1");
        sent.bind(1, uid);
        if (sent.step())
            out += row(uid, sent.text(0), sent.text(1), sent.text(2));
        else
            out += row(uid, "", "", "");
    }
    return textReply(out);
}

std::string dayText(double ms) {
    const auto seconds = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

// api/ranking/rankerInfoTxt.php: one "'event'=>'NAME'," line for each past day's event
// winner (the best progress of that day, as the hall-of-fame page ranks them), newest day
// first, in the daily array; the weekly array follows, empty. Lines end with LF alone.
Reply rankerInfo(Context& c, const Request&) {
    auto winners = c.db.prepare(
        "SELECT w.day, p.user_name FROM (SELECT uid, day, MAX(progress) AS v "
        "FROM scores WHERE day < ?1 GROUP BY day, uid) w JOIN players p USING (uid) "
        "WHERE w.v = (SELECT MAX(progress) FROM scores s2 WHERE s2.day = w.day) "
        "GROUP BY w.day ORDER BY w.day DESC");
    winners.bind(1, dayText(c.nowMs));
    std::string out = "<?php\n$dailyRank1Array = array(\n";
    while (winners.step()) {
        std::string name = winners.text(1);
        for (char& ch : name)
            if (ch == '\n' || ch == '\r') ch = ' ';
        out += "'event'=>'" + name + "',\n";
    }
    out += ");\n$weeklyRank1Array = array(\n);\n";
    return textReply(out);
}

}  // namespace

void addSearchRoutes(Routes& routes) {
    routes.add("api/battle/loadBattleFromName.php", byName);
    routes.add("api/room/loadFriendHistory.php", history);
    routes.add("api/ranking/rankerInfoTxt.php", rankerInfo);
}

}  // namespace gameserver
