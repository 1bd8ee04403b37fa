/*
 * Answers requests one at a time over a single database. Service::handle finds the endpoint's
 * handler, takes the mutex, builds a Context stamped with the current time and runs the handler;
 * an unknown endpoint or a thrown std::exception becomes an error page. Handlers, clock changes
 * and withDatabase share that one mutex. The functions at the end turn a raw path and URL-encoded
 * text into an endpoint name and decoded fields.
 */
#include "service.h"

#include <chrono>
#include <exception>
#include <random>

#include "services/base64.h"

namespace gameserver {
namespace {

std::optional<std::string> firstValue(const Fields& fields, const std::string& key) {
    for (const auto& [k, v] : fields)
        if (k == key) return v;
    return std::nullopt;
}

// Seeded once, at first use, and shared by later calls. It has no lock of its own; handlers reach
// it while Service::handle holds the mutex.
std::mt19937_64& randomSource() {
    static std::mt19937_64 source{std::random_device{}()};
    return source;
}

double systemNowMs() {
    using namespace std::chrono;
    return static_cast<double>(
        duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

}  // namespace

std::optional<std::string> Request::field(const std::string& key) const {
    // A key present in the form wins even when its value is empty: form "uid=" with query "uid=7"
    // gives "", not "7".
    if (auto v = firstValue(form, key)) return v;
    return firstValue(query, key);
}

Reply textReply(std::string body) {
    Reply r;
    r.body = std::move(body);
    return r;
}

Reply errorReply(int status, const std::string& title) {
    Reply r;
    r.status = status;
    r.contentType = "text/html; charset=utf-8";
    r.body =
        "<html><head><title>" + title + "</title></head><body><h1>" + title + "</h1></body></html>";
    return r;
}

std::string Context::scramble(const std::string& plain) const {
    static constexpr char kPrefix[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ123456789";
    // Both bounds are inclusive. sizeof counts the 61 characters and the closing NUL, 62 in all,
    // so the last usable index is 62 - 2 = 60.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kPrefix - 2);
    std::string joined;
    for (int i = 0; i < 7; ++i) joined += kPrefix[pick(randomSource())];
    return services::base64Encode(joined + plain + config.encryptKey);
}

std::string Context::randomHex(int length) const {
    // Tokens guard backups: drawn from the system's random device, not the seeded source.
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device device;
    std::uniform_int_distribution<int> pick(0, 15);
    std::string out;
    for (int i = 0; i < length; ++i) out += kHex[pick(device)];
    return out;
}

void Routes::add(std::string endpoint, Handler handler) {
    // Adding an endpoint a second time replaces its earlier handler.
    table_[std::move(endpoint)] = std::move(handler);
}

const Handler* Routes::find(const std::string& endpoint) const {
    auto it = table_.find(endpoint);
    return it == table_.end() ? nullptr : &it->second;
}

std::vector<std::string> Routes::endpoints() const {
    std::vector<std::string> out;
    for (const auto& [name, handler] : table_) out.push_back(name);
    return out;
}

Service::Service(const std::string& databasePath, Config config)
    : db_(databasePath), config_(std::move(config)), clock_(systemNowMs) {
    addAllRoutes(routes_);
}

Reply Service::handle(const Request& request) {
    const Handler* handler = routes_.find(request.endpoint);
    if (!handler) return errorReply(404, "404 Not Found");
    // The lookup above needs no lock because routes_ is filled only in the constructor. The clock
    // is read under the lock, since setClock may replace it.
    std::lock_guard lock(mutex_);
    Context context{db_, config_, clock_()};
    try {
        return (*handler)(context, request);
    } catch (const std::exception&) {
        // The game reads this page as a server error; the cause stays in the server.
        return errorReply(500, "Internal Server Error");
    }
}

void Service::setClock(std::function<double()> nowMs) {
    std::lock_guard lock(mutex_);
    // An empty function brings the system clock back; calling an empty std::function would throw.
    clock_ = nowMs ? std::move(nowMs) : systemNowMs;
}

// The mutex is not recursive, so work must not call handle, setClock or withDatabase on the same
// service.
void Service::withDatabase(const std::function<void(Database&)>& work) {
    std::lock_guard lock(mutex_);
    work(db_);
}

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string decodePiece(const std::string& piece) {
    std::string out;
    for (std::size_t i = 0; i < piece.size(); ++i) {
        char c = piece[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < piece.size() && hexValue(piece[i + 1]) >= 0 &&
                   hexValue(piece[i + 2]) >= 0) {
            // "%2B" gives 2 * 16 + 11 = 43, a "+" that is not read again as a blank. A broken
            // escape such as "%4" or "%zz" stays as written.
            out += static_cast<char>(hexValue(piece[i + 1]) * 16 + hexValue(piece[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

Fields parseUrlEncoded(const std::string& text) {
    Fields out;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('&', start);
        if (end == std::string::npos) end = text.size();
        std::string piece = text.substr(start, end - start);
        if (!piece.empty()) {
            std::size_t eq = piece.find('=');
            // Decoding comes after the split, so an encoded "&" or "=" stays inside its value.
            // "a=b=c" gives "a" and "b=c"; a piece without "=" is a key with an empty value.
            out.emplace_back(decodePiece(piece.substr(0, eq)),
                             eq == std::string::npos ? "" : decodePiece(piece.substr(eq + 1)));
        }
        start = end + 1;
    }
    return out;
}

std::string endpointOf(const std::string& path) {
    std::string clean;
    for (char c : path)
        if (!(c == '/' && !clean.empty() && clean.back() == '/')) clean += c;
    std::string folder = std::string("/") + kAppFolder + "/";
    if (clean.rfind(folder, 0) == 0) return clean.substr(folder.size());
    if (!clean.empty() && clean[0] == '/') return clean.substr(1);
    return clean;
}

}  // namespace gameserver
