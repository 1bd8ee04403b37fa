/*
 * Opens a SQLite file, applies the schema blocks it still lacks, then hands out statements that
 * are bound, stepped and read. Opening, preparing, binding, stepping and exec report failure by
 * throwing std::runtime_error. A Statement keeps the raw connection pointer, so it must be gone
 * before its Database closes.
 */
#include "database.h"

#include <sqlite3.h>

#include <stdexcept>

namespace gameserver {
namespace {

// The schema file, built into the program (see CMakeLists.txt).
const char* const kSchemaText =
#include "schema_text.inc"
    ;

[[noreturn]] void fail(sqlite3* db, const std::string& what) {
    throw std::runtime_error(what + ": " + (db ? sqlite3_errmsg(db) : "no database"));
}

}  // namespace

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) !=
        SQLITE_OK)
        fail(db, "cannot prepare a statement");
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

Statement& Statement::bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the view may point into a
    // temporary string.
    if (sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK)
        fail(db_, "cannot bind a text");
    return *this;
}

Statement& Statement::bind(int index, std::int64_t number) {
    if (sqlite3_bind_int64(stmt_, index, number) != SQLITE_OK) fail(db_, "cannot bind a number");
    return *this;
}

Statement& Statement::bind(int index, double number) {
    if (sqlite3_bind_double(stmt_, index, number) != SQLITE_OK) fail(db_, "cannot bind a number");
    return *this;
}

Statement& Statement::bindNull(int index) {
    if (sqlite3_bind_null(stmt_, index) != SQLITE_OK) fail(db_, "cannot bind a null");
    return *this;
}

bool Statement::step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    fail(db_, "a statement failed");
}

void Statement::run() {
    while (step()) {
    }
}

std::string Statement::text(int column) const {
    auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    // The text is fetched before its length, since fetching may convert the value and change the
    // byte count. SQL NULL comes back as "", so only isNull tells the two apart.
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : "";
}

std::int64_t Statement::integer(int column) const {
    return sqlite3_column_int64(stmt_, column);
}
double Statement::real(int column) const {
    return sqlite3_column_double(stmt_, column);
}
bool Statement::isNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

Database::Database(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        // A failed open usually still leaves a handle: its message is read before the close, which
        // accepts null too.
        std::string message = "cannot open the database " + path;
        if (db_) message += std::string(": ") + sqlite3_errmsg(db_);
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error(message);
    }
    // Set first, so the statements below wait up to 2 seconds for another connection's lock.
    sqlite3_busy_timeout(db_, 2000);
    exec("PRAGMA journal_mode=WAL");
    // SQLite keeps this setting per connection and ignores it inside a transaction, hence here,
    // before migrate.
    exec("PRAGMA foreign_keys=ON");
    migrate();
}

Database::~Database() {
    sqlite3_close(db_);
}

void Database::exec(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("SQL failed: " + message);
    }
}

std::int64_t Database::lastInsertId() const {
    return sqlite3_last_insert_rowid(db_);
}
std::int64_t Database::changes() const {
    return sqlite3_changes(db_);
}

int Database::schemaVersion() {
    Statement s(db_, "PRAGMA user_version");
    // A new database file reports 0, so each block numbered from 1 up is applied to it.
    return s.step() ? static_cast<int>(s.integer(0)) : 0;
}

std::vector<SchemaStep> schemaSteps() {
    // Blocks start at a line "-- version N"; text before the first block is the file's preface.
    std::vector<SchemaStep> steps;
    std::string text = kSchemaText;
    const std::string marker = "-- version ";
    std::size_t at = text.find(marker);
    while (at != std::string::npos) {
        std::size_t lineEnd = text.find('\n', at);
        // For "-- version 12" at offset 0, the marker takes 11 characters and lineEnd is 13,
        // leaving the two characters "12".
        int version = std::stoi(text.substr(at + marker.size(), lineEnd - at - marker.size()));
        // The leading newline lets only a marker at a line start end the block.
        std::size_t next = text.find("\n" + marker, lineEnd);
        std::size_t end = next == std::string::npos ? text.size() : next + 1;
        steps.push_back({version, text.substr(lineEnd + 1, end - lineEnd - 1)});
        at = next == std::string::npos ? next : next + 1;
    }
    return steps;
}

void Database::migrate() {
    int have = schemaVersion();
    for (const auto& step : schemaSteps()) {
        // Blocks must stand in ascending order: with have at 2, blocks 1 and 2 are skipped and 3
        // runs.
        if (step.version <= have) continue;
        exec("BEGIN IMMEDIATE");
        try {
            exec(step.sql);
            // The version number commits together with the block's changes, so a failed block
            // leaves both as they were and is tried again at the next open.
            exec("PRAGMA user_version=" + std::to_string(step.version));
            exec("COMMIT");
        } catch (...) {
            exec("ROLLBACK");
            throw;
        }
        have = step.version;
    }
}

}  // namespace gameserver
