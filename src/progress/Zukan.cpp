// The collection book's screen: set-up, opening, drawing a page, paging, the zoom and the
// zoomed card's buttons.

#include "progress/Zukan.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/GameMain.h"
#include "platform/platform.h"
#include "progress/ZukanData.h"

namespace {

using plat::Value;

// Builds the book once on an existing panel and then shows it for one rarity tier at a time.
// Set-up moves the card slots into one sliding layer and wires their handlers; opening a tier
// loads how far the player has got, then fills the slots from the shared master pages. Three
// flags, isPageAnime, isZooming and isZoom, decide whether a press, drag or release may turn a
// page, zoom a card or close it. The page number changes as soon as a turn starts, while the cards
// are redrawn later, out of sight. A zoomed card leaves the layer for the panel and is skipped by
// page drawing until it returns.
constexpr int kSlots = 6;
// The certificate clips of tiers 1 to 3, named as the certificate pages name them.
constexpr const char* kCertificates[] = {"Syouzyou", "Syouzyou2", "Syouzyou3"};
// The card background at rest and zoomed, and the zoomed card's place and size on the panel:
// 598.4 px wide, at 48 px above the middle of the stage.
constexpr double kCardW = 270, kCardH = 390;
// The zoomed background is set in the card's own coordinates; the card is then scaled on top of
// that by kZoomW / kZoomBgW = 598.4 / 400 = 1.496, so it appears 748 px high.
constexpr double kZoomBgW = 400, kZoomBgH = 500;
constexpr double kZoomW = 440 * 1.36;
constexpr double kZoomX = 320, kZoomY = 480 - 48;
// How the zoomed card lays out its tags and name (card coordinates, about its centre).
constexpr double kZoomTagX = -kZoomBgW / 2 + 12, kZoomTagY = -kZoomBgH / 2 + 14;
// With the card's centre at 0, the favourite mark sits at (200 - 36, -250 + 36) = (164, -214),
// near the top right corner.
constexpr double kZoomFavoX = kZoomBgW / 2 - 36, kZoomFavoY = -kZoomBgH / 2 + 36;
constexpr double kZoomNameY = 180;
// A slide: out of sight and back.
constexpr double kSlideX = 700;
// Finger travel that makes a flick, and the most a tap may travel.
constexpr double kFlick = 9;
// Travel is summed over the whole press, whereas kFlick is compared with the last two moves only,
// so one quick movement of 9.5 px satisfies both limits. onSlotRelease() settles that case.
constexpr double kTapTravel = 10;
// Holding a page button: below this y, after 0.8 s, a slide every 0.05 s.
constexpr double kHoldBelowY = 700;
// A zoom closes on a release above the tab bar.
constexpr double kCloseAboveY = 750;

std::string text2(bool isE, const char* en, const char* ja) {
    return isE ? en : ja;
}

// n is a double, so the division keeps its fraction: with 10000 characters in all, 1234 owned
// gives "12.34". The total must not be zero.
std::string percentText(double n) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", n / ZukanData::_allCharaCount * 100);
    return buf;
}

// Gives null when the clip is null, is no container, or has no text field under that name. Callers
// test the result, so a panel that lacks a part simply goes without it.
plat::TextFieldRef fieldOf(const plat::DisplayRef& clip, std::string_view name) {
    auto box = std::dynamic_pointer_cast<plat::DisplayContainer>(clip);
    return box ? std::dynamic_pointer_cast<plat::TextField>(box->getChildByName(name)) : nullptr;
}

// Accepts null and returns null for a wrong type, which is what lets calls be nested, as in
// clipOf(clipOf(slot, "BtnFavo"), "Txt"), with one test at the end.
plat::ClipRef clipOf(const plat::DisplayRef& clip, std::string_view name) {
    auto box = std::dynamic_pointer_cast<plat::DisplayContainer>(clip);
    return box ? std::dynamic_pointer_cast<plat::MovieClip>(box->getChildByName(name)) : nullptr;
}

void setVisible(const plat::DisplayRef& o, bool on) {
    if (o) o->visible = on;
}

void gotoFrame(const plat::ClipRef& clip, int frame) {
    if (clip) clip->gotoAndStop(frame);
}

// A whole colour at once over the picture: the silhouette of a card not yet met.
void silhouette(plat::DisplayObject& o, std::uint32_t colour) {
    o.tintColor = colour;
    o.tintAmount = 1;
    o.touchContent();
}

// The page index after `n` steps, landing on the first page past the last and back.
int jumpPage(int index, int n) {
    // The overshoot is dropped, not carried on: with ten pages, index 8 plus 5 gives 0 and not 3,
    // and index 2 minus 5 gives 9. For single steps this agrees with the modulo in nextPage(), so
    // showPage() can use it to undo one.
    const int last = ZukanData::zukan_page_max - 1;
    index += n;
    if (index > last) return 0;
    if (index < 0) return last;
    return index;
}

}  // namespace

// What the finger did since its press.
struct Zukan::Touch {
    double pressX = 0;       // the finger's x at the press
    double layerX = 0;       // the page layer's x at the press
    double lastX = 0;        // the finger's x at the last move (the press before any)
    double beforeLastX = 0;  // ...and at the move before it
    bool pressOnDialog = false;
};

Zukan::Zukan(plat::ClipRef panel, GameMain& main)
    : _this(std::move(panel)),
      root(main),
      TOTAL_STR(main._isEnglish ? "TOTAL" : "全体:"),
      TASSEI(main._isEnglish ? "" : "枚"),
      PAGE(main._isEnglish ? "" : "ページ"),
      touch_(std::make_unique<Touch>()),
      holdTimer_(plat::record()),
      drawTimer_(plat::record()) {
    // Comes last because it needs everything built above: the handlers it installs use touch_, and
    // the first page it draws writes the TOTAL_STR and PAGE labels.
    setUp();
}

// Defaulted here and not in the header, because the unique_ptr to Touch can be destroyed only
// where Touch is a complete type.
Zukan::~Zukan() = default;

plat::ClipRef Zukan::part(std::string_view name) const {
    return clipOf(_this, name);
}

// The stage handlers hear input for whatever screen is showing, so they ask this first; the panel
// must be both switched on and on the stage.
bool Zukan::isVisible() const {
    return _this && _this->visible && _this->onStage();
}

// ---------------------------------------------------------------- set-up

void Zukan::setUp() {
    if (!_this) return;
    // The page layer takes the slots' place among the panel's parts, so that the page buttons,
    // texts and bar stay above the sliding page.
    pageLayer = std::make_shared<plat::DisplayContainer>();
    pageLayer->name = "page";
    auto first = part("Chara1");
    // The index is taken before any slot is moved, while Chara1 still sits in the panel. Without a
    // Chara1 the layer goes to the very bottom.
    _this->addChildAt(pageLayer, first ? _this->getChildIndex(first.get()) : 0);
    for (int i = 1; i <= kSlots; ++i) {
        auto slot = part("Chara" + std::to_string(i));
        if (!slot) continue;
        // Once the slots are children of the layer, moving the layer's x slides the whole page.
        // Slots that don't exist are skipped, so a position in charas need not be the number in
        // the name.
        pageLayer->addChild(slot);
        root.InitMat(slot);
        charas.push_back(slot);
        bindSlot(slot);
    }
    // The press handler reads pageLayer->x, so the layer has to exist before this call.
    installStageHandlers();
    for (auto& [name, dir, isFavo] :
         {std::tuple{"BtnR", 1, false}, std::tuple{"BtnL", -1, false},
          std::tuple{"BtnRFavo", 1, true}, std::tuple{"BtnLFavo", -1, true}})
        bindPageButton(name, dir, isFavo);

    const bool e = root._isEnglish;
    const std::string help =
        e ? "<p align='center'><font size='45'>DETAIL</font></p><p align='left'><font "
            "size='18'>①You can regist from defeat enemy.\n\n②If you comp all charactor, you "
            "can see ??? page.\n\n③If you comp all normal charactor, you can see rare and "
            "super rare character's.\n\n④You can set avatar(only defeated enemy.).\n\n⑤You "
            "can tweet and copy ASCII art pictograph.(only defeated enemy.)\n\n⑥Rarity There "
            "are three levels per character (normal, rare, super rare). If you full complete "
            "SR charactor, You are perfectly God!\n\n</font></p><p align='center'>Let's collect "
            "over 10,000 character's! </p>"
          : "<p align='center'><font size='45'>詳細</font></p><p align='left'><font "
            "size='18'>①倒した敵が図鑑に登録されます。\n\n②取得したキャラは、コピペツイートし"
            "たり、アバターに設定したりできます。アバターは他のユーザーのお部屋などで表示されま"
            "す。\n\n③お気に入りに登録すると、ページめくりが楽になります。\n\n④コンプすると、"
            "謎のページの封印が解けます。\n\n⑤ノーマルをコンプすると、レアや激レアのキャラが出"
            "現するようになります。全部集められたら神！\n\n</font></p><p align='center'>"
            "　ぽむりん１万キャラあつめてね！！</p>";
    root.BtnHelp(part("BtnQuestion"), help, 20);
    GameMain* main = &root;
    root.Btn(part("BtnShare"), Value::fn([main] { main->showShareConfirm(); }));

    // The indicator is one page wide on its track.
    if (auto nob = clipOf(part("Bar"), "Nob")) {
        // The indicator shrinks to one page's share of its width, so 50 pages give a scale of
        // 0.02. Its starting x is noted before showPage() below, because that call already moves
        // it and moveNob() measures from this start.
        nob->scaleX = 1.0 / ZukanData::zukan_page_max;
        nobStartX_ = nob->x;
    }

    // certificates_ is still empty here and setVisible() ignores null; show() draws the page again
    // once they are in place. This call also gives the slots their first cards in slotCards_.
    showPage(pageIndex);
    setVisible(part("ZoomPanel"), false);
    // Certificates join the page layer so that they slide with the page like the cards. One that
    // is absent stays null.
    for (int t = 0; t < 3; ++t)
        if ((certificates_[t] = part(kCertificates[t]))) pageLayer->addChild(certificates_[t]);
    for (const char* name : {"BtnLFavo", "BtnRFavo"}) root.setLang(clipOf(part(name), "Txt"));
    int tab = 1;
    for (const char* name : {"TabNormal", "TabRare", "TabSRare"}) {
        auto button = part(name);
        root.setLang(button);
        Zukan* self = this;
        // tab is captured by value, so the three buttons keep 1, 2 and 3 although the variable
        // goes on counting.
        root.Btn(button, Value::fn([self, tab] { self->show(tab); }));
        ++tab;
    }
}

// Prepares one slot for its whole life; later pages only refill it. Marks and buttons start
// hidden, since drawSlot() and zoomIn() decide when they show.
void Zukan::bindSlot(const plat::ClipRef& slot) {
    for (const char* name : {"Tag", "TagFavo", "Question", "BtnFavo", "BtnAvatar", "BtnCopy"})
        setVisible(clipOf(slot, name), false);
    for (const char* name : {"name_txt", "skill_txt"})
        if (auto f = fieldOf(slot, name)) f->defaultTextFormat.align = plat::TextAlign::Center;
    for (const char* name : {"BtnFavo", "BtnAvatar", "BtnCopy"})
        root.setLang(clipOf(clipOf(slot, name), "Txt"));
    for (const char* name : {"Tag", "TagFavo", "name_txt", "skill_txt", "Body"})
        if (auto o = std::dynamic_pointer_cast<plat::DisplayContainer>(slot)->getChildByName(name))
            root.InitMat(o);

    // The slot's handlers hold it weakly: the slot is part of the panel.
    Zukan* self = this;
    // A shared reference inside a handler that the slot itself holds would be a cycle, and the
    // slot would never be freed. If the slot has gone by the time a handler runs, lock() gives
    // null and nothing happens.
    std::weak_ptr<plat::MovieClip> weak = slot;
    // Turns a member function that takes a slot into a callback without arguments, so the three
    // card buttons share the same lifetime check.
    auto call = [self, weak](void (Zukan::*fn)(const plat::ClipRef&)) {
        return Value::fn([self, weak, fn] {
            if (auto s = weak.lock()) (self->*fn)(s);
        });
    };
    root.Btn(clipOf(slot, "BtnFavo"), call(&Zukan::onFavo));
    root.Btn(clipOf(slot, "BtnAvatar"), call(&Zukan::onAvatar));
    root.Btn(clipOf(slot, "BtnCopy"), call(&Zukan::onCopy));
    slot->addEventListener(plat::events::MouseUp, [self, weak](plat::Event&) {
        if (auto s = weak.lock()) self->onSlotRelease(s);
    });
}

void Zukan::installStageHandlers() {
    Zukan* self = this;
    plat::Stage& stage = root.P.stage();
    // Each press resets the travel and flick measures, even while the book is hidden, so no
    // release is judged by an earlier gesture.
    stage.addEventListener(plat::events::MouseDown, [self](plat::Event& e) {
        Touch& t = *self->touch_;
        self->totalMove = 0;
        self->prebX = 0;
        t.pressX = t.lastX = t.beforeLastX = e.stageX;
        t.layerX = self->pageLayer->x;
        // Noted at the press because the dialog may already be closed when the finger lifts; the
        // release handler needs to know that the gesture began on it.
        t.pressOnDialog = self->root.dialog && self->root.dialog->visible;
    });
    stage.addEventListener(plat::events::MouseMove, [self](plat::Event& e) {
        if (!self->isVisible() || !self->root._isDown) return;
        if (self->isPageAnime || self->isZooming || self->isZoom) return;
        Touch& t = *self->touch_;
        // Distances are added without sign, so dragging out and back to the start still counts as
        // travel and is not taken for a tap.
        self->totalMove += std::abs(e.stageX - t.lastX);
        // Measures across the last two moves, so it must be worked out before the positions shift
        // below. A press at 100 followed by moves to 104 and 111 gives 4, then 111 - 100 = 11,
        // which is above 9 and makes a flick.
        self->prebX = e.stageX - t.beforeLastX;
        t.beforeLastX = t.lastX;
        t.lastX = e.stageX;
        // Worked out from the press position each time, not added up move by move, so the page
        // stays under the finger even if some moves were not handled.
        self->pageLayer->x = t.layerX + (e.stageX - t.pressX);
    });
    stage.addEventListener(plat::events::MouseUp, [self](plat::Event& e) {
        if (!self->isVisible()) return;
        // Heights in the game's own coordinates (the game may sit lower on some screens).
        const double y = self->root.globalToLocal({e.stageX, e.stageY}).y;
        // With no zoom and no slide running, the release belongs to paging alone. A finger moving
        // right (positive prebX) brings the previous page and one moving left the next.
        if (!self->isZooming && !self->isZoom && !self->isPageAnime) {
            if (self->prebX > kFlick)
                self->animePage(-1, false, self->part("BtnL"));
            else if (self->prebX < -kFlick)
                self->animePage(1, false, self->part("BtnR"));
            else
                // A drag too slow for a flick turns no page.
                self->pageLayer->x = 0;
            return;
        }
        // From here on only a fully zoomed card is of interest. During the zoom-in, isZooming is
        // still set and the release is ignored, so the tap that opened a card cannot close it.
        if (!self->isZoom || self->isZooming || !(y < kCloseAboveY)) return;
        auto over = [&](const plat::DisplayRef& o) {
            return o && o->visible && o->onStage() && o->hitTestPoint(e.stageX, e.stageY);
        };
        auto share = self->root.root2 ? self->root.root2->getChildByName("BtnShare") : nullptr;
        auto sharePanel = self->root.root2 ? self->root.root2->getChildByName("Share") : nullptr;
        // A release that ends a dialog's answer closes the dialog, not the card.
        if (over(share) || over(sharePanel) || over(self->root.dialog) ||
            self->touch_->pressOnDialog)
            return;
        self->zoomOut();
    });
}

void Zukan::bindPageButton(const std::string& name, int dir, bool isFavo) {
    auto button = part(name);
    if (!button) return;
    root.InitMat(button);
    Zukan* self = this;
    // The button owns this listener, so the listener keeps a plain pointer and asks for a shared
    // reference only when it runs; holding one would keep the button alive through itself.
    plat::DisplayObject* raw = button.get();
    button->addEventListener(plat::events::MouseDown, [self, raw, dir, isFavo](plat::Event&) {
        if (!self->isVisible()) return;
        plat::DisplayRef btn = raw->self();
        // Numbers the press. holdCheck() compares it with the latest number, so a check left over
        // from an earlier press stops, even if the finger is down again by then.
        const int press = ++self->pagePress_;
        self->heldSlides_ = 0;
        self->root.RT(Value(self->drawTimer_));
        // Clears any offset a drag left behind, so the slide starts from the layer's resting
        // place.
        self->pageLayer->x = 0;
        self->animePage(dir, isFavo, btn);
        self->root.RT(Value(self->holdTimer_));
        self->root.T(Value(self->holdTimer_),
                     plat::record({{"d", 0.8}, {"comp", Value::fn([self, dir, isFavo, raw, press] {
                                                    self->holdCheck(dir, isFavo, raw->self(),
                                                                    press);
                                                })}}));
    });
}

// ---------------------------------------------------------------- opening

void Zukan::show(plat::Value tab) {
    const double t = tab.toNumber();
    // Anything other than 2 or 3, including a value that is not a number, opens the normal tier.
    const int tier = t == 2 || t == 3 ? static_cast<int>(t) : 1;
    // The saved value is the zero-based index of the last character owned: 11 means ids 1 to 12
    // are owned, 12 in all, and -1 means none. That is why the code compares with id - 1 and adds
    // 1 to count.
    _saveDataIndex = static_cast<int>(ZukanData::loadCharaSaveData(tier));
    _rare = tier;

    if (auto share = root.root2 ? root.root2->getChildByName("BtnShare") : nullptr)
        root.XY(share, 615, 30);

    const char* tabs[] = {"TabNormal", "TabRare", "TabSRare"};
    for (int i = 0; i < 3; ++i) gotoFrame(clipOf(part(tabs[i]), "Base"), i + 1 == _rare ? 1 : 2);
    const bool e = root._isEnglish;
    // drawSlot() puts this prefix before every card number, so it has to match the tier before
    // showPage() runs below.
    _nameStart_str = root._B + (_rare == 3 ? text2(e, "Pomrin card(SR) ", "ぽむりんカード(SR)")
                                : _rare == 2 ? text2(e, "Pomrin card(R) ", "ぽむりんカード(R)")
                                             : text2(e, "Pomrin card(N) ", "ぽむりんカード(N)"));
    if (auto title = part("Title")) {
        title->gotoAndStop(_rare);
        root.setLang(clipOf(title, "Body"));
        root.setLang(clipOf(title, "Title"));
    }

    setVisible(part("BtnLFavo"), true);
    setVisible(part("BtnRFavo"), true);
    _avatar_frame = ZukanData::avatarFrame();

    setVisible(root._p, false);
    _this->visible = true;

    // Has to come before showPage(), which reads each card's isFavo to draw the favourite marks.
    ZukanData::applyFavourites();
    root.saveLocal("SRCount", static_cast<int>(ZukanData::loadCharaSaveData(3)) + 1);

    earnAndFillCertificates();
    root.startBGM("BGM_shop", "BGM_shop");
    updatePer();
    showPage(pageIndex);

    // The cards start together at (320, 375) and spread to their own places, each delayed 0.06
    // more than the one before: 0.04 for the first, 0.34 for the sixth. A zoomed card is left
    // alone, as it is then placed in the panel and not in the layer.
    for (int i = 0; i < static_cast<int>(charas.size()); ++i) {
        const auto& slot = charas[i];
        if (slot == zoomed_) continue;
        slot->x = 320;
        slot->y = 375;
        root.SC(slot, 0);
        root.T(Value(slot), plat::record({{"t", 0.5},
                                          {"d", 0.04 + 0.06 * i},
                                          {"x", slot->get("dx")},
                                          {"y", slot->get("dy")},
                                          {"s", slot->get("ds")},
                                          {"tr", "easeOutBack"}}));
    }

    if (root.loadLocal("isAddedChara").isSet()) {
        root.saveLocal("isAddedChara", false);
        root.showDialog1(std::string("<font color='#FFFF00'>") +
                         text2(e, "Added new charactors!", "新しいキャラが追加されました！") +
                         "</font>");
    }
}

void Zukan::earnAndFillCertificates() {
    for (int t = 1; t <= 3; ++t) {
        const std::string key = "syouzyouDate" + std::to_string(t);
        // All three tiers are checked, whichever tab was opened. The date is written only if none
        // is stored, so a certificate keeps the day it was first earned.
        if (ZukanData::loadCharaSaveData(t) + 1 >= ZukanData::_allCharaCount &&
            !root.isExistLocal(key))
            root.saveLocal(key, root.getDateYMD());
    }
    for (int t = 0; t < 3; ++t) root.initSyouzyou(certificates_[t], t + 1);
}

// ---------------------------------------------------------------- drawing a page

plat::ClipRef Zukan::getCharaMC(double index, int tier) {
    return root.getCharaFrameToData(index, true, tier);
}

// charas and slotCards_ run in parallel: the same position holds a slot and the card it shows. The
// result is null for an unknown slot or one the page leaves empty, and callers stop on null. The
// pointer leads into the master data and is not owned here.
ZukanCard* Zukan::cardOf(const plat::ClipRef& slot) const {
    for (std::size_t i = 0; i < charas.size(); ++i)
        if (charas[i] == slot) return slotCards_[i];
    return nullptr;
}

int Zukan::favouritePage(int index, int dir) const {
    const int count = ZukanData::zukan_page_max;
    // Looks at the given page first, then goes once round the book in the direction of dir. -1
    // means that no page holds a favourite.
    for (int n = 0; n < count; ++n) {
        // In C++ the remainder of a negative number is negative, so the count is added and the
        // remainder taken again: with ten pages, index 0 and one step back, -1 becomes 9.
        const int p = ((index + dir * n) % count + count) % count;
        for (const ZukanCard& card : ZukanData::zukanMaster[p].a)
            if (card.isFavo.value_or(false)) return p;
    }
    return -1;
}

// index must already lie within 0 to zukan_page_max - 1. For a favourite button the page has been
// stepped once before the call, so the search begins beyond the page the reader was on and does
// not stop there again.
void Zukan::showPage(int index, bool isFavo, int dir) {
    if (isFavo) {
        const int found = favouritePage(index, dir);
        if (found < 0) {
            root._isDialogUP = true;
            root.showDialog1(text2(root._isEnglish,
                                   "Favorited card is not exist.\n<font size='18'>You can "
                                   "favorite to zoom card Lower left button.</font>",
                                   "現在お気に入りは存在しません\n<font "
                                   "size='18'>カードを拡大して左下から登録できるよ★</font>"));
            // The slide has already stepped the page: the book stays where it was.
            index = jumpPage(index, -dir);
        } else {
            index = found;
        }
    }
    // Stored before the texts and the bar are updated below, since both read pageIndex and take no
    // argument.
    pageIndex = index;
    ZukanPage& page = ZukanData::zukanMaster[index];

    // At most the certificate whose clip name equals the page's _this is shown, and none on an
    // ordinary page.
    for (int t = 0; t < 3; ++t)
        setVisible(certificates_[t], page.isSyouzyou && page._this == kCertificates[t]);
    setVisible(fieldOf(_this, "per2_txt"), !page.isSyouzyou);
    gotoFrame(part("Bg"), page.isSyouzyou ? 2 : 1);

    for (int i = 0; i < static_cast<int>(charas.size()); ++i) {
        const auto& slot = charas[i];
        // The zoomed slot keeps its picture and also its entry in slotCards_, so its buttons go on
        // acting on the card the reader opened even if the page changes behind it.
        if (slot == zoomed_) continue;
        ZukanCard* card = i < static_cast<int>(page.a.size()) ? &page.a[i] : nullptr;
        slot->visible = card != nullptr;
        // Written for empty slots too: a page with four cards leaves null in the last two, so
        // nothing can act on a card from the page before.
        slotCards_[i] = card;
        if (card) drawSlot(slot, card);
    }
    updatePageTexts();
    moveNob();
}

void Zukan::drawSlot(const plat::ClipRef& slot, ZukanCard* card) {
    if (auto tag = clipOf(slot, "Tag")) {
        tag->visible = card->frame == _avatar_frame;
        if (tag->visible) {
            tag->gotoAndStop(3);
            root.setLang(clipOf(tag, "Txt"));
        }
    }
    setVisible(clipOf(slot, "TagFavo"), card->isFavo.value_or(false));
    // Ids count from 1 and _saveDataIndex from 0: with an index of 11, card 12 is owned (11 >= 11)
    // and card 13 is not.
    const bool owned = _saveDataIndex >= card->id - 1;
    // zoomIn() reads this back to decide whether the card gets its buttons.
    slot->set("charaCount", owned ? 1 : 0);
    gotoFrame(clipOf(slot, "Bg"), _rare);

    // The picture holder is replaced; the pixels of the one it replaces are freed now.
    auto old = slot->getChildByName("Body");
    // Frames count from 1 and the picture lookup from 0. Only an owned card asks for the tier's
    // own picture; the other is covered in a single colour below.
    plat::ClipRef picture =
        owned ? getCharaMC(card->frame - 1, _rare) : getCharaMC(card->frame - 1);
    // An empty clip stands in when there is no picture, so the slot still has a child named Body
    // for the fitting, zooming and next redraw to find.
    if (!picture) picture = std::make_shared<plat::MovieClip>();
    if (!owned) silhouette(*picture, _rare == 3 ? 0x000000 : _rare == 2 ? 0xFF8800 : 0x777777);
    picture->name = "Body";
    picture->mouseEnabled = false;
    if (old) {
        // The new picture takes the old one's index and the old one is removed afterwards, so the
        // stacking order within the card does not change.
        slot->addChildAt(picture, static_cast<std::size_t>(slot->getChildIndex(old.get())));
        old->get("dispose")();
        old->removeFromParent();
    } else {
        slot->addChildAt(picture, 1);
    }
    fitPicture(picture, slot, card->frame);
    setVisible(clipOf(slot, "Question"), !owned);

    if (auto name = fieldOf(slot, "name_txt")) {
        name->setHtmlText(_nameStart_str + std::to_string(card->id));
        // A long name (the super-rare prefix and five digits) shrinks to fit its card: the
        // field widens to the text and scales back to the card's room, about the same centre.
        constexpr double room = kCardW - 16;
        // The card's room is 270 - 16 = 254. A text 300 wide gets a field of 308 and a scale of
        // 254 / 308, about 0.82; a short text keeps 254 and scale 1. The text must be set first,
        // as its width is measured here.
        name->setWidth(std::max(room, name->textWidth() + 8));
        name->scaleX = name->scaleY = room / name->boxWidth;
    }
    if (auto count = fieldOf(slot, "count_txt")) count->setHtmlText("");
    setVisible(fieldOf(slot, "skill_txt"), false);
    for (const char* name : {"BtnFavo", "BtnAvatar", "BtnCopy"})
        setVisible(clipOf(slot, name), false);
}

void Zukan::fitPicture(const plat::ClipRef& picture, const plat::ClipRef& slot, int frame) {
    // Bounds are taken in the picture's own coordinates, so its current scale does not affect the
    // measurement.
    const plat::Rect b = picture->getBounds(picture.get());
    // Sizes measured both ways from the centre, so an off-centre picture still fits.
    const double w = 2 * std::max(std::abs(b.x), std::abs(b.x + b.w));
    const double h = 2 * std::max(std::abs(b.y), std::abs(b.y + b.h));
    auto bg = clipOf(slot, "Bg");
    const double bgW = bg ? bg->width() : kCardW;
    // Starting at 1 means pictures are only ever shrunk. The 320 wide picture on a 270 card takes
    // the smaller of 255 / 320 = 0.797 and 260 / 320 = 0.8125. An empty picture has size 0 and
    // skips the divisions.
    double s = 1;
    if (w > 0) s = std::min({s, 255 / w, (bgW - 10) / w});
    if (h > 0) s = std::min(s, 300 / h);
    picture->scaleX = picture->scaleY = s;
    double y = 0;
    if (frame > 1750 && h * s > 260) y = std::min(y, 260 - (b.y + b.h) * s);
    picture->x = 0;
    picture->y = y - 35;
    // zoomIn() derives the enlarged size from this value and zoomOut() returns to it.
    picture->set("fitScale", s);
    root.InitMat(picture);
}

void Zukan::updatePageTexts() {
    const ZukanPage& page = ZukanData::zukanMaster[pageIndex];
    int owned = 0;
    for (const ZukanCard& card : page.a)
        if (_saveDataIndex >= card.id - 1) ++owned;
    if (auto f = fieldOf(_this, "page_txt"))
        f->setHtmlText(root._B + root._FONT_BLUE + std::to_string(pageIndex + 1) + "</font>/" +
                       std::to_string(ZukanData::zukan_page_max) + PAGE + "</b>");
    if (auto f = fieldOf(_this, "per2_txt"))
        f->setHtmlText(root._B + root._FONT_BLUE + std::to_string(owned) + "</font>/" + "6" +
                       TASSEI + "</b>");
    updatePer();
}

void Zukan::updatePer() {
    const int n = _saveDataIndex + 1;
    if (auto f = fieldOf(_this, "per_txt"))
        f->setHtmlText(TOTAL_STR + ":" + percentText(n) + "% (" + std::to_string(n) + "/" +
                       std::to_string(ZukanData::_allCharaCount) + ")");
}

void Zukan::moveNob() {
    auto bar = part("Bar");
    auto nob = clipOf(bar, "Nob");
    if (!nob) return;
    // The indicator is already one page wide, so its width is the step: at 10 px, page index 5
    // lies 50 px from the start. Measuring from the fixed start keeps errors from adding up when
    // page turns follow each other quickly.
    const double x = nobStartX_ + nob->width() * pageIndex;
    root.T(Value(nob), plat::record({{"t", 0.3}, {"x", x}}));
    // The knob marks where the one-page-wide indicator is.
    if (auto knob = bar->getChildByName("Knob"))
        root.T(Value(knob), plat::record({{"t", 0.3}, {"x", x + nob->width() / 2}}));
}

// ---------------------------------------------------------------- paging

void Zukan::nextPage(int dir) {
    root.SndSE("SE_page");
    const int count = ZukanData::zukan_page_max;
    // Only the number changes here, wrapping at both ends; drawing is left to the caller, so the
    // bar can move before the new cards are visible.
    pageIndex = ((pageIndex + dir) % count + count) % count;
    moveNob();
}

// Steps the page, then slides the layer out on one side and in from the other. For a single turn
// the cards are redrawn between the halves, when the layer is 700 px away.
void Zukan::animePage(int dir, bool isFavo, const plat::DisplayRef& btn, bool isHeld) {
    nextPage(dir);
    isPageAnime = true;
    // Slides can overlap while a button is held. Each takes a number, and only the latest may
    // clear isPageAnime, so an older slide that ends first does not let input back in too early.
    const int serial = ++slideSerial_;

    if (btn) {
        root.RT(Value(btn));
        // The button is put back at its resting x before the 40 px nudge, so quick repeated
        // presses don't push it further away each time.
        const double home = btn->get("dx").toNumber();
        btn->x = home;
        root.T(Value(btn),
               plat::record(
                   {{"t", 0.3}, {"x", home}, {"be", plat::record({{"x", home + 40 * dir}})}}));
    }

    if (isHeld) {
        // While held, only the page number follows; the pictures wait for the last slide.
        if (isFavo) {
            // A held slide doesn't call showPage(), which otherwise looks for the favourite page,
            // so the search is done here and the page number is right straight away.
            const int found = favouritePage(pageIndex, dir);
            if (found >= 0) pageIndex = found;
        }
        for (const auto& slot : charas)
            if (slot != zoomed_)
                if (auto pic = slot->getChildByName("Body")) pic->visible = false;
        // Pictures hidden above need no step to bring them back: the next drawSlot() replaces each
        // with a new clip.
        updatePageTexts();
        moveNob();
    }

    Zukan* self = this;
    root.RT(Value(pageLayer));
    root.T(Value(pageLayer), plat::record({{"t", 0.25},
                                           {"x", -kSlideX * dir},
                                           {"tr", "easeOutQuad"},
                                           {"comp", Value::fn([self, dir, isFavo, isHeld] {
                                                // Jumps from one side to the other while out of
                                                // sight: for dir 1 the layer leaves at -700 and
                                                // returns from 700. showPage() gets pageIndex as it
                                                // stands at this moment, not as it was when the
                                                // slide began.
                                                self->pageLayer->x = kSlideX * dir;
                                                if (!isHeld)
                                                    self->showPage(self->pageIndex, isFavo, dir);
                                            })}}));
    root.T(Value(pageLayer),
           plat::record({{"t", 0.25}, {"d", 0.251}, {"x", 0}, {"comp", Value::fn([self, serial] {
                                                                   if (serial == self->slideSerial_)
                                                                       self->isPageAnime = false;
                                                               })}}));
}

void Zukan::holdCheck(int dir, bool isFavo, const plat::DisplayRef& btn, int press) {
    const double y = root.globalToLocal({root.P.stage().mouseX, root.P.stage().mouseY}).y;
    // Holding goes on only while the same press is down, the finger is low enough and over the
    // panel, and the book is showing. The position is read afresh, so sliding off the button area
    // ends it.
    const bool held = root._isDown && press == pagePress_ && y > kHoldBelowY && isVisible() &&
                      _this->hitTestPoint(root.P.stage().mouseX, root.P.stage().mouseY);
    if (!held) return;
    // With no favourite anywhere, the favourite buttons have nowhere to go.
    if (isFavo && favouritePage(pageIndex, dir) < 0) return;
    // The jump comes on top of the single step animePage() makes. The first 11 held slides move 1
    // page each, the next 20 move 6, and later ones 11, except where jumpPage() stops at an end of
    // the book.
    if (heldSlides_ > 30)
        pageIndex = jumpPage(pageIndex, 10 * dir);
    else if (heldSlides_ > 10)
        pageIndex = jumpPage(pageIndex, 5 * dir);
    ++heldSlides_;
    animePage(dir, isFavo, btn, true);

    Zukan* self = this;
    root.RT(Value(drawTimer_));
    // The 0.3 wait is longer than the 0.05 between held slides and is set anew at each of them, so
    // the cards are drawn once the turning stops. No favourite search is needed, as pageIndex
    // already stands on the right page.
    root.T(Value(drawTimer_),
           plat::record(
               {{"d", 0.3}, {"comp", Value::fn([self] { self->showPage(self->pageIndex); })}}));
    plat::DisplayObject* raw = btn.get();
    root.T(Value(holdTimer_),
           plat::record({{"d", 0.05}, {"comp", Value::fn([self, dir, isFavo, raw, press] {
                                           self->holdCheck(dir, isFavo, raw->self(), press);
                                       })}}));
}

// ---------------------------------------------------------------- zoom

void Zukan::onSlotRelease(const plat::ClipRef& slot) {
    if (!isVisible()) return;
    // A release that is a flick as well as a tap turns the page.
    if (!(totalMove < kTapTravel) || std::abs(prebX) > kFlick) return;
    if (isPageAnime || isZooming || isZoom) return;
    zoomIn(slot);
}

void Zukan::zoomIn(const plat::ClipRef& slot) {
    ZukanCard* card = cardOf(slot);
    if (!card) return;
    if (auto caption = fieldOf(slot, "skill_txt")) {
        caption->setHtmlText("<font size='17'>" + card->msg + "</font>");
        // 300 wide from x = -150 centres the caption on the card, whose origin is its middle.
        caption->boxWidth = 300;
        caption->x = -150;
        caption->defaultTextFormat.align = plat::TextAlign::Center;
    }
    // A card not yet owned can still be zoomed, as a silhouette, but offers no favourite, avatar
    // or copy button.
    const bool owned = slot->get("charaCount").toNumber() == 1;
    for (const char* name : {"BtnFavo", "BtnAvatar", "BtnCopy"})
        setVisible(clipOf(slot, name), owned);
    gotoFrame(clipOf(clipOf(slot, "BtnAvatar"), "Body"),
              card->frame == ZukanData::avatarFrame() ? 2 : 1);
    // Frame 2 means on and frame 1 off. onFavo() reads the state back from this frame, so it must
    // match the card before the button can be pressed.
    gotoFrame(clipOf(clipOf(slot, "BtnFavo"), "Body"), card->isFavo.value_or(false) ? 2 : 1);

    root.SndSE("SE_select");
    root.analiticsEvent("zukan_btn_zoom", root.loadLocal("uid"));

    // Set at once, so that if the stage handler also gets this release it neither turns a page nor
    // closes the card.
    isZooming = true;
    zoomed_ = slot;
    if (auto layer = part("ZoomPanel")) {
        root.HD(layer, true);
        layer->alpha = 0;
    }
    const double layerX = pageLayer->x;
    _this->addChild(slot);
    // The slot's x was relative to the page layer and is now relative to the panel. Adding the
    // layer's offset keeps the card where it was: 100 inside a layer at 4 becomes 104. zoomOut()
    // subtracts it again.
    slot->x += layerX;

    Zukan* self = this;
    root.T(Value(slot), plat::record({{"t", 0.4},
                                      {"x", kZoomX},
                                      {"y", kZoomY},
                                      {"s", kZoomW / kZoomBgW},
                                      {"tr", "easeOutQuad"},
                                      {"comp", Value::fn([self] {
                                           self->isZooming = false;
                                           self->isZoom = true;
                                       })}}));
    if (auto bg = clipOf(slot, "Bg"))
        root.T(Value(bg), plat::record({{"t", 0.3}, {"w", kZoomBgW}, {"h", kZoomBgH}}));
    if (auto pic = slot->getChildByName("Body")) {
        const double s0 = pic->get("fitScale").toNumber();
        // A picture that fitted at full size goes to 0.9, a shrunken one to 1.5 times its fitted
        // scale, with a height limit of 380. From 0.8 that is 1.2; at a natural height of 350 it
        // would be 420 high, so the scale becomes 380 / 350, about 1.09.
        double s = s0 == 1 ? 0.9 : s0 * 1.5;
        // Dividing by the current scale recovers the natural height; the tiny lower bound avoids a
        // division by zero.
        const double h = pic->height() / std::max(1e-9, pic->scaleY);
        if (h * s > 380) s = 380 / h;
        root.T(Value(pic), plat::record({{"t", 0.4}, {"s", s}}));
    }
    if (auto caption = fieldOf(slot, "skill_txt")) {
        caption->visible = true;
        caption->y = 170;
        caption->scaleY = 0;
        root.T(Value(caption), plat::record({{"t", 0.4}, {"sy", 1}}));
    }
    if (auto tag = slot->getChildByName("Tag"))
        root.T(Value(tag), plat::record({{"t", 0.4}, {"x", kZoomTagX}, {"y", kZoomTagY}}));
    if (auto favo = slot->getChildByName("TagFavo"))
        root.T(Value(favo), plat::record({{"t", 0.4}, {"x", kZoomFavoX}, {"y", kZoomFavoY}}));
    if (auto name = slot->getChildByName("name_txt"))
        root.T(Value(name), plat::record({{"t", 0.4}, {"y", kZoomNameY}}));

    root.HD(_this);
    if (root.root2) root.HD(root.root2->getChildByName("BtnShare"));
}

void Zukan::zoomOut() {
    // The local reference keeps the slot at hand after zoomed_ is cleared below. With nothing
    // zoomed the call does nothing.
    auto slot = zoomed_;
    if (!slot) return;
    root.SndSE(root._SE_cancel);
    isZoom = false;
    for (const char* name : {"BtnFavo", "BtnAvatar", "BtnCopy"})
        setVisible(clipOf(slot, name), false);
    if (auto layer = part("ZoomPanel")) {
        plat::DisplayObject* raw = layer.get();
        root.T(Value(layer),
               plat::record(
                   {{"t", 0.4}, {"a", 0}, {"comp", Value::fn([raw] { raw->visible = false; })}}));
    }
    // From here the slot belongs to the page again: showPage() will refill it, and it goes back
    // into the layer with its x converted to match.
    zoomed_ = nullptr;
    pageLayer->addChild(slot);
    slot->x -= pageLayer->x;
    root.T(
        Value(slot),
        plat::record(
            {{"t", 0.3}, {"x", slot->get("dx")}, {"y", slot->get("dy")}, {"s", slot->get("ds")}}));
    if (auto bg = clipOf(slot, "Bg"))
        root.T(Value(bg), plat::record({{"t", 0.3}, {"w", kCardW}, {"h", kCardH}}));
    setVisible(fieldOf(slot, "skill_txt"), false);
    for (const char* name : {"Tag", "TagFavo", "name_txt"})
        if (auto o = slot->getChildByName(name))
            root.T(Value(o), plat::record({{"t", 0.3}, {"x", o->get("dx")}, {"y", o->get("dy")}}));
    if (auto pic = slot->getChildByName("Body"))
        root.T(Value(pic), plat::record({{"t", 0.3}, {"s", pic->get("fitScale")}}));
    if (root.root2) root.HD(root.root2->getChildByName("Tab"));
}

// ---------------------------------------------------------------- the zoomed card's buttons

void Zukan::onFavo(const plat::ClipRef& slot) {
    ZukanCard* card = cardOf(slot);
    auto body = clipOf(clipOf(slot, "BtnFavo"), "Body");
    if (!card || !body) return;
    // The button's frame is the state: this flips it, and the new frame decides everything that
    // follows.
    body->gotoAndStop(body->currentFrame() == 2 ? 1 : 2);
    const bool on = body->currentFrame() == 2;
    // Changes the master data itself, so the mark is still there when the page is redrawn or
    // favouritePage() searches. The saved map is updated separately below.
    card->isFavo = on;
    setVisible(clipOf(slot, "TagFavo"), on);

    plat::ObjectRef map = ZukanData::favoMap(true);
    // Favourites are keyed by the card's frame, not its id, and only those switched on are kept;
    // switching one off erases its entry.
    const std::string key = std::to_string(card->frame);
    const bool e = root._isEnglish;
    root._isDialogUP = true;
    if (on) {
        map->set(key, true);
        root.SndSE("SE_soubi");
        root.showDialog1(root._FONT_YELLOW + text2(e, "Favorited!!", "お気に入りに登録しました！") +
                         root._FONT_CLOSE);
    } else {
        map->erase(key);
        root.SndSE(root._SE_cancel);
        root.showDialog1(text2(e, "Unset favorite.", "お気に入りを解除しました"));
    }
    root.saveLocal("favoMap", Value(map));
}

void Zukan::onAvatar(const plat::ClipRef& slot) {
    ZukanCard* card = cardOf(slot);
    if (!card) return;
    root.SndSE("SE_soubi");
    root.saveLocal("avatar", card->frame);
    // Keeps the cached value in step with the saved one, since drawSlot() compares against the
    // cache when it places the avatar tag.
    _avatar_frame = card->frame;
    // The avatar takes the tier of the tab it was chosen in: the card is owned there.
    root.saveLocal("rare2", _rare);
    gotoFrame(clipOf(clipOf(slot, "BtnAvatar"), "Body"), 2);
    // There is one avatar at a time, so the tag is cleared on all the slots before this one gets
    // it.
    for (const auto& s : charas) setVisible(clipOf(s, "Tag"), false);
    if (auto tag = clipOf(slot, "Tag")) {
        tag->visible = true;
        tag->gotoAndStop(3);
        root.setLang(clipOf(tag, "Txt"));
    }
}

void Zukan::onCopy(const plat::ClipRef& slot) {
    ZukanCard* card = cardOf(slot);
    if (!card) return;
    // The art is fetched now and captured by value below, so the dialog's later answer sends this
    // card's text whatever page is showing by then.
    const std::string art =
        root.copyStaticTxt(root.getCharaFrameToData(card->frame - 1, false), true).toText();
    const bool e = root._isEnglish;
    Zukan* self = this;
    root.showDialog2(
        e ? "Copy has completed!"
          : "アスキーアートをコピーしました！<font "
            "size='18'>\n\n※おまけ機能のため、フォントによっては微調整が必要な場合があります。</"
            "font><br><font size='18'>※twitterは140文字制限にご注意ください。</font>",
        Value::fn([self, art] {
            GameMain& g = self->root;
            // On Android the text goes straight on with no target named; elsewhere a second dialog
            // asks for one first.
            if (g._isAndroid) {
                self->sendArt(art, "");
                return;
            }
            // target is a bare pointer kept until the dialog is answered, so pick must be given
            // string literals, as it is below, and not the text of a temporary string.
            auto pick = [self, art](const char* target) {
                return Value::fn([self, art, target] { self->sendArt(art, target); });
            };
            g.showDialog3(text2(g._isEnglish,
                                "Please select share type.\n(If can't auto pasete, please "
                                "manual paste.)",
                                "ツイート先を選択してください\n（ペーストが必要な場合もあります）"),
                          "FaceBook", "LINE", "Twitter", pick("FaceBook"), pick("LINE"), 0.2,
                          pick("Twitter"), Value::fn([] {}));
        }),
        plat::Null{}, true, text2(e, "Send", "みせる"), text2(e, "Back", "もどる"));
}

void Zukan::sendArt(const std::string& art, const std::string& target) {
    if (root.root2) {
        // The message is left on root2 before showShare() is called, since it is not among that
        // call's arguments. An empty target and "Twitter" make the same call, with both flags
        // false.
        root.root2->set("_isInviteTweet", true);
        root.root2->set("_inviteTweetMsg", art + "\n\n" + root._TITLE + "\n" + root._TWEET_PAGE);
    }
    root.showShare(target == "FaceBook", target == "LINE", false, plat::Null{}, true);
}
