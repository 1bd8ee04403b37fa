// The prompts a defeat may bring (rate, follow, friend presents), the follow itself and the
// inquiry mail. The stage rules read `_stageNo`, the stage the player was on when the game
// last came to the foreground, so one stretch of play offers a prompt until it is accepted.

#include <cmath>

#include "app/GameMain.h"
#include "platform/http.h"
#include "platform/platform.h"

namespace {

// Whether (no - 1) is a positive multiple of n.
bool followsMultipleOf(double no, double n) {
    return no > 1 && std::fmod(no - 1, n) == 0;
}

// The follow and friend-present prompts stand above the battle's middle.
constexpr double kPromptLift = 200;

}  // namespace

bool GameMain::showRateDialog() {
    const double no = _stageNo;
    if (!(no >= 10) || loadLocal("isBossRetire").isSet()) return false;
    if (!(no == 41 || followsMultipleOf(no, 100))) return false;
    if (loadLocal("showRateDialog").isSet()) return false;
    GameMain* self = this;
    showDialog2(
        _isE ? "Would you rate\nthis app 5 stars?" : "もしよければ、★5の評価を\nお願いします！",
        Value::fn([self] {
            self->addLocal("showRateDialog", 1);
            self->getURLRate();
        }));
    return true;
}

bool GameMain::showFollowDialog() {
    const double no = _stageNo;
    if (!(no >= 10) || loadLocal("isBossRetire").isSet()) return false;
    if (!followsMultipleOf(no, 250)) return false;
    if (loadLocal("followCount").isSet()) return false;
    GameMain* self = this;
    ClipRef d =
        showDialog2(_isE ? "Would you follow me?\nYou will be able to get\n1 Pomrin-gem!!</font>"
                         : "運営ツイッターをフォローしに行ってくれたら、ぽむりん玉1個プレゼント★",
                    Value::fn([self] { self->onFollow(); }), plat::Null{}, true, "OK",
                    _isE ? "Back" : "あとで");
    if (d) d->y -= kPromptLift;
    return true;
}

bool GameMain::showFriendRequestDialog() {
    const double no = _stageNo;
    if (!(no >= 10) || loadLocal("isBossRetire").isSet()) return false;
    if (!followsMultipleOf(no, 130)) return false;
    if (loadLocal("friendRequestCount").isSet()) return false;
    GameMain* self = this;
    ClipRef d =
        showDialog2(_isE ? "If you send free present for friend in room, You and your friend get "
                           "Pomrin-gem every day!!"
                         : "お部屋から毎日無料プレゼントでお友達にぽむりん玉★ "
                           "相手が受け取るとこちらにもぽむりん玉★",
                    Value::fn([self] {
                        self->addLocal("friendRequestCount", 1);
                        self->showMyRoom();
                        self->showFriendSearch();
                    }),
                    plat::Null{}, true, _isE ? "SEE" : "見る", _isE ? "Back" : "あとで");
    if (d) d->y -= kPromptLift;
    return true;
}

void GameMain::onFollow() {
    // Written to disk with the rest of the store when the app leaves the foreground; the
    // thanks are paid on the next return (checkFollowReward).
    const Value count = loadLocal("followCount");
    if (!count.isSet()) saveLocal("followCount", 1);
    if (root2)
        if (auto bubble = root2->findByPath("Setting.FukidasiFollow")) bubble->visible = false;
    GetURL(_UNEI_URL);
}

void GameMain::showOtoiawasePreb() {
    GameMain* self = this;
    showDialog3(_isE ? "If you like this app, Would you rate this app?"
                     : "お気に入り頂けたら評価を\nお願いします！\n\n<font "
                       "size='19'>※万一データが消えた場合は、データ復旧をお試しください。\n\n※"
                       "動画は在庫切れの場合がございます。</font>",
                _isE ? "Back" : "あとで", _isE ? "Bug report" : "バグ報告\n困り事",
                _isE ? "★Rate" : "★評価する", plat::Null{},
                Value::fn([self] { self->sendOtoiawase(); }), 0.2,
                Value::fn([self] { self->getURLRate(); }),
                // The close button only closes.
                Value::fn([] {}));
}

void GameMain::showMailConfirm() {
    GameMain* self = this;
    ClipRef d = showDialog2(
        _isE ? "Thank you for your message!"
             : "メッセージを作成しますか？\n\n<font "
               "size='18'>※万一データが消えた場合は、\nデータ復旧をお試しください\n※動画は"
               "在庫切れの場合がございます</font>",
        Value::fn([self] { self->sendOtoiawase(); }));
    if (!d) return;
    // The longer Japanese note needs a panel 100 px taller, its answers 50 px lower.
    if (auto base = d->findByPath("Body.Base")) {
        const double h0 = base->height();
        if (h0 > 0) {
            const plat::Rect b = base->getBounds(base->parent());
            base->scaleY = (h0 + 100) / h0;
            base->y += b.y - base->getBounds(base->parent()).y;
        }
    }
    for (const char* name : {"Body.BtnOK", "Body.BtnCancel"})
        if (auto btn = d->findByPath(name)) btn->y += 50;
}

std::string GameMain::inquiryMailText() {
    const Value realId = getDevRealID();
    const std::string lines[] = {
        "",
        "",
        "",
        "",
        "----",
        "ここから下は消さないでください。",
        "uid:" + loadLocal("uid").toText(),
        "dev:" + getDevID() + "_real_" + realId.toText() + "_" + getDeviceID(),
        "serName:" + loadLocal("userName").toText(),
        "lang:" + P.device().languageCode(),
        "version:" + getAppVersion(),
        "stageNo:" + loadLocal(_stageNo_key).toText(),
        "coin:" + loadLocal("coin").toText(),
    };
    std::string body;
    for (const auto& line : lines) {
        if (&line != &lines[0]) body += "\n";
        body += line;
    }
    return body;
}

void GameMain::sendOtoiawase() {
    // The subject stays Japanese in both languages: the operator's inbox sorts on it.
    mailTo(_MAIL, _TITLE + "へのお問い合わせ", inquiryMailText());
    analiticsEvent("toiawase_on", getAnalitcsUID());
}

void GameMain::mailTo(const std::string& address, const std::string& subject,
                      const std::string& body) {
    GetURL("mailto:" + address + "?subject=" + plat::Http::percentEncode(subject) +
           "&body=" + plat::Http::percentEncode(body));
}
