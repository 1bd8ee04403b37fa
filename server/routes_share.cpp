// Pages for sharing, shown in the player's browser: the share page a desktop opens with its
// share text (a preview of the post), the store page the share text links to, and the rating
// page a desktop opens in place of an app store. No script on any page; whatever the address
// carries is shown as text only.

#include <string>

#include "html.h"
#include "service.h"

namespace gameserver {
namespace {

constexpr const char* kTitleEn = "Pomrin Tap Collection";
constexpr const char* kTitleJp = "ぽむりんタップコレクション";

// The text as HTML text: markup characters escaped, line breaks kept, other control
// characters dropped.
std::string escapedText(const std::string& text) {
    std::string kept;
    for (char ch : text)
        if (ch == '\n' || (static_cast<unsigned char>(ch) >= 0x20 && ch != 0x7F)) kept += ch;
    std::string out;
    for (char ch : escapeHtml(kept)) {
        if (ch == '\n')
            out += "<br>";
        else
            out += ch;
    }
    return out;
}

Reply page(const std::string& title, const std::string& body) {
    Reply reply = textReply(
        "<html><head><meta charset='UTF-8'><meta name='viewport' content='width=device-width'>"
        "<title>" +
        title +
        "</title></head><body style='margin:0;padding:16px;background:#FFF6E5;color:#333333;"
        "font-family:sans-serif'>" +
        body + "</body></html>");
    reply.contentType = "text/html; charset=utf-8";
    return reply;
}

const char* kCard =
    "<div style='background:#FFFFFF;border:3px solid #5A4636;border-radius:20px;padding:16px;"
    "max-width:520px;margin:0 auto'>";

// share?text=...: the post the player would make, as a preview.
Reply share(Context&, const Request& r) {
    const std::string text = r.text("text");
    return page("Share",
                std::string(kCard) +
                    "<p style='color:#FF7A45;font-weight:bold;margin:0 0 8px'>Post preview / "
                    "投稿プレビュー</p><p class='post' style='font-size:18px;line-height:1.5'>" +
                    (text.empty() ? std::string("(no text)") : escapedText(text)) +
                    "</p><p style='font-size:13px;color:#777777'>The picture is kept in the "
                    "game's outbox folder. / 画像はゲームの outbox フォルダにあります。</p></div>");
}

// store: the game's store page, in both languages.
Reply store(Context&, const Request&) {
    return page(kTitleEn, std::string(kCard) + "<h2 style='color:#FF7A45'>" + kTitleJp + "</h2>" +
                              "<p>タップしてぽむりんを集めよう！1万キャラの図鑑を目指す放置"
                              "ゲーム。</p><h2 style='color:#FF7A45'>" +
                              kTitleEn +
                              "</h2><p>Tap, power up and collect 10,000 text-art characters "
                              "in this idle game.</p><p><b>Free</b></p></div>");
}

// api/tweet.php (app, isEnglish): the rating page, in the player's language.
Reply rating(Context&, const Request& r) {
    const bool english = r.text("isEnglish") == "true";
    const std::string title = english ? kTitleEn : kTitleJp;
    return page(title, std::string(kCard) + "<h2 style='color:#FF7A45'>" + title + "</h2>" +
                           (english ? "<p>Thank you for playing! Please tell us what you "
                                      "think of the game.</p>"
                                    : "<p>遊んでくれてありがとう！ゲームの感想を聞かせてね。</p>") +
                           "<p style='font-size:32px;color:#FFC83D'>★★★★★</p></div>");
}

}  // namespace

void addShareRoutes(Routes& routes) {
    routes.add("share", share);
    routes.add("store", store);
    routes.add("api/tweet.php", rating);
}

}  // namespace gameserver
