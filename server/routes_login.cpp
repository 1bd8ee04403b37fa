// The login: the news and the icon strip every start asks for, the news page its link opens
// and the icons' own pictures.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "service.h"

namespace gameserver {
namespace {

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Addresses in the tables may name the server itself as "{domain}"; a picture given as a path
// lies under the app's folder.
std::string address(const Context& c, std::string text) {
    replaceAll(text, "{domain}", c.config.domain());
    return text;
}

std::string pictureAddress(const Context& c, const std::string& picture) {
    if (picture.rfind("http://", 0) == 0 || picture.rfind("https://", 0) == 0) return picture;
    return c.config.domain() + address(c, picture);
}

// api/login.php (uid, packageName, bootCount and the rest of the login form): the newest news
// and the icon slots as tag pairs. The player's visit is noted for the ranking.
Reply loginAnswer(Context& c, const Request& r) {
    const std::string uid = r.text("uid");
    if (!uid.empty() && uid != "null")
        c.db.prepare(
                "INSERT INTO players (uid, user_name, avatar, rare2, last_seen) "
                "VALUES (?1, '', 1, 1, ?2) ON CONFLICT (uid) DO UPDATE SET last_seen = ?2")
            .bind(1, uid)
            .bind(2, c.nowMs)
            .run();

    std::string news;
    {
        auto row = c.db.prepare("SELECT body FROM login_news ORDER BY id DESC LIMIT 1");
        if (row.step()) news = address(c, row.text(0));
    }
    std::string ios, android, pictures;
    auto icons = c.db.prepare(
        "SELECT link_ios, link_android, picture FROM login_icons WHERE slot BETWEEN 0 AND 5 "
        "ORDER BY slot");
    while (icons.step()) {
        ios += address(c, icons.text(0)) + "\n";
        android += address(c, icons.text(1)) + "\n";
        pictures += pictureAddress(c, icons.text(2)) + "\n";
    }
    return textReply("<news>" + news + "</news>\n<ios>\n" + ios + "</ios>\n<android>\n" + android +
                     "</android>\n<iconUrl>\n" + pictures + "</iconUrl>\n<ios_off></ios_off>\n" +
                     "<ios_large></ios_large>\n");
}

// api/news.php: the page the welcome news and the icons link to.
Reply newsPage(Context&, const Request&) {
    Reply reply = textReply(
        "<html><head><meta name='viewport' content='width=320'><title>News</title></head>"
        "<body><h1>Welcome! / ようこそ！</h1><p>This is your own local game server.</p>"
        "<p>ローカルのゲームサーバーです。</p></body></html>");
    reply.contentType = "text/html; charset=utf-8";
    return reply;
}

// A PNG of a square in one colour, stored without compression: enough for the server's own
// icons, with no picture library behind the server.
std::uint32_t crc32(const std::string& bytes) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void putU32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

void chunk(std::string& png, const char* type, const std::string& data) {
    putU32(png, static_cast<std::uint32_t>(data.size()));
    const std::string body = std::string(type, 4) + data;
    png += body;
    putU32(png, crc32(body));
}

std::string squarePng(int side, std::uint32_t rgb) {
    std::string raw;
    for (int y = 0; y < side; ++y) {
        raw += '\0';  // no filter
        for (int x = 0; x < side; ++x) {
            const bool edge = x < 4 || y < 4 || x >= side - 4 || y >= side - 4;
            const std::uint32_t colour = edge ? 0xFFFFFF : rgb;
            raw += static_cast<char>(colour >> 16);
            raw += static_cast<char>((colour >> 8) & 0xFF);
            raw += static_cast<char>(colour & 0xFF);
            raw += static_cast<char>(0xFF);
        }
    }
    // zlib stream of stored blocks.
    std::string z = "\x78\x01";
    std::uint32_t a = 1, b = 0;
    for (unsigned char ch : raw) {
        a = (a + ch) % 65521;
        b = (b + a) % 65521;
    }
    for (std::size_t at = 0; at < raw.size(); at += 65535) {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        z += static_cast<char>(at + n == raw.size() ? 1 : 0);
        z += static_cast<char>(n & 0xFF);
        z += static_cast<char>(n >> 8);
        z += static_cast<char>(~n & 0xFF);
        z += static_cast<char>((~n >> 8) & 0xFF);
        z += raw.substr(at, n);
    }
    putU32(z, (b << 16) | a);

    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    putU32(header, static_cast<std::uint32_t>(side));
    putU32(header, static_cast<std::uint32_t>(side));
    header += "\x08\x06";            // 8 bits, RGBA
    header += std::string(3, '\0');  // deflate, no filter method, not interlaced
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", z);
    chunk(png, "IEND", "");
    return png;
}

// api/icon.php (n): the server's own icon n, a framed square of its colour.
Reply iconPicture(Context&, const Request& r) {
    static constexpr std::uint32_t kColours[] = {0xE85A8A, 0x4A9EE8, 0x6BC46B,
                                                 0xE8B04A, 0x9A6BE8, 0x4AC4C4};
    const std::string n = r.text("n");
    if (n.size() != 1 || n[0] < '0' || n[0] > '5') return errorReply(404, "404 Not Found");
    Reply reply = textReply(squarePng(80, kColours[n[0] - '0']));
    reply.contentType = "image/png";
    return reply;
}

}  // namespace

void addLoginRoutes(Routes& routes) {
    routes.add("api/login.php", loginAnswer);
    routes.add("api/news.php", newsPage);
    routes.add("api/icon.php", iconPicture);
}

}  // namespace gameserver
