// Presents received and the replies to one's own: the list of presents waiting when the own
// room is shown (accept for a gem, or delete), and the list of players who accepted one of
// ours (collect a gem each). Every row action closes its list, asks the game server and then
// settles once: the answer, a network error or the loader's time-out, whichever comes first,
// decides what the list shows again; an "OK" that comes after the time-out still pays its gem.

#include <algorithm>
#include <cmath>

#include "online/online_text.h"
#include "online/presents.h"
#include "platform/platform.h"

namespace presents {
namespace {

// Counted in bytes, not characters: a Japanese character usually takes 3 bytes in UTF-8, so about
// 170 of them fit.
constexpr std::size_t kLongestCell = 512;
constexpr std::size_t kLongestUid = 64;

// The empty test is needed because all_of is true for an empty range. Bytes of multi-byte
// characters lie above all the accepted ranges, so one such character refuses the id.
bool plainId(const std::string& uid) {
    if (uid.empty() || uid.size() > kLongestUid) return false;
    return std::all_of(uid.begin(), uid.end(), [](unsigned char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
               c == '-' || c == '_';
    });
}

// A cell as a whole number of at least 1; anything else gives 1.
double wholeOrOne(const std::string& cell) {
    // The length cap comes before parsing, so a long run of digits gives 1 and not a huge number.
    if (cell.empty() || cell.size() > 12) return 1;
    char* end = nullptr;
    const double n = std::strtod(cell.c_str(), &end);
    // The whole cell must be a number: "3.7" gives 3, while "12abc" stops at the "a" and gives 1.
    // "0", negative numbers and "inf" give 1 too.
    if (end == cell.c_str() || *end != '\0' || !std::isfinite(n) || n < 1) return 1;
    return std::floor(n);
}

}  // namespace

// Cells are read by position: id, name, avatar, rarity, all shifted by one when the marker leads.
// The cells "<<>>", "ab1", "Mia", "5", "2" give a reply from ab1 with avatar 5 and rarity 2. Every
// refusal returns before `out` is written, so a caller's Row keeps its earlier values on false.
bool readRow(const plat::Value& cells, Row& out) {
    const plat::ListRef list = cells.list();
    if (!list || list->size() == 0) return false;
    std::vector<std::string> c;
    for (const plat::Value& v : list->items) {
        // Line breaks go before the length and id tests, so a carriage return left at the end of a
        // line does not spoil the row's last cell.
        std::string cell = online::withoutLineBreaks(v.toText());
        if (cell.size() > kLongestCell) return false;
        c.push_back(std::move(cell));
    }
    const bool reply = c[0] == kReplyMarker;
    const std::size_t at = reply ? 1 : 0;
    // A short row reads as empty cells past its end: a missing id then refuses the row, while a
    // missing avatar or rarity becomes 1.
    auto cell = [&](std::size_t i) { return at + i < c.size() ? c[at + i] : std::string(); };
    if (!plainId(cell(0))) return false;
    out.reply = reply;
    out.uid = cell(0);
    out.name = cell(1);
    // Upper bounds for values that are later passed on as frame numbers: an avatar of 99999
    // becomes 10038, a rarity of 7 becomes 3.
    out.avatar = std::min(wholeOrOne(cell(2)), 10038.0);
    out.rare2 = std::min(wholeOrOne(cell(3)), 3.0);
    return true;
}

}  // namespace presents

namespace {

// The failure texts of the three row actions.
std::string acceptFailed(bool en) {
    return en ? "Network error.." : "通信エラーで承認できませんでした。。";
}
std::string deleteFailed(bool en) {
    return en ? "Network error.." : "通信エラー。。";
}
std::string collectFailed(bool en) {
    return en ? "Network error.." : "通信エラーです。。";
}

// Kind 2 has its own title; every other value falls back to the ordinary one.
std::string receivedTitle(bool en, int kind) {
    if (kind == 2) return en ? "Request deleted" : "リクエスト削除";
    return en ? "You received present!" : "プレゼントが来ています！";
}

// One press of a row button: it settles once, by its answer or by its failure.
struct RowAction {
    bool answered = false;  // the server's answer came (the loader has gone)
    bool failed = false;    // the failure ran (time-out, network error or a refusal)
};

// Gives null when the clip is null, is no container, or has no text field of that name, so callers
// test the result once instead of each step.
std::shared_ptr<plat::TextField> textOf(const plat::DisplayRef& clip, const char* name) {
    auto box = std::dynamic_pointer_cast<plat::DisplayContainer>(clip);
    return box ? std::dynamic_pointer_cast<plat::TextField>(box->getChildByName(name)) : nullptr;
}

plat::DisplayRef childOf(const plat::DisplayRef& clip, const char* name) {
    auto box = std::dynamic_pointer_cast<plat::DisplayContainer>(clip);
    return box ? box->getChildByName(name) : nullptr;
}

// The row's player name, shown as itself, centred in the room between the picture and the
// buttons and on the row's middle line.
void showRowName(const plat::DisplayRef& row, const std::string& name) {
    auto t = textOf(row, "_txt");
    if (!t) return;
    constexpr double left = -170, right = 20;  // the picture ends, the buttons begin
    // The middle line is taken before the box is resized, since y and boxHeight are both
    // overwritten below.
    const double middle = t->y + t->boxHeight / 2;
    plat::TextFormat f = t->defaultTextFormat;
    f.align = plat::TextAlign::Center;
    t->setTextFormat(f);
    t->autoSize = plat::AutoSize::None;
    t->wordWrap = true;
    t->x = left;
    t->boxWidth = right - left;
    t->setHtmlText(online::escapeHtml(name));
    // The height can be measured only once the width, wrapping and text are set. With y -20 and
    // height 40 the middle is 0; a wrapped text 56 high gets a box of 60 and moves to y -30.
    t->boxHeight = t->textHeight() + 4;
    t->y = middle - t->boxHeight / 2;
    // Puts the name at the top of its siblings, so that other parts of the row do not cover it.
    if (auto parent = t->parent()) parent->setChildIndex(t.get(), parent->numChildren() - 1);
}

// Builds a new list and leaves the given one as it was, which matters because callbacks still hold
// the old one. With repliesOnly, a present from the same player stays; without it, both kinds go.
// Rows that cannot be read are kept here, and the methods that show lists skip them.
plat::ListRef withoutPlayer(const plat::ListRef& rows, const std::string& uid, bool repliesOnly) {
    plat::ListRef kept = plat::list();
    if (!rows) return kept;
    for (const plat::Value& cells : rows->items) {
        presents::Row r;
        const bool read = presents::readRow(cells, r);
        if (read && r.uid == uid && (r.reply || !repliesOnly)) continue;
        kept->push(cells);
    }
    return kept;
}

}  // namespace

// Created on first use and then shared by all the received-present methods, so callers need no
// null test.
GameMain::PresentsState& GameMain::presentsState() {
    if (!presentsState_) presentsState_ = std::make_shared<PresentsState>();
    return *presentsState_;
}

// Asks the server for the rows addressed to the player's own uid and hands them to the list. The
// failure callback is null: a network error here shows no dialog of this method's own.
void GameMain::checkFriendRequest() {
    GameMain* self = this;
    auto form = plat::record({{"my_uid", Value(loadLocal("uid").toText())}});
    loadTxt(_DOMAIN + "api/room/checkFriendRequest.php", Value::fn([self](plat::Args a) {
                const std::string text = self->trim(a.empty() ? "" : a[0].toText());
                // An error page holds no rows.
                if (self->isServerError(text)) return;
                self->showFriendRequestScroll(self->getLineTabArray(text), 1);
            }),
            plat::Null{}, Value(form), true);
}

// Splits the rows in two: replies go into _friendResponseArray for showFriendResponseScroll,
// waiting presents become the list opened here. It serves both the first showing and each showing
// after a row action, which comes through setMyRoomScroll.
void GameMain::showFriendRequestScroll(const plat::ListRef& rows, int titleKind) {
    std::vector<presents::Row> read;
    if (rows)
        for (const plat::Value& cells : rows->items) {
            presents::Row r;
            if (presents::readRow(cells, r)) read.push_back(std::move(r));
        }
    // With no readable row it leaves before touching the stored rows or the waiting replies.
    if (read.empty()) return;
    PresentsState& st = presentsState();
    // The raw rows are kept, replies included, so a later showing can rebuild both halves from
    // them.
    st.rows = rows;
    st.titleKind = titleKind;

    // Started afresh rather than added to; otherwise showing the list again would double each
    // reply.
    _friendResponseArray = plat::list();
    GameMain* self = this;
    plat::ListRef items = plat::list();
    for (const presents::Row& r : read) {
        if (r.reply) {
            // Stored with the marker and the already limited values in the same cell order, so
            // readRow and withoutPlayer can treat these rows like the server's.
            _friendResponseArray->push(Value(plat::list(
                {Value(presents::kReplyMarker), Value(r.uid), Value(r.name),
                 Value(plat::numberToText(r.avatar)), Value(plat::numberToText(r.rare2))})));
            if (_isMyRoom)
                if (auto ret = root2 ? root2->findByPath("Room.BtnReturn") : nullptr)
                    ret->visible = true;
            continue;
        }
        // The callbacks below capture these copies, because `read` is gone by the time a button is
        // pressed.
        const std::string uid = r.uid, name = r.name;
        items->push(Value(plat::record(
            {{"isNoBtn", true},
             {"name", Value(name)},
             {"uid", Value(uid)},
             {"frame", r.avatar},
             {"bodyFrame", r.rare2},
             {"rare2", r.rare2},
             {"update", Value::fn([] {})},
             {"init", Value::fn([self, uid, name](plat::Args a) {
                  const plat::DisplayRef row = a.empty() ? nullptr : a[0].as<plat::DisplayObject>();
                  showRowName(row, name);
                  if (auto bg = std::dynamic_pointer_cast<plat::MovieClip>(childOf(row, "Bg")))
                      bg->gotoAndStop(2);
                  auto btn = std::dynamic_pointer_cast<plat::MovieClip>(childOf(row, "BtnOK"));
                  if (!btn) return;
                  // The frame is chosen before the lookups, so BtnOK and BtnOK2 are sought among
                  // the children of frame 4.
                  btn->gotoAndStop(4);
                  auto ok = childOf(btn, "BtnOK");
                  auto del = childOf(btn, "BtnOK2");
                  if (auto t = textOf(ok, "_txt"))
                      t->setHtmlText("<font size='26'>" + std::string(self->_isE ? "OK" : "承認") +
                                     "</font>");
                  if (auto t = textOf(del, "_txt")) t->setHtmlText(self->_isE ? "Delete" : "削除");
                  self->BtnOn(ok);
                  self->BtnOn(del);
                  self->Btn(ok, Value::fn([self, uid] { self->acceptFriendRequest(uid); }), false,
                            "", true);
                  self->Btn(del, Value::fn([self, uid] { self->deleteFriendRequest(uid); }), false,
                            "", true);
              })}})));
    }
    // Rows holding nothing but replies open no list; the return button made visible above is the
    // way to them.
    if (items->size() == 0) return;
    // A list already open (the replies, or one shown again after an action) stays the only one.
    if (_disposeScroll.isSet()) return;
    ClipRef list =
        addScrollUI(items, Value::fn([] {}), "battleRandomScrollPos", nullptr, 16, false, NAN, 200,
                    plat::Null{}, "<font size='30'>" + receivedTitle(_isE, titleKind) + "</font>");
    // The kept dispose function does two jobs: closeList calls it, and while it is set neither
    // kind of list opens a second one.
    if (list) _disposeScroll = list->get("dispose");
}

// Shows the received list again without one player, presents and replies alike. The shortened rows
// become the stored ones through showFriendRequestScroll, so removals add up over several actions.
void GameMain::setMyRoomScroll(const plat::ListRef& rows, const std::string& uid, int titleKind) {
    showFriendRequestScroll(withoutPlayer(rows, uid, false), titleKind);
}

// Shows the replies waiting in _friendResponseArray, one GET button each. It does nothing while
// another list is open, so a row action has to close its list before calling this.
void GameMain::showFriendResponseScroll() {
    if (!_friendResponseArray || _friendResponseArray->size() == 0) return;
    if (_disposeScroll.isSet()) return;
    GameMain* self = this;
    plat::ListRef items = plat::list();
    for (const plat::Value& cells : _friendResponseArray->items) {
        presents::Row r;
        if (!presents::readRow(cells, r) || !r.reply) continue;
        const std::string uid = r.uid, name = r.name;
        const std::string avatar = plat::numberToText(r.avatar);
        const std::string rare2 = plat::numberToText(r.rare2);
        items->push(Value(plat::record(
            {{"isNoBtn", true},
             {"name", Value(name)},
             {"uid", Value(uid)},
             {"frame", r.avatar},
             {"bodyFrame", r.rare2},
             {"rare2", r.rare2},
             {"update", Value::fn([] {})},
             {"init", Value::fn([self, uid, name, avatar, rare2](plat::Args a) {
                  const plat::DisplayRef row = a.empty() ? nullptr : a[0].as<plat::DisplayObject>();
                  showRowName(row, name);
                  auto btn = std::dynamic_pointer_cast<plat::MovieClip>(childOf(row, "BtnOK"));
                  if (!btn) return;
                  btn->gotoAndStop(4);
                  // A reply can only be collected, so the second button of the pair is removed.
                  self->RM(childOf(btn, "BtnOK2"));
                  auto get = childOf(btn, "BtnOK");
                  if (!get) return;
                  if (auto t = textOf(get, "_txt")) t->setHtmlText("<font size='26'>GET</font>");
                  // Alone, the button stands where the pair stood, in its middle.
                  get->x = -get->width() / 2 - 6;
                  self->BtnOn(get);
                  self->Btn(get, Value::fn([self, uid, name, avatar, rare2] {
                                self->collectFriendResponse(uid, name, avatar, rare2);
                            }),
                            false, "", true);
              })}})));
    }
    if (items->size() == 0) return;
    ClipRef list = addScrollUI(
        items, Value::fn([] {}), "battleRandomScrollPos", nullptr, 16, false, NAN, 200,
        plat::Null{},
        "<font size='25'>" +
            std::string(_isE ? "You approved present!" : "プレゼントの返信がきました！") +
            "</font>");
    if (list) _disposeScroll = list->get("dispose");
}

// Pays the gem for an accepted present as well as for a collected reply. Each call adds one, so
// the caller must see to it that it runs once per "OK"; sendRowAction does this with its
// `answered` flag.
void GameMain::showFriendRequestReward(int /*kind*/) {
    SndSE("SE_cheer");
    const double g = addLocal("gem", 1);
    updateGemTxt();
    // addLocal's result is used as the new total, so the old one is g - 1: a player going from 4
    // gems to 5 sees "4→5".
    const std::string tail = "\n<font size='20'>" + plat::numberToText(g - 1) +
                             "→<font color='#FFFF00'>" + plat::numberToText(g) + "</font></font>";
    showDialog1(_isE ? "GET!\nYou get <font color='#FFFF00'>1 Pomrin-gem!!</font>" + tail
                     : "GETしました！\n<font color='#FFFF00'>ぽむりん玉1個</font>GET!" + tail);
    if (auto ret = root2 ? root2->findByPath("Room.BtnReturn") : nullptr) ret->visible = false;
}

namespace {

using plat::Value;

// Closes the list a row action came from.
void closeList(GameMain& g) {
    // The field is cleared before the call, so that the guards on _disposeScroll let the next list
    // open. Were it left set, the list could not be shown again after the action.
    Value dispose = g._disposeScroll;
    g._disposeScroll = plat::Null{};
    if (dispose.isFunction()) dispose();
}

// Sends one row action: the loader stands for 8 seconds; `failure` runs once, at the time-out,
// a network error or an answer other than "OK"; `success` runs for a trimmed "OK", with
// whether the failure had already run (a late answer).
void sendRowAction(GameMain& g, const std::string& endpoint, const plat::ObjectRef& form,
                   std::function<void()> failure, std::function<void(bool late)> success) {
    // Shared by the answer, error and time-out callbacks, which outlive this function. Both flags
    // can end up true: a time-out after 8 seconds sets `failed` and runs `failure`; an "OK" at 10
    // seconds then sets `answered` and runs success(true).
    auto act = std::make_shared<RowAction>();
    GameMain* self = &g;
    auto fail = [self, act, failure] {
        // Whichever failure comes first wins. A time-out after the answer, or a network error
        // after the time-out, changes nothing.
        if (act->failed || act->answered) return;
        act->failed = true;
        self->endLoader();
        failure();
    };
    g.loadTxt(g._DOMAIN + endpoint, Value::fn([self, act, fail, success](plat::Args a) {
                  if (act->answered) return;
                  const bool ok = self->trim(a.empty() ? "" : a[0].toText()) == "OK";
                  if (!ok) {
                      // fail() has to run before `answered` is set, because it returns at once
                      // when that flag is true and the refusal would then show nothing. If the
                      // time-out came first, fail() returns by its own flag and no second dialog
                      // appears.
                      fail();
                      act->answered = true;
                      return;
                  }
                  act->answered = true;
                  self->endLoader();
                  success(act->failed);
              }),
              Value::fn([fail] { fail(); }), Value(form), true);
    // The time-out goes through the same `fail` as a network error, so the two cannot both report.
    g.showLoader(8, Value::fn([fail] { fail(); }));
}

}  // namespace

// Closes the list, asks the server to accept the present, and pays a gem on "OK". The row is left
// out of the list on failure as well as on success.
void GameMain::acceptFriendRequest(const std::string& uid) {
    closeList(*this);
    PresentsState& st = presentsState();
    // Rows and title are captured when the button is pressed, so both outcomes start from the list
    // the player saw.
    const plat::ListRef rows = st.rows;
    const int kind = st.titleKind;
    auto form = plat::record({{"userName", Value(loadLocal("userName").toText())},
                              {"avatar", Value(loadLocal("avatar").toText())},
                              {"rare2", Value(loadLocal("rare2").toText())},
                              {"my_uid", Value(loadLocal("uid").toText())},
                              {"target_uid", Value(uid)}});
    GameMain* self = this;
    sendRowAction(
        *this, "api/room/consumeFriendRequest.php", form,
        [self, rows, uid, kind] {
            // The list is shown first and the dialog second, so the message is opened after the
            // list and not before it.
            self->setMyRoomScroll(rows, uid, kind);
            self->showDialog1(acceptFailed(self->_isE));
        },
        [self, rows, uid, kind](bool late) {
            // When late, the failure has already brought the list back, so what remains is the
            // reward.
            if (!late) self->setMyRoomScroll(rows, uid, kind);
            self->showFriendRequestReward(1);
        });
}

// Asks first and leaves the list open meanwhile: closing it and reading the stored rows happen
// inside the OK callback, so going back alters nothing here. No gem is paid on this path.
void GameMain::deleteFriendRequest(const std::string& uid) {
    GameMain* self = this;
    showDialog2(
        _isE ? "Delete OK?" : "削除しますか？", Value::fn([self, uid] {
            closeList(*self);
            const plat::ListRef rows = self->presentsState().rows;
            const int kind = self->presentsState().titleKind;
            auto form = plat::record(
                {{"my_uid", Value(self->loadLocal("uid").toText())}, {"target_uid", Value(uid)}});
            sendRowAction(
                *self, "api/room/removeFriendRequest.php", form,
                [self, rows, uid, kind] {
                    self->setMyRoomScroll(rows, uid, kind);
                    self->showDialog1(deleteFailed(self->_isE));
                },
                [self, rows, uid](bool late) {
                    // After the failure the list is back already, without the row.
                    if (late) return;
                    auto again =
                        Value::fn([self, rows, uid] { self->setMyRoomScroll(rows, uid, 2); });
                    // The list returns through the dialog's callbacks, after the message, with
                    // title kind 2; the failure path keeps the title the list had.
                    self->showDialog1(self->_isE ? "Done!" : "削除しました！", again, again);
                });
        }),
        plat::Null{}, true, "", _isE ? "Back" : "もどる");
}

// Collects the gem for one accepted present. The other player's name, avatar and rarity travel
// from the row back to the server beside the player's own profile, which is why the GET button
// captures all of them.
void GameMain::collectFriendResponse(const std::string& uid, const std::string& name,
                                     const std::string& avatar, const std::string& rare2) {
    closeList(*this);
    auto form = plat::record({{"my_uid", Value(loadLocal("uid").toText())},
                              {"target_uid", Value(uid)},
                              {"userName", Value(loadLocal("userName").toText())},
                              {"avatar", Value(loadLocal("avatar").toText())},
                              {"rare2", Value(loadLocal("rare2").toText())},
                              {"target_userName", Value(name)},
                              {"target_avatar", Value(avatar)},
                              {"target_rare2", Value(rare2)}});
    GameMain* self = this;
    // That player's replies leave the waiting ones, and the rows a received list is shown from.
    auto drop = [self, uid] {
        // repliesOnly is true, so a present the same player has sent stays waiting in the received
        // list.
        self->_friendResponseArray = withoutPlayer(self->_friendResponseArray, uid, true);
        PresentsState& st = self->presentsState();
        st.rows = withoutPlayer(st.rows, uid, true);
    };
    sendRowAction(
        *this, "api/room/allEndFriendResponse.php", form,
        [self, drop] {
            // The reply leaves the waiting ones even on failure. Dropping it before the list is
            // shown matters, because showFriendResponseScroll builds its rows from
            // _friendResponseArray.
            drop();
            self->showFriendResponseScroll();
            self->showDialog1(collectFailed(self->_isE));
        },
        [self, drop, uid](bool late) {
            // Mark 2 is written for a late "OK" too, so onRoomPresent refuses this player for the
            // rest of the day whenever the reply was collected.
            self->saveLocalMap("friendRequestMap", uid, 2);
            // After a late answer this is the second drop; with the player's replies already gone
            // it changes nothing.
            drop();
            if (!late) self->showFriendResponseScroll();
            self->showFriendRequestReward(2);
        });
}
