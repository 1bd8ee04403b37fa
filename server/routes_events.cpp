// The event ranking's results: the rows of a player's reward for one day's ranking.

#include "service.h"

namespace gameserver {
namespace {

// api/ranking/getEventRanker.php (logFileName, uid, isValidMedal): the player's rows, or ""
// when they did not rank.
Reply eventRanker(Context& c, const Request& r) {
    auto row = c.db.prepare("SELECT rows FROM event_results WHERE log_file_name = ?1 AND uid = ?2");
    row.bind(1, r.text("logFileName")).bind(2, r.text("uid"));
    return textReply(row.step() ? row.text(0) : "");
}

}  // namespace

void addEventRoutes(Routes& routes) {
    routes.add("api/ranking/getEventRanker.php", eventRanker);
}

}  // namespace gameserver
