// The ranking screen on the loopback server: the privacy notice, the tabs over the one web
// view (what each loads, and when it loads again), failed pages and the retry through the tab,
// the player's own history page, the capture for the share screenshot, the view put back only
// when it was there before a dialog, and the game server's own pages.

#include "online/ranking_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/game_on_server.h"
#include "harness/harness.h"
#include "platform/http.h"
#include "platform/picture_codec.h"
#include "platform/webview.h"
#include "server/GameServer.h"
#include "service.h"

namespace {

using plat::Value;
using test::GameOnServer;
using test::GameSetup;

constexpr const char* kPage = "api/ranking/showRanking.php";

GameSetup onPlatform(const std::string& kind, const std::string& language = "ja-JP") {
    GameSetup s;
    s.harness.platformKind = kind;
    s.harness.language = language;
    return s;
}

// A booted game past its first-boot screens, its ranking tab a press away.
struct RankingGame {
    explicit RankingGame(GameSetup setup = {}, bool noticeSeen = true) : game(setup) {
        game.h->closeFirstBootScreens();
        if (noticeSeen) g().saveLocal("isEndPrivacyPolicy", 1);
    }
    GameMain& g() { return game.g(); }
    plat::WebView& view() { return *g()._view; }
    // The page shows: on the stage, in its rectangle.
    bool pageShown() { return view().attached() && view().viewPort().has_value(); }
    bool live() { return g().root2->get("disposeRanking").isFunction(); }
    std::size_t loads(const std::string& type) {
        std::size_t n = 0;
        for (const auto& r : game.server.requestsTo(kPage))
            if (r.queryValue("type") == type) ++n;
        return n;
    }
    // Presses a clip under root2 and waits out the button's delay and the network.
    void press(const std::string& path) {
        ASSERT_TRUE(game.h->tapOn(path)) << path;
        game.h->advance(200);
        game.settle(3);
    }
    void openTab() { press("Tab.Hit6"); }
    bool waitShown() {
        return game.pumpUntil([&] { return pageShown() && !view().loading(); });
    }
    bool waitDialog() {
        return game.pumpUntil([&] { return g().dialog != nullptr; });
    }
    void answerDialog(const std::string& button = "Body.BtnOK") {
        auto d = std::dynamic_pointer_cast<plat::DisplayContainer>(g().dialog);
        ASSERT_TRUE(d);
        auto b = d->findByPath(button);
        ASSERT_TRUE(b) << button;
        game.h->advance(300);  // past the pop-in
        plat::Rect r = b->getBounds(nullptr);
        game.h->tap(r.x + r.w / 2, r.y + r.h / 2);
        game.h->advance(200);
        game.settle(3);
    }
    // A row of the player's own history.
    void addHistory(int rows) {
        auto list = std::make_shared<plat::List>();
        for (int i = 0; i < rows; ++i)
            list->items.push_back(
                Value(plat::record({{"no", i + 1},
                                    {"date", "12/29 (Tue) 10:" + std::to_string(i % 60) + " 5"},
                                    {"stage", i + 2},
                                    {"dateKey", "12_29"}})));
        g().saveLocal("myScoreArray", Value(list));
    }
    GameOnServer game;
};

TEST(RankingScreen, TheEventPageOpensBelowTheButtonsAndAboveTheTabBar) {
    RankingGame rg;
    rg.g().sendRanking(5);
    rg.g().sendRanking(6);  // within the limit: waits as the deferred send
    const std::size_t saves = rg.game.server.count("api/ranking/saveRanking.php");
    rg.openTab();
    ASSERT_TRUE(rg.waitShown());
    EXPECT_TRUE(rg.g().root2->getChildByName("Ranking")->visible);
    EXPECT_FALSE(rg.g()._p->visible);

    auto request = rg.game.server.last(kPage);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->queryValue("type"), "event");
    EXPECT_EQ(request->queryValue("myID"), rg.g().loadLocal("uid").toText());
    EXPECT_EQ(request->queryValue("app_ver"), rg.g().getAppVersion());
    EXPECT_EQ(request->queryValue("ver"), rg.g().getAppVersion());
    EXPECT_EQ(request->queryValue("isEnglish"), "false");
    EXPECT_EQ(request->queryCount("type"), 1);

    // The rectangle: under the 134 px of buttons, 672 px tall, clear of the tab bar at 840.
    const plat::Rect r = *rg.view().viewPort();
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.y, 134);
    EXPECT_EQ(r.w, 640);
    EXPECT_EQ(r.h, 672);
    EXPECT_LE(r.y + r.h, rg.g().tabBar()->localToGlobal({0, 0}).y);
    EXPECT_TRUE(rg.g().root2->get("addWebViewBmd").isFunction());
    auto share = rg.game.h->find("BtnShare");
    EXPECT_GT(rg.g().root2->getChildIndex(share.get()),
              rg.g().root2->getChildIndex(rg.game.h->find("Ranking").get()))
        << "the share button shows over the screen";

    // The deferred send goes out 3 s after the screen opened.
    rg.game.h->advance(3000);
    ASSERT_TRUE(rg.game.pumpUntil(
        [&] { return rg.game.server.count("api/ranking/saveRanking.php") > saves; }));
    EXPECT_EQ(rg.game.server.last("api/ranking/saveRanking.php")->formValue("score").has_value(),
              true);

    // The tab bar still takes its presses: leaving closes the view.
    rg.press("Tab.Hit2");
    EXPECT_FALSE(rg.live());
    EXPECT_FALSE(rg.view().attached());
    EXPECT_FALSE(rg.view().viewPort());
    EXPECT_FALSE(rg.g().root2->get("addWebViewBmd").isSet());
}

TEST(RankingScreen, ATabLoadsOnceUntilThePageHasMovedByALink) {
    RankingGame rg;
    rg.openTab();
    ASSERT_TRUE(rg.waitShown());
    rg.press("Ranking.BtnDaily");
    ASSERT_TRUE(rg.waitShown());
    rg.press("Ranking.BtnDaily");
    rg.game.quietFor(100);
    EXPECT_EQ(rg.loads("day"), 1u) << "the highlighted tab again loads nothing";
    EXPECT_EQ(rg.g().rankingScreen->_tabState, "BtnDaily");
    EXPECT_EQ(rg.game.h->find("Ranking.BtnDaily")->brightness, 0);
    EXPECT_EQ(rg.game.h->find("Ranking.BtnEvent")->brightness, -0.7);

    // The page's own "Weekly" link, near its top left corner: the page moves by itself.
    const std::size_t before = rg.game.server.count(kPage);
    const plat::Rect r = *rg.view().viewPort();
    for (int x = 70; x <= 140 && rg.game.server.count(kPage) == before; x += 10) {
        rg.game.h->tap(r.x + x, r.y + 16);
        rg.game.settle(3);
    }
    ASSERT_TRUE(rg.game.pumpUntil([&] { return rg.loads("week") == 1; }));
    EXPECT_TRUE(rg.g()._isChangeWebView);
    rg.press("Ranking.BtnDaily");
    ASSERT_TRUE(rg.game.pumpUntil([&] { return rg.loads("day") == 2; }));
    EXPECT_FALSE(rg.g()._isChangeWebView);
}

// A page that fails closes the view with a notice; its own tab then opens it again.
TEST(RankingScreen, AFailedPageClosesTheViewAndItsTabTriesAgain) {
    struct Case {
        const char* name;
        std::function<void(GameOnServer&)> breakIt;
    };
    const Case cases[] = {
        {"404", [](GameOnServer& s) { s.server.remove(kPage); }},
        // A page too large for the view to lay out is refused as a load error.
        {"refused",
         [](GameOnServer& s) {
             s.server.on(kPage, testsupport::htmlPage("<html><body>" + std::string(64 << 10, 'x') +
                                                      "</body></html>"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RankingGame rg;
        rg.openTab();
        ASSERT_TRUE(rg.waitShown());
        c.breakIt(rg.game);
        rg.press("Ranking.BtnWeekly");
        ASSERT_TRUE(rg.waitDialog());
        EXPECT_FALSE(rg.live());
        EXPECT_FALSE(rg.view().viewPort());
        EXPECT_TRUE(rg.g()._isChangeWebView);
        rg.answerDialog();
        EXPECT_FALSE(rg.pageShown()) << "the closed view stays empty";

        // Mended server; the same, still highlighted, tab.
        rg.game.server.on(kPage, [](const testsupport::RecordedRequest&) {
            return testsupport::htmlPage(
                "<html><head><title>ok</title></head>"
                "<body style='background:#037b00'>ok</body></html>");
        });
        rg.press("Ranking.BtnWeekly");
        ASSERT_TRUE(rg.waitShown());
        EXPECT_EQ(rg.view().title(), "ok");
        EXPECT_EQ(rg.loads("week"), 2u);
        EXPECT_TRUE(rg.live());
    }
}

TEST(RankingScreen, TheOwnHistoryPageEmptyAndCutTo3000Rows) {
    RankingGame rg;
    rg.openTab();
    ASSERT_TRUE(rg.waitShown());
    rg.addHistory(0);
    rg.press("Ranking.BtnYou");
    ASSERT_TRUE(rg.waitShown());
    EXPECT_EQ(rg.view().title(), "My Ranking");
    EXPECT_EQ(rg.view().location(), "about:blank");
    const int headerOnly = rg.view().contentHeight();
    EXPECT_LT(headerOnly, 200);

    rg.addHistory(3001);
    rg.press("Ranking.BtnEvent");
    ASSERT_TRUE(rg.waitShown());
    rg.press("Ranking.BtnYou");
    ASSERT_TRUE(rg.waitShown());
    EXPECT_EQ(rg.g().loadLocal("myScoreArray").list()->items.size(), 3000u);
    EXPECT_EQ(rg.g().loadLocal("myScoreArray").list()->items.front().get("stage").number(), 3002);
    EXPECT_GT(rg.view().contentHeight(), 3000 * 30) << "every row laid out";
    // Its close step is the plain close of the view.
    rg.press("Tab.Hit1");
    EXPECT_FALSE(rg.view().attached());
}

TEST(RankingScreen, EveryValueInThePageAddressIsEncoded) {
    GameSetup setup;
    RankingGame first(setup);
    first.g().saveLocal("uid", "a&type=x");
    first.g().flushLocal();
    first.game.reboot();
    first.g().saveLocal("isEndPrivacyPolicy", 1);
    first.openTab();
    ASSERT_TRUE(first.game.pumpUntil([&] { return first.game.server.count(kPage) > 0; }));
    auto request = first.game.server.last(kPage);
    EXPECT_EQ(request->queryValue("myID"), "a&type=x");
    EXPECT_EQ(request->queryCount("type"), 1);
    EXPECT_EQ(request->queryValue("type"), "event");
}

TEST(RankingScreen, ThePrivacyNoticeComesOnceOnIosAndDesktopWithItsMarkOnDiskFirst) {
    struct Case {
        const char* platform;
        const char* language;
        bool notice;
    };
    for (const Case c :
         {Case{"", "ja-JP", true}, Case{"ios", "en-US", true}, Case{"android", "ja-JP", false}}) {
        SCOPED_TRACE(c.platform);
        RankingGame rg(onPlatform(c.platform, c.language), false);
        rg.openTab();
        if (!c.notice) {
            EXPECT_FALSE(rg.g().dialog);
            EXPECT_TRUE(rg.waitShown());
            continue;
        }
        ASSERT_TRUE(rg.g().dialog);
        EXPECT_EQ(rg.game.server.count(kPage), 0u) << "the screen waits for the answer";
        plat::ObjectRef disk = test::onDisk(rg.game.h->dataDir());
        ASSERT_TRUE(disk);
        EXPECT_EQ(disk->get("isEndPrivacyPolicy").number(), 1);
        rg.game.h->advance(300);
        rg.game.h->screenshot(std::string("ranking-privacy-") + c.language);
        // The second button opens the privacy page and then the screen.
        rg.answerDialog("Body.BtnCancel");
        auto& opened = rg.game.P().device().openedUrls;
        ASSERT_FALSE(opened.empty());
        EXPECT_EQ(opened.back(), rg.game.server.domain() + "privacypolicy.php?lang=" +
                                     (std::string(c.language) == "en-US" ? "en" : "jp"));
        EXPECT_TRUE(rg.waitShown());

        rg.game.reboot(onPlatform(c.platform, c.language).harness);
        rg.press("Tab.Hit6");
        EXPECT_FALSE(rg.g().dialog) << "never again";
        EXPECT_TRUE(rg.waitShown());
    }
}

TEST(RankingScreen, TheCaptureDrawsThePageAtItsPlaceThenTakesTheViewOff) {
    RankingGame rg;
    rg.game.server.on(kPage, testsupport::htmlPage("<html><body style='margin:0;"
                                                   "background:#037b00'>x</body></html>"));
    rg.openTab();
    ASSERT_TRUE(rg.waitShown());
    auto picture =
        std::make_shared<plat::Bitmap>(std::make_shared<plat::BitmapData>(640, 880, 0xFFFFFFFF));
    int called = 0;
    rg.g().root2->get("addWebViewBmd")(Value(picture), Value::fn([&] {
                                           ++called;
                                           EXPECT_TRUE(rg.view().attached());
                                       }));
    EXPECT_EQ(called, 1);
    EXPECT_EQ(picture->bitmapData->at(320, 133), 0xFFFFFFFFu);
    EXPECT_EQ(picture->bitmapData->at(320, 134), 0xFF037B00u);
    EXPECT_EQ(picture->bitmapData->at(5, 805), 0xFF037B00u);
    EXPECT_EQ(picture->bitmapData->at(5, 806), 0xFFFFFFFFu);
    EXPECT_FALSE(rg.view().attached());

    // The medal button closes the view for the book: nothing more to capture.
    rg.g().attachWebView();
    rg.press("Ranking.BtnKunsyou");
    EXPECT_TRUE(rg.g().root2->getChildByName("ZukanPanel")->visible);
    EXPECT_FALSE(rg.g().root2->getChildByName("Ranking")->visible);
    EXPECT_FALSE(rg.g().root2->get("addWebViewBmd").isSet());
    EXPECT_FALSE(rg.live());
}

TEST(RankingScreen, ADialogPutsTheViewBackOnlyWhenItWasThereBefore) {
    RankingGame rg;
    rg.openTab();
    ASSERT_TRUE(rg.waitShown());
    // The name dialog takes the view off; a notice over it must not bring the page back.
    rg.press("Ranking.BtnNameSetting");
    ASSERT_TRUE(rg.g().root2->getChildByName("NameSetting")->visible);
    EXPECT_FALSE(rg.view().attached());
    rg.g().showDialog1("over the name screen");
    rg.answerDialog();
    EXPECT_FALSE(rg.view().attached());
    ASSERT_TRUE(rg.game.h->closeNameScreen());
    EXPECT_TRUE(rg.view().attached()) << "the name dialog puts it back";

    // Two dialogs over the page: it comes back with the last one only.
    auto first = rg.g().showDialog1("first");
    auto second = rg.g().showDialog2("second");
    rg.g().closeDialog(first.get(), {});
    EXPECT_FALSE(rg.view().attached());
    rg.g().closeDialog(second.get(), {});
    EXPECT_TRUE(rg.view().attached());
}

TEST(RankingScreen, AMovedPhoneSeesTheNoticeBeforeThePage) {
    RankingGame rg;
    rg.g().saveLocal("isModelChanged", true);
    rg.openTab();
    ASSERT_TRUE(rg.g().dialog);
    rg.game.quietFor(150);
    EXPECT_FALSE(rg.pageShown());
    const std::size_t before = rg.loads("event");
    rg.answerDialog();
    ASSERT_TRUE(rg.waitShown());
    EXPECT_EQ(rg.loads("event"), before + 1);
}

TEST(RankingScreen, ATabBarPressWhileThePageLoadsLeavesNothingBehind) {
    RankingGame rg;
    auto gate = std::make_shared<testsupport::Gate>();
    rg.game.server.on(kPage, testsupport::heldBack("<html><body>late</body></html>", gate));
    rg.openTab();
    ASSERT_TRUE(rg.game.pumpUntil([&] { return rg.game.server.count(kPage) > 0; }));
    rg.press("Tab.Hit1");
    gate->open();
    rg.game.quietFor(200);
    rg.game.settle(5);
    EXPECT_FALSE(rg.view().attached());
    EXPECT_FALSE(rg.view().viewPort());
    EXPECT_FALSE(rg.g().dialog);
}

// Server answers are outside input: each ends in a page, a notice, or nothing, never a crash.
TEST(RankingScreen, BadAnswersEndInAPageOrANotice) {
    // Leading NUL and bytes that are no UTF-8, then markup cut short.
    static constexpr char kGarbage[] = "\x00\xff<<<&&&\x01<table><tr><td";
    struct Case {
        const char* name;
        testsupport::Answer answer;
        bool notice;
    };
    const Case cases[] = {
        {"500",
         testsupport::text("<html><head><title>Internal Server Error</title></head>"
                           "<body>oops</body></html>",
                           500),
         false},
        {"garbage", testsupport::bytes(std::string(kGarbage, sizeof kGarbage - 1), "text/html"),
         false},
        {"5 MB", testsupport::htmlPage(std::string(5 << 20, 'a')), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RankingGame rg;
        rg.game.server.on(kPage, c.answer);
        rg.openTab();
        if (c.notice) {
            ASSERT_TRUE(rg.waitDialog());
            EXPECT_FALSE(rg.live());
        } else {
            EXPECT_TRUE(rg.waitShown());
            EXPECT_FALSE(rg.g().dialog);
        }
    }
    // No server at all: the load error notice.
    RankingGame rg;
    rg.game.server.stop();
    rg.openTab();
    ASSERT_TRUE(rg.waitDialog());
    EXPECT_FALSE(rg.live());
}

// The game server's own handlers: a new high reaches its daily page, laid out 320 px wide and
// drawn twice as large, with the player's row marked.
TEST(RankingScreen, ANewHighShowsOnTheServersDailyPage) {
    for (const char* language : {"ja-JP", "en-US"}) {
        SCOPED_TRACE(language);
        RankingGame rg(onPlatform("", language));
        gameserver::Service* service = &rg.game.server.service();
        rg.game.server.on(kPage, [service](const testsupport::RecordedRequest& r) {
            gameserver::Reply reply = service->handle({r.method, r.endpoint, r.query, r.form});
            testsupport::Answer a = testsupport::text(reply.body, reply.status);
            a.contentType = reply.contentType;
            return a;
        });
        rg.g().sendRanking(7);
        ASSERT_TRUE(rg.game.pumpUntil(
            [&] { return rg.game.server.count("api/ranking/saveRanking.php") == 1; }));
        rg.game.quietFor(100);
        rg.openTab();
        ASSERT_TRUE(rg.waitShown());
        rg.press("Ranking.BtnDaily");
        ASSERT_TRUE(rg.waitShown());
        rg.game.h->frames(2);
        EXPECT_EQ(rg.view().title(), "Daily");
        const plat::BitmapDataRef shot = rg.view().drawViewPortToBitmap();
        ASSERT_TRUE(shot);
        int gold = 0;
        for (std::uint32_t p : shot->pixels) gold += p == 0xFFFFD700u;
        EXPECT_GT(gold, 1000) << "the player's own row, marked";
        rg.game.h->screenshot(std::string("ranking-daily-") + language);

        rg.addHistory(12);
        rg.press("Ranking.BtnYou");
        ASSERT_TRUE(rg.waitShown());
        rg.game.h->frames(2);
        rg.game.h->screenshot(std::string("ranking-you-") + language);
    }
}

// The page the notice links to, at the app's folder and under api/, in each language.
TEST(RankingScreen, ThePrivacyPageSpeaksThePlayersLanguageWithoutScript) {
    GameOnServer game;
    for (const char* endpoint : {"privacypolicy.php", "api/privacypolicy.php"}) {
        for (const char* lang : {"jp", "en", "<script>"}) {
            SCOPED_TRACE(std::string(endpoint) + " " + lang);
            gameserver::Reply page =
                game.server.service().handle({"GET", endpoint, {{"lang", lang}}, {}});
            EXPECT_EQ(page.status, 200);
            EXPECT_EQ(page.contentType, "text/html; charset=utf-8");
            EXPECT_NE(page.body.find("content='width=320'"), std::string::npos);
            EXPECT_EQ(page.body.find("<script"), std::string::npos);
            EXPECT_NE(page.body.find(std::string(lang) == "en" ? "<title>Privacy Policy"
                                                               : "<title>プライバシーポリシー"),
                      std::string::npos);
        }
    }
}

}  // namespace
