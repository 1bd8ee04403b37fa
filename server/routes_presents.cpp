// Free presents between players: a sender leaves one a day for a target; the target accepts
// it (a reply then waits for the sender) or deletes it; the sender collects the reply.

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "service.h"

namespace gameserver {
namespace {

// The server's local day of a moment, "2026-12-29".
std::string dayOf(double ms) {
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

// api/room/saveFriendRequest.php (saveFileName = target uid, sender_uid, userName, avatar,
// rare2): "OK" once the present waits for the target; a second one the same day is the same
// present.
Reply save(Context& c, const Request& r) {
    const std::string target = r.text("saveFileName");
    const std::string sender = r.text("sender_uid");
    if (target.empty() || sender.empty() || target == sender) return textReply("NG");
    c.db.prepare(
            "INSERT OR IGNORE INTO presents (sender, target, day, sender_name, avatar, rare2, "
            "created_ms) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)")
        .bind(1, sender)
        .bind(2, target)
        .bind(3, dayOf(c.nowMs))
        .bind(4, r.text("userName"))
        .bind(5, r.text("avatar"))
        .bind(6, r.text("rare2"))
        .bind(7, c.nowMs)
        .run();
    return textReply("OK");
}

// The most rows one answer lists of each kind.
constexpr std::int64_t kMostRows = 500;

// A cell of a tab-separated row: tabs and line breaks would split it, so they become blanks.
std::string cell(std::string text) {
    for (char& ch : text)
        if (ch == '\t' || ch == '\n' || ch == '\r') ch = ' ';
    return text;
}

// How the server knows a player: their name, avatar and rarity as the ranking last had them,
// else as their latest present carried them; a player it never heard of has no name and the
// first look.
struct Look {
    std::string name, avatar = "1", rare2 = "1";
};
Look lookOf(Database& db, const std::string& uid) {
    auto ranked = db.prepare("SELECT user_name, avatar, rare2 FROM players WHERE uid = ?1");
    ranked.bind(1, uid);
    if (ranked.step()) return {ranked.text(0), ranked.text(1), ranked.text(2)};
    auto sent = db.prepare(
        "SELECT sender_name, avatar, rare2 FROM presents WHERE sender = ?1 ORDER BY id DESC "
        "LIMIT 1");
    sent.bind(1, uid);
    if (sent.step()) return {sent.text(0), sent.text(1), sent.text(2)};
    return {};
}

// api/room/checkFriendRequest.php (my_uid): a row "sender\tname\tavatar\trare2" for each
// player whose present waits (the name their latest present carried), then a row
// "<<>>\tuid\tname\tavatar\trare2" for each player who accepted one of ours and whose reply
// is not collected yet.
Reply check(Context& c, const Request& r) {
    const std::string me = r.text("my_uid");
    if (me.empty()) return textReply("");
    std::string out;
    auto received = c.db.prepare(
        "SELECT sender, sender_name, avatar, rare2, MAX(id) AS last FROM presents "
        "WHERE target = ?1 AND state = 0 GROUP BY sender ORDER BY last LIMIT ?2");
    received.bind(1, me).bind(2, kMostRows);
    while (received.step())
        out += cell(received.text(0)) + "\t" + cell(received.text(1)) + "\t" +
               cell(received.text(2)) + "\t" + cell(received.text(3)) + "\n";
    std::vector<std::string> repliers;
    auto replies = c.db.prepare(
        "SELECT target, MAX(id) AS last FROM presents WHERE sender = ?1 AND state = 1 "
        "GROUP BY target ORDER BY last LIMIT ?2");
    replies.bind(1, me).bind(2, kMostRows);
    while (replies.step()) repliers.push_back(replies.text(0));
    for (const std::string& uid : repliers) {
        const Look look = lookOf(c.db, uid);
        out += "<<>>\t" + cell(uid) + "\t" + cell(look.name) + "\t" + cell(look.avatar) + "\t" +
               cell(look.rare2) + "\n";
    }
    return textReply(out);
}

// api/room/consumeFriendRequest.php (userName, avatar, rare2, my_uid, target_uid = sender):
// the sender's waiting presents are accepted (a reply now waits for the sender). "OK" only
// when one was waiting, so a present pays its gem once.
Reply consume(Context& c, const Request& r) {
    const std::string me = r.text("my_uid");
    const std::string sender = r.text("target_uid");
    if (me.empty() || sender.empty()) return textReply("NG");
    c.db.prepare("UPDATE presents SET state = 1 WHERE target = ?1 AND sender = ?2 AND state = 0")
        .bind(1, me)
        .bind(2, sender)
        .run();
    return textReply(c.db.changes() > 0 ? "OK" : "NG");
}

// api/room/removeFriendRequest.php (my_uid, target_uid = sender): the sender's waiting
// presents are deleted; "OK" also when none was left.
Reply remove(Context& c, const Request& r) {
    const std::string me = r.text("my_uid");
    const std::string sender = r.text("target_uid");
    if (me.empty() || sender.empty()) return textReply("NG");
    c.db.prepare("UPDATE presents SET state = 3 WHERE target = ?1 AND sender = ?2 AND state = 0")
        .bind(1, me)
        .bind(2, sender)
        .run();
    return textReply("OK");
}

// api/room/allEndFriendResponse.php (my_uid, target_uid = replier, userName, avatar, rare2,
// target_userName, target_avatar, target_rare2): the replier's replies are collected; "OK"
// only when one was waiting, so a reply pays its gem once.
Reply collect(Context& c, const Request& r) {
    const std::string me = r.text("my_uid");
    const std::string replier = r.text("target_uid");
    if (me.empty() || replier.empty()) return textReply("NG");
    c.db.prepare("UPDATE presents SET state = 2 WHERE sender = ?1 AND target = ?2 AND state = 1")
        .bind(1, me)
        .bind(2, replier)
        .run();
    return textReply(c.db.changes() > 0 ? "OK" : "NG");
}

}  // namespace

void addPresentRoutes(Routes& routes) {
    routes.add("api/room/saveFriendRequest.php", save);
    routes.add("api/room/checkFriendRequest.php", check);
    routes.add("api/room/consumeFriendRequest.php", consume);
    routes.add("api/room/removeFriendRequest.php", remove);
    routes.add("api/room/allEndFriendResponse.php", collect);
}

}  // namespace gameserver
