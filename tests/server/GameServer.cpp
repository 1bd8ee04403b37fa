/*
 * Runs an HTTP server inside the test process and answers the game's requests from scripts kept by
 * endpoint. A request is turned into a RecordedRequest, appended to the record, and passed to
 * answer(), which runs the matching script or falls back to a 404 page; the handler then applies
 * the answer's delay and gate before it fills in the response. Handlers run on the HTTP library's
 * threads while tests call in from their own, so mutex_ guards the scripts, the record and the
 * list of gates. That mutex is not recursive and is never held while a script runs or an answer
 * waits. Shutting down has to open the gates before the listening thread is joined.
 */
#include "server/GameServer.h"

#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <stdexcept>

#include "service.h"

namespace testsupport {

Answer htmlPage(std::string body, int status);

namespace {

// With "a=1&a=2" the result for a is "1". A key sent with an empty value gives an empty string,
// which differs from the empty optional for a missing key.
std::optional<std::string> firstValue(const Fields& fields, const std::string& key) {
    for (const auto& [k, v] : fields)
        if (k == key) return v;
    return std::nullopt;
}

int countKey(const Fields& fields, const std::string& key) {
    int n = 0;
    for (const auto& f : fields) n += f.first == key;
    return n;
}

Answer notFound() {
    return htmlPage(
        "<html><head><title>404 Not Found</title></head><body><h1>Not Found</h1></body></html>",
        404);
}

}  // namespace

std::optional<std::string> RecordedRequest::queryValue(const std::string& key) const {
    return firstValue(query, key);
}
std::optional<std::string> RecordedRequest::formValue(const std::string& key) const {
    return firstValue(form, key);
}
int RecordedRequest::queryCount(const std::string& key) const {
    return countKey(query, key);
}
int RecordedRequest::formCount(const std::string& key) const {
    return countKey(form, key);
}

// The flag changes under the lock so that a waiter cannot test it, miss the notification and then
// sleep on. A gate never shuts again, and several answers may wait on the same one, hence
// notify_all.
void Gate::open() {
    {
        std::lock_guard lock(mutex_);
        open_ = true;
    }
    cv_.notify_all();
}

// The predicate lets an already open gate through at once and sends spurious wake-ups back to
// waiting.
bool Gate::waitOpen(int timeoutMs) {
    std::unique_lock lock(mutex_);
    return cv_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return open_; });
}

Answer text(std::string body, int status) {
    Answer a;
    a.status = status;
    a.body = std::move(body);
    return a;
}

Answer htmlPage(std::string body, int status) {
    Answer a = text(std::move(body), status);
    a.contentType = "text/html; charset=utf-8";
    return a;
}

Answer bytes(std::string body, std::string contentType) {
    Answer a = text(std::move(body));
    a.contentType = std::move(contentType);
    return a;
}

Answer redirect(std::string location, int status) {
    Answer a = text("moved", status);
    a.location = std::move(location);
    return a;
}

Answer heldBack(std::string body, std::shared_ptr<Gate> gate) {
    Answer a = text(std::move(body));
    a.gate = std::move(gate);
    return a;
}

// Forms and queries are split by the game server's own parser, so tests see them decoded just as
// that server would.
Fields parseUrlEncoded(const std::string& text) {
    return gameserver::parseUrlEncoded(text);
}

namespace {

std::string makeDatabaseDir() {
    std::random_device rd;
    for (int i = 0; i < 100; ++i) {
        auto p = std::filesystem::temp_directory_path() / ("loopback-db-" + std::to_string(rd()));
        // create_directory returns false when the folder already exists, so a name in use leads to
        // another try instead of a shared database.
        if (std::filesystem::create_directory(p)) return p.string();
    }
    throw std::runtime_error("the loopback server found no folder for its database");
}

}  // namespace

GameServer::GameServer() : server_(std::make_unique<httplib::Server>()) {
    databaseDir_ = makeDatabaseDir();
    gameserver::Config config;
    // Binding comes before the configuration because root() builds its address from port_.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("the loopback server found no free port");
    config.serverRoot = root();
    config.encryptKey = kTestEncryptKey;
    service_ = std::make_shared<gameserver::Service>(databaseDir_ + "/game.sqlite3", config);
    addDefaultEndpoints(*this);
    // Without it every request stalls about 40 ms (Nagle against delayed ACK).
    server_->set_tcp_nodelay(true);
    server_->set_keep_alive_timeout(1);
    auto handle = [this](const httplib::Request& req, httplib::Response& res,
                         const std::string& body) {
        RecordedRequest r;
        r.method = req.method;
        r.path = req.path;
        r.endpoint = gameserver::endpointOf(req.path);
        // The query is cut from the raw target, as the path does not contain it; parsing it here
        // keeps the order sent and repeated keys.
        std::size_t q = req.target.find('?');
        if (q != std::string::npos) r.query = parseUrlEncoded(req.target.substr(q + 1));
        r.body = body;
        r.contentType = req.get_header_value("Content-Type");
        r.peer = req.remote_addr;
        // This tests for a prefix, so a header with "; charset=UTF-8" after the type still counts
        // as a form. For other types the form stays empty and only the body is kept.
        if (r.contentType.rfind("application/x-www-form-urlencoded", 0) == 0)
            r.form = parseUrlEncoded(body);
        {
            // Recording comes before answering, so a test can see a request whose answer is still
            // held back. The lock must end with this block because answer() takes the same mutex.
            std::lock_guard lock(mutex_);
            record_.push_back(r);
        }
        Answer a = answer(r);
        if (a.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(a.delayMs));
        // The result is ignored: if nobody opens the gate within the default 10 seconds, the
        // answer goes out anyway.
        if (a.gate) a.gate->waitOpen();
        res.status = a.status;
        res.set_content(a.body, a.contentType.c_str());
        if (!a.location.empty()) res.set_header("Location", a.location);
    };
    server_->Get(".*", [handle](const httplib::Request& req, httplib::Response& res) {
        handle(req, res, req.body);
    });
    // A content reader: httplib's own body reading refuses any form above 8 KB.
    server_->Post(".*", [handle](const httplib::Request& req, httplib::Response& res,
                                 const httplib::ContentReader& reader) {
        std::string body;
        reader([&](const char* data, std::size_t length) {
            body.append(data, length);
            return true;
        });
        handle(req, res, body);
    });
    // listen_after_bind() blocks until the server is stopped, so it needs its own thread. The
    // endpoints and handlers are all in place by then.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() only works on a running server: wait until it listens.
    for (int i = 0; i < 5000 && !server_->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The order matters: stop() ends the handlers that may use the service, and releasing the service
// comes before deleting the folder its database lives in. The error_code form keeps a failed
// removal from throwing out of the destructor.
GameServer::~GameServer() {
    stop();
    service_.reset();
    std::error_code ec;
    std::filesystem::remove_all(databaseDir_, ec);
}

// A second call finds the thread already joined and returns, so a test may stop the server itself
// and still let the destructor run.
void GameServer::stop() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        // A handler still waiting on a gate would hold up the join below until its time-out.
        for (auto& g : gates_) g->open();
    }
    server_->stop();
    thread_.join();
}

std::string GameServer::root() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/";
}
std::string GameServer::domain() const {
    return root() + kAppFolder + "/";
}
std::string GameServer::url(const std::string& endpoint) const {
    return domain() + endpoint;
}

void GameServer::on(const std::string& endpoint, Script script) {
    std::lock_guard lock(mutex_);
    scripts_[endpoint] = std::move(script);
}

// The gate is registered right away, so stop() can open it. answer() adds it again on each
// request, which does no harm because opening twice changes nothing.
void GameServer::on(const std::string& endpoint, Answer fixed) {
    std::lock_guard lock(mutex_);
    if (fixed.gate) gates_.push_back(fixed.gate);
    scripts_[endpoint] = [fixed](const RecordedRequest&) { return fixed; };
}

// A default endpoint is not restored by this; requests to it get the 404 page until on() is called
// again.
void GameServer::remove(const std::string& endpoint) {
    std::lock_guard lock(mutex_);
    scripts_.erase(endpoint);
}

Answer GameServer::answer(const RecordedRequest& request) {
    Script script;
    {
        std::lock_guard lock(mutex_);
        auto it = scripts_.find(request.endpoint);
        if (it == scripts_.end()) return notFound();
        // The script is copied under the lock and run without it, so it may call on() or count()
        // on this server without a deadlock, and replacing it meanwhile does not disturb the
        // running copy.
        script = it->second;
    }
    Answer a = script(request);
    // A gate made inside a script becomes known only here, and it must be in the list before the
    // handler starts to wait on it.
    if (a.gate) {
        std::lock_guard lock(mutex_);
        gates_.push_back(a.gate);
    }
    return a;
}

// Returns a copy, so the caller can walk through it while new requests keep arriving.
std::vector<RecordedRequest> GameServer::requests() const {
    std::lock_guard lock(mutex_);
    return record_;
}

std::vector<RecordedRequest> GameServer::requestsTo(const std::string& endpoint) const {
    std::lock_guard lock(mutex_);
    std::vector<RecordedRequest> out;
    for (const auto& r : record_)
        if (r.endpoint == endpoint) out.push_back(r);
    return out;
}

std::optional<RecordedRequest> GameServer::last(const std::string& endpoint) const {
    std::lock_guard lock(mutex_);
    // Searches from the newest entry backwards, so the first match is the latest request.
    for (auto it = record_.rbegin(); it != record_.rend(); ++it)
        if (it->endpoint == endpoint) return *it;
    return std::nullopt;
}

std::size_t GameServer::count(const std::string& endpoint) const {
    return requestsTo(endpoint).size();
}

// Only the record is emptied; scripts and gates stay as they are.
void GameServer::clearRecord() {
    std::lock_guard lock(mutex_);
    record_.clear();
}

}  // namespace testsupport
