// The player room (tab 4): one player's avatar on its rarity base, a title line and a profile
// card. One's own room is read from the store; another player's comes from the game server as
// "key=value" lines, for a given player id or at random.

#include "online/room.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "online/online_text.h"
#include "platform/platform.h"
#include "progress/ZukanData.h"

namespace room {
namespace {

// The text goes into the HTML as it is, so callers pass formatted numbers or fixed words, not a
// player's own text.
std::string red(const std::string& x) {
    return "<font color='#FF0000'>" + x + "</font>";
}

// A collection tier: the per cent reached and the count of the total, from the highest index.
std::string tierText(const plat::Value& index) {
    constexpr int total = ZukanData::_allCharaCount;
    // The index counts from zero, so the count is one more: with a total of 200, index 49 gives 50
    // and "25.00". An index that is not finite counts as 1, and the clamp keeps the result from 1
    // to the total, so the share never passes 100.
    const double i = index.toNumber();
    const double count = std::isfinite(i) ? std::clamp(std::floor(i) + 1, 1.0, double(total)) : 1;
    char percent[16];
    std::snprintf(percent, sizeof percent, "%.2f", count / total * 100);
    return red(percent) + "%(" + plat::numberToText(count) + "/" + std::to_string(total) + ")";
}

}  // namespace

std::string startDate(const std::string& uid) {
    // The length test comes first because the digit test and the substr calls below read six
    // characters. The digits are compared by hand, which keeps the locale out and copes with
    // negative char values.
    if (uid.size() < 6 ||
        !std::all_of(uid.begin(), uid.begin() + 6, [](char c) { return c >= '0' && c <= '9'; }))
        return "-";
    // An id starting "240315" gives "2024/03/15".
    return "20" + uid.substr(0, 2) + "/" + uid.substr(2, 2) + "/" + uid.substr(4, 2);
}

std::string titleText(bool english, bool own, const std::string& userName) {
    // Only another player's name is escaped, because the result is set as HTML and the own-room
    // words are fixed. The "'s" follows a visited player's name in both languages.
    const std::string owner =
        own ? (english ? "Your" : "あなた") : online::escapeHtml(userName) + "'s";
    return "<font size='28'><b>" + owner + "<font size='22'>" + (english ? " room." : " のお部屋") +
           "</font></b></font>";
}

// Every stored entry is read through value, so the same code writes the card for the store and for
// a visitor's record. Only the hall-of-fame count comes from dailyRank.
std::string cardText(const GameMain& g, const Lookup& value, const plat::ObjectRef& dailyRank) {
    const bool en = g._isE;
    // A card number in the player's number style; a missing or unreadable one shows `absent`.
    auto num = [&](const char* key, const char* absent) {
        // The fallback differs by key: lv1 and lv2 show 1 when unreadable, the other numbers 0.
        const double n = value(key).toNumber();
        return red(std::isfinite(n) ? g.addComma(n, true) : absent);
    };
    std::string hall;
    // A null map means the ranking has not arrived and shows the waiting words. With the map
    // there, a player without a finite entry shows 0 instead.
    if (!dailyRank) {
        hall = en ? "Now calc" : "集計中";
    } else {
        // The map is looked up by user name, not by uid.
        const double n = dailyRank->get(value("userName").toText()).toNumber();
        hall = g.addComma(std::isfinite(n) ? n : 0, true);
    }
    const std::string date = startDate(value("uid").toText());
    const std::string tiers = "｜N：" + tierText(value("zukanNormalIndex")) + "｜R：" +
                              tierText(value("zukanRareIndex")) + "｜SR：" +
                              tierText(value("zukanSRareIndex"));
    std::string s = "<font size='18'></font></b></font>";
    if (en) {
        s += "Start date：" + date + "\n";
        s += "Reach stage：" + num("highScore", "0") + "\n";
        s += "Pomrin-gem：" + num("gem", "0") + "｜Exp：" + num("exp", "0") + "\n";
        s += "Collection" + tiers + "\n";
        s += "Lucky bag Lv：" + num("gacyaLv", "0") + "｜Evolution Lv：" + num("evoLv", "0") + "\n";
        s += "Tap：" + num("lv1", "1") + "DMG/Hit｜Auto：" + num("lv2", "1") + "DMG/Hit\n";
        s += "Hall of Fame(Daily event)：" + red(hall);
    } else {
        s += "開始日：" + date + "\n";
        s += "クリア数：" + num("highScore", "0") + "\n";
        s += "ぽむりん玉：" + num("gem", "0") + "個｜経験値：" + num("exp", "0") + "Exp\n";
        s += "図鑑" + tiers + "\n";
        s += "福袋Lv：" + num("gacyaLv", "0") + "｜進化Lv：" + num("evoLv", "0") + "\n";
        s += "タップ：" + num("lv1", "1") + "DMG/Hit｜Auto：" + num("lv2", "1") + "DMG/Hit\n";
        s += "殿堂入り（日別クリア数）：" + red(hall);
    }
    return s;
}

}  // namespace room

namespace {

// The room screen's named child, or null.
plat::DisplayRef part(const plat::DisplayRef& screen, const char* name) {
    // The cast of a null screen, or of one that holds no children, gives null, so callers may
    // chain lookups and test only the final result.
    auto box = std::dynamic_pointer_cast<plat::DisplayContainer>(screen);
    return box ? box->getChildByName(name) : nullptr;
}

// Null also when the child exists but is no text field.
std::shared_ptr<plat::TextField> field(const plat::DisplayRef& screen, const char* name) {
    return std::dynamic_pointer_cast<plat::TextField>(part(screen, name));
}

// The six buttons set to the player's language at each showing.
constexpr const char* kLangParts[] = {"Title",     "BtnNext",   "BtnMyRoom", "BtnPresent",
                                      "BtnReturn", "BtnSearch", "BtnHistory"};

// A room answer shorter than this is no room.
constexpr std::size_t kShortestRoom = 20;

}  // namespace

// The state is made at first use and then kept, so the showing count runs on across closings and
// late answers can be told apart.
GameMain::RoomState& GameMain::roomState() {
    if (!roomState_) roomState_ = std::make_shared<RoomState>();
    return *roomState_;
}

// Shows the room of the given record, or one's own when record holds no object. It may run while a
// room is already shown: it replaces the timer, avatar, caption and button listeners itself, then
// sets _rmRoom, which undoes this showing.
void GameMain::showMyRoom(plat::Value record) {
    auto screen = root2 ? root2->getChildByName("Room") : nullptr;
    if (!screen) return;
    RoomState& st = roomState();
    // The timer below and loadMyRoom keep a copy of this number and do nothing to the room once it
    // has moved on.
    const int showing = ++st.showing;
    checkResetDailyPresent();
    screen->visible = true;
    // The flag lives on the screen, so the help button is bound once for that screen. Its listener
    // is not among the removers, and binding it at each showing would add another.
    if (!screen->get("isInit").isSet()) {
        screen->set("isInit", true);
        initRoomHelp();
    }
    const plat::ObjectRef rec = record.object();
    const bool own = !rec;
    if (own) checkFriendRequest();

    for (const char* name : kLangParts) setLang(part(screen, name));
    auto next = part(screen, "BtnNext");
    if (next) next->visible = false;
    GameMain* self = this;
    // An older timer must not run on: its callback zeroes nextTimer before it checks the showing,
    // which would lose the id of the timer started here.
    if (st.nextTimer) P.loop().clearTimeout(st.nextTimer);
    st.nextTimer = P.loop().setTimeout(
        [self, weakNext = std::weak_ptr(next), showing] {
            RoomState& s = self->roomState();
            s.nextTimer = 0;
            auto n = weakNext.lock();
            // A room closed or shown anew within the half second leaves the button to the later
            // showing. The weak pointer keeps the timer from holding the clip alive.
            if (s.showing == showing && self->_rmRoom.isSet() && n) n->visible = true;
        },
        500);

    _isMyRoom = own;
    const room::Lookup value = [self, rec](const std::string& key) {
        return rec ? rec->get(key) : self->loadLocal(key);
    };
    auto ret = part(screen, "BtnReturn");
    auto present = part(screen, "BtnPresent");
    auto myRoom = part(screen, "BtnMyRoom");
    // The button needs at least one entry in _friendResponseArray, and only one's own room offers
    // it.
    if (ret) ret->visible = own && _friendResponseArray && _friendResponseArray->size() > 0;
    if (present) present->visible = !own;
    if (myRoom) myRoom->visible = !own;

    // A present sent today to the shown player gives the button its "sent" frame.
    const std::string uid = value("uid").toText();
    const std::string userName = value("userName").toText();
    // With no map stored yet, sentMap is null and the present counts as not sent.
    const plat::ObjectRef sentMap = loadLocal("friendRequestMap").object();
    const bool sent = !own && sentMap && sentMap->get(uid).looseEquals(plat::Value(1));
    if (auto clip = std::dynamic_pointer_cast<plat::MovieClip>(present)) {
        // An earlier showing may have ended with BtnOff on this same clip, so it is turned on
        // before its frame is chosen. Frames 1 and 2 are the plain button in Japanese and English,
        // 3 and 4 the sent one.
        BtnOn(clip);
        clip->gotoAndStop(sent ? (_isE ? 4 : 3) : (_isE ? 2 : 1));
    }

    if (auto dev = part(screen, "InDevelopment")) RM(dev);
    startBGM("BGM_shop", "BGM_shop");

    // The avatar on its rarity base, with its caption.
    double avatar = value("avatar").toNumber();
    // Written as !(avatar >= 1) so that NaN is caught as well; such values and infinity become
    // avatar 1.
    if (!(avatar >= 1) || !std::isfinite(avatar)) avatar = 1;
    // Avatar numbers run from 1 to _allCharaCount: 2.7 becomes 2, and a larger number becomes the
    // last one. The picture lookup below counts from zero, hence avatar - 1.
    avatar = std::floor(std::min(avatar, double(ZukanData::_allCharaCount)));
    const double rare = value("rare2").toNumber();
    // The last avatar and caption hang on the screen as properties. They go first, since a showing
    // can follow another without _rmRoom having run, and would otherwise stack a second picture on
    // the base.
    RMT(screen->get("chara").as<plat::DisplayObject>());
    RM(screen->get("tNameMc").as<plat::DisplayObject>());
    screen->set("chara", plat::Null{});
    screen->set("tNameMc", plat::Null{});
    auto base = std::dynamic_pointer_cast<plat::MovieClip>(part(screen, "CharaBase"));
    if (base) {
        // The base has a frame for rarities 1 to 3, so 5 shows frame 3 and an unreadable rarity
        // frame 1. The picture lookup gets the unclamped rarity.
        base->gotoAndStop(std::isfinite(rare) ? int(std::clamp(rare, 1.0, 3.0)) : 1);
        // Measured before the avatar is added, because a container's bounds take in its children.
        const plat::Rect area = base->getBounds(base.get());
        if (ClipRef pic = getCharaFrameToData(avatar - 1, false,
                                              std::isfinite(rare) ? plat::Value(rare) : 0)) {
            AD(base, pic);
            const plat::Rect b = pic->getBounds(pic.get());
            if (b.w > 0 && b.h > 0) {
                // A width from 350 to 560 keeps scale 1, a narrower picture grows and a wider one
                // shrinks; the next two lines can only lower the scale. A 700 by 500 picture
                // starts at 560 / 700 = 0.8, the height limit makes it 394 / 500 = 0.788, and a
                // base area of 604 by 404 allows 0.8, so 0.788 stays.
                double s = std::clamp(b.w, 350.0, 560.0) / b.w;
                s = std::min(s, 394 / b.h);
                s = std::min({s, (area.w - 4) / b.w, (area.h - 4) / b.h});
                pic->scaleX = pic->scaleY = s;
                // The bracket is twice the picture's middle, so y is 1.2 times the shift that
                // would centre it. With b.y -500, b.h 500 and scale 0.788, y is 236.4 and the
                // middle lands at 39.4.
                pic->y = -0.6 * (b.y + b.y + b.h) * s;
            }
            screen->set("chara", plat::Value(std::static_pointer_cast<plat::Object>(pic)));
        }
        const std::string caption = "<font color='#000000' size='18'>" +
                                    std::string(_isE ? "Avatar" : "アバター") + " No" +
                                    plat::numberToText(avatar) + "</font>";
        if (auto t =
                addBitmapTxt(screen, caption, base->x, base->y + area.y + area.h + 16, 0xFFFFFF)) {
            // The shift depends on the caption's own width, which is known only once the text has
            // been made.
            t->x += t->width() + 50;
            screen->set("tNameMc", plat::Value(std::static_pointer_cast<plat::Object>(t)));
        }
    }

    // The buttons of this showing.
    for (auto& remove : st.removers) remove();
    // Emptied after running, so that _rmRoom later calls only the removers of this showing.
    st.removers.clear();
    // The events carry the player's own stored name, also while another player's room is shown.
    const std::string myName = loadLocal("userName").toText();
    // The button's own listener holds it only weakly: a strong hold would keep the clip, and
    // the room tree under it, alive past the game.
    st.removers.push_back(Btn(next, Value::fn([self, weakNext = std::weak_ptr(next), myName] {
                                  // Hidden at once, so a second tap cannot ask for another random
                                  // room before the answer comes.
                                  if (auto n = weakNext.lock()) n->visible = false;
                                  self->analiticsEvent("MyPage.BtnNext", myName);
                                  self->loadMyRoom();
                              })));
    st.removers.push_back(Btn(myRoom, Value::fn([self, myName] {
                                  self->analiticsEvent("MyPage.BtnMyRoom", myName);
                                  // The true keeps the screen visible while the old showing is
                                  // cleared; showMyRoom without a record then reads the store.
                                  if (self->_rmRoom.isSet()) self->_rmRoom(true);
                                  self->showMyRoom();
                              })));
    st.removers.push_back(
        Btn(present, Value::fn([self, uid, userName] { self->onRoomPresent(uid, userName); })));
    st.removers.push_back(Btn(ret, Value::fn([self, myName] {
                                  self->analiticsEvent("MyPage.BtnPresentResponse", myName);
                                  self->showFriendResponseScroll();
                              })));
    st.removers.push_back(
        Btn(part(screen, "BtnSearch"), Value::fn([self] { self->showFriendSearch(); })));
    st.removers.push_back(
        Btn(part(screen, "BtnHistory"), Value::fn([self] { self->showFriendHistory(); })));
    // Comes after Btn has bound the listener and after the BtnOn above, so the sent state is the
    // last one set.
    if (sent) BtnOff(present);

    if (auto title = field(screen, "room_txt")) {
        title->setHtmlText(room::titleText(_isE, own, userName));
        HD(title);
    }
    if (auto card = field(screen, "detail_txt"))
        card->setHtmlText(room::cardText(*this, value, _dailyRankMap));

    // Closes this showing: takes down the avatar and caption, unbinds the buttons and stops the
    // timer. A set argument leaves the screen visible for a showing that follows at once. The
    // screen is looked up again by name, so the function holds no reference to it.
    _rmRoom = plat::Value::fn([self](plat::Args args) {
        const bool keepVisible = !args.empty() && args[0].isSet();
        RoomState& s = self->roomState();
        auto scr = self->root2 ? self->root2->getChildByName("Room") : nullptr;
        if (scr) {
            self->RMT(scr->get("chara").as<plat::DisplayObject>());
            self->RM(scr->get("tNameMc").as<plat::DisplayObject>());
            scr->set("chara", plat::Null{});
            scr->set("tNameMc", plat::Null{});
            if (auto t = field(scr, "room_txt")) t->setHtmlText("");
            scr->visible = keepVisible;
        }
        for (auto& remove : s.removers) remove();
        s.removers.clear();
        if (s.nextTimer) self->P.loop().clearTimeout(s.nextTimer);
        s.nextTimer = 0;
        // An unset _rmRoom is the sign that no room is open; the timer and loadMyRoom test it.
        self->_rmRoom = plat::Null{};
    });
}

// Asks for the room of the given uid, or for a random one without it, and shows the answer through
// showMyRoom. A failed or refused answer leaves the present room as it is and shows a dialog.
void GameMain::loadMyRoom(plat::Value uid) {
    const bool byId = uid.isSet();
    auto form = byId ? plat::record({{"search_uid", plat::Value(uid.toText())}}) : plat::record();
    GameMain* self = this;
    const int showing = roomState().showing;
    // Only the showing that asked takes the answer: a room closed or shown anew drops it.
    auto stillOpen = [self, showing] {
        // Both tests are needed: closing unsets _rmRoom but leaves the number, while a new showing
        // sets _rmRoom again and raises the number. An answer asked for at showing 4 is dropped at
        // showing 5.
        return self->_rmRoom.isSet() && self->roomState().showing == showing;
    };
    auto fail = [self] {
        self->endLoader();
        self->showDialog1(self->_isE ? "Room data can not load.."
                                     : "お部屋データが受信できませんでした。。");
    };
    loadTxt(_DOMAIN + (byId ? "api/room/loadRoomID.php" : "api/room/room_test.php"),
            Value::fn([self, stillOpen, fail](plat::Args a) {
                if (!stillOpen()) return;
                self->endLoader();
                const std::string text = a.empty() ? "" : a[0].toText();
                auto screen = self->root2 ? self->root2->getChildByName("Room") : nullptr;
                // A short answer or an error page is no room.
                if ((screen && screen->visible && text.size() < kShortestRoom) ||
                    self->isServerError(text)) {
                    fail();
                    return;
                }
                if (auto next = part(screen, "BtnNext")) next->visible = false;
                plat::ObjectRef record = self->getLineEqMap(online::withoutCarriageReturns(text));
                // stillOpen has just found _rmRoom set, so it can be called here; it clears the
                // old room before the record's showing begins.
                self->_rmRoom(true);
                self->showMyRoom(plat::Value(record));
            }),
            Value::fn([stillOpen, fail] {
                // A failure after the room was closed or changed shows no dialog.
                if (stillOpen()) fail();
            }),
            plat::Value(form), true);
}

// Runs once for a screen, from its first showing, so the help text keeps the language of that
// moment.
void GameMain::initRoomHelp() {
    auto screen = root2 ? root2->getChildByName("Room") : nullptr;
    const std::string text =
        _isE ? "<font size='40'>Detail</font>\n\n<P ALIGN=\"LEFT\">①You can see you and other "
               "user's status, progress and avatar, etc.\n\n②You can search room from other "
               "user name.\n\n③You can visit room from random button.\n\n④You can free gem "
               "gift exchange up to 3 times a day.</P><P ALIGN=\"CENTER\">\u3000\u3000\nLet's "
               "visit other user's room!</P>"
             : "<font size='45'>詳細</font>\n\n<P "
               "ALIGN=\"LEFT\">①自分と他のプレイヤーの、アバター、進捗、ステータスなどを見るこ"
               "とができます。\n\n②ユーザー名で検索することもできます。\n\n③ランダムで部屋移動"
               "することもできます。\n\n④1日3回まで、無料プレゼントで互いに<font "
               "color='#FFFF00'>無料ぽむりん玉をプレゼント</font>することができます。</P><P "
               "ALIGN=\"CENTER\">\u3000\u3000\nぽむりんお部屋を訪問してね！！</P>";
    BtnHelp(part(screen, "BtnHelp"), text, 20);
}
