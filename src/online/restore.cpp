// The restore: a backup read back into the store after the player proves it is theirs by typing
// the name stored in it. Offered once at the first boot of a new install on Android, and from
// the settings screen; afterwards the app closes and the player starts it again.

#include "online/restore.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "online/online_text.h"
#include "online/save_text.h"
#include "platform/display.h"
#include "platform/platform.h"

namespace {

using online::restoredValue;
using plat::Value;

}  // namespace

bool GameMain::isUnderServerRoot(const std::string& url) const {
    return !url.empty() && url.starts_with(settings.serverRoot) &&
           url.find("..") == std::string::npos;
}

void GameMain::checkRepairAllData(bool isFromSetting, plat::Value url0) {
    if (_isIOS) {
        showDialog1(
            _isE ? "Restore data is not exist now. If you have problem, plz send from bug "
                   "report btn."
                 : "現在復旧データはありません。何かありましたら、バグ報告よりご連絡ください。");
        return;
    }
    // Without a device id there is nothing to match a backup by.
    const Value realId = getDevRealID();
    if (!realId.isSet()) return;
    // Only an address under the server root is asked; any other goes to the lookup.
    const std::string given = url0.isText() ? url0.text() : "";
    const std::string url =
        isUnderServerRoot(given) ? given : _DOMAIN + "api/backup/loadBackup.php";
    const std::string userName = loadLocal("userName").toText();
    auto form = plat::record({{"dev_key", Value(realId.toText())},
                              {"uid", Value(loadLocal("uid").toText())},
                              {"userName", Value(userName)},
                              {"dev", Value(userName)},
                              {"ver", Value(getAppVersion())}});
    GameMain* self = this;
    loadTxt(url, Value::fn([self, isFromSetting](plat::Args a) {
                const std::string s = self->remBOM(a.empty() ? "" : a[0].toText());
                if (self->trim(s).empty() || self->isServerError(s)) return;
                self->onRepairAllData(s, isFromSetting);
            }),
            plat::Null{}, Value(form));
}

void GameMain::onRepairAllData(const std::string& s, bool isFromSetting) {
    if (!restoreState) restoreState = std::make_shared<RestoreState>();
    const std::string fileName = trim(getBetweenStr(s, "allRepairFileName=", "\n"));
    restoreState->fileName = isUnderServerRoot(fileName) ? fileName : "";
    if (!isFromSetting && !restoreState->fileName.empty())
        saveLocal("allRepairFIleName", Value(restoreState->fileName));
    if (_realID.empty()) return;

    std::string expected =
        trim(online::withoutCarriageReturns(getBetweenStr(s, "userName=", "\n")));
    // A backup of a player without a name says "undefined": nobody can type their way in.
    if (expected == "undefined") expected = "";
    const std::string text =
        _isE ? std::string(
                   "If you play this app in this device, Please input your name, You can "
                   "repair data.") +
                   (isFromSetting ? " And It is also possible to later in setting page." : "")
             : std::string(
                   "以前この端末で遊んだことがある場合は、ユーザー名を入力してください。"
                   "データを復旧できます。") +
                   (isFromSetting ? "※設定画面からも復旧可能です。" : "");
    GameMain* self = this;
    auto holder = std::make_shared<std::weak_ptr<plat::MovieClip>>();
    auto ok = Value::fn([self, holder, s, isFromSetting, expected] {
        std::string typed;
        if (auto d = holder->lock())
            if (auto input =
                    std::dynamic_pointer_cast<plat::TextField>(d->findByPath("Body.input_txt")))
                typed = input->text();
        typed = self->trim(self->getValidName(typed));
        if (typed.empty()) {
            self->showDialog1(
                self->_isE ? "Please input name." : "名前が入力されていません",
                Value::fn([self, s, isFromSetting] { self->onRepairAllData(s, isFromSetting); }));
            return;
        }
        if (typed != expected) {
            const std::string shown = online::escapeHtml(typed);
            self->showDialog1(
                self->_isE ? "Inputed user \"" + shown +
                                 "\" is not exist.\nIt is also possible to later in "
                                 "setting page."
                           : "入力されたユーザー「" + shown +
                                 "」は存在しませんでした。\n※あとで設定画面からも復旧可能です。");
            return;
        }
        if (!self->repairLocal(s, isFromSetting)) {
            self->showDialogNetworkError();
            return;
        }
        self->flushLocal();
        auto reboot = Value::fn([self] { self->reboot(); });
        self->showDialog1(self->_isE ? "Restored!\nplease input reboot app."
                                     : "復旧しました!\nお手数ですがアプリを再起動してください。",
                          reboot, reboot);
    });
    ClipRef d =
        showDialog2("<font size='22'>" + text + "</font>", ok, plat::Null{}, true, "", "", 4);
    *holder = d;
}

bool GameMain::repairLocal(const std::string& text, bool isFromSetting) {
    // Read every line first: a text cut short (without its closing lines) writes nothing.
    const std::vector<online::SaveLine> lines = online::saveLinesOf(text);
    if (!online::isWholeSaveText(lines)) return false;

    const auto save = [this](const std::string& key, Value value) { saveLocal(key, value); };
    for (const online::SaveLine& line : lines) {
        if (line.key.empty() || online::storeListLine(line, save)) continue;
        // A key the backup did not hold keeps its value here (a name never set, a day never
        // recorded).
        if (line.value == "undefined") continue;
        saveLocal(line.key, restoredValue(line.value));
    }
    const std::string fileName = restoreState ? restoreState->fileName : "";
    saveLocal("allRepairFIleName",
              isFromSetting || fileName.empty() ? Value(plat::Null{}) : Value(fileName));
    saveDailyRankingAfterRestore();
    addLocal("exeBackupCount");
    return true;
}

void GameMain::reLoadAllBackUp() {
    if (loadLocal("exeBackupCount").isSet()) {
        showDialog1(_isE ? "This app is already data recovery."
                         : "このアプリはすでにデータ復旧されています。");
        return;
    }
    GameMain* self = this;
    loadTxt(_DOMAIN + "api/backup/checkAllBackUp.php", Value::fn([self](plat::Args a) {
                const std::string s = self->trim(self->remBOM(a.empty() ? "" : a[0].toText()));
                if (s.empty()) {
                    self->showDialog1(self->_isE ? "Back up data is none now."
                                                 : "現在バックアップデータは無いようです。");
                } else if (self->isServerError(s)) {
                    self->showDialogNetworkError();
                } else {
                    self->onRepairAllData(s, true);
                }
            }),
            Value::fn([self] { self->showDialogNetworkError(); }), plat::Null{}, true);
}
