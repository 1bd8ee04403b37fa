// The web view against the loopback server: loading, link clicks, scrolling, events, the
// stage layer, stylesheets and pictures, and the line breaking of Japanese.

#include "platform/webview.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "harness/hostile_pages.h"
#include "platform/html_line_breaks.h"
#include "platform/http.h"
#include "platform/loop.h"
#include "platform/picture_codec.h"
#include "server/GameServer.h"

namespace {

using testsupport::GameServer;

// In stage coordinates. The corner is away from the origin so that mixing up stage and page
// positions makes the taps miss.
constexpr plat::Rect kViewPort{20, 134, 600, 700};

// A link as large as a button in the top left corner of the page.
std::string pageWithLink(const std::string& title, const std::string& href,
                         const std::string& rest = "") {
    // With no body margin and 40px letters, a tap at (30, 20) on the page lands on the link.
    return "<html><head><title>" + title +
           "</title></head><body style='margin:0'>"
           "<a href='" +
           href + "' style='font-size:40px'>LINKLINKLINK</a>" + rest + "</body></html>";
}

// Leaves a picture of the view in the test artifact folder, for people to look at.
void saveArtifact(const plat::BitmapData& picture, const std::string& name) {
    std::vector<std::uint8_t> png;
    // A picture that cannot be encoded is skipped silently, as the artifact is an extra and must
    // not decide a test.
    if (!plat::encodePictureAsPng(picture, png)) return;
    std::filesystem::create_directories(GAME_TEST_ARTIFACT_DIR);
    std::ofstream(std::string(GAME_TEST_ARTIFACT_DIR) + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
}

// Joins a real server, loop and view, and logs what the view reports so that tests can compare it.
// Nothing arrives by itself: a test starts a load or a tap, then runs the loop with pumpUntil or
// frames before it looks at the logs.
class WebViewTest : public ::testing::Test {
  protected:
    WebViewTest() : loop(clock), http(&loop), stage(std::make_shared<plat::Stage>()) {
        view = std::make_unique<plat::WebView>(http, loop);
        view->onComplete = [this] { ++completes; };
        view->onError = [this](const std::string& m) { errors.push_back(m); };
        // The answer decides whether the view follows the link. The address is logged first, so a
        // refused one appears in changing as well.
        view->onLocationChanging = [this](const std::string& u) {
            changing.push_back(u);
            return allowNavigation;
        };
        view->onLocationChange = [this](const std::string& u) { changes.push_back(u); };
        view->onOtherLink = [this](const std::string& u) { otherLinks.push_back(u); };
    }
    ~WebViewTest() override {
        // The view is destroyed while the stage and the logs its handlers write to still exist;
        // only then is the stage emptied.
        view.reset();
        stage->removeChildren();
    }

    // Runs network and frames until the condition holds, and returns false on timeout. The limit
    // is real time, independent of the loop's clock. The condition is tested before the time, so
    // one met in the last frame counts even if the limit has just passed; one that already holds
    // runs no frame at all.
    bool pumpUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            http.wait(5);
            loop.runFrame();
        }
        return true;
    }
    bool loadAndWait(const std::string& url) {
        // Counting from the value before the load lets a test load several pages in turn. A load
        // that ends in onError does not raise the count, so this then returns false after the full
        // timeout.
        int before = completes;
        view->loadUrl(url);
        return pumpUntil([&] { return completes > before; });
    }
    // Runs a fixed number of rounds, for letting a drawing settle or for giving an unwanted event
    // the time to show up.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            http.wait(2);
            loop.runFrame();
        }
    }
    // A press and release on the stage at a point of the page (view port coordinates).
    void tapPage(double x, double y) {
        // The stage takes positions of its own, so the corner of kViewPort is added. This is right
        // only for a view placed at that corner. Both events use the same point, so the press is
        // not a drag.
        stage->pointerDown(kViewPort.x + x, kViewPort.y + y);
        stage->pointerUp(kViewPort.x + x, kViewPort.y + y);
    }
    std::uint32_t pixel(int x, int y) {
        auto& data = view->bitmap()->bitmapData;
        // Before the first drawing there is no data and the result is 0, which equals none of the
        // opaque colours the tests expect.
        return data ? data->at(x, y) : 0;
    }
    // Whether anything but the white page shows right of a column.
    bool anyInkRightOf(int x0) {
        // The view must have drawn before this is called, since the data is used without a check.
        auto& d = *view->bitmap()->bitmapData;
        for (int y = 0; y < d.height; ++y)
            for (int x = x0; x < d.width; ++x)
                if (d.at(x, y) != 0xFFFFFFFFu) return true;
        return false;
    }

    // Members are built in this order and destroyed in reverse: the loop uses the clock, http uses
    // the loop, and the view uses both. The constructor's initializer list does not change that
    // order.
    GameServer server;
    plat::SystemClock clock;
    plat::Loop loop;
    plat::Http http;
    std::shared_ptr<plat::Stage> stage;
    std::unique_ptr<plat::WebView> view;
    int completes = 0;
    bool allowNavigation = true;
    // changing holds the addresses a page asked to go to, changes those the view arrived at.
    std::vector<std::string> errors, changing, changes, otherLinks;
};

TEST_F(WebViewTest, AClickedLinkIsFollowedInPlaceWithLocationEvents) {
    // One path serves both pages; the title repeats the type from the query, so the test can tell
    // which request produced the page.
    server.on("api/ranking/showRanking.php", [](const testsupport::RecordedRequest& r) {
        std::string type = r.queryValue("type").value_or("?");
        return testsupport::htmlPage(pageWithLink("Ranking " + type, "showRanking.php?type=week"));
    });
    view->setViewPort(kViewPort);
    view->attach(*stage);
    std::string first = server.url("api/ranking/showRanking.php?type=event");
    ASSERT_TRUE(loadAndWait(first));
    EXPECT_EQ(view->title(), "Ranking event");
    EXPECT_EQ(changes, std::vector<std::string>{first});
    EXPECT_TRUE(changing.empty());  // loads asked for by the game are not the page's doing

    tapPage(30, 20);
    // The first completion was the load above, the second belongs to the clicked link.
    ASSERT_TRUE(pumpUntil([&] { return completes == 2; }));
    std::string second = server.url("api/ranking/showRanking.php?type=week");
    // The link's href is relative, so this also checks that it is resolved against the address of
    // the current page.
    EXPECT_EQ(changing, std::vector<std::string>{second});
    EXPECT_EQ(changes, (std::vector<std::string>{first, second}));
    EXPECT_EQ(view->location(), second);
    EXPECT_EQ(view->title(), "Ranking week");
    EXPECT_EQ(server.last("api/ranking/showRanking.php")->queryValue("type"), "week");
    EXPECT_TRUE(errors.empty());
}

TEST_F(WebViewTest, ALinkTheGameRefusesKeepsThePage) {
    server.on("a.html", testsupport::htmlPage(pageWithLink("A", "b.html")));
    view->setViewPort(kViewPort);
    view->attach(*stage);
    ASSERT_TRUE(loadAndWait(server.root() + "a.html"));
    allowNavigation = false;
    tapPage(30, 20);
    // Ten rounds give a request sent by mistake the time to reach the server before it is counted.
    frames(10);
    EXPECT_EQ(changing.size(), 1u);
    EXPECT_EQ(view->location(), server.root() + "a.html");
    EXPECT_EQ(server.count("b.html"), 0u);
}

TEST_F(WebViewTest, ScriptLinksDoNothingAndMailLinksGoOutside) {
    std::string page =
        "<html><body style='margin:0;font-size:40px'>"
        "<div><a href='javascript:close()'>SCRIPTSCRIPT</a></div>"
        "<div><a href='mailto:help@example.com'>MAILMAILMAIL</a></div>"
        "<div><a href='#top'>PLACEPLACE</a></div></body></html>";
    server.on("links.html", testsupport::htmlPage(page));
    view->setViewPort(kViewPort);
    view->attach(*stage);
    ASSERT_TRUE(loadAndWait(server.root() + "links.html"));
    // The page is three blocks of one line each, so a third of its height is one line and the taps
    // hit the middle of each.
    int line = view->contentHeight() / 3;
    tapPage(30, line / 2);
    tapPage(30, line + line / 2);
    tapPage(30, 2 * line + line / 2);
    frames(10);
    EXPECT_TRUE(changing.empty());
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_EQ(otherLinks, std::vector<std::string>{"mailto:help@example.com"});
    // The only request is the page itself: the link to a place within it must not load it again.
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(WebViewTest, DraggingScrollsAndDoesNotClick) {
    std::string rows;
    for (int i = 0; i < 60; ++i) rows += "<p>row " + std::to_string(i) + "</p>";
    server.on("long.html", testsupport::htmlPage(pageWithLink("Long", "other.html", rows)));
    view->setViewPort(kViewPort);
    view->attach(*stage);
    ASSERT_TRUE(loadAndWait(server.root() + "long.html"));
    ASSERT_GT(view->contentHeight(), kViewPort.h);
    // The finger moves up by 100 pixels, from 300 to 200, and the page must scroll by the same
    // amount.
    stage->pointerDown(kViewPort.x + 30, kViewPort.y + 300);
    stage->pointerMove(kViewPort.x + 30, kViewPort.y + 200);
    stage->pointerUp(kViewPort.x + 30, kViewPort.y + 200);
    frames(5);
    EXPECT_EQ(view->scrollY(), 100);
    EXPECT_TRUE(changing.empty());
    // Scrolling stops at the end of the page.
    view->setScrollY(1e9);
    // The furthest scroll leaves the last 700 pixels of the page in view.
    EXPECT_EQ(view->scrollY(), view->contentHeight() - kViewPort.h);
}

TEST_F(WebViewTest, UnreachablePagesReportAnErrorAndErrorPagesShowLikePages) {
    GameServer gone;
    std::string deadUrl = gone.root() + "page.html";
    // The address was read while the server ran; after the stop nothing answers there, so the
    // connection itself fails.
    gone.stop();
    view->setViewPort(kViewPort);
    view->loadUrl(deadUrl);
    ASSERT_TRUE(pumpUntil([&] { return !errors.empty(); }));
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(view->loading());

    // The server's 404 page is shown and completes, so the game can read its title.
    ASSERT_TRUE(loadAndWait(server.root() + "no-such-page.php"));
    EXPECT_EQ(view->title(), "404 Not Found");
    // Still the one error from the dead address; the 404 added none.
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(WebViewTest, EventsComeAfterTheCallSoHandlersBoundLaterStillHearThem) {
    server.on("a.html", testsupport::htmlPage("<html><title>A</title><body>a</body></html>"));
    plat::WebView late(http, loop);
    late.loadUrl(server.root() + "a.html");
    bool completed = false;
    // No frame has run since loadUrl, so the event is still to come. The view has neither
    // rectangle nor stage, and loading must not depend on them.
    late.onComplete = [&] { completed = true; };
    ASSERT_TRUE(pumpUntil([&] { return completed; }));
    EXPECT_EQ(late.title(), "A");
}

TEST_F(WebViewTest, TheViewStaysAboveEveryClipAndKeepsItsPageOffTheStage) {
    server.on("a.html", testsupport::htmlPage(
                            "<html><body style='background-color:#037b00'>page</body></html>"));
    view->attach(*stage);
    ASSERT_TRUE(loadAndWait(server.root() + "a.html"));
    EXPECT_FALSE(view->bitmap()->visible);  // no rectangle yet: nothing shows
    view->setViewPort(kViewPort);
    frames(1);
    EXPECT_TRUE(view->bitmap()->visible);
    EXPECT_EQ(pixel(5, 5), 0xFF037B00u);

    // The game adds clips to the stage later; the view floats back above them.
    stage->addChild(std::make_shared<plat::DisplayContainer>());
    // The view returns to the top when a frame runs, not at the moment the clip is added.
    frames(1);
    EXPECT_EQ(stage->getChildAt(stage->numChildren() - 1), view->bitmap());

    view->detach();
    EXPECT_FALSE(view->attached());
    EXPECT_FALSE(stage->contains(view->bitmap().get()));
    view->attach(*stage);
    frames(1);
    EXPECT_EQ(stage->getChildAt(stage->numChildren() - 1), view->bitmap());
    EXPECT_EQ(pixel(5, 5), 0xFF037B00u);
    // One request in all shows that detaching kept the page.
    EXPECT_EQ(server.count("a.html"), 1u);  // put back without loading again
}

TEST_F(WebViewTest, DrawsTheVisiblePageIntoABitmapOnRequest) {
    EXPECT_EQ(view->drawViewPortToBitmap(), nullptr);  // no rectangle
    view->setViewPort({0, 0, 200, 100});
    view->loadString(
        "<html><head><title>Mine</title></head>"
        "<body style='margin:0;background-color:#FF0000'>x</body></html>");
    ASSERT_TRUE(pumpUntil([&] { return completes == 1; }));
    // A page given as text has no address of its own, so the view reports the blank one.
    EXPECT_EQ(view->location(), "about:blank");
    EXPECT_EQ(view->title(), "Mine");
    plat::BitmapDataRef shot = view->drawViewPortToBitmap();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width, 200);
    EXPECT_EQ(shot->height, 100);
    // This point is far from the letter in the top left corner, so it shows the plain background
    // as opaque ARGB.
    EXPECT_EQ(shot->at(150, 90), 0xFFFF0000u);
    EXPECT_NE(shot, view->bitmap()->bitmapData);  // a copy the caller may keep
}

TEST_F(WebViewTest, LinkedStylesheetsAndPicturesAreFetchedAndUsed) {
    server.on("style.css", testsupport::bytes("body { background-color: #0000FF; }", "text/css"));
    plat::BitmapData red(20, 20, 0xFFFF0000);
    std::vector<std::uint8_t> png;
    ASSERT_TRUE(plat::encodePictureAsPng(red, png));
    server.on("img/red.png", testsupport::bytes(std::string(png.begin(), png.end()), "image/png"));
    server.on("styled.html", testsupport::htmlPage(
                                 "<html><head><link rel='stylesheet' href='style.css'></head>"
                                 "<body style='margin:0'><img src='img/red.png'></body></html>"));
    view->setViewPort({0, 0, 100, 100});
    ASSERT_TRUE(loadAndWait(server.root() + "styled.html"));
    // The picture may still be on its way when the page completes, so the pixel is polled until it
    // turns red.
    ASSERT_TRUE(pumpUntil([&] {
        frames(1);
        return pixel(10, 10) == 0xFFFF0000u;
    }));
    // Outside the 20 by 20 picture the body shows, and its blue can only come from the stylesheet.
    EXPECT_EQ(pixel(60, 60), 0xFF0000FFu);
}

TEST_F(WebViewTest, TheServersRankingPageDraws) {
    view->setViewPort(kViewPort);
    ASSERT_TRUE(loadAndWait(server.url("api/ranking/showRanking.php?type=day")));
    plat::BitmapDataRef shot = view->drawViewPortToBitmap();
    ASSERT_TRUE(shot);
    saveArtifact(*shot, "webview-ranking.png");
    // Column 0 makes this search the whole drawing for a pixel that is not white.
    EXPECT_TRUE(anyInkRightOf(0));
}

// A page whose viewport asks for a width is laid out that wide and drawn scaled to the view;
// presses and scrolling stay in the view's pixels. A device-width page is not scaled.
TEST_F(WebViewTest, AViewportWidthLaysThePageOutThatWideAndScalesItToTheView) {
    struct Case {
        const char* viewport;
        double scale;
    };
    // The view is 640 wide, so a width of 320 gives scale 2 and 160 gives 4. An empty text stands
    // for a page without the meta tag.
    for (const Case c : {Case{"width=320; minimum-scale=1.0; maximum-scale=2.0;", 2},
                         Case{"width=160", 4}, Case{"width=device-width", 1}, Case{"", 1}}) {
        SCOPED_TRACE(c.viewport);
        const std::string meta =
            *c.viewport ? std::string("<meta name='viewport' content='") + c.viewport + "'>" : "";
        server.on("wide.html",
                  testsupport::htmlPage(
                      "<html><head>" + meta +
                      "</head><body style='margin:0'>"
                      "<div style='width:50px;height:30px;background:#FF0000'></div>"
                      "<a href='next.html' style='display:block;width:50px;height:30px;"
                      "background:#0000FF'>go</a><div style='height:2000px'></div></body></html>"));
        server.on("next.html", testsupport::htmlPage("<html><body>next</body></html>"));
        view->attach(*stage);
        view->setViewPort({kViewPort.x, kViewPort.y, 640, 672});
        ASSERT_TRUE(loadAndWait(server.url("wide.html")));
        frames(1);
        // At scale 2 the red box covers columns 0 to 99 and rows 0 to 59: (99, 59) is red, (101,
        // 2) is white and (2, 62) is already the blue link.
        const int edge = int(50 * c.scale);
        EXPECT_EQ(pixel(edge - 1, int(30 * c.scale) - 1), 0xFFFF0000u);
        EXPECT_EQ(pixel(edge + 1, 2), 0xFFFFFFFFu);
        EXPECT_EQ(pixel(2, int(30 * c.scale) + 2), 0xFF0000FFu);
        // 30 + 30 + 2000 page pixels, scaled, with two page pixels of tolerance.
        EXPECT_NEAR(view->contentHeight(), 2060 * c.scale, 2 * c.scale);
        // The link, pressed where it shows in the view.
        const std::size_t before = changing.size();
        tapPage(edge / 2.0, 45 * c.scale);
        // No frame runs between the tap and this check, so the view must ask about the link during
        // the release itself.
        EXPECT_EQ(changing.size(), before + 1);
        ASSERT_TRUE(pumpUntil([&] { return view->location() == server.url("next.html"); }));
        // The view is attached anew for each case, so it is taken off the stage here.
        view->detach();
    }
}

TEST_F(WebViewTest, JapaneseTextWrapsInsideANarrowBox) {
    view->setViewPort({0, 0, 400, 300});
    view->loadString(
        "<html><body style='margin:0'><div style='width:120px'>"
        "ひらがなばかりのとてもながいぶんしょうです。カタカナモオナジデス。"
        "</div></body></html>");
    ASSERT_TRUE(pumpUntil([&] { return completes == 1; }));
    frames(1);
    // The text has no blanks, so it can only stay within 120 pixels by breaking between
    // characters. Four pixels are allowed for glyphs that reach past their box.
    EXPECT_FALSE(anyInkRightOf(124));
    EXPECT_GT(view->contentHeight(), 60);
}

// Pages that once froze or crashed the view: each is refused with a load error, the page
// before it still shown, or drawn.
TEST_F(WebViewTest, HostilePagesAreRefusedOrDrawnNeverFreezeTheGame) {
    plat::BitmapData dot(1, 1, 0xFFFF8000u);
    std::vector<std::uint8_t> png;
    ASSERT_TRUE(plat::encodePictureAsPng(dot, png));
    server.on("dot.png", testsupport::bytes(std::string(png.begin(), png.end()), "image/png"));
    view->setViewPort(kViewPort);
    view->attach(*stage);
    for (const auto& page : test::hostilePages()) {
        SCOPED_TRACE(page.name);
        // A known page is loaded before each hostile one, so the title shows whether a refusal
        // left it in place.
        server.on("before.html", testsupport::htmlPage("<html><title>Before</title></html>"));
        ASSERT_TRUE(loadAndWait(server.root() + "before.html"));
        server.on("hostile.html", testsupport::htmlPage(page.html));
        // Errors of earlier pages are dropped so that exactly one can be expected from this one.
        errors.clear();
        const int before = completes;
        view->loadUrl(server.root() + "hostile.html");
        // Either outcome ends the wait, within a longer limit of 20 seconds; which one was right
        // is decided below.
        ASSERT_TRUE(pumpUntil([&] { return completes > before || !errors.empty(); }, 20000));
        if (page.refused) {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find("cannot be shown"), std::string::npos) << errors[0];
            EXPECT_EQ(completes, before);
            EXPECT_EQ(view->title(), "Before");
            EXPECT_FALSE(view->loading());
        } else {
            EXPECT_TRUE(errors.empty());
            frames(3);
            ASSERT_TRUE(view->bitmap()->visible);
        }
    }
}

TEST_F(WebViewTest, APageItsStylesheetMakesTooSlowToLayOutFailsWhenTheSheetArrives) {
    server.on("deep.css", testsupport::bytes("div { display: table }", "text/css"));
    // The text in front already opens the page, so substr(6) cuts six characters, the length of
    // "<html>", from the nested page.
    server.on("deep.html",
              testsupport::htmlPage("<html><head><link rel='stylesheet' href='deep.css'></head>" +
                                    test::nestedPage("<div>", "</div>", 30).substr(6)));
    view->setViewPort(kViewPort);
    view->loadUrl(server.root() + "deep.html");
    ASSERT_TRUE(pumpUntil([&] { return !errors.empty(); }));
    EXPECT_NE(errors[0].find("cannot be shown"), std::string::npos) << errors[0];
    // The page must not count as complete before its stylesheet has been applied, or the game
    // would hear of success and then of failure.
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(view->loading());
}

TEST_F(WebViewTest, ATinyPictureRepeatedOverATallBoxFillsTheView) {
    plat::BitmapData dot(1, 1, 0xFFFF8000u);
    std::vector<std::uint8_t> png;
    ASSERT_TRUE(plat::encodePictureAsPng(dot, png));
    server.on("dot.png", testsupport::bytes(std::string(png.begin(), png.end()), "image/png"));
    server.on("tall.html",
              testsupport::htmlPage("<html><body style='margin:0'><div style='height:20000px;"
                                    "background-image:url(dot.png)'>x</div></body></html>"));
    view->setViewPort({0, 0, 200, 300});
    ASSERT_TRUE(loadAndWait(server.root() + "tall.html"));
    ASSERT_TRUE(pumpUntil([&] {
        frames(1);
        return pixel(150, 250) == 0xFFFF8000u;
    }));
    // Far down the box, yet more than a view's height before its end, so the tiles must cover all
    // 300 rows here as well.
    view->setScrollY(15000);
    frames(2);
    // The four corners and one inner point, so that a fill which stops short of an edge is
    // noticed.
    for (auto [x, y] : {std::pair{0, 0}, {199, 0}, {0, 299}, {199, 299}, {77, 123}})
        EXPECT_EQ(pixel(x, y), 0xFFFF8000u) << x << "," << y;
}

TEST_F(WebViewTest, AddressesInAnotherScriptArePercentEncoded) {
    // The colon follows characters that cannot form a URL scheme, so the href must be read as a
    // relative path. Each of the four characters becomes three encoded UTF-8 bytes, while ":1"
    // stays as it is.
    server.on("news.html", testsupport::htmlPage(pageWithLink("News", "お知らせ:1")));
    view->setViewPort(kViewPort);
    view->attach(*stage);
    ASSERT_TRUE(loadAndWait(server.root() + "news.html"));
    tapPage(60, 20);
    ASSERT_EQ(changing.size(), 1u);
    EXPECT_EQ(changing[0], server.root() + "%E3%81%8A%E7%9F%A5%E3%82%89%E3%81%9B:1");
}

TEST(HtmlLineBreaks, JapaneseBreaksBetweenCharactersButKeepsPunctuationAttached) {
    struct Case {
        std::string text;
        std::vector<std::string> pieces;  // words, with "_" for a blank
    };
    // Closing marks, small kana and the long vowel mark stay with the character before them, and
    // an opening bracket with the one after. Latin letters hold together as a word inside
    // Japanese, but full-width ones break one by one. Each blank is reported separately, so two in
    // a row give two.
    std::vector<Case> cases = {
        {"hello world", {"hello", "_", "world"}},
        {"ひらがな", {"ひ", "ら", "が", "な"}},
        {"です。", {"で", "す。"}},
        {"「はい」と", {"「は", "い」", "と"}},
        {"コーヒー", {"コー", "ヒー"}},
        {"ちょっと", {"ちょっ", "と"}},
        {"日本abc語", {"日", "本", "abc", "語"}},
        {"ＡＢＣ", {"Ａ", "Ｂ", "Ｃ"}},
        {"a  b", {"a", "_", "_", "b"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> got;
        // Both callbacks append to one list, so the order of words and blanks is checked too. The
        // pieces arrive as views and are copied into strings.
        plat::splitTextForLineBreaks(
            c.text, [&](std::string_view w) { got.emplace_back(w); },
            [&](std::string_view) { got.emplace_back("_"); });
        EXPECT_EQ(got, c.pieces) << c.text;
    }
}

}  // namespace
