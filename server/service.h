#pragma once
// The game server's working, apart from HTTP: a table of endpoints, each answered by a handler
// over one database. The program (main.cpp) puts it behind cpp-httplib; the tests' loopback
// server answers with the same handlers on a temporary database.
//
// Endpoints are paths under the app's folder, as the game builds them from its server root:
// "api/time.php". Each feature keeps its endpoints in a routes_<feature>.cpp of its own and
// adds them in routes.cpp; a new endpoint is one add() line there and its handler.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "database.h"

namespace gameserver {

// The folder under the server root that holds the game's API.
inline constexpr const char* kAppFolder = "zephal.vez2.idle";
// Bodies above this are refused (413) before any handler sees them.
inline constexpr std::size_t kMaxBodyBytes = 1 << 20;
// The text the root path answers, so that a starter can tell this server from another program.
inline constexpr const char* kServerName = "zephal-idle-server";

using Fields = std::vector<std::pair<std::string, std::string>>;

struct Request {
    std::string method;     // "GET", "POST"
    std::string endpoint;   // "api/time.php"
    Fields query;           // decoded, in the order sent
    Fields form;            // the URL-encoded body, decoded, in the order sent
    std::string peer = {};  // the client's address ("127.0.0.1"); "" when not known

    // The first form value of the key, else the first query value, else nothing.
    std::optional<std::string> field(const std::string& key) const;
    // The same, "" when absent.
    std::string text(const std::string& key) const { return field(key).value_or(""); }
};

struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain; charset=utf-8";
};

Reply textReply(std::string body);
Reply errorReply(int status, const std::string& title);

struct Config {
    std::string serverRoot;  // "http://127.0.0.1:8808/"
    std::string encryptKey;  // the scramble key shared with the game
    // The root followed by the app's folder: the base address of every endpoint.
    std::string domain() const { return serverRoot + kAppFolder + "/"; }
};

// What a handler works with. Handlers run one at a time (the service holds a lock).
struct Context {
    Database& db;
    const Config& config;
    double nowMs;  // the server's clock for this request, ms since 1970
    // Scrambles a text the way the game unscrambles it (random prefix, text, key, Base64).
    std::string scramble(const std::string& plain) const;
    // A new random hexadecimal text of the given length (restore tokens).
    std::string randomHex(int length) const;
};

using Handler = std::function<Reply(Context&, const Request&)>;

class Routes {
  public:
    void add(std::string endpoint, Handler handler);
    const Handler* find(const std::string& endpoint) const;
    std::vector<std::string> endpoints() const;

  private:
    std::map<std::string, Handler> table_;
};

// Every feature's endpoints (routes.cpp).
void addAllRoutes(Routes& routes);
// One feature's endpoints each (routes_<feature>.cpp).
void addClockRoutes(Routes& routes);
void addBackupRoutes(Routes& routes);
void addEventRoutes(Routes& routes);
void addRoomRoutes(Routes& routes);
void addPresentRoutes(Routes& routes);
void addLoginRoutes(Routes& routes);
void addRankingRoutes(Routes& routes);
void addPrivacyRoutes(Routes& routes);
void addSearchRoutes(Routes& routes);
void addTransferRoutes(Routes& routes);
void addShareRoutes(Routes& routes);

class Service {
  public:
    Service(const std::string& databasePath, Config config);

    // Answers a request: its endpoint's handler, or a 404 page for an unknown one. A handler
    // that throws answers 500 with a plain error page.
    Reply handle(const Request& request);
    const Routes& routes() const { return routes_; }
    Database& database() { return db_; }
    const Config& config() const { return config_; }
    // The clock handlers see; the system clock unless set (the tests follow the game's clock).
    void setClock(std::function<double()> nowMs);
    // Runs work on the database under the service's lock (tests fill tables this way).
    void withDatabase(const std::function<void(Database&)>& work);

  private:
    std::mutex mutex_;
    Database db_;
    Config config_;
    Routes routes_;
    std::function<double()> clock_;
};

// Splits "a=1&b=%20" into decoded pairs in their order, "+" read as a blank.
Fields parseUrlEncoded(const std::string& text);

// "/zephal.vez2.idle/api/time.php" -> "api/time.php"; repeated slashes count as one.
std::string endpointOf(const std::string& path);

}  // namespace gameserver
