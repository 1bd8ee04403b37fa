// Reaching other players from the room: a search by name and the history of players with
// whom presents were exchanged, both shown as a list whose rows visit that player's room.

#include "online/friend_search.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "online/online_text.h"
#include "platform/platform.h"
#include "progress/ZukanData.h"

namespace friends {
namespace {

// Turns the server's tab-separated player lines into rows and shows them as a list from which a
// player's room can be visited. Both the name search and the history send a request, parse the
// answer with playerRows, give each row its drawing function through setScrollFriendBtn and hand
// the rows to showFriendSearchScroll. They share one request counter, so starting either makes an
// earlier pending answer stale, and settle lets one callback through per request. Rows need their
// drawing function before the list is built. One list is open at a time, closed through
// _disposeScroll.
bool isIdChar(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
           c == '_';
}

// A whole number from lo to hi, else 1.
double wholeIn(const std::string& cell, double lo, double hi) {
    const double n = plat::textToNumber(cell);
    // NaN, fractions and values out of range all give 1: with the range 1 to 3, "2" gives 2, while
    // "2.5" and "7" give 1.
    return std::isfinite(n) && n == std::floor(n) && n >= lo && n <= hi ? n : 1;
}

}  // namespace

// Each line is uid, name, frame, rare2. A line that is too long or has a bad uid is dropped alone
// and the rest still count, so a non-empty text can give an empty list.
plat::ListRef playerRows(const std::string& text) {
    plat::ListRef rows = plat::list();
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + start, end - start);
        // After a last line without a line break this passes the end of the text, which ends the
        // loop.
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.size() > kLongestLine) continue;
        std::string cells[4];
        std::size_t at = 0;
        for (int k = 0; k < 4; ++k) {
            const std::size_t tab = line.find('\t', at);
            cells[k] =
                std::string(line.substr(at, tab == std::string_view::npos ? line.npos : tab - at));
            // Cells after the last tab stay empty: a line with just a uid gives an empty name and
            // 1 for both numbers. Cells past the fourth are ignored.
            if (tab == std::string_view::npos) break;
            at = tab + 1;
        }
        const std::string& uid = cells[0];
        // The uid must have 1 to 40 characters, all of them letters, digits, '-' or '_'.
        if (uid.empty() || uid.size() > 40 ||
            !std::all_of(uid.begin(), uid.end(), [](char c) { return isIdChar(c); }))
            continue;
        rows->push(
            plat::Value(plat::record({{"uid", plat::Value(uid)},
                                      {"name", plat::Value(cells[1])},
                                      {"frame", wholeIn(cells[2], 1, ZukanData::_allCharaCount)},
                                      {"rare2", wholeIn(cells[3], 1, 3)}})));
    }
    return rows;
}

}  // namespace friends

namespace {

// The list of the search and the history closes when a row is picked; the pick visits.
constexpr const char* kListKey = "battleRandomScrollPos";
constexpr int kHeaderFrame = 16;

// Takes the request `ask` as answered, once, when it is still the newest one.
bool settle(GameMain::SearchState& s, int ask) {
    // If request 1 is followed by request 2, the answer to 1 fails the first test. Once 2 has been
    // settled, a second callback for it fails the other test.
    if (s.asked != ask || s.settled == ask) return false;
    s.settled = ask;
    return true;
}

void historyFailed(GameMain& g) {
    g.showDialog1(g._isE ? "Network error. or no data.."
                         : "通信エラーか、データが存在しませんでした。。");
    g.endLoader();
}

// The name search's OK: a blank text asks for a name; any other is sent.
void searchFor(GameMain& g, const std::string& input) {
    const std::string text = g.trim(input);
    if (online::isBlank(text)) {
        g.showDialog1(g._isE ? "<font size='25'>Please input user name.</font>"
                             : "<font size='25'>ユーザー名を入力してください</font>");
        return;
    }
    g.analiticsEvent("MyPage.SearchStart", g.loadLocal("userName"), plat::Value(text));
    g.showLoader(8);
    GameMain* self = &g;
    // Taking a new number makes earlier requests stale, those of the history included.
    const int ask = ++g.searchState().asked;
    auto form = plat::record(
        {{"dev_key", plat::Value(g.getDevRealID().toText())}, {"searchStr", plat::Value(text)}});
    g.loadTxt(g._DOMAIN + "api/battle/loadBattleFromName.php",
              plat::Value::fn([self, ask](plat::Args a) {
                  // Checked before endLoader, so that a stale answer does not take down the loader
                  // of a newer request.
                  if (!settle(self->searchState(), ask)) return;
                  self->endLoader();
                  // A room closed meanwhile (another tab) takes no list.
                  if (!self->_rmRoom.isSet()) return;
                  const std::string answer = self->trim(a.empty() ? "" : a[0].toText());
                  if (answer.empty() || self->isServerError(answer)) {
                      self->onErrorUserData();
                      return;
                  }
                  plat::ListRef rows = self->convertBattleRankingArray(answer, 1);
                  // Must come before the list is built, since it puts the "init" function on the
                  // rows.
                  self->setScrollFriendBtn(rows);
                  // Possible with a non-empty answer too, when playerRows has dropped every line.
                  if (rows->size() == 0) {
                      self->onErrorUserData();
                      return;
                  }
                  self->showFriendSearchScroll(rows);
              }),
              plat::Value::fn([self, ask](plat::Args a) {
                  if (!settle(self->searchState(), ask)) return;
                  self->onErrorUserData(a.empty() ? plat::Value() : a[0]);
              }),
              plat::Value(form), true);
}

}  // namespace

// Creates the counters on first use; the search and the history work on the same ones.
GameMain::SearchState& GameMain::searchState() {
    if (!searchState_) searchState_ = std::make_shared<SearchState>();
    return *searchState_;
}

void GameMain::showFriendSearch() {
    GameMain* self = this;
    // The field outlives the dialog's closing (OK closes it first); holding the field, not the
    // dialog, keeps the dialog's own button from holding the dialog.
    auto input = std::make_shared<std::shared_ptr<plat::TextField>>();
    ClipRef d = showDialogInput(
        _isE ? "Please input serach user name."
             : "<font size='25'>検索するユーザー名を入力してください</font><font "
               "size='18'>\n※部分検索にも対応しています\n※一部の文字は検出できない可能性があ"
               "ります。※新規ユーザーは検索可能まで時間がかかる場合があります。</font>",
        Value::fn([self, input] { searchFor(*self, *input ? (*input)->text() : ""); }),
        plat::Null{}, "OK", _isE ? "BACK" : "もどる");
    if (!d) return;
    *input = std::dynamic_pointer_cast<plat::TextField>(d->findByPath("Body.input_txt"));
    if (auto message = d->findByPath("Body._txt")) message->y -= 30;
}

void GameMain::showFriendHistory() {
    analiticsEvent("MyPage.BtnHistory", loadLocal("userName"));
    GameMain* self = this;
    const int ask = ++searchState().asked;
    // Handed to both the loader and the request; settle makes sure that just the first of them to
    // fire shows the message.
    auto fail = [self, ask] {
        if (settle(self->searchState(), ask)) historyFailed(*self);
    };
    showLoader(8, Value::fn(fail));
    loadTxt(_DOMAIN + "api/room/loadFriendHistory.php", Value::fn([self, ask](plat::Args a) {
                if (!settle(self->searchState(), ask)) return;
                self->endLoader();
                if (!self->_rmRoom.isSet()) return;
                const std::string answer = self->trim(a.empty() ? "" : a[0].toText());
                if (answer.empty() || self->isServerError(answer)) {
                    historyFailed(*self);
                    return;
                }
                plat::ListRef rows = self->convertBattleRankingArray(answer, 1, true);
                // Cut after parsing, so dropped lines do not use up places in the history.
                if (rows->items.size() > friends::kHistoryRows)
                    rows->items.resize(friends::kHistoryRows);
                self->setScrollFriendBtn(rows);
                if (rows->size() == 0) {
                    historyFailed(*self);
                    return;
                }
                self->showFriendSearchScroll(rows,
                                             self->_isE ? "Both present history" : "★両想い履歴★");
            }),
            Value::fn(fail), plat::Null{}, true);
}

void GameMain::showFriendSearchScroll(const plat::ListRef& rows, const std::string& title) {
    // One list at a time: a list still open (the presents received, say) closes first.
    if (_disposeScroll.isSet()) _disposeScroll();
    GameMain* self = this;
    const std::string head =
        "<font size='40'>" +
        (title.empty() ? std::string(_isE ? "Room search result." : "お部屋の検索結果") : title) +
        "</font>";
    // A pick reads the uid, closes the list and then loads the room. A row without a uid only
    // closes the list.
    ClipRef layer = addScrollUI(rows, Value::fn([self](plat::Args a) {
                                    const plat::ObjectRef item =
                                        a.empty() ? nullptr : a[0].object();
                                    const std::string uid = item ? item->get("uid").toText() : "";
                                    if (self->_disposeScroll.isSet()) self->_disposeScroll();
                                    if (!uid.empty()) self->loadMyRoom(plat::Value(uid));
                                }),
                                kListKey, nullptr, kHeaderFrame, false, 1, 200, Value(), head);
    if (!layer) return;
    // Kept so that a pick, or the next list to open, can close this one.
    _disposeScroll = layer->get("dispose");
    // A title wider than its field ("Both present history" at 40 px) is scaled down to fit.
    auto header = std::dynamic_pointer_cast<plat::DisplayContainer>(layer->getChildAt(0));
    auto field =
        header ? std::dynamic_pointer_cast<plat::TextField>(header->getChildByName("title_txt"))
               : nullptr;
    if (field && field->textWidth() > field->boxWidth) {
        // With a box of 300 and a text of 396 the scale is 300 / 400 = 0.75; the box then becomes
        // 400 wide and still covers 300 on screen. The scale must be taken before boxWidth is
        // overwritten.
        const double s = field->boxWidth / (field->textWidth() + 4);
        field->boxWidth = field->textWidth() + 4;
        field->scaleX = field->scaleY = s;
        // Moves the field down by half the height it lost, which keeps it centred: a height of 48
        // at 0.75 loses 12, so y grows by 6.
        field->y += field->boxHeight * (1 - s) / 2;
    }
}

// Gives each row record an "init" function that fills the row's clip with the name and the visit
// label. It captures only the language and finds the record through the clip's "o"; capturing the
// record would make it refer to itself.
void GameMain::setScrollFriendBtn(const plat::ListRef& rows) {
    if (!rows) return;
    const bool en = _isE;
    for (const plat::Value& v : rows->items) {
        const plat::ObjectRef item = v.object();
        if (!item) continue;
        item->set(
            "init", Value::fn([en](plat::Args a) {
                auto row = a.empty() ? nullptr : a[0].as<plat::MovieClip>();
                if (!row) return;
                // The player's name is shown as itself, never as markup.
                const plat::ObjectRef it = row->get("o").object();
                if (auto name =
                        std::dynamic_pointer_cast<plat::TextField>(row->getChildByName("_txt")))
                    name->setHtmlText(online::escapeHtml(it ? it->get("name").toText() : ""));
                auto button =
                    std::dynamic_pointer_cast<plat::MovieClip>(row->getChildByName("BtnOK"));
                if (!button) return;
                button->gotoAndStop(9);
                if (auto label =
                        std::dynamic_pointer_cast<plat::TextField>(button->getChildByName("_txt")))
                    label->setHtmlText(en ? "Visit" : "訪問");
            }));
    }
}

// The result depends on the text alone, so the search and the history follow the same row rules.
plat::ListRef GameMain::convertBattleRankingArray(const std::string& text, double, bool) {
    return friends::playerRows(text);
}

// The same message serves an empty result and a failed request, and the passed value is not read.
void GameMain::onErrorUserData(plat::Value) {
    endLoader();
    showDialog1(_isE ? "No user was found, or the search failed.."
                     : "ユーザーが見つからないか、検索できませんでした。。");
}
