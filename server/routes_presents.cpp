// Free presents between players: a sender leaves one a day for a target.

#include <ctime>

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

}  // namespace

void addPresentRoutes(Routes& routes) {
    routes.add("api/room/saveFriendRequest.php", save);
}

}  // namespace gameserver
