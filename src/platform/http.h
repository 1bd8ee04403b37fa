#pragma once
// The HTTP client: GET and URL-encoded form POST on libcurl's multi interface, polled once a
// frame in the loop's Network phase. Answers and failures are delivered on the game thread, in
// the order the transfers finish, never from inside get() or post(). TLS is verified, a status
// outside 200-299 is a failure, and every request has a connect time-out and an overall
// time-out, so a dead server never holds a request forever.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/display.h"

namespace plat {

class Loop;

struct HttpFailure {
    enum class Kind {
        Io,        // no network, refused, timed out, or an HTTP status outside 2xx
        Security,  // TLS: certificate, handshake
        Other,     // anything else (a bad address, an answer that is too large, a bad picture)
    };
    Kind kind = Kind::Io;
    std::string message;  // the client's error text
    int status = 0;       // the HTTP status, when the server answered with one outside 2xx
    std::string body;     // the body of that answer (a web view shows error pages)
};

// Form fields in the order they are sent.
using FormFields = std::vector<std::pair<std::string, std::string>>;

struct HttpOptions {
    long connectTimeoutMs = 15000;
    long totalTimeoutMs = 60000;
    std::size_t maxBodyBytes = 32u << 20;
    // Redirects are followed within the request's own scheme and host only, and never for a
    // form: a form is not sent on to another address.
    int maxRedirects = 5;
    std::string userAgent = "zephal-idle";
    // Certificates to trust in place of the system's (a test server's own); empty: the system's.
    std::string caFile;
};

class Http {
  public:
    using RequestId = std::uint64_t;
    using OnText = std::function<void(std::string body)>;
    using OnFailure = std::function<void(const HttpFailure&)>;
    using OnPicture = std::function<void(BitmapDataRef picture)>;

    // With a loop, the client polls itself in the loop's Network phase; without one, the owner
    // calls poll().
    explicit Http(Loop* loop = nullptr, HttpOptions options = {});
    ~Http();
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    RequestId get(const std::string& url, OnText onText, OnFailure onFailure);
    RequestId post(const std::string& url, const FormFields& form, OnText onText,
                   OnFailure onFailure);
    // Fetches a PNG or JPEG picture and decodes it.
    RequestId getPicture(const std::string& url, OnPicture onPicture, OnFailure onFailure);

    // Drops a request: neither of its callbacks runs. Unknown or finished ids are ignored.
    void cancel(RequestId id);
    void cancelAll();

    // Moves the transfers on and delivers the finished ones.
    void poll();
    // Blocks up to timeoutMs until a transfer has something to do (tests and benchmarks).
    void wait(int timeoutMs);
    std::size_t inFlight() const;

    const HttpOptions& options() const { return options_; }

    // Percent-encoding of everything but the unreserved characters (RFC 3986).
    static std::string percentEncode(std::string_view text);
    // application/x-www-form-urlencoded: key=value pairs joined by "&", each percent-encoded as
    // above, so a space goes as "%20" and a "+" as "%2B" (form readers take both back exactly).
    static std::string encodeForm(const FormFields& form);
    // Invalid UTF-8 sequences become U+FFFD; valid text (a byte-order mark included) is kept.
    static std::string sanitizeUtf8(std::string_view bytes);

  private:
    struct Request;
    RequestId start(const std::string& url, const FormFields* form, bool binary, OnText onText,
                    OnFailure onFailure);
    void finish(std::unique_ptr<Request> request, int curlCode);
    // Starts the request again at the redirect's address when that is allowed; else fills in
    // the failure and leaves the request to the caller.
    bool followRedirect(std::unique_ptr<Request>& request, long status, HttpFailure& failure);

    Loop* loop_;
    std::uint64_t hook_ = 0;
    HttpOptions options_;
    void* multi_ = nullptr;
    std::vector<std::unique_ptr<Request>> active_;
    std::vector<std::unique_ptr<Request>> failedToStart_;
    struct Finished {
        std::unique_ptr<Request> request;  // null once cancelled
        int curlCode;
    };
    std::vector<Finished> delivering_;
    RequestId nextId_ = 1;
};

}  // namespace plat
