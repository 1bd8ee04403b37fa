// The HTTP client against the loopback server: round trips, every failure path, several
// requests in flight, and the picture loader.

#include "platform/http.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/picture_codec.h"
#include "server/GameServer.h"
#include "server/TlsServer.h"

namespace {

using plat::Http;
using plat::HttpFailure;
using testsupport::Answer;
using testsupport::GameServer;

// Polls until `done` holds or the time is up; false on time-out.
bool pumpUntil(Http& http, const std::function<bool()>& done, int timeoutMs = 5000) {
    // The steady clock is not moved by changes to the system time. The condition is tested before
    // the deadline, so a result brought by the last poll still counts even if the time has just
    // run out.
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        // wait gives the transfers up to a few milliseconds of real time; poll then hands finished
        // answers to their callbacks.
        http.wait(5);
        http.poll();
    }
    return true;
}

// What one request's callbacks saw.
struct Outcome {
    // Counters rather than flags, so that a second delivery shows up as 2.
    int successes = 0;
    int failures = 0;
    std::string body;
    HttpFailure failure;
    bool finished() const { return successes + failures > 0; }
    // The callbacks keep a pointer to this Outcome, so it must stay at the same address until its
    // request has finished or been cancelled.
    Http::OnText onText() {
        return [this](std::string b) {
            ++successes;
            body = std::move(b);
        };
    }
    Http::OnFailure onFailure() {
        return [this](const HttpFailure& f) {
            ++failures;
            failure = f;
        };
    }
};

// A port nothing listens on: a server that started and stopped.
int refusedPort() {
    // The port is read while the server still runs and holds it; after the stop a connection to it
    // is refused.
    GameServer s;
    int port = s.port();
    s.stop();
    return port;
}

// Each test gets a new server and client, so handlers and recorded requests start empty. Members
// are destroyed in reverse order: the client goes first, while the server still exists.
class HttpTest : public ::testing::Test {
  protected:
    GameServer server;
    Http http;
};

TEST_F(HttpTest, GetDeliversTheBodyAndSendsThePercentEncodedQuery) {
    server.on("api/echo.php", testsupport::text("こんにちは OK"));
    Outcome o;
    // The name holds a space, '&', '=' and '?', which would break the query apart if sent bare.
    // The second parameter shows that the real separator still works after it.
    std::string url =
        server.url("api/echo.php") + "?name=" + Http::percentEncode("ぽむ &=?") + "&n=1";
    http.get(url, o.onText(), o.onFailure());
    ASSERT_TRUE(pumpUntil(http, [&] { return o.finished(); }));
    EXPECT_EQ(o.successes, 1);
    EXPECT_EQ(o.failures, 0);
    EXPECT_EQ(o.body, "こんにちは OK");
    auto r = server.last("api/echo.php");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->method, "GET");
    EXPECT_EQ(r->queryValue("name"), "ぽむ &=?");
    EXPECT_EQ(r->queryValue("n"), "1");
}

TEST_F(HttpTest, PostSendsTheFormUrlEncodedInOrder) {
    server.on("api/form.php", testsupport::text("done"));
    // Each pair tests one trap: an empty value, separators inside a key and a value, a literal
    // plus that must not come back as a space, and text outside ASCII. Comparing the whole list
    // below also checks the order.
    plat::FormFields form = {{"uid", "240101-1200-00"},
                             {"empty", ""},
                             {"amp&eq=", "a=b&c"},
                             {"plus", "1+1 2"},
                             {"name", "ぽむりん"}};
    Outcome o;
    http.post(server.url("api/form.php"), form, o.onText(), o.onFailure());
    ASSERT_TRUE(pumpUntil(http, [&] { return o.finished(); }));
    EXPECT_EQ(o.body, "done");
    auto r = server.last("api/form.php");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->method, "POST");
    // rfind from position 0 is a "starts with" test, so a charset after the type is accepted.
    EXPECT_EQ(r->contentType.rfind("application/x-www-form-urlencoded", 0), 0u);
    EXPECT_EQ(r->form, form);
}

TEST_F(HttpTest, AnEmptyFormIsStillAPost) {
    server.on("api/form.php", testsupport::text("ok"));
    Outcome o;
    // With no fields there is no body to send, but the method must not fall back to GET.
    http.post(server.url("api/form.php"), {}, o.onText(), o.onFailure());
    ASSERT_TRUE(pumpUntil(http, [&] { return o.finished(); }));
    ASSERT_TRUE(server.last("api/form.php"));
    EXPECT_EQ(server.last("api/form.php")->method, "POST");
}

// Each failure reaches the failure callback once and the success callback never.
TEST_F(HttpTest, FailuresReachOnlyTheFailureCallback) {
    server.on("api/broken.php",
              testsupport::text("<html><title>Internal Server Error</title></html>", 500));
    server.on("api/missing.php", testsupport::text("no such page", 404));
    struct Case {
        std::string name;
        std::string url;
        HttpFailure::Kind kind;
        int status;
    };
    // An HTTP error status and a refused connection are both Io; status 0 tells that no HTTP
    // answer came. Addresses the client won't request at all are Other.
    std::vector<Case> cases = {
        {"server error", server.url("api/broken.php"), HttpFailure::Kind::Io, 500},
        {"not found", server.url("api/missing.php"), HttpFailure::Kind::Io, 404},
        {"refused", "http://127.0.0.1:" + std::to_string(refusedPort()) + "/x",
         HttpFailure::Kind::Io, 0},
        {"not a web address", "file:///etc/passwd", HttpFailure::Kind::Other, 0},
        {"malformed", "http://[::1", HttpFailure::Kind::Other, 0},
    };
    // Sized once before any request starts: the callbacks point into the elements, and growing the
    // vector would move them.
    std::vector<Outcome> outcomes(cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i)
        http.get(cases[i].url, outcomes[i].onText(), outcomes[i].onFailure());
    // All the requests run at once, so one failure must not end up in another's callback.
    ASSERT_TRUE(pumpUntil(http, [&] {
        for (auto& o : outcomes)
            if (!o.finished()) return false;
        return true;
    }));
    // A late second delivery would show up here.
    for (int i = 0; i < 5; ++i) http.poll();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(outcomes[i].successes, 0);
        EXPECT_EQ(outcomes[i].failures, 1);
        EXPECT_EQ(outcomes[i].failure.kind, cases[i].kind);
        EXPECT_EQ(outcomes[i].failure.status, cases[i].status);
        EXPECT_FALSE(outcomes[i].failure.message.empty());
    }
    // The server's error page is kept in the failure, so a caller can read it.
    EXPECT_EQ(outcomes[0].failure.body, "<html><title>Internal Server Error</title></html>");
}

TEST_F(HttpTest, AServerWhoseCertificateIsNotTrustedIsASecurityFailure) {
    testsupport::TlsServer tls;
    // This client was given no certificate file, so it has no reason to trust the one the server
    // made for itself. Without the openssl program there is no such server, and the test is
    // skipped.
    if (!tls.ok()) GTEST_SKIP() << "no openssl program to make a certificate";
    Outcome o;
    http.get(tls.root() + "page", o.onText(), o.onFailure());
    ASSERT_TRUE(pumpUntil(http, [&] { return o.finished(); }));
    EXPECT_EQ(o.successes, 0);
    EXPECT_EQ(o.failure.kind, HttpFailure::Kind::Security);
    EXPECT_TRUE(o.body.empty());
}

// A redirect is followed within its scheme and host only, and never for a form: the form
// carries the player's id, device key and name.
TEST(HttpRedirects, FollowedOnlyWithinSchemeAndHostAndNeverForAForm) {
    GameServer server;
    testsupport::TlsServer tls;
    if (!tls.ok()) GTEST_SKIP() << "no openssl program to make a certificate";
    tls.redirectMovedTo(server.url("api/new.php"));
    plat::HttpOptions options;
    // Trusting the test certificate lets the https cases get past the handshake, so that only the
    // redirect rule can stop them.
    options.caFile = tls.certificateFile();
    Http http(nullptr, options);
    // The same server and port under another host name. If the client did follow the redirect, the
    // request would arrive at api/new.php and be counted.
    const std::string otherHost = "http://localhost:" + std::to_string(server.port()) + "/" +
                                  GameServer::kAppFolder + "/api/new.php";
    server.on("api/new.php", testsupport::text("new"));
    server.on("api/old.php", testsupport::redirect(server.url("api/new.php")));
    // "new.php" is resolved against api/relative.php, which gives api/new.php on the same host.
    server.on("api/relative.php", testsupport::redirect("new.php", 301));
    server.on("api/elsewhere.php", testsupport::redirect(otherHost));
    // A followed 307 would send the form again, and a followed 303 would become a GET; neither may
    // happen.
    server.on("api/form307.php", testsupport::redirect(server.url("api/new.php"), 307));
    server.on("api/form303.php", testsupport::redirect(server.url("api/new.php"), 303));
    server.on("api/loop.php", testsupport::redirect(server.url("api/loop.php")));
    struct Case {
        const char* name;
        bool post;
        std::string url;
        std::string body;  // empty: a failure with `status`
        int status;
    };
    // A redirect that is not followed is a failure carrying the redirect's own status, so the
    // expected number is 302, 307 or 303 and not that of the target page. The loop case must stay
    // last, because the count after the loop reads the record it leaves.
    const Case cases[] = {
        {"same host", false, server.url("api/old.php"), "new", 0},
        {"same host, relative", false, server.url("api/relative.php"), "new", 0},
        {"another host", false, server.url("api/elsewhere.php"), "", 302},
        {"a form, 307", true, server.url("api/form307.php"), "", 307},
        {"a form, 303", true, server.url("api/form303.php"), "", 303},
        {"https to http", false, tls.root() + "moved", "", 302},
        {"https, trusted, no redirect", false, tls.root() + "page", "secret", 0},
        {"round in a loop", false, server.url("api/loop.php"), "", 302},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Earlier cases do reach api/new.php, so the record is emptied for the zero count below to
        // speak of this case alone.
        server.clearRecord();
        Outcome o;
        if (c.post)
            http.post(c.url, {{"uid", "240101-1200-00"}}, o.onText(), o.onFailure());
        else
            http.get(c.url, o.onText(), o.onFailure());
        ASSERT_TRUE(pumpUntil(http, [&] { return o.finished(); }));
        if (!c.body.empty()) {
            EXPECT_EQ(o.successes, 1) << o.failure.message;
            EXPECT_EQ(o.body, c.body);
            continue;
        }
        EXPECT_EQ(o.successes, 0);
        EXPECT_EQ(o.failure.status, c.status);
        EXPECT_FALSE(o.failure.message.empty());
        EXPECT_TRUE(o.failure.body.empty());
        EXPECT_EQ(server.count("api/new.php"), 0u) << "nothing reached the redirect's address";
    }
    // The first request plus at most maxRedirects followed ones.
    EXPECT_LE(server.count("api/loop.php"), 1u + static_cast<std::size_t>(options.maxRedirects));
}

TEST_F(HttpTest, FailuresAreNeverDeliveredFromInsideTheCall) {
    Outcome o;
    // This address is refused without any network, so the failure is known at once. It must still
    // wait for a poll; otherwise a callback could run before the caller has received the request's
    // id.
    http.get("file:///etc/passwd", o.onText(), o.onFailure());
    EXPECT_FALSE(o.finished());
    ASSERT_TRUE(pumpUntil(http, [&] { return o.finished(); }));
}

TEST_F(HttpTest, AServerThatNeverAnswersTimesOut) {
    auto gate = std::make_shared<testsupport::Gate>();
    server.on("api/hang.php", testsupport::heldBack("late", gate));
    plat::HttpOptions options;
    // The client gives up after 300 ms, well inside the 3000 ms of the pump, so a pump that times
    // out means the client's own limit did not work.
    options.totalTimeoutMs = 300;
    Http shortWait(nullptr, options);
    Outcome o;
    shortWait.get(server.url("api/hang.php"), o.onText(), o.onFailure());
    ASSERT_TRUE(pumpUntil(
        shortWait, [&] { return o.finished(); }, 3000));
    EXPECT_EQ(o.successes, 0);
    EXPECT_EQ(o.failure.kind, HttpFailure::Kind::Io);
    // Lets the held answer go before the fixture takes the server down.
    gate->open();
}

TEST_F(HttpTest, AnswersArriveInTheOrderTheyFinish) {
    auto gate = std::make_shared<testsupport::Gate>();
    server.on("api/slow.php", testsupport::heldBack("slow", gate));
    server.on("api/fast.php", testsupport::text("fast"));
    std::vector<std::string> arrived;
    auto record = [&](std::string b) { arrived.push_back(std::move(b)); };
    // The slow request is sent first but held by the gate, so the fast one must overtake it
    // without any sleeping in the test. No failure callback is given; a failure would show as a
    // time-out of the pump.
    http.get(server.url("api/slow.php"), record, nullptr);
    http.get(server.url("api/fast.php"), record, nullptr);
    ASSERT_TRUE(pumpUntil(http, [&] { return arrived.size() == 1; }));
    // The slow request is still open here, which shows that it was held and not lost.
    EXPECT_EQ(http.inFlight(), 1u);
    gate->open();
    ASSERT_TRUE(pumpUntil(http, [&] { return arrived.size() == 2; }));
    EXPECT_EQ(arrived, (std::vector<std::string>{"fast", "slow"}));
}

TEST_F(HttpTest, ACancelledRequestNeverCallsBack) {
    server.on("api/a.php", testsupport::text("a"));
    server.on("api/b.php", testsupport::text("b"));
    Outcome a, b;
    auto idA = http.get(server.url("api/a.php"), a.onText(), a.onFailure());
    http.get(server.url("api/b.php"), b.onText(), b.onFailure());
    // Cancelled before the first poll, so nothing can have been delivered yet. Request b then
    // serves as the sign that enough time has passed for a's answer too.
    http.cancel(idA);
    ASSERT_TRUE(pumpUntil(http, [&] { return b.finished(); }));
    for (int i = 0; i < 5; ++i) http.poll();
    EXPECT_FALSE(a.finished());
    EXPECT_EQ(http.inFlight(), 0u);
}

TEST_F(HttpTest, ACallbackMayCancelAnotherRequestAlsoWhenItHasFinished) {
    server.on("api/a.php", testsupport::text("a"));
    // Whichever answer comes first cancels the other, which may already be waiting for
    // delivery in the same poll.
    int delivered = 0;
    // Both ids are declared ahead and captured by reference, since the first callback needs the id
    // of a request made after it. Callbacks run only from a poll, so both ids are set by then.
    Http::RequestId a = 0, b = 0;
    a = http.get(
        server.url("api/a.php"), [&](std::string) { ++delivered, http.cancel(b); }, nullptr);
    b = http.get(
        server.url("api/a.php"), [&](std::string) { ++delivered, http.cancel(a); }, nullptr);
    ASSERT_TRUE(pumpUntil(http, [&] { return delivered > 0; }));
    // Up to about 100 ms more, in which the cancelled answer would arrive if it were still going
    // to.
    for (int i = 0; i < 20; ++i) {
        http.wait(5);
        http.poll();
    }
    // Exactly one of the two, whichever came first; the test does not depend on which.
    EXPECT_EQ(delivered, 1);
    EXPECT_EQ(http.inFlight(), 0u);
}

TEST_F(HttpTest, AnAnswerLargerThanTheLimitFails) {
    server.on("api/big.php", testsupport::text(std::string(4096, 'x')));
    plat::HttpOptions options;
    // 4096 bytes against a limit of 1000. The server answered properly, so the failure is Other
    // and not Io.
    options.maxBodyBytes = 1000;
    Http small(nullptr, options);
    Outcome o;
    small.get(server.url("api/big.php"), o.onText(), o.onFailure());
    ASSERT_TRUE(pumpUntil(small, [&] { return o.finished(); }));
    EXPECT_EQ(o.successes, 0);
    EXPECT_EQ(o.failure.kind, HttpFailure::Kind::Other);
}

TEST(HttpText, InvalidUtf8BecomesReplacementCharacters) {
    struct Case {
        std::string in, out;
    };
    // U+FFFD, the replacement character, in UTF-8.
    const std::string bad = "\xEF\xBF\xBD";
    // The number of replacements matters. In ED A0 80 the second byte can't follow ED, so each
    // byte is replaced by itself, three in all. E3 81 is a proper beginning (E3 81 BD is "ぽ"), so
    // the cut-off pair becomes one. The literal with FF is split in two because "\xFFb" would read
    // the b as another hex digit.
    std::vector<Case> cases = {
        {"plain", "plain"},
        {"\xEF\xBB\xBFtext", "\xEF\xBB\xBFtext"},  // a byte-order mark stays for the caller
        {"ぽむ", "ぽむ"},
        {"a\xFF"
         "b",
         "a" + bad + "b"},
        {"\xC0\xAF", bad + bad},            // overlong
        {"\xED\xA0\x80", bad + bad + bad},  // a surrogate
        {"\xE3\x81", bad},                  // cut short at the end
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
    };
    for (const auto& c : cases) EXPECT_EQ(Http::sanitizeUtf8(c.in), c.out) << c.in;
}

TEST(HttpText, PercentAndFormEncoding) {
    // Letters, digits and these four marks pass unchanged; other bytes become % and two capital
    // hex digits, so one Japanese character gives three groups.
    EXPECT_EQ(Http::percentEncode("aZ09-._~"), "aZ09-._~");
    EXPECT_EQ(Http::percentEncode("a b&c=d/?#"), "a%20b%26c%3Dd%2F%3F%23");
    EXPECT_EQ(Http::percentEncode("ぽ"), "%E3%81%BD");
    // Only the '&' and '=' that join the fields stay bare, and an empty value keeps its '='.
    EXPECT_EQ(Http::encodeForm({{"k 1", "v&1"}, {"e", ""}}), "k%201=v%261&e=");
    EXPECT_EQ(Http::encodeForm({{"sum", "1+1 2"}}), "sum=1%2B1%202") << "spaces as %20, never +";
}

// ---------------------------------------------------------------- pictures

plat::BitmapData testPicture() {
    plat::BitmapData pic(3, 2, 0);
    // ARGB, row by row. White at alpha 0x80 would come back darker if colours were multiplied by
    // alpha on the way, and the fifth pixel is fully transparent.
    pic.pixels = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x80FFFFFF, 0x00000000, 0xFF123456};
    return pic;
}

TEST_F(HttpTest, APngPictureComesBackPixelForPixel) {
    std::vector<std::uint8_t> png;
    ASSERT_TRUE(plat::encodePictureAsPng(testPicture(), png));
    server.on("icon.png", testsupport::bytes(std::string(png.begin(), png.end()), "image/png"));
    plat::BitmapDataRef got;
    Outcome o;
    http.getPicture(
        server.root() + "icon.png", [&](plat::BitmapDataRef p) { got = p; }, o.onFailure());
    // Waits for either result, so a failed load ends the wait at once and the next check reports
    // it.
    ASSERT_TRUE(pumpUntil(http, [&] { return got || o.finished(); }));
    ASSERT_TRUE(got);
    EXPECT_EQ(got->width, 3);
    EXPECT_EQ(got->height, 2);
    EXPECT_EQ(got->pixels, testPicture().pixels);
}

TEST_F(HttpTest, AnAnswerThatIsNoPictureFails) {
    // The transfer itself succeeds; it is the decoding that fails, and this must reach the failure
    // callback instead of giving an empty picture.
    server.on("icon.png", testsupport::htmlPage("<html>not a picture</html>"));
    int pictures = 0;
    Outcome o;
    http.getPicture(
        server.root() + "icon.png", [&](plat::BitmapDataRef) { ++pictures; }, o.onFailure());
    ASSERT_TRUE(pumpUntil(http, [&] { return o.finished(); }));
    EXPECT_EQ(pictures, 0);
    EXPECT_EQ(o.failure.kind, HttpFailure::Kind::Other);
}

// A JPEG of one colour, made with SDL_image.
std::vector<std::uint8_t> solidJpeg(int w, int h, std::uint32_t argb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, argb);
    // The memory stream can't grow, so the buffer starts at 64 KiB, ample for the small pictures
    // made here.
    std::vector<std::uint8_t> buffer(1 << 16);
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), int(buffer.size()));
    // The 0 keeps the stream open after saving, so that its position can still be read: it is the
    // number of bytes written, and the buffer is cut to it.
    IMG_SaveJPG_RW(s, rw, 0, 95);
    buffer.resize(std::size_t(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return buffer;
}

TEST(PictureCodec, DecodesJpegPictures) {
    std::vector<std::uint8_t> jpeg = solidJpeg(24, 16, 0xFF3366CC);
    // Stops here if the encoder wrote next to nothing, so the decoder isn't blamed for it.
    ASSERT_GT(jpeg.size(), 100u);
    plat::BitmapDataRef pic = plat::decodePictureBytes(jpeg.data(), jpeg.size());
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->width, 24);
    EXPECT_EQ(pic->height, 16);
    // A pixel from the middle. JPEG is lossy, so each colour may be off by 6, but it has no alpha
    // and the picture must come back fully opaque.
    std::uint32_t p = pic->at(12, 8);
    EXPECT_EQ(p >> 24, 0xFFu);
    EXPECT_NEAR(int((p >> 16) & 0xFF), 0x33, 6);
    EXPECT_NEAR(int((p >> 8) & 0xFF), 0x66, 6);
    EXPECT_NEAR(int(p & 0xFF), 0xCC, 6);
}

TEST(PictureCodec, RejectsPicturesThatDeclareAHugeSize) {
    std::vector<std::uint8_t> png;
    ASSERT_TRUE(plat::encodePictureAsPng(testPicture(), png));
    // The untouched bytes decode, so the refusals below come from the changes made to them.
    ASSERT_TRUE(plat::decodePictureBytes(png.data(), png.size()));
    // Width field of the header chunk, big-endian at bytes 16..19.
    std::vector<std::uint8_t> huge = png;
    huge[16] = 0x00, huge[17] = 0x01, huge[18] = 0x00, huge[19] = 0x00;  // 65536 wide
    EXPECT_FALSE(plat::decodePictureBytes(huge.data(), huge.size()));
    // The signature and header chunk take 33 bytes, so 30 end inside the header.
    std::vector<std::uint8_t> cut(png.begin(), png.begin() + 30);
    EXPECT_FALSE(plat::decodePictureBytes(cut.data(), cut.size()));
    // The same for a JPEG: its frame header says 65535 wide.
    std::vector<std::uint8_t> jpeg = solidJpeg(8, 8, 0xFF000000);
    // Looks for the frame header, marker FF C0 (baseline) or FF C2 (progressive), starting after
    // the two-byte start marker. Behind the marker come two bytes of length, one of precision and
    // two of height, which puts the width at i + 7 and i + 8. The bound keeps both writes inside
    // the buffer.
    for (std::size_t i = 2; i + 9 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
            jpeg[i + 7] = 0xFF, jpeg[i + 8] = 0xFF;
            break;
        }
    }
    EXPECT_FALSE(plat::decodePictureBytes(jpeg.data(), jpeg.size()));
    // Starts with a GIF signature but holds no picture; sizeof counts the closing zero too, 11
    // bytes in all.
    const char junk[] = "GIF89a....";
    EXPECT_FALSE(plat::decodePictureBytes(junk, sizeof junk));
}

}  // namespace
