// The privacy page the ranking screen's notice links to: what the game sends and why, in the
// player's language ("lang" jp or en), in the pages' 320-px design, with no script.

#include <span>
#include <string>

#include "service.h"

namespace gameserver {
namespace {

struct Section {
    const char* title;
    const char* body;
};

const Section kJapanese[] = {
    {"送信する情報",
     "ランキングのために、到達したステージ、今日の進み具合、ゲーム内のユーザー名、"
     "アバターのキャラクター番号と、端末ごとのプレイヤーIDを送信します。"},
    {"使いみち",
     "送信された情報は、ランキングとルームの表示、バックアップと機種変更にだけ使います。"
     "ユーザー名はほかのプレイヤーにも表示されます。"},
    {"送信しない情報",
     "氏名、住所、電話番号、メールアドレス、位置情報、連絡先、写真は送信しません。"},
    {"削除について",
     "記録を消したいときは、設定画面の「お問い合わせ」からプレイヤーIDを添えてご連絡ください。"},
};

const Section kEnglish[] = {
    {"What is sent",
     "For the rankings the game sends the stage you reached, today's progress, your in-game "
     "user name, your avatar's character number and a player id made on your phone."},
    {"What it is used for",
     "It is used only to show the rankings and rooms, and for backups and moving to a new "
     "phone. Your user name is shown to other players."},
    {"What is never sent",
     "Your real name, address, phone number, mail address, location, contacts or photos."},
    {"Removing your records",
     "To have your records removed, write to us from Inquiry on the settings screen, with "
     "your player id."},
};

// privacypolicy.php (lang): the page, Japanese unless lang is "en".
Reply privacyPolicy(Context&, const Request& r) {
    const bool en = r.text("lang") == "en";
    const char* title = en ? "Privacy Policy" : "プライバシーポリシー";
    std::string body;
    for (const Section& s :
         en ? std::span<const Section>(kEnglish) : std::span<const Section>(kJapanese))
        body += std::string("<h4>") + s.title + "</h4><p>" + s.body + "</p>\n";
    Reply reply = textReply(
        std::string("<html lang='") + (en ? "en" : "ja") +
        "'><head><meta charset='UTF-8'><meta name='viewport' content='width=320'><title>" + title +
        "</title></head><body style='margin:0;background:#FFF6E5;color:#333333'>"
        "<div style='background:#FF7A45;color:#FFFFFF;padding:8px'><b>" +
        title + "</b></div><div style='padding:8px'>\n" + body + "</div></body></html>");
    reply.contentType = "text/html; charset=utf-8";
    return reply;
}

}  // namespace

void addPrivacyRoutes(Routes& routes) {
    // The notice opens the page at the app's folder; the api folder serves the same page.
    routes.add("privacypolicy.php", privacyPolicy);
    routes.add("api/privacypolicy.php", privacyPolicy);
}

}  // namespace gameserver
