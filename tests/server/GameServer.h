#pragma once
// A loopback game server for the tests: it listens on 127.0.0.1 on a free port, records every
// request (method, path, query, form) and answers each endpoint of the game's API from a
// script the test gives it. Endpoints are named by their path under the app's folder, the way
// the game builds them from its server root: "api/time.php", "api/ranking/showRanking.php".
//
// By default every endpoint of the local game server (server/) is answered by that server's own
// handlers, on a temporary database of this loopback's own; endpoints.cpp adds the few pages
// the game server does not serve. A test overrides any endpoint with on().

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}
namespace gameserver {
class Service;
}

namespace testsupport {

using Fields = std::vector<std::pair<std::string, std::string>>;

struct RecordedRequest {
    std::string method;    // "GET", "POST"
    std::string path;      // as sent: "/zephal.vez2.idle/api/time.php"
    std::string endpoint;  // under the app's folder: "api/time.php"
    Fields query;          // in the order sent, decoded
    Fields form;           // the URL-encoded body, in the order sent, decoded
    std::string body;      // the raw body
    std::string contentType;
    std::string peer;  // the client's address

    // The first value of a key, or nothing.
    std::optional<std::string> queryValue(const std::string& key) const;
    std::optional<std::string> formValue(const std::string& key) const;
    int queryCount(const std::string& key) const;
    int formCount(const std::string& key) const;
};

// Holds answers back until the test opens it (to make answers arrive in a chosen order).
class Gate {
  public:
    void open();
    // False when it was still shut after the time-out.
    bool waitOpen(int timeoutMs = 10000);

  private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool open_ = false;
};

struct Answer {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain; charset=utf-8";
    std::shared_ptr<Gate> gate;  // when set, the answer waits for it
    int delayMs = 0;
    std::string location;  // a "Location" header, for redirects
};

// Shorthands for the common answers.
Answer text(std::string body, int status = 200);
Answer htmlPage(std::string body, int status = 200);
Answer bytes(std::string body, std::string contentType);
// A redirect to `location` with a 3xx status.
Answer redirect(std::string location, int status = 302);
// An answer that waits until the gate opens.
Answer heldBack(std::string body, std::shared_ptr<Gate> gate);

using Script = std::function<Answer(const RecordedRequest&)>;

// The scramble key the loopback server shares with a game booted by GameOnServer.
inline constexpr const char* kTestEncryptKey = "Tests-Scramble#Key9";  // 19 characters

class GameServer {
  public:
    static constexpr const char* kAppFolder = "zephal.vez2.idle";

    // Starts listening at once, with the default endpoints of endpoints.cpp.
    GameServer();
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Stops listening; later requests to the port are refused. Open gates are opened.
    void stop();
    bool running() const { return thread_.joinable(); }

    int port() const { return port_; }
    // "http://127.0.0.1:<port>/": the server root setting of the game.
    std::string root() const;
    // The root followed by the app's folder: what the game's base address becomes.
    std::string domain() const;
    // An absolute address of an endpoint, for requests made directly.
    std::string url(const std::string& endpoint) const;

    void on(const std::string& endpoint, Script script);
    void on(const std::string& endpoint, Answer answer);
    // Answers 404 with a page titled "404 Not Found", as for an unknown endpoint.
    void remove(const std::string& endpoint);

    std::vector<RecordedRequest> requests() const;
    std::vector<RecordedRequest> requestsTo(const std::string& endpoint) const;
    std::optional<RecordedRequest> last(const std::string& endpoint) const;
    std::size_t count(const std::string& endpoint) const;
    void clearRecord();

    // The local game server's working behind the default endpoints: its database and clock.
    gameserver::Service& service() { return *service_; }

  private:
    Answer answer(const RecordedRequest& request);

    std::string databaseDir_;  // removed when the server ends
    std::shared_ptr<gameserver::Service> service_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::map<std::string, Script> scripts_;
    std::vector<RecordedRequest> record_;
    std::vector<std::shared_ptr<Gate>> gates_;
};

// The endpoints every server starts with (endpoints.cpp).
void addDefaultEndpoints(GameServer& server);

// Splits "a=1&b=%20" into decoded pairs, "+" read as a blank.
Fields parseUrlEncoded(const std::string& text);

}  // namespace testsupport
