// Backups: the game uploads its save-data text when it goes to the background, and a new
// install of the same device can read the latest one back. A backup is found only by the
// device's own id, never by an empty or "null" one (a desktop sends "null"), and its restore
// address carries a secret token that only the same device may use.

#include "service.h"

namespace gameserver {
namespace {

bool isDeviceId(const std::string& devKey) {
    return !devKey.empty() && devKey != "null";
}

// A backup text as the game reads it: the save-data text, then its restore address.
std::string offer(Context& c, const std::string& allData, const std::string& token) {
    std::string text = allData;
    if (!text.empty() && text.back() != '\n') text += '\n';
    return text + "allRepairFileName=" + c.config.domain() +
           "api/backup/restore.php?token=" + token + "\n";
}

// The latest backup of a device as an offer, or "" (no backup).
std::string latestOf(Context& c, const std::string& devKey) {
    if (!isDeviceId(devKey)) return "";
    auto row = c.db.prepare(
        "SELECT all_data, token FROM backups WHERE dev_key = ?1 ORDER BY id DESC LIMIT 1");
    row.bind(1, devKey);
    if (!row.step()) return "";
    return offer(c, row.text(0), row.text(1));
}

// api/backup/saveBackup.php (backupCount, dev_key, allData, uid, userName, dev, ver,
// search_uid).
Reply save(Context& c, const Request& r) {
    const std::string allData = r.text("allData");
    if (allData.empty() || r.text("uid").empty()) return textReply("NG");
    c.db.prepare(
            "INSERT INTO backups (token, dev_key, uid, user_name, backup_count, ver, all_data, "
            "created_ms) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)")
        .bind(1, c.randomHex(32))
        .bind(2, r.text("dev_key"))
        .bind(3, r.text("uid"))
        .bind(4, r.text("userName"))
        .bind(5, static_cast<std::int64_t>(std::atoll(r.text("backupCount").c_str())))
        .bind(6, r.text("ver"))
        .bind(7, allData)
        .bind(8, c.nowMs)
        .run();
    return textReply("OK");
}

// api/backup/loadBackup.php and api/backup/checkAllBackUp.php (dev_key among the fields).
Reply load(Context& c, const Request& r) {
    return textReply(latestOf(c, r.text("dev_key")));
}

// api/backup/restore.php?token=... (dev_key): the backup of that address, for its own device.
Reply restore(Context& c, const Request& r) {
    const std::string devKey = r.text("dev_key");
    if (!isDeviceId(devKey)) return textReply("");
    auto row =
        c.db.prepare("SELECT all_data, token FROM backups WHERE token = ?1 AND dev_key = ?2");
    row.bind(1, r.text("token")).bind(2, devKey);
    if (!row.step()) return textReply("");
    return textReply(offer(c, row.text(0), row.text(1)));
}

}  // namespace

void addBackupRoutes(Routes& routes) {
    routes.add("api/backup/saveBackup.php", save);
    routes.add("api/backup/loadBackup.php", load);
    routes.add("api/backup/checkAllBackUp.php", load);
    routes.add("api/backup/restore.php", restore);
}

}  // namespace gameserver
