// Free presents between players: sending one from a visited room, at most three a day and
// one a day to the same player.

#include <cmath>

#include "app/GameMain.h"
#include "online/online_text.h"
#include "platform/platform.h"

namespace {

// The record of today's presents: 1 sent to that player, 2 that player's reply collected.
double sentMark(const plat::Value& map, const std::string& uid) {
    // NAN stands for "no record": it equals neither 1 nor 2, so both tests in onRoomPresent fail
    // and the player counts as not yet dealt with.
    const plat::ObjectRef m = map.object();
    return m ? m->get(uid).toNumber() : NAN;
}

}  // namespace

// Empties the per-player marks on the first call of a new day. The date is stored beside the map,
// and a stored date that is not text counts as an old day. The daily count has its own date key in
// isValid_frendRequest, so the two records roll over independently.
void GameMain::checkResetDailyPresent() {
    const std::string today = getSimpleDate(getNowTime());
    const plat::Value day = loadLocal("friendRequestDate");
    if (day.isText() && day.text() == today) return;
    saveLocal("friendRequestDate", plat::Value(today));
    saveLocal("friendRequestMap", plat::Value(plat::record()));
}

// Tells whether another present fits in today's limit, and also resets the count: on a new day it
// writes the date and a zero before reading. Code that reads frendRequestCount for display relies
// on this having run first, as onRoomPresent does.
bool GameMain::isValid_frendRequest() {
    const std::string today = getSimpleDate(getNowTime());
    const plat::Value day = loadLocal("frendRequestCountDate");
    if (!(day.isText() && day.text() == today)) {
        saveLocal("frendRequestCountDate", plat::Value(today));
        saveLocal("frendRequestCount", 0);
    }
    const double count = std::floor(loadLocal("frendRequestCount").toNumber());
    // A count that is no finite number passes as if nothing had been sent. With a limit of 3,
    // counts 0 to 2 pass and 3 is refused.
    return !std::isfinite(count) || count < _PRESENT_MAX_COUNT;
}

// Adds to the count without looking at the date or the limit, so it belongs after
// isValid_frendRequest and after the server's "OK".
void GameMain::save_frendRequest() {
    addLocal("frendRequestCount", 1);
}

void GameMain::showDialogPresentOver() {
    const std::string n = std::to_string(_PRESENT_MAX_COUNT);
    showDialog1(_isE ? "Sorry, present sending is max " + n +
                           " per day.\nPlease send again tomorrow."
                     : "プレゼント送信は、1日" + n + "回までです。。\nまた明日プレゼントしてね★");
}

// Runs the checks in order, each with its own dialog, and sends nothing until the player confirms.
// Since the limit is tested before mark 2, a player with no sends left sees the limit message even
// for someone whose reply was collected today.
void GameMain::onRoomPresent(const std::string& uid, const std::string& userName) {
    // The stage rule holds on mobile alone, and isMyPhone() lifts it: stage 9 is refused, stage 10
    // passes.
    if (_isMobile && !isMyPhone() && loadLocal(_stageNo_key).toNumber() < 10) {
        showDialog1(_isE ? "You can send present over 10 stage."
                         : "プレゼントは10ステージ解決後から送信できます。");
        return;
    }
    if (sentMark(loadLocal("friendRequestMap"), uid) == 1) {
        showDialog1(_isE ? "You already requested.." : "すでにプレゼント送信しています。。");
        return;
    }
    if (!isValid_frendRequest()) {
        showDialogPresentOver();
        return;
    }
    if (sentMark(loadLocal("friendRequestMap"), uid) == 2) {
        showDialog1(_isE ? "This user sended today.\nPlease send tomorrow."
                         : "このユーザーには本日送受信済です。。\nまた明日送信してね★");
        return;
    }
    // Sends left before this one: with a limit of 3 and a count of 1 the question shows 2. An
    // unreadable count is taken as 0, matching isValid_frendRequest, which let it through.
    const double count = std::floor(loadLocal("frendRequestCount").toNumber());
    const std::string n =
        plat::numberToText(_PRESENT_MAX_COUNT - (std::isfinite(count) ? count : 0));
    GameMain* self = this;
    showDialog2(
        _isE ? "Are you OK send free present?\nYou can send today limit " + n + ".</font>"
             : "無料プレゼントを送信しますか？\n本日の送信可能回数 あと" + n + "回</font>",
        Value::fn([self, uid, userName] {
            // uid and userName are captured by value because the callback runs after this method
            // has returned.
            self->saveFriendRequest(uid, userName);
            if (auto btn = self->root2 ? self->root2->findByPath("Room.BtnPresent") : nullptr)
                self->BtnOff(btn);
        }));
    // Logged once the question is up, not from its OK callback, so the event also covers questions
    // the player then declines.
    analiticsEvent("MyPage.BtnPresentSend", loadLocal("userName").toText() + " to " + userName);
}

// Posts the present under the target's uid together with the sender's own profile. The count, the
// mark and the button change only in the answer callback after "OK", so a refusal or network error
// uses up none of the day's sends.
void GameMain::saveFriendRequest(const std::string& target_uid, const std::string& target_name) {
    auto form = plat::record({{"saveFileName", Value(target_uid)},
                              {"sender_uid", Value(loadLocal("uid").toText())},
                              {"userName", Value(loadLocal("userName").toText())},
                              {"avatar", Value(loadLocal("avatar").toText())},
                              {"rare2", Value(loadLocal("rare2").toText())}});
    GameMain* self = this;
    auto fail = [self] {
        self->showDialog1(self->_isE ? "Network error.\nYou can't save friend request."
                                     : "通信エラーで友達申請できませんでした。。");
    };
    loadTxt(_DOMAIN + "api/room/saveFriendRequest.php",
            Value::fn([self, target_uid, target_name, fail](plat::Args a) {
                if (self->trim(a.empty() ? "" : a[0].toText()) != "OK") {
                    fail();
                    return;
                }
                // Must come before the count is read again, so that the dialog shows what is left
                // after this present: with a limit of 3, the second send stores 2 and shows 1.
                self->save_frendRequest();
                const double count = std::floor(self->loadLocal("frendRequestCount").toNumber());
                const std::string n = plat::numberToText(self->_PRESENT_MAX_COUNT - count);
                // The name is the other player's own text: shown as itself, never as markup.
                const std::string name = online::escapeHtml(target_name);
                self->showDialog1(
                    self->_isE
                        ? "You send free present for <font color='#FFFF00'>\"" + name +
                              "\"!!</font>\n<font size='18'>If respose, You can get "
                              "Pomrin-gem!\nYou can send today limit " +
                              n + ".</font>"
                        : "<font color='#FFFF00'>" + name +
                              "</font>\nに無料プレゼントを送信しました！\n<font "
                              "size='18'>相手が受け取ったら、こちらもぽむりん玉GET★\n本日の送"
                              "信可能回数 あと" +
                              n + "回</font>");
                // Mark 1 makes onRoomPresent refuse this player until checkResetDailyPresent
                // clears the map.
                self->saveLocalMap("friendRequestMap", target_uid, 1);
                if (auto btn = std::dynamic_pointer_cast<plat::MovieClip>(
                        self->root2 ? self->root2->findByPath("Room.BtnPresent") : nullptr))
                    btn->gotoAndStop(self->_isE ? 4 : 3);
                self->SndSE("SE_cheer");
            }),
            Value::fn([fail] { fail(); }), plat::Value(form), true);
}
