// The collection book as a player meets it: the tab bar's fourth tab opens it; pages turn by
// the page buttons, by holding them and by flicks; a tap zooms a card, whose buttons set a
// favourite, the avatar and copy its text art; the last pages are the certificates.

#include "progress/Zukan.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "harness/dialog_probe.h"
#include "harness/harness.h"
#include "progress/ZukanData.h"

namespace {

using test::findNamed;

using plat::Value;

plat::Point centreOf(const plat::DisplayRef& o) {
    plat::Rect b = o->getBounds(nullptr);
    return {b.x + b.w / 2, b.y + b.h / 2};
}

std::string textOf(const plat::DisplayRef& o) {
    auto f = std::dynamic_pointer_cast<plat::TextField>(o);
    return f ? f->text() : "<no field>";
}

int frameOf(const plat::DisplayRef& o) {
    auto c = std::dynamic_pointer_cast<plat::MovieClip>(o);
    return c ? c->currentFrame() : -1;
}

// A booted game past the first boot's name screen and hint, the battle under way.
class Book : public ::testing::Test {
  public:
    explicit Book(test::HarnessOptions o = {}) : h(o) {
        EXPECT_TRUE(h.closeNameScreen());
        h.frames(2);
        answerDialog();
        // The battle behind the book rests: its auto-fire would add shots, hits, popups and
        // their sounds to what the book's tests count.
        if (g()._p)
            if (auto ticker = g()._p->getChildByName("TapHit"))
                g().RT(plat::Value(plat::ObjectRef(ticker)));
        h.advance(1000);
    }

    GameMain& g() { return h.game(); }
    Zukan& book() { return *g()._Zukan; }
    plat::DisplayRef panel() { return h.find("ZukanPanel"); }
    plat::DisplayRef part(const std::string& path) { return h.find("ZukanPanel." + path); }
    plat::ClipRef slot(int n) {
        return std::dynamic_pointer_cast<plat::MovieClip>(
            findNamed(panel(), "Chara" + std::to_string(n)));
    }
    plat::DisplayRef inSlot(int n, const std::string& name) { return findNamed(slot(n), name); }

    // Opens the book through the tab bar (from another tab, so the press counts).
    void openBook() {
        h.tapOn("Tab.Hit1");
        h.tapOn("Tab.Hit4");
        h.advance(1000);
    }
    // Presses OK of the open dialog, when there is one.
    void answerDialog() {
        if (!g().dialog) return;
        auto ok = findNamed(g().dialog, "BtnOK");
        if (!ok) return;
        auto c = centreOf(ok);
        h.tap(c.x, c.y);
        h.advance(500);
    }
    void tapAt(plat::Point p, double ms = 600) {
        h.tap(p.x, p.y);
        h.advance(ms);
    }
    void press(const std::string& path) {
        auto c = centreOf(part(path));
        h.press(c.x, c.y);
    }
    // A press on a page button and its release, then the slide's time.
    void page(const std::string& button) {
        auto c = centreOf(part(button));
        h.press(c.x, c.y + 20);
        h.frames(1);
        h.release(c.x, c.y + 20);
        h.advance(700);
    }
    // A tap on a card slot, and the zoom's time.
    void zoom(int n) { tapAt(centreOf(slot(n)), 700); }
    // A release above the tab bar away from the card's buttons closes a zoom.
    void unzoom() { tapAt({320, 120}, 600); }
    // Sets the tier indexes (normal, rare, super-rare) in the store.
    void indexes(Value n, Value r, Value sr) {
        g().saveLocal("zukanNormalIndex", n);
        g().saveLocal("zukanRareIndex", r);
        g().saveLocal("zukanSRareIndex", sr);
    }
    std::vector<std::string> events(const std::string& category) {
        std::vector<std::string> out;
        std::ifstream log(h.dataDir() + "/events.log");
        for (std::string line; std::getline(log, line);) {
            auto r = nlohmann::json::parse(line);
            if (r.value("category", "") == category) out.push_back(r.value("action", ""));
        }
        return out;
    }

    test::Harness h;
};

class BookInEnglish : public Book {
  protected:
    static test::HarnessOptions english() {
        test::HarnessOptions o;
        o.language = "en-US";
        return o;
    }
    BookInEnglish() : Book(english()) {}
};

class BookOnAndroid : public Book {
  public:
    static test::HarnessOptions android() {
        test::HarnessOptions o;
        o.platformKind = "android";
        return o;
    }
    BookOnAndroid() : Book(android()) {}
};

// ---------------------------------------------------------------- a fresh book

TEST_F(Book, AFreshBookShowsCardOneInEachTabAndTheRestAsSilhouettes) {
    struct Tab {
        const char* button;
        int tier;
        const char* prefix;
        std::uint32_t silhouette;
    } tabs[] = {{"TabNormal", 1, "ぽむりんカード(N)", 0x777777},
                {"TabRare", 2, "ぽむりんカード(R)", 0xFF8800},
                {"TabSRare", 3, "ぽむりんカード(SR)", 0x000000}};
    openBook();
    EXPECT_TRUE(panel()->visible);
    EXPECT_FALSE(h.find("Game2")->visible);
    for (const Tab& t : tabs) {
        SCOPED_TRACE(t.button);
        h.tapOn("ZukanPanel." + std::string(t.button));
        h.advance(1000);
        EXPECT_EQ(book()._rare, t.tier);
        EXPECT_EQ(frameOf(part(std::string(t.button) + ".Base")), 1);
        EXPECT_EQ(frameOf(part("Title")), t.tier);
        for (int n = 1; n <= 6; ++n) {
            SCOPED_TRACE(n);
            auto pic = inSlot(n, "Body");
            ASSERT_TRUE(pic && std::dynamic_pointer_cast<plat::Bitmap>(pic->get("bmp").object()));
            EXPECT_EQ(frameOf(inSlot(n, "Bg")), t.tier);
            EXPECT_EQ(textOf(inSlot(n, "name_txt")), t.prefix + std::to_string(n));
            EXPECT_EQ(inSlot(n, "Question")->visible, n > 1);
            EXPECT_EQ(pic->tintAmount, n > 1 ? 1 : 0);
            if (n > 1) {
                EXPECT_EQ(pic->tintColor, t.silhouette);
            }
            // Back at home once the opening tween is over.
            EXPECT_NEAR(slot(n)->scaleX, slot(n)->get("ds").toNumber(), 1e-9);
        }
        EXPECT_EQ(textOf(part("per_txt")), "全体::0.01% (1/10038)");
        EXPECT_EQ(textOf(part("page_txt")), "1/1676ページ");
        EXPECT_EQ(textOf(part("per2_txt")), "1/6枚");
    }
    // The tab bar opens the normal tab again, on the same page.
    openBook();
    EXPECT_EQ(book()._rare, 1);
    EXPECT_EQ(frameOf(part("TabSRare.Base")), 2);
}

TEST_F(BookInEnglish, AFreshBookCountsItsFirstCard) {
    openBook();
    EXPECT_EQ(textOf(part("per_txt")), "TOTAL:0.01% (1/10038)");
    EXPECT_EQ(textOf(inSlot(2, "name_txt")), "Pomrin card(N) 2");
    EXPECT_EQ(textOf(part("page_txt")), "1/1676");
}

// Without a tab the book opens the normal tab and reads the normal index, whatever the
// super-rare one holds; the medal button's 1 is the same tab.
TEST_F(Book, WithoutATabTheBookOpensTheNormalTabAndReadsItsIndex) {
    indexes(2, 0, 500);
    for (Value tab : {Value(), Value(1), Value(7)}) {
        g().showZukan(tab);
        h.advance(1000);
        EXPECT_EQ(book()._rare, 1);
        EXPECT_EQ(book()._saveDataIndex, 2);
        EXPECT_EQ(textOf(part("per_txt")), "全体::0.03% (3/10038)");
        EXPECT_EQ(textOf(part("per2_txt")), "3/6枚");
    }
    g().showZukan(3);
    EXPECT_EQ(book()._saveDataIndex, 500);
    EXPECT_TRUE(h.find("Tab")->visible);
}

// ---------------------------------------------------------------- paging

TEST_F(Book, BackFromTheFirstPageShowsTheLastCertificateAndForwardComesBack) {
    openBook();
    page("BtnL");
    EXPECT_EQ(book().pageIndex, 1675);
    EXPECT_EQ(textOf(part("page_txt")), "1676/1676ページ");
    EXPECT_TRUE(findNamed(panel(), "Syouzyou3")->visible);
    EXPECT_FALSE(findNamed(panel(), "Syouzyou")->visible);
    EXPECT_FALSE(part("per2_txt")->visible);
    EXPECT_EQ(frameOf(part("Bg")), 2);
    for (int n = 1; n <= 6; ++n) EXPECT_FALSE(slot(n)->visible);
    // The indicator sits one page from the end of its track.
    auto nob = part("Bar.Nob");
    EXPECT_NEAR(nob->x, nob->width() * 1675, 1e-6);
    page("BtnL");
    EXPECT_TRUE(findNamed(panel(), "Syouzyou2")->visible);
    page("BtnR");
    page("BtnR");
    EXPECT_EQ(book().pageIndex, 0);
    EXPECT_FALSE(findNamed(panel(), "Syouzyou3")->visible);
    EXPECT_TRUE(slot(1)->visible);
    EXPECT_EQ(frameOf(part("Bg")), 1);
    EXPECT_NEAR(book().pageLayer->x, 0, 1e-9);
}

// One slide at the press, then from 0.8 s a slide every 0.05 s: eleven of one page, twenty of
// six pages (a jump of five and a step), then eleven pages each; the pictures wait for the end.
TEST_F(Book, HoldingAPageButtonSpeedsUp) {
    openBook();
    auto c = centreOf(part("BtnR"));
    h.press(c.x, 730);
    h.frames(1);
    EXPECT_EQ(book().pageIndex, 1);
    std::vector<int> steps;
    int last = book().pageIndex;
    for (int i = 0; i < 200 && steps.size() < 35; ++i) {
        h.frames(1);
        if (book().pageIndex != last) {
            steps.push_back(book().pageIndex - last);
            last = book().pageIndex;
            EXPECT_EQ(textOf(part("page_txt")), std::to_string(last + 1) + "/1676ページ");
        }
    }
    ASSERT_EQ(steps.size(), 35u);
    for (std::size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ(steps[i], i < 11 ? 1 : i < 31 ? 6 : 11) << "slide " << i;
    EXPECT_FALSE(inSlot(1, "Body")->visible) << "pictures wait while the button is held";
    h.release(c.x, 730);
    const int shown = book().pageIndex;
    h.advance(600);
    EXPECT_EQ(book().pageIndex, shown) << "the hold ends with the finger";
    EXPECT_TRUE(inSlot(1, "Body")->visible);
    EXPECT_EQ(textOf(inSlot(1, "name_txt")), "ぽむりんカード(N)" + std::to_string(shown * 6 + 1));
}

TEST_F(Book, AHoldAboveTheButtonsRowGivesOneSlide) {
    openBook();
    auto c = centreOf(part("BtnR"));
    h.press(c.x, 668);
    h.advance(1500);
    EXPECT_EQ(book().pageIndex, 1);
    h.release(c.x, 668);
}

TEST_F(Book, FlicksTurnThePageAndASlowDragSpringsBack) {
    openBook();
    struct Drag {
        std::vector<double> xs;  // the finger's x at the press, then at each move
        int pageAfter;
    } drags[] = {
        {{400, 370, 340}, 1},       // a flick to the left: forward
        {{300, 330, 360}, 0},       // to the right: back
        {{300, 305, 310, 314}, 0},  // too slow to flick, too far for a tap
        {{300, 309.5}, 1675},       // 9.5 px: a flick as well as a tap is a flick
    };
    for (const Drag& d : drags) {
        SCOPED_TRACE(d.pageAfter);
        h.press(d.xs[0], 360);
        for (std::size_t i = 1; i < d.xs.size(); ++i) h.stage().pointerMove(d.xs[i], 360);
        h.release(d.xs.back(), 360);
        EXPECT_FALSE(book().isZooming || book().isZoom) << "no zoom";
        if (d.pageAfter == 0 && d.xs.size() > 3) {
            EXPECT_EQ(book().pageLayer->x, 0);
        }
        h.advance(700);
        EXPECT_EQ(book().pageIndex, d.pageAfter);
    }
}

TEST_F(Book, FavouritePagingFindsTheFavouriteOrStaysWhereItWas) {
    openBook();
    // No favourite anywhere: the dialog, and the book stays on page 1.
    page("BtnRFavo");
    ASSERT_TRUE(g().dialog);
    EXPECT_EQ(book().pageIndex, 0);
    EXPECT_EQ(textOf(part("page_txt")), "1/1676ページ");
    EXPECT_NEAR(part("Bar.Nob")->x, 0, 1e-6);
    answerDialog();
    // Held, it stays too.
    auto c = centreOf(part("BtnRFavo"));
    h.press(c.x, 730);
    h.advance(1500);
    h.release(c.x, 730);
    h.advance(500);
    EXPECT_EQ(book().pageIndex, 0);
    answerDialog();

    // Card 1 made a favourite: from page 3, both ways find page 1.
    zoom(1);
    tapAt(centreOf(inSlot(1, "BtnFavo")));
    answerDialog();
    unzoom();
    page("BtnR");
    page("BtnR");
    page("BtnRFavo");
    EXPECT_EQ(book().pageIndex, 0);
    page("BtnLFavo");
    EXPECT_EQ(book().pageIndex, 0) << "only the current page holds one";
    EXPECT_FALSE(g().dialog);
}

// ---------------------------------------------------------------- zoom

TEST_F(Book, ATapZoomsACardOnlyWhenNothingElseRuns) {
    openBook();
    struct Case {
        const char* what;
        std::vector<double> moves;  // the finger's moves in x from the press
        bool sliding;
        bool zooms;
    } cases[] = {
        {"a still tap", {}, false, true},
        {"a small wobble", {2, 0, 3}, false, true},
        {"travel of 10 px", {5, 0}, false, false},
        {"during a slide", {}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.sliding) {
            press("BtnR");
            h.release(0, 0);
            h.frames(3);
        }
        auto at = centreOf(slot(1));
        h.press(at.x, at.y);
        for (double dx : c.moves) h.stage().pointerMove(at.x + dx, at.y);
        h.release(at.x, at.y);
        EXPECT_EQ(book().isZooming, c.zooms);
        h.advance(700);
        EXPECT_EQ(book().isZoom, c.zooms);
        if (book().isZoom) unzoom();
        EXPECT_FALSE(book().isZoom);
        // Back on page 1 for the next case.
        if (book().pageIndex != 0) page("BtnL");
        h.advance(500);
    }
    EXPECT_EQ(events("zukan_btn_zoom").size(), 2u);
    EXPECT_EQ(events("zukan_btn_zoom")[0], g().loadLocal("uid").toText());
}

TEST_F(Book, AZoomedCardTakesTheMiddleAndClosesOnAReleaseAboveTheTabBar) {
    openBook();
    zoom(1);
    ASSERT_TRUE(book().isZoom);
    auto card = slot(1);
    EXPECT_EQ(card->parent(), panel().get()) << "above the page layer";
    EXPECT_NEAR(card->width(), 440 * 1.36, 1.0);
    EXPECT_TRUE(part("ZoomPanel")->visible);
    EXPECT_EQ(part("ZoomPanel")->alpha, 0);
    for (const char* b : {"BtnFavo", "BtnAvatar", "BtnCopy"}) EXPECT_TRUE(inSlot(1, b)->visible);
    // A release below the tab bar's top keeps it; a page button under the layer does nothing.
    tapAt({320, 800});
    EXPECT_TRUE(book().isZoom);
    press("BtnR");
    h.release(0, 0);
    EXPECT_EQ(book().pageIndex, 0);
    unzoom();
    EXPECT_FALSE(book().isZoom);
    h.advance(500);
    EXPECT_FALSE(part("ZoomPanel")->visible);
    EXPECT_EQ(card->parent(), book().pageLayer.get());
    EXPECT_NEAR(card->scaleX, card->get("ds").toNumber(), 1e-9);
    EXPECT_NEAR(inSlot(1, "Bg")->width(), 270, 1e-6);
    EXPECT_NEAR(inSlot(1, "Bg")->height(), 390, 1e-6);
    // A card not yet met zooms without buttons.
    zoom(2);
    for (const char* b : {"BtnFavo", "BtnAvatar", "BtnCopy"}) EXPECT_FALSE(inSlot(2, b)->visible);
    unzoom();
}

TEST_F(Book, TheFavouriteButtonMarksTheCardInTheStore) {
    openBook();
    zoom(1);
    tapAt(centreOf(inSlot(1, "BtnFavo")));
    EXPECT_TRUE(book().isZoom) << "the buttons lie below the closing line";
    EXPECT_EQ(frameOf(findNamed(inSlot(1, "BtnFavo"), "Body")), 2);
    EXPECT_TRUE(inSlot(1, "TagFavo")->visible);
    ASSERT_TRUE(g().dialog);
    answerDialog();
    EXPECT_TRUE(book().isZoom) << "answering the dialog does not close the card";
    g().flushLocal();
    EXPECT_TRUE(test::onDisk(h.dataDir())->get("favoMap").get("1").isSet());
    tapAt(centreOf(inSlot(1, "BtnFavo")));
    answerDialog();
    EXPECT_FALSE(inSlot(1, "TagFavo")->visible);
    g().flushLocal();
    EXPECT_FALSE(test::onDisk(h.dataDir())->get("favoMap").object()->has("1"));
}

// Favourites come back from the store at each opening for the cards owned in any tier.
TEST_F(Book, StoredFavouritesMarkTheOwnedCardsAtOpening) {
    indexes(0, 3, 0);
    auto map = plat::record({{"2", true}, {"4", true}, {"8", true}, {"junk", true}});
    g().saveLocal("favoMap", Value(map));
    openBook();
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(inSlot(n, "TagFavo")->visible, n == 2 || n == 4) << n;
    page("BtnR");
    EXPECT_FALSE(inSlot(2, "TagFavo")->visible) << "card 8 is not owned";
}

// Leaving by the tab bar keeps a zoomed card; the next release above the tab bar closes it.
TEST_F(Book, AZoomSurvivesLeavingTheBook) {
    openBook();
    zoom(1);
    tapAt({53, 852});
    EXPECT_FALSE(panel()->visible);
    EXPECT_TRUE(h.find("Game2")->visible);
    EXPECT_TRUE(book().isZoom);
    h.tapOn("Tab.Hit4");
    h.advance(1000);
    EXPECT_TRUE(book().isZoom);
    unzoom();
    EXPECT_FALSE(book().isZoom);
}

TEST_F(Book, TheAvatarTakesTheCardAndTheOpenTab) {
    indexes(0, 7, 0);
    openBook();
    for (int tier : {2, 1}) {
        SCOPED_TRACE(tier);
        h.tapOn(tier == 2 ? "ZukanPanel.TabRare" : "ZukanPanel.TabNormal");
        h.advance(1000);
        const int card = tier == 2 ? 5 : 1;
        zoom(card);
        tapAt(centreOf(inSlot(card, "BtnAvatar")));
        EXPECT_EQ(g().loadLocal("avatar").toNumber(), card);
        EXPECT_EQ(g().loadLocal("rare2").toNumber(), tier);
        EXPECT_EQ(frameOf(findNamed(inSlot(card, "BtnAvatar"), "Body")), 2);
        for (int n = 1; n <= 6; ++n) EXPECT_EQ(inSlot(n, "Tag")->visible, n == card);
        EXPECT_EQ(frameOf(inSlot(card, "Tag")), 3);
        unzoom();
    }
}

// The copy puts the text art on the clipboard; "Send" asks for the target here, and the share
// that follows carries the art with the game's title and link, once.
TEST_F(Book, TheCopySendsTheArtAsTheNextShareText) {
    openBook();
    zoom(1);
    tapAt(centreOf(inSlot(1, "BtnCopy")));
    const std::string art = g().P.device().clipboard();
    EXPECT_FALSE(art.empty());
    EXPECT_EQ(art, g().copyStaticTxt(g().getCharaFrameToData(0, false), false).toText());
    auto send = findNamed(g().dialog, "BtnOK");
    ASSERT_TRUE(send);
    tapAt(centreOf(send));
    auto twitter = findNamed(g().dialog, "Btn3");
    ASSERT_TRUE(twitter) << "the target question";
    tapAt(centreOf(twitter));
    EXPECT_EQ(g().P.device().clipboard(), art + "\n\n" + g()._TITLE + "\n" + g()._TWEET_PAGE);
    EXPECT_FALSE(g().root2->get("_isInviteTweet").isSet()) << "the share used the text up";
    EXPECT_TRUE(g().root2->get("_inviteTweetMsg").isNullish());
}

// On Android "Send" shares at once, with no question of the target.
TEST_F(BookOnAndroid, TheCopySendsWithoutAskingForATarget) {
    openBook();
    zoom(1);
    tapAt(centreOf(inSlot(1, "BtnCopy")));
    const std::string art = g().P.device().clipboard();
    tapAt(centreOf(findNamed(g().dialog, "BtnOK")));
    EXPECT_FALSE(g().dialog);
    EXPECT_EQ(g().P.device().clipboard(), art + "\n\n" + g()._TITLE + "\n" + g()._TWEET_PAGE);
}

// Pages turned, cards zoomed and dialogs answered leave no display objects or pictures behind.
TEST_F(Book, TurningPagesAndZoomingLeavesNothingBehind) {
    // What the battle behind the book already has under way ends before the count.
    h.advance(4000);
    openBook();
    page("BtnR");
    page("BtnL");
    const long displays = plat::DisplayObject::liveDisplayCount();
    const long pictures = plat::BitmapData::liveCount();
    for (int i = 0; i < 12; ++i) page(i % 3 == 2 ? "BtnL" : "BtnR");
    for (int i = 0; i < 4; ++i) page("BtnL");
    ASSERT_EQ(book().pageIndex, 0);
    zoom(1);
    tapAt(centreOf(inSlot(1, "BtnFavo")));
    answerDialog();
    unzoom();
    h.advance(500);
    EXPECT_EQ(plat::DisplayObject::liveDisplayCount(), displays);
    EXPECT_EQ(plat::BitmapData::liveCount(), pictures);
}

TEST_F(Book, EachStepSoundsAndTheBookPlaysTheShopMusic) {
    openBook();
    EXPECT_EQ(h.platform().sound().musicName(), "BGM_shop");
    auto heard = [&] {
        std::vector<std::string> out;
        for (auto& e : h.platform().sound().log())
            // The battle goes on behind the book: its shots are not the book's sounds.
            if (e.kind == plat::SoundEvent::Kind::Play && e.name.rfind("SE_shoot", 0) != 0)
                out.push_back(e.name);
        h.platform().sound().clearLog();
        return out;
    };
    heard();
    page("BtnR");
    EXPECT_EQ(heard(), std::vector<std::string>{"SE_page"});
    page("BtnL");
    heard();
    zoom(1);
    EXPECT_EQ(heard(), std::vector<std::string>{"SE_select"});
    tapAt(centreOf(inSlot(1, "BtnAvatar")));
    EXPECT_EQ(heard(), (std::vector<std::string>{"SE_select", "SE_soubi"}));
    unzoom();
    EXPECT_EQ(heard(), std::vector<std::string>{"SE_cancel"});
}

// ---------------------------------------------------------------- certificates

TEST_F(Book, ACertificateIsDatedOnceWhenItsTierReachesTheLastCard) {
    indexes(10037, 10036, 0);
    openBook();
    const std::string today = g().getDateYMD();
    EXPECT_EQ(g().loadLocal("syouzyouDate1").toText(), today);
    EXPECT_FALSE(g().isExistLocal("syouzyouDate2")) << "one short";
    EXPECT_FALSE(g().isExistLocal("syouzyouDate3")) << "tiers apart";
    auto cert = std::dynamic_pointer_cast<plat::DisplayContainer>(findNamed(panel(), "Syouzyou"));
    EXPECT_FALSE(cert->getChildByName("Gray")->visible);
    EXPECT_TRUE(findNamed(findNamed(panel(), "Syouzyou2"), "Gray")->visible);
    EXPECT_EQ(textOf(cert->getChildByName("date_txt")), today);
    const double titleY = cert->getChildByName("title_txt")->y;

    g().saveLocal("syouzyouDate1", "2020年01月02日");
    indexes(10037, 10037, 0);
    openBook();
    EXPECT_EQ(g().loadLocal("syouzyouDate1").toText(), "2020年01月02日") << "never dated again";
    EXPECT_EQ(g().loadLocal("syouzyouDate2").toText(), today);
    EXPECT_EQ(cert->getChildByName("title_txt")->y, titleY) << "the title moves up once";
}

TEST_F(Book, TheCertificateShowsANameWithMarkupAsTyped) {
    g().saveLocal("userName", "<font size='200'>Boss</font>");
    g().saveLocal("syouzyouDate3", "<b>x</b>");
    openBook();
    auto cert = findNamed(panel(), "Syouzyou3");
    EXPECT_EQ(textOf(findNamed(cert, "name_txt")), "<font size='200'>Boss</font> 殿");
    EXPECT_EQ(textOf(findNamed(cert, "date_txt")), "<b>x</b>");
    EXPECT_FALSE(findNamed(cert, "Gray")->visible);
}

// ---------------------------------------------------------------- counters and bad input

TEST_F(Book, TheCountersFollowTheHighestTierIndex) {
    struct Case {
        Value n, r, sr;
        int count;
        const char* per;
    } cases[] = {
        {0, 0, 0, 1, "0.01"},
        {5018, 0, 3, 5019, "50.00"},
        {0, 10037, 0, 10038, "100.00"},
        {Value("junk"), -4, 2.7, 3, "0.03"},
        {99999, Value(), 0, 10038, "100.00"},
    };
    for (const Case& c : cases) {
        indexes(c.n, c.r, c.sr);
        EXPECT_EQ(g().getGetCharaCount(), c.count);
        EXPECT_EQ(g().getZukanPer(), c.per);
        // The come-back notice that tells the collection's progress reads the same figures.
        const std::string notice = g().updateLoginBonusArray()->at(3).get("notice_msg").toText();
        EXPECT_EQ(notice, std::string("現在のぽむりん図鑑") + c.per + "％ (" +
                              std::to_string(c.count) + "/10038)");
    }
    // "SRCount" is the super-rare index + 1, stored at every opening.
    indexes(0, 0, 41);
    openBook();
    EXPECT_EQ(g().loadLocal("SRCount").toNumber(), 42);
}

TEST_F(Book, DamagedRecordsReadSafely) {
    // Indexes out of range stay within the catalogue and within 100 %.
    indexes(-3, Value("x"), 1e9);
    openBook();
    EXPECT_EQ(book()._saveDataIndex, 0);
    h.tapOn("ZukanPanel.TabSRare");
    h.advance(1000);
    EXPECT_EQ(textOf(part("per_txt")), "全体::100.00% (10038/10038)");
    // An avatar that is no card number tags no card.
    g().saveLocal("avatar", "1");
    openBook();
    EXPECT_TRUE(inSlot(1, "Tag")->visible);
    g().saveLocal("avatar", "one");
    openBook();
    EXPECT_FALSE(inSlot(1, "Tag")->visible);
    // A favourite map that is no map is no favourite; the next press stores a new map.
    for (Value bad : {Value("1"), Value(plat::list({1, 2}))}) {
        g().saveLocal("favoMap", bad);
        openBook();
        page("BtnRFavo");
        EXPECT_TRUE(g().dialog) << "no favourite";
        answerDialog();
    }
    zoom(1);
    tapAt(centreOf(inSlot(1, "BtnFavo")));
    answerDialog();
    auto map = g().loadLocal("favoMap");
    EXPECT_TRUE(map.object() && !map.list());
    EXPECT_TRUE(map.get("1").isSet());
}

TEST_F(Book, ThePushedNoticeShowsOnceAtTheNextOpening) {
    g().saveLocal("isAddedChara", true);
    openBook();
    ASSERT_TRUE(g().dialog);
    EXPECT_NE(textOf(findNamed(g().dialog, "_txt")).find("新しいキャラが追加されました！"),
              std::string::npos);
    answerDialog();
    openBook();
    EXPECT_FALSE(g().dialog);
}

// ---------------------------------------------------------------- the look

void shots(Book& t, test::Harness& h, const std::string& lang) {
    t.g().saveLocal("zukanNormalIndex", 10037);
    t.g().saveLocal("zukanRareIndex", 20);
    t.g().saveLocal("avatar", 3);
    t.g().showZukan(2);
    h.advance(1000);
    h.screenshot("zukan_page_" + lang);
    auto c = centreOf(findNamed(h.find("ZukanPanel"), "Chara1"));
    h.tap(c.x, c.y);
    h.advance(800);
    h.screenshot("zukan_zoom_" + lang);
    h.tap(320, 120);
    h.advance(800);
    t.g().showZukan(1);
    h.advance(1000);
    for (int i = 0; i < 3; ++i) {
        auto back = centreOf(h.find("ZukanPanel.BtnL"));
        h.tap(back.x, back.y + 20);
        h.advance(700);
    }
    h.screenshot("zukan_certificate_" + lang);
    auto b = centreOf(h.find("ZukanPanel.BtnR"));
    h.tap(b.x, b.y + 20);
    h.advance(700);
    h.screenshot("zukan_certificate_locked_" + lang);
    // The last card page in the super-rare tab: long names, black silhouettes.
    EXPECT_TRUE(findNamed(h.find("ZukanPanel"), "Syouzyou2")->visible);
    t.g().showZukan(3);
    h.advance(1000);
    auto l = centreOf(h.find("ZukanPanel.BtnL"));
    for (int i = 0; i < 2; ++i) {
        h.tap(l.x, l.y + 20);
        h.advance(700);
    }
    EXPECT_EQ(t.book().pageIndex, 1672);
    h.screenshot("zukan_last_page_" + lang);
    h.tapOn("ZukanPanel.BtnQuestion");
    h.advance(800);
    h.screenshot("zukan_help_" + lang);
}

TEST_F(Book, Screenshots) {
    shots(*this, h, "ja");
}

TEST_F(BookInEnglish, Screenshots) {
    shots(*this, h, "en");
}

}  // namespace
