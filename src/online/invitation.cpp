// Invitation codes: a player shows their code (the player id) to a friend who is new to the
// game; the friend types it, and both are promised ten small lucky-bag tickets. The server
// hands the inviting player theirs with a later server push.

#include "online/transfer.h"
#include "platform/platform.h"

namespace {

using plat::Value;

constexpr const char* kInviteApi = "api/invite/invite.php";

// The stored player name, "" when there is none.
std::string storedName(GameMain& g) {
    const Value name = g.loadLocal("userName");
    return name.isNullish() ? "" : name.toText();
}

}  // namespace

void GameMain::onBtnInvitation() {
    GameMain* self = this;
    showDialog3(_isE ? "Select your needs\nIf you invte friend, you can get <font "
                       "color='#FFFF00'>10 puchi lottery tickets!!</font>\n(also your friend)"
                     : "処理を選択してください\n招待するとお互いに\n<font "
                       "color='#FFFF00'>プチガチャ券10枚</font>プレゼント★",
                _isE ? "Invite" : "招待する", _isE ? "invited" : "招待される",
                _isE ? "CANCEL" : "キャンセル", Value::fn([self] { self->registerInvitation(); }),
                Value::fn([self] { self->showInvitationInput(); }));
}

void GameMain::registerInvitation() {
    GameMain* self = this;
    loadServiceTxt(
        kInviteApi, serviceForm({{"saveInvitation", Value(true)}, {"invitationCode", Value(_uid)}}),
        [self](const std::string& answer) {
            // A code the server could not register would be refused to the friend.
            if (self->isServerError(answer)) {
                self->showDialogNetworkError();
                return;
            }
            self->showServiceCodeDialog(
                self->_isE ? "<font size='30'>Plz inform this code for your friend. And input "
                             "invitation code in your friend app. That way you can get 10 puchi "
                             "lottery ticket! (also your friend)</font>\n<font size='50'>"
                           : "<font "
                             "size='34'>このコードを新しくゲームを始めるお友達に連絡し、招待コード"
                             "として入力してもらってください。お互いにプチガチャ券10枚プレゼント★"
                             "</font>\n\n<font size='50'>",
                self->_isE ? "SELECT\nSEND" : "送信先\nの選択",
                Value::fn([self] { self->selectSendInvitation(); }));
        });
}

void GameMain::selectSendInvitation() {
    if (root2) {
        root2->set("_isInviteTweet", true);
        root2->set("_inviteTweetMsg",
                   Value(storedName(*this) +
                         (_isE ? "'s invitation code. You can get 10 puchi lottery tickets★\n"
                               : "の招待コード。招待されるとプチガチャ券10枚GET★\n") +
                         _uid));
    }
    showShareConfirm();
}

void GameMain::showInvitationInput() {
    if (loadLocal("isInvited").isSet()) {
        showDialog1(_isE ? "You are already invited!" : "すでに招待されています！");
        return;
    }
    GameMain* self = this;
    showServiceCodeInput(_isE ? "Plz input invitation code!" : "招待コードを入力してください",
                         [self](const std::string& typed) { self->redeemInvitation(typed); });
}

void GameMain::redeemInvitation(const std::string& typed) {
    const std::string code = validServiceCode(typed);
    if (code.empty()) {
        showDialog1(_isE ? "Plz input correct code" : "正しいコードを入力してください");
        return;
    }
    if (code == _uid) {
        showDialog1(_isE ? "You can't invite yourself.." : "自分で自分を招待はできません。。");
        return;
    }
    const Value realId = getDevRealID();
    GameMain* self = this;
    loadServiceTxt(kInviteApi,
                   serviceForm({{"userName", Value(storedName(*this))},
                                {"real_dev", Value(realId.isSet() ? realId.toText() : "")},
                                {"loadInvitation", Value(true)},
                                {"invitationCode", Value(code)}}),
                   [self](const std::string& answer) { self->onInvitationAnswer(answer); });
}

void GameMain::onInvitationAnswer(const std::string& answer0) {
    const std::string answer = remBOM(answer0);
    // An error page is no acceptance: nothing is stored.
    if (isServerError(answer)) {
        showDialogNetworkError();
        return;
    }
    const std::string said = RemBlank(answer);
    if (said.empty()) {
        showDialog1(_isE ? "Your input invitation code is not exist."
                         : "入力された招待コードのユーザーは存在しませんでした。。");
        return;
    }
    if (said == "ALREADY_EXIST") {
        showDialog1(_isE ? "This phone is already invited.."
                         : "この端末は、既に招待されています。。");
        return;
    }
    // The server has counted this redeem: the tickets stay in memory even when the flush
    // fails (its dialog says why), so that the next flush can still keep them.
    saveLocal("isInvited", Value(true));
    addLocal("item_puchiGacya", 10);
    flushLocal();
    showDialog1(_isE ? "Done!\nPresent for you 10 puchi lottery tickets!!"
                     : "招待コードが承認され、プチガチャ券10枚をプレゼントしました！");
    SndSE("SE_cheer");
}
