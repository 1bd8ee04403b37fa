// Moving the save data to another phone by the player id, and the operator's repairs; with
// the request, dialog and whole-or-nothing steps that the settings screen's three service
// chains share (invitation codes are in invitation.cpp).
//
// A transfer onto this phone and a repair change the store whole or not at all: the answer is
// checked first, applied in one go and flushed once. Only after a good flush does the player
// see "Done!" and the app end; otherwise the store is put back as it was.

#include "online/transfer.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "online/online_text.h"
#include "online/save_text.h"
#include "platform/platform.h"

namespace {

using plat::Value;

constexpr const char* kModelChangeApi = "api/modelChange/modelChange.php";
constexpr const char* kRepairApi = "api/repair/repair.php";
// A typed code or id is at most this long.
constexpr std::size_t kCodeMaxLength = 40;
// The code dialog's text: the panel's inner width, and the panel's top in the dialog body.
constexpr double kCodeTextWidth = 520;
constexpr double kCodePanelTop = -236;

// A stored value as a form sends it: "" when missing.
Value formText(const Value& v) {
    return Value(v.isNullish() ? std::string() : v.toText());
}

// UTF-8 characters in the text (continuation bytes not counted).
std::size_t characterCount(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

bool isCodeCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
}

// The map a push line of the form map name, ".", field writes into.
std::string mapOfLine(const std::string& key) {
    if (key.starts_with("add:") || key.find("hoten_info") != std::string::npos) return "";
    const std::size_t dot = key.find('.');
    return dot == std::string::npos ? "" : key.substr(0, dot);
}

// Takes down the loader the latest service request put up, unless another has replaced it.
void endServiceLoader(GameMain& g) {
    auto mine = g.transfer().loader.lock();
    if (mine && g.root2 && g.root2->get("_MC_Loader").as<plat::MovieClip>() == mine) g.endLoader();
}

}  // namespace

GameMain::TransferState& GameMain::transfer() {
    if (!transferState) transferState = std::make_shared<TransferState>();
    return *transferState;
}

// ---- shared steps ----

GameMain::ObjectRef GameMain::serviceForm(
    std::initializer_list<std::pair<std::string_view, Value>> own, bool isEnd) {
    ObjectRef form = plat::record(own);
    form->set("uid", Value(_uid));
    form->set("analitcsUID", Value(getAnalitcsUID()));
    form->set("lang", Value(P.device().languageCode()));
    form->set("coin", formText(loadLocal("coin")));
    form->set("stage", formText(loadLocal("stage")));
    form->set("lv", formText(loadLocal("lv")));
    if (isEnd) form->set("isEnd", Value(true));
    return form;
}

void GameMain::loadServiceTxt(const std::string& endpoint, const ObjectRef& form,
                              std::function<void(const std::string&)> onAnswer,
                              std::function<void()> onFailure) {
    transfer().loader = showLoader(8);
    GameMain* self = this;
    auto answer = Value::fn([self, onAnswer](plat::Args a) {
        endServiceLoader(*self);
        onAnswer(a.empty() ? "" : a[0].toText());
    });
    auto failure = Value::fn([onFailure] {
        if (onFailure) onFailure();
    });
    loadTxt(_DOMAIN + endpoint, answer, failure, Value(form));
}

std::string GameMain::validServiceCode(const std::string& typed) const {
    const std::string code = RemBlank(typed);
    if (code.empty() || code.size() > kCodeMaxLength) return "";
    for (char c : code)
        if (!isCodeCharacter(c)) return "";
    return code;
}

void GameMain::showServiceCodeDialog(const std::string& message, const std::string& secondLabel,
                                     Value secondAction) {
    GameMain* self = this;
    ClipRef d = showDialog3(
        message + _FONT_YELLOW + online::escapeHtml(_uid) + _FONT_CLOSE + _FONT_CLOSE + "\n",
        _isE ? "COPY" : "コピー", secondLabel, _isE ? "CANCEL" : "キャンセル",
        Value::fn([self] { self->copyServiceCode(); }), secondAction);
    // The message and the large code are wider and taller than the space above the buttons:
    // the field takes the panel's width (so the code stays on one line) and sits above the
    // first button, made smaller when it would reach past the panel's top.
    auto body =
        d ? std::dynamic_pointer_cast<plat::DisplayContainer>(d->getChildByName("Body")) : nullptr;
    auto txt =
        body ? std::dynamic_pointer_cast<plat::TextField>(body->getChildByName("_txt")) : nullptr;
    auto first = body ? body->getChildByName("Btn1") : nullptr;
    if (!txt || !first) return;
    txt->wordWrap = true;
    txt->setWidth(kCodeTextWidth);
    txt->x = -kCodeTextWidth / 2;
    const std::string html = txt->htmlText();  // laid out again at the new width
    txt->setHtmlText(html);
    const double bottom = first->getBounds(body.get()).y - 8;
    const double h = txt->height();
    const double scale = h > 0 ? std::min(1.0, (bottom - kCodePanelTop) / h) : 1;
    txt->scaleX = txt->scaleY = scale;
    txt->x = -txt->width() * scale / 2;
    txt->y = std::min(-h * scale / 2, bottom - h * scale);
}

void GameMain::copyServiceCode() {
    copyTxt(_uid);
    showDialog1(_isE ? "copy text\nDone!" : "コピーしました!");
}

void GameMain::showServiceCodeInput(const std::string& message,
                                    std::function<void(const std::string&)> onTyped) {
    auto holder = std::make_shared<std::weak_ptr<plat::MovieClip>>();
    auto ok = Value::fn([holder, onTyped] {
        std::string typed;
        if (auto d = holder->lock())
            if (auto input =
                    std::dynamic_pointer_cast<plat::TextField>(d->findByPath("Body.input_txt")))
                typed = input->text();
        onTyped(typed);
    });
    *holder = showDialogInput(message, ok, plat::Null{});
}

void GameMain::showServiceExitDialog(const std::string& message) {
    GameMain* self = this;
    auto exit = Value::fn([self] { self->reboot(); });
    showDialog1(message, exit, exit);
}

plat::Fields GameMain::keepStoreEntries(const std::vector<std::string>& maps) {
    plat::Fields kept = _so_data->fields();
    for (const std::string& name : maps) {
        const Value stored = loadLocal(name);
        const ObjectRef map = stored.object();
        if (!map || stored.list() || stored.isFunction()) continue;
        ObjectRef copy = plat::record();
        copy->fields() = map->fields();
        _so_data->set(name, Value(copy));
    }
    return kept;
}

bool GameMain::flushOrPutBack(plat::Fields& kept) {
    if (flushLocal().isSet()) return true;
    _so_data->fields() = std::move(kept);
    return false;
}

// ---- data transfer ----

void GameMain::onBtnKisyuHen() {
    GameMain* self = this;
    showDialog3(_isE ? "Select your needs." : "処理を選択してください",
                _isE ? "Model change from this phone" : "機種変更\nしに行く",
                _isE ? "Model change to this phone" : "機種変更\nされてきた",
                _isE ? "CANCEL" : "キャンセル", Value::fn([self] { self->uploadModelChange(); }),
                Value::fn([self] { self->showModelChangeInput(); }));
}

void GameMain::uploadModelChange() {
    if (isModelChanged()) {
        showDialog1(_isE ? "This phone data is already model changed. Therefore, you can't model "
                           "change from this phone."
                         : "すでに機種変更されているため、この端末からは機種変更できません。");
        return;
    }
    GameMain* self = this;
    loadServiceTxt(
        kModelChangeApi,
        serviceForm({{"allData", Value(getAllSaveDataStr())}, {"modelChangeStart", Value(true)}}),
        [self](const std::string& answer) {
            // An upload the server could not keep has no id to show.
            if (self->isServerError(answer)) {
                self->showDialogNetworkError();
                return;
            }
            self->showServiceCodeDialog(
                self->_isE ? "<font size='34'>Plz input this ID\nfor your new Smart "
                             "Phone</font>\n\n<font size='50'>"
                           : "<font size='34'>このIDを機種変更後の\nスマフォに入力して"
                             "ください</font>\n\n<font size='50'>",
                self->_isE ? "MAIL" : "メール", Value::fn([self] { self->mailModelChangeId(); }));
        });
}

void GameMain::mailModelChangeId() {
    mailTo("", _TITLE + (_isE ? "'s model change ID" : "の機種変更ID"),
           (_isE ? "Model change ID" : "機種変更ID\n") + _uid);
}

void GameMain::showModelChangeInput() {
    GameMain* self = this;
    showServiceCodeInput(_isE ? "Plz input model change ID" : "機種変更IDを入力してください",
                         [self](const std::string& typed) { self->downloadModelChange(typed); });
}

void GameMain::downloadModelChange(const std::string& typed) {
    const std::string id = validServiceCode(typed);
    if (id.empty()) {
        showDialog1(_isE ? "Plz input correct ID" : "正しいIDを入力してください");
        return;
    }
    if (id == _uid) {
        showDialog1(_isE ? "You can not modelchange same device.."
                         : "同じ端末に機種変更はできません。。");
        return;
    }
    GameMain* self = this;
    loadServiceTxt(kModelChangeApi, serviceForm({{"modelChangeID", Value(id)}}),
                   [self](const std::string& answer) { self->onModelChangeAnswer(answer); });
}

void GameMain::onModelChangeAnswer(const std::string& answer0) {
    const std::string answer = remBOM(answer0);
    if (online::isBlank(answer)) {
        showDialog1(_isE ? "Model Change date is not exist."
                         : "機種変更元データが\nありませんでした");
        return;
    }
    plat::Fields kept;
    if (isServerError(answer) || !applyModelChangeText(answer, kept)) {
        showDialogNetworkError();
        return;
    }
    if (!flushOrPutBack(kept)) return;
    showServiceExitDialog(
        _isE
            ? "Done!\nApp is automatically terminated.\nPlease restart app.\nSorry to trouble you."
            : "データを機種変更しました！\nアプリを自動的に終了します。\nお手数ですがアプリを再起動"
              "してください。");
}

bool GameMain::applyModelChangeText(const std::string& text, plat::Fields& kept) {
    const std::vector<online::SaveLine> lines = online::saveLinesOf(remBOM(text));
    if (!online::isWholeSaveText(lines)) return false;
    std::vector<std::string> maps;
    for (const online::SaveLine& line : lines)
        if (std::string map = mapOfLine(line.key); !map.empty()) maps.push_back(std::move(map));

    kept = keepStoreEntries(maps);
    const auto save = [this](const std::string& key, Value value) { saveLocal(key, value); };
    std::string pushed;
    for (const online::SaveLine& line : lines) {
        if (line.key.empty() || online::storeListLine(line, save)) continue;
        if (line.value != "undefined") {
            // A key the other phone did not hold ("undefined") keeps this phone's value, as in
            // a restore; every other line goes by the server-push rules.
            pushed += line.key;
            pushed += '=';
            pushed += line.value;
            pushed += '\n';
        }
    }
    saveHotenStr(pushed);
    // This phone keeps its own player id, and its score history starts again.
    saveLocal("uid", Value(_uid));
    saveDailyRankingAfterRestore();
    return true;
}

// ---- repair ----

void GameMain::onBtnHoten() {
    askRepair();
}

void GameMain::askRepair() {
    GameMain* self = this;
    loadServiceTxt(
        kRepairApi, serviceForm({{"is2nd", Value(true)}}, false),
        [self](const std::string& answer) { self->onRepairAnswer(answer); },
        // The repair question shows nothing on a failure; its loader goes at once.
        [self] { endServiceLoader(*self); });
}

void GameMain::onRepairAnswer(const std::string& answer) {
    if (isServerError(answer)) {
        showDialogNetworkError();
        return;
    }
    if (characterCount(RemBlank(remBOM(answer))) <= 2) {
        showDialog1(_isE ? "No recovery data for now." : "現在補填データはありません。");
        return;
    }
    GameMain* self = this;
    showDialog2(_isE ? "Do you want to compensation the data?\n\n※require app auto restart."
                     : "データを補填しますか？\n\n※アプリの再起動が必要です",
                Value::fn([self, answer] { self->applyRepair(answer); }));
}

void GameMain::applyRepair(const std::string& answer) {
    std::vector<std::string> maps;
    for (const online::SaveLine& line : online::saveLinesOf(remBOM(answer)))
        if (std::string map = mapOfLine(line.key); !map.empty()) maps.push_back(std::move(map));
    plat::Fields kept = keepStoreEntries(maps);
    saveHotenStr(answer);
    if (!flushOrPutBack(kept)) return;
    showServiceExitDialog(_isE ? "Done!\nApp is automatically terminated.\nPlease restart "
                                 "app.\nSorry to trouble you."
                               : std::string("データを") + "補填" +
                                     "しました！\nアプリを自動的に終了します。\nお手数ですがアプ"
                                     "リを再起動してください。");
    // The acknowledgement: its answer is not read, and a failure changes nothing.
    loadTxt(_DOMAIN + kRepairApi, plat::Null{}, plat::Null{},
            Value(serviceForm({{"is2nd", Value(true)}})));
}
