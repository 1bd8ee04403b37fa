/*
 * Runs HTTP transfers as Request objects that move between three lists. start() configures a
 * libcurl easy handle and puts the request in active_, or in failedToStart_ when it cannot begin.
 * poll() drives the transfers, gathers what has ended into delivering_, and hands each entry to
 * finish(), which either sends it back to active_ through followRedirect() or runs one of its two
 * callbacks. Cancelling takes a request out of whichever list holds it, so its callbacks go with
 * it. The static helpers at the end encode outgoing forms and clean incoming text.
 */
#include "platform/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include "platform/loop.h"
#include "platform/picture_codec.h"

namespace plat {

// One transfer with all that libcurl needs while it runs. libcurl keeps raw pointers to this
// object, its error buffer and its form data, so it lives on the heap and only the owning
// unique_ptr moves from list to list; the addresses stay the same.
struct Http::Request {
    RequestId id = 0;
    CURL* easy = nullptr;
    bool binary = false;
    bool tooLarge = false;
    bool post = false;
    int redirects = 0;
    std::size_t maxBody = 0;
    std::string url;  // where the request goes now
    std::string body;
    // libcurl does not copy the form data it is given, so the encoded text has to live here until
    // the transfer ends.
    std::string postData;
    // Set when the transfer never began; finish() reads it for a negative result code, where
    // libcurl has no error text to offer.
    std::string startError;
    char error[CURL_ERROR_SIZE] = {};
    OnText onText;
    OnFailure onFailure;

    // The handle must already be out of the multi handle here, so the code that drops an active
    // request calls curl_multi_remove_handle first.
    ~Request() {
        if (easy) curl_easy_cleanup(easy);
    }
};

namespace {

// The header stores the multi handle as void*, so it needs no libcurl include; this restores the
// type.
CURLM* asMulti(void* m) {
    return static_cast<CURLM*>(m);
}

// Whether two absolute addresses share scheme, host and port.
bool sameSchemeAndHost(const std::string& from, const std::string& to) {
    // Splits one address into lower-case parts. An address that does not parse or lacks a part
    // gives false, and the two then count as different.
    auto parts = [](const std::string& url, std::string& scheme, std::string& host,
                    std::string& port) {
        CURLU* u = curl_url();
        if (!u) return false;
        bool ok = curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
        // Copies one part out and frees libcurl's string. On failure there is nothing to free.
        auto take = [&](CURLUPart part, std::string& out, unsigned flags) {
            char* text = nullptr;
            if (curl_url_get(u, part, &text, flags) != CURLUE_OK) return false;
            out = text;
            curl_free(text);
            // tolower is undefined for negative values other than EOF, hence the cast to unsigned
            // char first.
            for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
            return true;
        };
        // The default-port flag fills in the scheme's own port when none is written, so an https
        // address with ":443" matches the same one without a port, while ":8443" does not.
        ok = ok && take(CURLUPART_SCHEME, scheme, 0) && take(CURLUPART_HOST, host, 0) &&
             take(CURLUPART_PORT, port, CURLU_DEFAULT_PORT);
        curl_url_cleanup(u);
        return ok;
    };
    std::string s1, h1, p1, s2, h2, p2;
    return parts(from, s1, h1, p1) && parts(to, s2, h2, p2) && s1 == s2 && h1 == h2 && p1 == p2;
}

// libcurl's global set-up is needed once per process, however many clients are created; call_once
// also covers clients created on different threads at the same moment.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Sorts libcurl's result codes into the three kinds a caller can tell apart: trouble with TLS,
// trouble with the connection or the answer's transport, and the rest. A malformed address or an
// unsupported scheme, for example, falls to Other.
HttpFailure::Kind kindOf(CURLcode code) {
    switch (code) {
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_ENGINE_INITFAILED:
        case CURLE_SSL_SHUTDOWN_FAILED:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_CLIENTCERT:
        case CURLE_USE_SSL_FAILED:
            return HttpFailure::Kind::Security;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT:
        case CURLE_OPERATION_TIMEDOUT:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_PARTIAL_FILE:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM:
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_READ_ERROR:
        case CURLE_BAD_CONTENT_ENCODING:
            return HttpFailure::Kind::Io;
        default:
            return HttpFailure::Kind::Other;
    }
}

}  // namespace

Http::Http(Loop* loop, HttpOptions options) : loop_(loop), options_(std::move(options)) {
    initCurlOnce();
    multi_ = curl_multi_init();
    if (loop_) hook_ = loop_->addHook(Phase::Network, [this](double) { poll(); });
}

// The order matters: the hook goes first so the loop cannot poll a dying client, then the easy
// handles leave the multi handle, and only then is that one cleaned up. Callbacks of unfinished
// requests do not run.
Http::~Http() {
    if (loop_ && hook_) loop_->removeHook(hook_);
    cancelAll();
    if (multi_) curl_multi_cleanup(asMulti(multi_));
}

Http::RequestId Http::get(const std::string& url, OnText onText, OnFailure onFailure) {
    return start(url, nullptr, false, std::move(onText), std::move(onFailure));
}

Http::RequestId Http::post(const std::string& url, const FormFields& form, OnText onText,
                           OnFailure onFailure) {
    return start(url, &form, false, std::move(onText), std::move(onFailure));
}

Http::RequestId Http::getPicture(const std::string& url, OnPicture onPicture, OnFailure onFailure) {
    // Both callbacks below may need to report a failure, and a std::function has one owner at a
    // time once moved, so they share it. Just one of them runs for a request.
    auto fail = std::make_shared<OnFailure>(std::move(onFailure));
    // The binary flag keeps the bytes as received; the UTF-8 clean-up applied to text would
    // replace parts of a picture.
    return start(
        url, nullptr, true,
        [onPicture = std::move(onPicture), fail](std::string bytes) {
            BitmapDataRef picture = decodePictureBytes(bytes.data(), bytes.size());
            if (picture) {
                if (onPicture) onPicture(std::move(picture));
            } else if (*fail) {
                HttpFailure f;
                f.kind = HttpFailure::Kind::Other;
                f.message = "The answer is not a PNG or JPEG picture of a usable size";
                (*fail)(f);
            }
        },
        [fail](const HttpFailure& f) {
            if (*fail) (*fail)(f);
        });
}

Http::RequestId Http::start(const std::string& url, const FormFields* form, bool binary,
                            OnText onText, OnFailure onFailure) {
    auto request = std::make_unique<Request>();
    request->id = nextId_++;
    request->binary = binary;
    request->maxBody = options_.maxBodyBytes;
    request->onText = std::move(onText);
    request->onFailure = std::move(onFailure);
    // Read before the request is moved into a list, after which the local pointer is null.
    RequestId id = request->id;

    request->easy = curl_easy_init();
    if (!request->easy || !multi_) {
        request->startError = "The HTTP client could not start a request";
        failedToStart_.push_back(std::move(request));
        return id;
    }
    CURL* e = request->easy;
    request->url = url;
    request->post = form != nullptr;
    curl_easy_setopt(e, CURLOPT_URL, request->url.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, request.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, request->error);
    // Keeps libcurl from using signals for its time-outs, which is unsuitable in a program with
    // several threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Addresses with another scheme, such as file or ftp, fail instead of being opened.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed by finish(), which checks each one first.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    // The first option checks the certificate chain; the value 2 in the second also requires the
    // certificate to name the host being contacted.
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options_.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, options_.caFile.c_str());
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, options_.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, options_.totalTimeoutMs);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_USERAGENT, options_.userAgent.c_str());
    curl_easy_setopt(
        e, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t count, void* user) -> size_t {
            auto* r = static_cast<Request*>(user);
            std::size_t n = size * count;
            // Checked before appending, so the body never grows past the limit; an answer of
            // exactly maxBody bytes still passes. The flag lets finish() tell this abort from a
            // genuine write error, since libcurl reports both with the same code.
            if (r->body.size() + n > r->maxBody) {
                r->tooLarge = true;
                return 0;  // aborts the transfer
            }
            r->body.append(data, n);
            return n;
        });
    curl_easy_setopt(e, CURLOPT_WRITEDATA, request.get());
    if (form) {
        request->postData = encodeForm(*form);
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // With the size given, libcurl does not measure the text with strlen. The pointer set next
        // refers to the request's own copy, not to the caller's form.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, long(request->postData.size()));
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, request->postData.c_str());
    }
    // A handle that is turned down goes to failedToStart_, so the caller gets its id first and
    // hears of the failure from a later poll().
    if (curl_multi_add_handle(asMulti(multi_), e) != CURLM_OK) {
        request->startError = "The HTTP client could not start a request";
        failedToStart_.push_back(std::move(request));
        return id;
    }
    active_.push_back(std::move(request));
    return id;
}

void Http::cancel(RequestId id) {
    // Erasing the entry destroys the request and its easy handle, so an active one is detached
    // from the multi handle first. Requests that failed to start were never attached.
    auto drop = [&](std::vector<std::unique_ptr<Request>>& list, bool inMulti) {
        auto it = std::find_if(list.begin(), list.end(), [&](auto& r) { return r->id == id; });
        if (it == list.end()) return false;
        if (inMulti) curl_multi_remove_handle(asMulti(multi_), (*it)->easy);
        list.erase(it);
        return true;
    };
    if (drop(active_, true) || drop(failedToStart_, false)) return;
    // Finished in this poll but not delivered yet: silence it.
    for (auto& d : delivering_)
        if (d.request && d.request->id == id) d.request.reset();
}

void Http::cancelAll() {
    for (auto& r : active_) curl_multi_remove_handle(asMulti(multi_), r->easy);
    active_.clear();
    failedToStart_.clear();
    // The entries are emptied, not erased, because poll() may be walking this list by index when a
    // callback calls here.
    for (auto& d : delivering_) d.request.reset();
}

// Requests already taken out for delivery are not counted, so a callback does not see its own
// request here; one that follows a redirect counts again.
std::size_t Http::inFlight() const {
    return active_.size() + failedToStart_.size();
}

// Only waits: it delivers nothing, so poll() has to follow. With no active transfer it returns at
// once, even if failed starts are waiting for delivery.
void Http::wait(int timeoutMs) {
    if (!multi_ || active_.empty()) return;
    int fds = 0;
    curl_multi_poll(asMulti(multi_), nullptr, 0, timeoutMs, &fds);
}

void Http::poll() {
    if (!multi_ || (active_.empty() && failedToStart_.empty())) return;
    int running = 0;
    // A poll() made from inside a callback still moves transfers on here, but those that end then
    // stay in libcurl's message queue until the next outer poll().
    if (!active_.empty()) curl_multi_perform(asMulti(multi_), &running);

    // Take every finished transfer out first, so callbacks may start or cancel requests.
    if (!delivering_.empty()) return;  // a callback polled again; the outer poll delivers
    // libcurl's result codes are not negative, so -1 marks a request that never ran.
    for (auto& r : failedToStart_) delivering_.push_back({std::move(r), -1});
    failedToStart_.clear();
    int left = 0;
    while (CURLMsg* m = curl_multi_info_read(asMulti(multi_), &left)) {
        if (m->msg != CURLMSG_DONE) continue;
        auto it = std::find_if(active_.begin(), active_.end(),
                               [&](auto& r) { return r->easy == m->easy_handle; });
        if (it == active_.end()) continue;
        curl_multi_remove_handle(asMulti(multi_), (*it)->easy);
        delivering_.push_back({std::move(*it), int(m->data.result)});
        active_.erase(it);
    }
    // The request is moved out before its callback runs, so cancelling its own id from there does
    // nothing. Cancelling a later entry leaves that one null, and the loop skips it.
    for (std::size_t i = 0; i < delivering_.size(); ++i) {
        if (!delivering_[i].request) continue;
        auto request = std::move(delivering_[i].request);
        finish(std::move(request), delivering_[i].curlCode);
    }
    delivering_.clear();
}

// On true the request has moved back to active_ and the caller's pointer is null; on false the
// caller still owns it and must report the failure. The kind and status are filled in up front for
// the refusals below.
bool Http::followRedirect(std::unique_ptr<Request>& request, long status, HttpFailure& failure) {
    char* location = nullptr;
    // libcurl gives the target as an absolute address, with a relative Location already resolved.
    // The string belongs to the easy handle, so it is copied into the request before the handle is
    // used again.
    curl_easy_getinfo(request->easy, CURLINFO_REDIRECT_URL, &location);
    failure.kind = HttpFailure::Kind::Io;
    failure.status = int(status);
    // A form carries the player's id, device key and name: it goes to the address it was
    // meant for or nowhere. Other requests may move within their own scheme and host only,
    // so an https request never goes on over http.
    if (request->post) {
        failure.message =
            "HTTP status " + std::to_string(status) + ": a form is not sent on to another address";
        return false;
    }
    if (!location || !sameSchemeAndHost(request->url, location)) {
        failure.message = "HTTP status " + std::to_string(status) +
                          ": a redirect to another scheme or host is not followed";
        return false;
    }
    // With a limit of 5, the fifth redirect is followed and the sixth is refused.
    if (request->redirects >= options_.maxRedirects) {
        failure.message = "HTTP status " + std::to_string(status) + ": too many redirects";
        return false;
    }
    ++request->redirects;
    request->url = location;
    // The redirect's own answer may have had a body; left in place, it would stand in front of the
    // final one and count towards the size limit.
    request->body.clear();
    curl_easy_setopt(request->easy, CURLOPT_URL, request->url.c_str());
    if (curl_multi_add_handle(asMulti(multi_), request->easy) != CURLM_OK) {
        failure.kind = HttpFailure::Kind::Other;
        failure.message = "The HTTP client could not start a request";
        return false;
    }
    active_.push_back(std::move(request));
    return true;
}

// Takes ownership of a request that has left the multi handle and ends it with one callback,
// unless a redirect sends it on.
void Http::finish(std::unique_ptr<Request> request, int curlCode) {
    if (curlCode == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(request->easy, CURLINFO_RESPONSE_CODE, &status);
        // Other 3xx codes, such as 304, are not followed and end below as an ordinary status
        // failure.
        if (status == 301 || status == 302 || status == 303 || status == 307 || status == 308) {
            HttpFailure failure;
            if (followRedirect(request, status, failure)) return;
            OnFailure onFailure = std::move(request->onFailure);
            request.reset();
            if (onFailure) onFailure(failure);
            return;
        }
    }
    // The callbacks, body and error text are taken out of the request so that it can be destroyed
    // before any callback runs.
    OnText onText = std::move(request->onText);
    OnFailure onFailure = std::move(request->onFailure);
    HttpFailure failure;
    bool ok = false;
    std::string body;

    if (curlCode < 0) {
        failure.kind = HttpFailure::Kind::Other;
        failure.message = request->startError;
    } else if (curlCode == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(request->easy, CURLINFO_RESPONSE_CODE, &status);
        // Text is cleaned before it reaches the caller, while picture bytes pass untouched. An
        // error answer keeps its body only for text requests.
        if (status >= 200 && status < 300) {
            ok = true;
            body = request->binary ? std::move(request->body) : sanitizeUtf8(request->body);
        } else {
            failure.kind = HttpFailure::Kind::Io;
            failure.status = int(status);
            failure.message = "HTTP status " + std::to_string(status);
            failure.body = request->binary ? std::string() : sanitizeUtf8(request->body);
        }
    } else if (request->tooLarge) {
        failure.kind = HttpFailure::Kind::Other;
        failure.message =
            "The answer is larger than " + std::to_string(request->maxBody) + " bytes";
    } else {
        auto code = static_cast<CURLcode>(curlCode);
        failure.kind = kindOf(code);
        // libcurl's detailed text is preferred; when the buffer is empty, the general description
        // of the code stands in. Either is copied into the failure, as the buffer goes away with
        // the request.
        failure.message = request->error[0] ? request->error : curl_easy_strerror(code);
    }
    request.reset();
    if (ok) {
        if (onText) onText(std::move(body));
    } else if (onFailure) {
        onFailure(failure);
    }
}

std::string Http::percentEncode(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The worst case, where every byte becomes three characters.
    out.reserve(text.size() * 3);
    // Works on bytes, not characters: "é" in UTF-8 is C3 A9 and becomes "%C3%A9". The unsigned
    // type keeps the table indexes below within 0 to 15 for bytes above 7F.
    for (unsigned char c : text) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string Http::encodeForm(const FormFields& form) {
    std::string out;
    for (const auto& [key, value] : form) {
        // Even a pair with an empty key and value leaves "=" behind, so from the second pair on
        // the separator is always added. Order and repeated keys are kept.
        if (!out.empty()) out += '&';
        out += percentEncode(key);
        out += '=';
        out += percentEncode(value);
    }
    return out;
}

std::string Http::sanitizeUtf8(std::string_view s) {
    static const char* replacement = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0, n = s.size();
    // True when byte k exists and has the form 10xxxxxx; the bound check lets a sequence cut off
    // by the end of the input count as invalid.
    auto cont = [&](std::size_t k) {
        return k < n && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80;
    };
    while (i < n) {
        auto c = static_cast<unsigned char>(s[i]);
        std::size_t len = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            out += char(c);
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            len = 2, cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3, cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4, cp = c & 0x07;
        }
        bool valid = len > 0;
        std::size_t good = 1;  // bytes of the longest valid beginning of a sequence
        for (std::size_t k = 1; valid && k < len; ++k) {
            if (!cont(i + k)) {
                valid = false;
            } else {
                // Each continuation byte adds six bits: E2 82 AC goes from 2 to 82 to 20AC, the
                // euro sign.
                cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
                good = k + 1;
            }
        }
        if (valid) {
            // Well-formed bytes can still be wrong: a value that fits a shorter form, a UTF-16
            // surrogate half, or one past the end of Unicode.
            bool overlong = (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
            bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
            valid = !overlong && !surrogate && cp <= 0x10FFFF;
        }
        if (valid) {
            out.append(s.substr(i, len));
            i += len;
        } else {
            // One replacement for a cut-short sequence, one per byte of anything else.
            out += replacement;
            // E2 82 41 gives one replacement, skips two bytes and keeps the "A". ED A0 80 is
            // complete but decodes to the surrogate D800, so it advances one byte at a time and
            // gives three replacements. The step is at least 1, so the loop always ends.
            i += len > 0 && good < len ? good : 1;
        }
    }
    return out;
}

}  // namespace plat
