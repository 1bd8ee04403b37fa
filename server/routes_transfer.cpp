// The settings screen's services: invitation codes, moving the save data to a new phone, and
// the operator's repairs, with the operator's page for entering them.
//
// An invitation code is the inviting player's id, registered when they show it. Each player,
// and each device with an id of its own, redeems one code once; the inviting player's tickets
// wait as a server push. A transfer is the latest upload of a player, taken once within 24
// hours. A repair is a server push for one player, offered until the game acknowledges it.

#include <string>

#include "html.h"
#include "service.h"

namespace gameserver {
namespace {

constexpr double kTransferLifeMs = 24.0 * 60 * 60 * 1000;

// The lines that bring the inviting player their tickets with their next server time.
constexpr const char* kInviterPush =
    "add:item_puchiGacya=10\n"
    "hoten_info_en=Your invitation code was used!\nhoten_info_en=10 puchi lottery tickets for "
    "you!!\n"
    "hoten_info_jp=招待コードが使われました！\nhoten_info_jp=プチガチャ券10枚プレゼント★\n";

// A device's own id, or "" for none (a desktop or an iPhone sends "" or "null").
std::string realDevice(const std::string& id) {
    return id == "null" ? "" : id;
}

// Runs work in one transaction: all of it is written, or none.
template <typename Work>
void inTransaction(Context& c, Work work) {
    c.db.exec("BEGIN IMMEDIATE");
    try {
        work();
        c.db.exec("COMMIT");
    } catch (...) {
        c.db.exec("ROLLBACK");
        throw;
    }
}

bool codeRegistered(Context& c, const std::string& code) {
    auto row = c.db.prepare("SELECT 1 FROM invite_codes WHERE code = ?1");
    row.bind(1, code);
    return row.step();
}

bool alreadyRedeemed(Context& c, const std::string& uid, const std::string& device) {
    auto row = c.db.prepare("SELECT 1 FROM invites WHERE uid = ?1 OR (?2 <> '' AND real_dev = ?2)");
    row.bind(1, uid).bind(2, device);
    return row.step();
}

// api/invite/invite.php: saveInvitation = true registers the sender's code (invitationCode, the
// sender's uid); loadInvitation = true redeems invitationCode for the sender (uid, real_dev).
// A redeem answers "" for a code nobody registered (or the sender's own), "ALREADY_EXIST" when
// this player or device redeemed before, else "OK". Anything else answers "": the game takes
// any other answer for an accepted code.
Reply invite(Context& c, const Request& r) {
    const std::string uid = r.text("uid");
    const std::string code = r.text("invitationCode");
    if (r.text("saveInvitation") == "true") {
        if (uid.empty() || code != uid) return textReply("NG");
        c.db.prepare("INSERT OR IGNORE INTO invite_codes (code, created_ms) VALUES (?1, ?2)")
            .bind(1, code)
            .bind(2, c.nowMs)
            .run();
        return textReply("OK");
    }
    if (r.text("loadInvitation") != "true" || uid.empty() || code.empty() || code == uid)
        return textReply("");
    if (!codeRegistered(c, code)) return textReply("");
    const std::string device = realDevice(r.text("real_dev"));
    if (alreadyRedeemed(c, uid, device)) return textReply("ALREADY_EXIST");
    inTransaction(c, [&] {
        c.db.prepare(
                "INSERT INTO invites (uid, code, real_dev, created_ms) VALUES (?1, ?2, ?3, ?4)")
            .bind(1, uid)
            .bind(2, code)
            .bind(3, device)
            .bind(4, c.nowMs)
            .run();
        c.db.prepare("INSERT INTO pushes (uid, lines, created_ms) VALUES (?1, ?2, ?3)")
            .bind(1, code)
            .bind(2, std::string_view(kInviterPush))
            .bind(3, c.nowMs)
            .run();
    });
    return textReply("OK");
}

// api/modelChange/modelChange.php: modelChangeStart = true keeps the sender's save-data text
// (allData) for its new phone, replacing an earlier upload; modelChangeID asks for the text of
// that player, answered once within 24 hours of its upload ("" otherwise).
Reply modelChange(Context& c, const Request& r) {
    if (r.text("modelChangeStart") == "true") {
        const std::string uid = r.text("uid");
        const std::string allData = r.text("allData");
        if (uid.empty() || allData.empty()) return textReply("NG");
        c.db.prepare(
                "INSERT INTO transfers (uid, text, at, taken) VALUES (?1, ?2, ?3, 0) "
                "ON CONFLICT (uid) DO UPDATE SET text = excluded.text, at = excluded.at, taken = 0")
            .bind(1, uid)
            .bind(2, allData)
            .bind(3, c.nowMs)
            .run();
        return textReply("OK");
    }
    const std::string id = r.text("modelChangeID");
    if (id.empty()) return textReply("");
    auto row = c.db.prepare("SELECT text, at FROM transfers WHERE uid = ?1 AND taken = 0");
    row.bind(1, id);
    if (!row.step()) return textReply("");
    const std::string text = row.text(0);
    const double at = row.real(1);
    if (c.nowMs < at || c.nowMs - at > kTransferLifeMs) return textReply("");
    c.db.prepare("UPDATE transfers SET taken = 1 WHERE uid = ?1").bind(1, id).run();
    return textReply(text);
}

// api/repair/repair.php (is2nd, uid): the player's oldest waiting repair ("" when none); with
// isEnd = true, the acknowledgement that it was applied.
Reply repair(Context& c, const Request& r) {
    const std::string uid = r.text("uid");
    if (uid.empty()) return textReply("");
    if (r.text("isEnd") == "true") {
        c.db.prepare(
                "UPDATE repairs SET done_ms = ?1 WHERE id = (SELECT id FROM repairs WHERE uid = "
                "?2 AND done_ms IS NULL ORDER BY id LIMIT 1)")
            .bind(1, c.nowMs)
            .bind(2, uid)
            .run();
        return textReply("OK");
    }
    auto row = c.db.prepare(
        "SELECT lines FROM repairs WHERE uid = ?1 AND done_ms IS NULL ORDER BY id LIMIT 1");
    row.bind(1, uid);
    return textReply(row.step() ? row.text(0) : "");
}

bool isLoopback(const std::string& peer) {
    return peer.rfind("127.", 0) == 0 || peer == "::1" || peer.rfind("::ffff:127.", 0) == 0;
}

// operator (GET: the page; POST uid and lines: a new repair, then the page). Answered only to
// a client on this machine: the page changes players' data.
Reply operatorPage(Context& c, const Request& r) {
    if (!isLoopback(r.peer)) return errorReply(403, "403 Forbidden");
    std::string note;
    if (r.method == "POST") {
        const std::string uid = r.text("uid");
        const std::string lines = r.text("lines");
        if (uid.empty() || lines.empty()) {
            note = "A repair needs a player id and its lines.";
        } else {
            c.db.prepare("INSERT INTO repairs (uid, lines, created_ms) VALUES (?1, ?2, ?3)")
                .bind(1, uid)
                .bind(2, lines)
                .bind(3, c.nowMs)
                .run();
            note = "Saved a repair for " + uid + ".";
        }
    }
    std::string rows;
    auto list = c.db.prepare(
        "SELECT id, uid, lines, done_ms IS NOT NULL FROM repairs ORDER BY id DESC LIMIT 100");
    while (list.step())
        rows += "<tr><td>" + std::to_string(list.integer(0)) + "</td><td>" +
                escapeHtml(list.text(1)) + "</td><td><pre>" + escapeHtml(list.text(2)) +
                "</pre></td><td>" + (list.integer(3) ? "applied" : "waiting") + "</td></tr>";
    Reply reply = textReply(
        "<html><head><meta charset='UTF-8'><title>Repairs</title></head><body>"
        "<h1>Repairs</h1><p>" +
        escapeHtml(note) +
        "</p><form method='post'><p>Player id <input name='uid'></p>"
        "<p>Lines (key=value, add:key=n, hoten_info=message)<br>"
        "<textarea name='lines' rows='8' cols='60'></textarea></p>"
        "<p><input type='submit' value='Save'></p></form>"
        "<table border='1'><tr><th>#</th><th>player</th><th>lines</th><th>state</th></tr>" +
        rows + "</table></body></html>");
    reply.contentType = "text/html; charset=utf-8";
    return reply;
}

}  // namespace

void addTransferRoutes(Routes& routes) {
    routes.add("api/invite/invite.php", invite);
    routes.add("api/modelChange/modelChange.php", modelChange);
    routes.add("api/repair/repair.php", repair);
    routes.add("operator", operatorPage);
}

}  // namespace gameserver
