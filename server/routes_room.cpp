// Player rooms: a room is the profile part of a player's latest backup, as "key=value" lines,
// for a player id or for a player picked at random (never the one asking).

#include <set>
#include <string_view>

#include "service.h"

namespace gameserver {
namespace {

// The lines of a save text a room shows.
const std::set<std::string_view>& roomKeys() {
    static const std::set<std::string_view> keys = {"uid",
                                                    "userName",
                                                    "avatar",
                                                    "rare2",
                                                    "highScore",
                                                    "gem",
                                                    "exp",
                                                    "zukanNormalIndex",
                                                    "zukanRareIndex",
                                                    "zukanSRareIndex",
                                                    "gacyaLv",
                                                    "evoLv",
                                                    "lv1",
                                                    "lv2"};
    return keys;
}

// The room lines of a save text; the row's own uid and name when the text lacks them.
std::string roomOf(const std::string& allData, const std::string& uid, const std::string& name) {
    std::string out;
    bool hasUid = false, hasName = false;
    std::size_t start = 0;
    while (start < allData.size()) {
        std::size_t end = allData.find('\n', start);
        if (end == std::string::npos) end = allData.size();
        std::string_view line(allData.data() + start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::size_t eq = line.find('=');
        if (eq != std::string_view::npos && roomKeys().count(line.substr(0, eq))) {
            hasUid |= line.substr(0, eq) == "uid";
            hasName |= line.substr(0, eq) == "userName";
            out.append(line);
            out += '\n';
        }
        start = end + 1;
    }
    if (!hasUid) out = "uid=" + uid + "\n" + out;
    if (!hasName) out += "userName=" + name + "\n";
    return out;
}

// api/room/loadRoomID.php (search_uid): that player's room, "" when they have none.
Reply byId(Context& c, const Request& r) {
    auto row = c.db.prepare(
        "SELECT all_data, uid, user_name FROM backups WHERE uid = ?1 ORDER BY id DESC LIMIT 1");
    row.bind(1, r.text("search_uid"));
    if (!row.step()) return textReply("");
    return textReply(roomOf(row.text(0), row.text(1), row.text(2)));
}

// api/room/room_test.php (uid): the room of another player picked at random.
Reply random(Context& c, const Request& r) {
    auto pick = c.db.prepare(
        "SELECT uid FROM backups WHERE uid <> ?1 GROUP BY uid ORDER BY RANDOM() LIMIT 1");
    pick.bind(1, r.text("uid"));
    if (!pick.step()) return textReply("");
    const std::string uid = pick.text(0);
    auto row = c.db.prepare(
        "SELECT all_data, uid, user_name FROM backups WHERE uid = ?1 ORDER BY id DESC LIMIT 1");
    row.bind(1, uid);
    if (!row.step()) return textReply("");
    return textReply(roomOf(row.text(0), row.text(1), row.text(2)));
}

}  // namespace

void addRoomRoutes(Routes& routes) {
    routes.add("api/room/loadRoomID.php", byId);
    routes.add("api/room/room_test.php", random);
}

}  // namespace gameserver
