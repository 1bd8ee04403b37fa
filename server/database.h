#pragma once
// A small owner of one SQLite connection. Every value reaches SQL through a bound parameter:
// nothing here builds SQL text from data.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace gameserver {

class Statement {
  public:
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters count from 1, as in SQL's "?1".
    Statement& bind(int index, std::string_view text);
    Statement& bind(int index, std::int64_t number);
    Statement& bind(int index, double number);
    Statement& bindNull(int index);

    // Steps once: true while a row is there to read.
    bool step();
    // Runs a statement that returns no rows.
    void run();

    std::string text(int column) const;
    std::int64_t integer(int column) const;
    double real(int column) const;
    bool isNull(int column) const;

  private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

class Database {
  public:
    // Opens (or creates) the file, in WAL mode, and brings its schema up to date.
    explicit Database(const std::string& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    Statement prepare(std::string_view sql) { return Statement(db_, sql); }
    // Runs SQL text of our own (the schema, transactions); never data.
    void exec(const std::string& sql);
    std::int64_t lastInsertId() const;
    std::int64_t changes() const;
    int schemaVersion();

  private:
    void migrate();
    sqlite3* db_ = nullptr;
};

// The schema file's blocks, as the server applies them: version number and SQL text.
struct SchemaStep {
    int version;
    std::string sql;
};
std::vector<SchemaStep> schemaSteps();

}  // namespace gameserver
