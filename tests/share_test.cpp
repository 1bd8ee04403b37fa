// Sharing: the share text in both languages, the one-off text, the panel with its screenshot
// and preview, the desktop's outbox and share page, the iOS sheets answered or cancelled, the
// Android text share, the share-reward offer and its credit, and the share-for-a-gem offer.

#include "platform/share.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "harness/dialog_probe.h"
#include "harness/game_on_server.h"
#include "harness/harness.h"
#include "platform/http.h"
#include "platform/webview.h"
#include "service.h"

namespace {

using test::dialogHtml;
using test::heard;
using test::takePlayed;

namespace fs = std::filesystem;
using plat::Value;

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The width and height a PNG file gives in its header; 0, 0 when it is no PNG.
std::pair<int, int> pngSize(const std::string& path) {
    const std::string head = slurp(path).substr(0, 24);
    if (head.size() < 24 || head.substr(1, 3) != "PNG") return {0, 0};
    auto be = [&](int at) {
        auto b = [&](int i) { return static_cast<unsigned char>(head[at + i]); };
        return (b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3);
    };
    return {be(16), be(20)};
}

std::string percentDecode(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size()) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// The share events of the event log, as (category, action, label).
std::vector<std::array<std::string, 3>> shareEvents(const std::string& dataDir) {
    std::vector<std::array<std::string, 3>> out;
    std::istringstream lines(slurp(dataDir + "/events.log"));
    for (std::string line; std::getline(lines, line);) {
        auto e = nlohmann::json::parse(line);
        if (e.value("type", "") != "event") continue;
        const std::string category = e.value("category", "");
        if (category.rfind("TWEET_", 0) == 0)
            out.push_back({category, e.value("action", ""), e.value("label", "")});
    }
    return out;
}

plat::OutboxShare& outbox(test::Harness& h) {
    return dynamic_cast<plat::OutboxShare&>(h.platform().share());
}

// A booted game past its first-boot screens, with the player's name and stage set.
struct ShareGame {
    explicit ShareGame(test::HarnessOptions o = {}, const char* shareMode = nullptr) {
        if (shareMode) setenv("GAME_SHARE", shareMode, 1);
        h = std::make_unique<test::Harness>(o);
        unsetenv("GAME_SHARE");
        h->closeFirstBootScreens();
        g().saveLocal("userName", "&<b>");
        g().saveLocal("stageNo", 20);
    }
    GameMain& g() { return h->game(); }
    // Presses a button of the share panel and waits out the button's delay.
    void press(const std::string& button) {
        ASSERT_TRUE(h->tapOn("Share." + button)) << button;
        h->advance(200);
    }
    bool panelShows() { return h->find("Share")->visible; }
    // The callback of an opening of the panel, with what it was told.
    Value recorder(std::vector<bool>& answers) {
        return Value::fn([&answers](plat::Args a) { answers.push_back(a.size() && a[0].isSet()); });
    }
    std::unique_ptr<test::Harness> h;
};

// ---------------------------------------------------------------- the share text

TEST(ShareText, NamesTitleStageCollectionLinkAndTwoTagsInEitherLanguage) {
    struct Case {
        const char* language;
        std::function<std::string(GameMain&)> head;
        const char* franchise;
        std::size_t distinctTags;
    };
    const Case cases[] = {
        {"en-US",
         [](GameMain& g) {
             return "&<b> played \"" + g._TITLE + "\" until stage 20! (collection " +
                    g.getZukanPer() + " percent!";
         },
         "zephal", 26},
        {"ja-JP",
         [](GameMain& g) {
             return g._TITLE + "で、&<b>は、現在ステージ20、図鑑" + g.getZukanPer() + "％！";
         },
         "是風流", 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        test::HarnessOptions o;
        o.language = c.language;
        ShareGame game(o);
        const std::string head =
            c.head(game.g()) + " " + game.g()._TWEET_PAGE + " #" + c.franchise + " #";
        std::set<std::string> tags;
        for (int i = 0; i < 600; ++i) {
            const std::string msg = game.g().getTweetMsg();
            ASSERT_EQ(msg.substr(0, head.size()), head);
            const std::string tag = msg.substr(head.size());
            EXPECT_FALSE(tag.empty());
            EXPECT_EQ(tag.find_first_of(" #"), std::string::npos) << tag;
            tags.insert(tag);
        }
        EXPECT_EQ(tags.size(), c.distinctTags) << "every genre tag comes up";
    }
}

// A one-off text set on the UI root goes out once, alone; the next share is the usual text.
TEST(ShareText, TheOneOffTextGoesOutOnceThenTheUsualText) {
    ShareGame game;
    GameMain& g = game.g();
    g.root2->set("_isInviteTweet", true);
    g.root2->set("_inviteTweetMsg", "&<b>'s invitation code.\nABC");
    g.showShareConfirm();
    game.press("BtnTwitter");
    game.press("BtnTwitter");
    auto& files = outbox(*game.h).written;
    ASSERT_EQ(files.size(), 4u) << "two pictures and two texts";
    EXPECT_EQ(slurp(files[1]), "&<b>'s invitation code.\nABC");
    EXPECT_EQ(slurp(files[3]).rfind(g._TITLE + "で、&<b>は", 0), 0u) << slurp(files[3]);
    EXPECT_FALSE(g.root2->get("_isInviteTweet").isSet());
    EXPECT_TRUE(g.root2->get("_inviteTweetMsg").isNullish());
}

// ---------------------------------------------------------------- the panel

// The panel stops the game behind it and shows the screenshot; closing it without a share
// answers false, once, lets the game run on and releases the screenshot.
TEST(SharePanel, CloseWithoutAShareAnswersFalseOnceAndTheGameRunsOn) {
    ShareGame game;
    GameMain& g = game.g();
    auto counter = plat::record({{"n", 0}});
    g.T(Value(counter), plat::record({{"t", 2}, {"n", 100}, {"tr", "easeNone"}}));
    std::vector<bool> answers;
    g.showShareConfirm(true, true, game.recorder(answers));
    EXPECT_TRUE(game.panelShows());
    auto preview = std::dynamic_pointer_cast<plat::Bitmap>(game.h->find("Share.bmp"));
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->bitmapData->width, 640);
    EXPECT_EQ(preview->bitmapData->height, 880);
    EXPECT_DOUBLE_EQ(preview->scaleX, 300.0 / 640);
    EXPECT_DOUBLE_EQ(preview->x, -150);
    EXPECT_DOUBLE_EQ(preview->y, -880 * 300.0 / 640 / 2 + 40);
    EXPECT_EQ(
        std::dynamic_pointer_cast<plat::MovieClip>(game.h->find("Share.Title"))->currentFrame(), 3);
    EXPECT_TRUE(heard(takePlayed(*game.h), "VO_pomrin_tweet"));
    game.h->advance(1000);
    EXPECT_EQ(counter->get("n").toNumber(), 0) << "the game stands still behind the panel";

    game.press("BtnClose");
    EXPECT_FALSE(game.panelShows());
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(game.h->find("Share.bmp")) << "the preview is gone";
    EXPECT_FALSE(g._bmd) << "the screenshot is released";
    EXPECT_TRUE(outbox(*game.h).written.empty());
    game.h->advance(500);
    EXPECT_GT(counter->get("n").toNumber(), 0);
    game.h->tapOn("Share.BtnClose");
    game.h->advance(200);
    EXPECT_EQ(answers.size(), 1u) << "a hidden panel takes no presses";
}

// The desktop share, from the top share button to the share page: the picture and text in the
// outbox, the text on the clipboard and in the share page's address (only percent-encoded), the
// page showing it as text, the event and the store.
TEST(SharePanel, ADesktopShareWritesTheOutboxAndOpensTheSharePage) {
    test::GameOnServer game;
    GameMain& g = game.g();
    test::Harness& h = *game.h;
    h.closeFirstBootScreens();
    g.saveLocal("userName", "&<b>");
    ASSERT_TRUE(h.tapOn("BtnShare"));
    h.advance(200);
    ASSERT_TRUE(h.find("Share")->visible);
    for (const char* name : {"BtnTwitter", "BtnFaceBook", "BtnLine", "BtnInstagram"})
        EXPECT_TRUE(h.find(std::string("Share.") + name)->visible) << name;
    EXPECT_FALSE(h.find("Share.BtnNext")->visible);
    const std::size_t opened = g.P.device().openedUrls.size();
    ASSERT_TRUE(h.tapOn("Share.BtnTwitter"));
    h.advance(200);
    EXPECT_TRUE(h.find("Share")->visible) << "the panel stays for another share";

    const std::string dir = h.dataDir() + "/outbox/";
    EXPECT_EQ(pngSize(dir + "share-1.png"), std::make_pair(640, 880));
    const std::string text = slurp(dir + "share-1.txt");
    EXPECT_EQ(text.rfind(g._TITLE + "で、&<b>は、現在ステージ", 0), 0u) << text;
    EXPECT_EQ(g.P.device().clipboard(), text);
    ASSERT_EQ(g.P.device().openedUrls.size(), opened + 1);
    const std::string url = g.P.device().openedUrls.back();
    const std::string page = game.server.root() + "share?text=";
    ASSERT_EQ(url.substr(0, page.size()), page);
    EXPECT_EQ(url.substr(page.size()), plat::Http::percentEncode(text));
    EXPECT_EQ(percentDecode(url.substr(page.size())), text);

    gameserver::Request get{"GET", "share", {{"text", text}}, {}};
    const gameserver::Reply shown = game.server.service().handle(get);
    EXPECT_EQ(shown.status, 200);
    EXPECT_NE(shown.contentType.find("text/html"), std::string::npos);
    EXPECT_NE(shown.body.find("&amp;&lt;b&gt;"), std::string::npos);
    EXPECT_EQ(shown.body.find("<b>は"), std::string::npos) << "the name is shown as text";

    ASSERT_TRUE(h.tapOn("Share.BtnClose"));
    h.advance(200);
    EXPECT_EQ(g._tweetCompCount, 1);
    g.P.device().fireDeactivate();
    auto disk = test::onDisk(h.dataDir());
    EXPECT_TRUE(disk->get("isExistShareReward").isSet());
    EXPECT_EQ(disk->get("captureSendCount").toNumber(), 1);
    const auto events = shareEvents(h.dataDir());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0][0], "TWEET_Android");
    EXPECT_EQ(events[0][1], g.getAnalitcsUID());
    EXPECT_EQ(events[0][2], "1");
}

// Texts that could change an address stay inside its "text" value: percent-encoded, never cut
// or carried over into another key, a fragment or a second address.
TEST(SharePanel, TheShareTextOnlyGoesPercentEncodedIntoTheAddress) {
    ShareGame game;
    GameMain& g = game.g();
    const std::string texts[] = {
        "a&text=b#frag",        "?x=1 y\n\r\tz",   "http://evil.example/ %0A %25",
        "<script>\"'</script>", "ぽむりん★ &amp;",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        g.root2->set("_isInviteTweet", true);
        g.root2->set("_inviteTweetMsg", text);
        g.showShare();
        const std::string url = g.P.device().openedUrls.back();
        const std::string page = g.settings.sharePage + "?text=";
        ASSERT_EQ(url.substr(0, page.size()), page);
        const std::string value = url.substr(page.size());
        EXPECT_EQ(value.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                          "0123456789-._~%"),
                  std::string::npos)
            << value;
        EXPECT_EQ(percentDecode(value), text);
    }
}

// On iOS the native sheet counts only when the player shares and a post sheet counts until
// the player cancels it; on Android the only button is the text share, which sends no picture.
TEST(SharePanel, SheetsCountAsThePlayerAnswersThem) {
    struct Case {
        const char* platform;
        const char* mode;  // GAME_SHARE
        const char* button;
        bool shared;
        bool rewardMark;  // "isExistShareReward" afterwards
        const char* event;
        bool picture;
    };
    const Case cases[] = {
        {"ios", "cancel", "BtnLine", false, false, "TWEET_IOS_ALL", false},
        {"ios", "cancel", "BtnTwitter", false, false, "TWEET_Twitter", false},
        {"ios", "normal", "BtnLine", true, true, "TWEET_IOS_ALL", true},
        {"ios", "normal", "BtnFaceBook", true, true, "TWEET_FaceBook", true},
        {"ios", "normal", "BtnInstagram", false, false, nullptr, false},
        {"ios", "fail", "BtnTwitter", false, false, "TWEET_Twitter", false},
        {"android", "normal", "BtnNext", true, true, "TWEET_Android", false},
        {"android", "fail", "BtnNext", true, true, "TWEET_Android", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.platform) + " " + c.mode + " " + c.button);
        test::HarnessOptions o;
        o.platformKind = c.platform;
        ShareGame game(o, c.mode);
        GameMain& g = game.g();
        std::vector<bool> answers;
        g.showShareConfirm(true, true, game.recorder(answers));
        const bool android = std::string(c.platform) == "android";
        for (const char* name : {"BtnTwitter", "BtnFaceBook", "BtnLine", "BtnInstagram"})
            EXPECT_EQ(game.h->find(std::string("Share.") + name)->visible, !android) << name;
        EXPECT_EQ(game.h->find("Share.BtnNext")->visible, android);
        game.press(c.button);
        game.h->advance(plat::OutboxShare::kAnswerMs + 100);
        EXPECT_EQ(g.loadLocal("isExistShareReward").isSet(), c.rewardMark);
        game.press("BtnClose");
        EXPECT_EQ(answers, std::vector<bool>{c.shared});
        const auto events = shareEvents(game.h->dataDir());
        ASSERT_EQ(events.size(), c.event ? 1u : 0u);
        if (c.event) {
            EXPECT_EQ(events[0][0], c.event);
        }
        const auto& files = outbox(*game.h).written;
        const bool wrote = std::string(c.mode) == "normal" && c.event;
        EXPECT_EQ(files.size(), wrote ? (c.picture ? 2u : 1u) : 0u);
    }
}

// The screenshot is the display tree over white; while the ranking view shows its page, the
// ranking screen draws the page in (here a stand-in of its slot) and calls back.
TEST(SharePanel, TheScreenshotTakesTheRankingPageOnlyWhileItShows) {
    ShareGame game;
    GameMain& g = game.g();
    // Nothing drawn: every pixel is opaque white.
    g.root2->visible = false;
    auto blank = g.capture();
    g.root2->visible = true;
    ASSERT_EQ(blank->width * blank->height, 640 * 880);
    EXPECT_TRUE(std::all_of(blank->pixels.begin(), blank->pixels.end(),
                            [](std::uint32_t p) { return p == 0xFFFFFFFFu; }));

    const plat::Rect page{40, 200, 560, 500};
    int drawn = 0;
    g.root2->set("addWebViewBmd", Value::fn([&](plat::Args a) {
                     ++drawn;
                     auto picture = a[0].as<plat::Bitmap>()->bitmapData;
                     for (int y = 0; y < page.h; ++y)
                         for (int x = 0; x < page.w; ++x)
                             picture->pixels[(page.y + y) * picture->width + page.x + x] =
                                 0xFFFF0000u;
                     a[1]();
                     g.detachWebView();
                 }));
    struct Case {
        bool viewPort;
        bool pageDrawn;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.viewPort);
        if (c.viewPort)
            g._view->setViewPort(page);
        else
            g._view->clearViewPort();
        g.attachWebView();
        drawn = 0;
        int calledBack = 0;
        auto shot = g.capture(Value::fn([&] { ++calledBack; }));
        EXPECT_EQ(calledBack, 1);
        EXPECT_EQ(drawn, c.pageDrawn ? 1 : 0);
        EXPECT_EQ(shot->at(300, 400) == 0xFFFF0000u, c.pageDrawn);
        EXPECT_FALSE(g._view->attached()) << "the web view leaves the stage under the panel";
    }
    // A slot that draws the page in later: the panel shows at once, its preview then.
    Value later;
    g.root2->set("addWebViewBmd", Value::fn([&](plat::Args a) { later = a[1]; }));
    g._view->setViewPort(page);
    g.showShareConfirm();
    EXPECT_TRUE(game.panelShows());
    EXPECT_FALSE(game.h->find("Share.bmp"));
    later();
    EXPECT_TRUE(game.h->find("Share.bmp"));
    game.press("BtnClose");
    g._view->clearViewPort();
    g.root2->set("addWebViewBmd", plat::Null{});
}

// On the ranking tab the screenshot carries the ranking page once it shows; while the page
// still loads it is only the display tree. The panel takes the page off the stage while it is
// open and puts it back as it closes.
TEST(SharePanel, OnTheRankingTabTheScreenshotCarriesThePageOnceItShows) {
    test::GameOnServer game;
    GameMain& g = game.g();
    test::Harness& h = *game.h;
    h.closeFirstBootScreens();
    g.saveLocal("isEndPrivacyPolicy", 1);
    constexpr std::uint32_t kGreen = 0xFF037B00u;
    auto gate = std::make_shared<testsupport::Gate>();
    testsupport::Answer page = testsupport::heldBack(
        "<html><body style='margin:0;background:#037b00'>x</body></html>", gate);
    page.contentType = "text/html; charset=utf-8";
    game.server.on("api/ranking/showRanking.php", page);
    ASSERT_TRUE(h.tapOn("Tab.Hit6"));
    h.advance(200);
    game.settle(3);
    // Opens the panel as the share button does and gives the screenshot's pixel in the middle
    // of the page.
    auto shotPixel = [&] {
        g.showShareConfirm();
        h.frames(1);
        EXPECT_TRUE(h.find("Share")->visible);
        EXPECT_FALSE(g._view->attached()) << "the page leaves the stage under the panel";
        const std::uint32_t pixel = g._bmd ? g._bmd->at(320, 400) : 0;
        EXPECT_TRUE(h.tapOn("Share.BtnClose"));
        h.advance(200);
        return pixel;
    };
    EXPECT_TRUE(g._view->loading());
    EXPECT_NE(shotPixel(), kGreen) << "a page still loading is not in the picture";
    gate->open();
    ASSERT_TRUE(game.pumpUntil(
        [&] { return g._view->attached() && g._view->viewPort() && !g._view->loading(); }));
    EXPECT_EQ(shotPixel(), kGreen);
    EXPECT_TRUE(g._view->attached()) << "the page is back after the close";
    h.screenshot("share_ranking_closed");
}

// The desktop stand-in numbers its files after what the outbox already holds; a share it
// cannot write fails whole (nothing copied, nothing opened); sheets answer on a later frame,
// never inside the call, and a released post sheet answers no more.
TEST(OutboxShare, NumbersFollowTheOutboxAndAShareThatCannotBeWrittenFailsWhole) {
    const std::string dir = test::makeTempDir("outbox");
    for (const char* name : {"share-7.png", "share-x.txt", "notes.txt", "share-.txt"})
        std::ofstream(dir + "/" + name) << "x";
    plat::VirtualClock clock;
    plat::Loop loop(clock);
    plat::Device device;
    device.launchHandlers = false;
    plat::OutboxShare share(loop, device, dir);
    share.setSharePage("http://127.0.0.1:1/share?from=game#top");
    auto picture = std::make_shared<plat::BitmapData>(4, 3, 0xFF00FF00u);
    ASSERT_TRUE(share.post("a b", picture));
    EXPECT_EQ(share.written,
              (std::vector<std::string>{dir + "/share-8.png", dir + "/share-8.txt"}));
    EXPECT_EQ(pngSize(dir + "/share-8.png"), std::make_pair(4, 3));
    EXPECT_EQ(device.openedUrls.back(), "http://127.0.0.1:1/share?from=game&text=a%20b");
    EXPECT_EQ(device.clipboard(), "a b");

    plat::OutboxShare stuck(loop, device, dir + "/share-8.txt");  // a file, not a folder
    stuck.setSharePage("http://127.0.0.1:1/share");
    const std::size_t opened = device.openedUrls.size();
    EXPECT_FALSE(stuck.post("b", picture));
    EXPECT_FALSE(stuck.shareText("b", nullptr));
    EXPECT_EQ(device.openedUrls.size(), opened);
    EXPECT_EQ(device.clipboard(), "a b");
    EXPECT_TRUE(stuck.written.empty());

    int shared = 0, cancelled = 0;
    auto later = [&] {
        clock.advance(plat::OutboxShare::kAnswerMs);
        loop.runFrame();
    };
    share.showShareSheet(
        "c", nullptr, [&] { ++shared; }, [&] { ++cancelled; });
    EXPECT_EQ(shared, 0) << "not inside the call";
    later();
    EXPECT_EQ(shared, 1);
    share.setMode(plat::OutboxShare::Mode::Cancel);
    share.showPostSheet(plat::Share::PostSheet::Twitter, "d", nullptr, [&] { ++cancelled; });
    share.releasePostSheet();
    later();
    EXPECT_EQ(cancelled, 0) << "released";
    share.showPostSheet(plat::Share::PostSheet::Facebook, "d", nullptr, [&] { ++cancelled; });
    later();
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(share.written.size(), 3u) << "a cancelled sheet writes nothing";
    std::filesystem::remove_all(dir);
}

// A game started again in place (the language switch) keeps the share stand-in's answers and
// goes on numbering the outbox.
TEST(OutboxShare, ARestartInPlaceKeepsTheAnswersAndTheNumbering) {
    ShareGame game({}, "cancel");
    outbox(*game.h).setMode(plat::OutboxShare::Mode::Normal);
    game.g().showShare();
    ASSERT_EQ(outbox(*game.h).written.size(), 2u);
    outbox(*game.h).setMode(plat::OutboxShare::Mode::Fail);
    game.g().reboot();
    game.h->frames(2);
    ASSERT_EQ(game.h->restarts(), 1);
    ASSERT_TRUE(game.h->bootToEnd());
    EXPECT_EQ(outbox(*game.h).mode(), plat::OutboxShare::Mode::Fail);
    outbox(*game.h).setMode(plat::OutboxShare::Mode::Normal);
    game.g().showShare();
    ASSERT_EQ(outbox(*game.h).written.size(), 2u);
    EXPECT_EQ(fs::path(outbox(*game.h).written[1]).filename(), "share-2.txt");
}

// ---------------------------------------------------------------- the share reward

// The offer after a boss time-out: from stage 20, while "isBossRetire" is stored, once an hour.
TEST(ShareReward, TheOfferOpensFromStageTwentyWhileRetiredOnceAnHour) {
    ShareGame game;
    GameMain& g = game.g();
    const std::string now = g.getHourStr();
    struct Case {
        int stage;
        bool retired;
        std::string tweetHour;
        bool offer;
    };
    const Case cases[] = {
        {19, true, "", false},  {20, true, "", true},         {20, false, "", false},
        {20, true, now, false}, {20, true, "01/1/1 0", true}, {250, true, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.stage) + " " + c.tweetHour);
        g.saveLocal("stageNo", c.stage);
        g.saveLocal("isBossRetire", c.retired);
        g.saveLocal("tweetHour", c.tweetHour.empty() ? Value() : Value(c.tweetHour));
        g.saveLocal("notYetRewardCoin", 0);
        g.showTweetBonusDialog();
        EXPECT_EQ(bool(g.dialog), c.offer);
        if (!c.offer) continue;
        const double reward = std::ceil(g.getNowEnemyGold() * 7);
        EXPECT_EQ(g.loadLocal("notYetRewardCoin").toNumber(), reward);
        EXPECT_NE(dialogHtml(game.g()).find("今ツイートすると\n<font color='#FFFF00'>" +
                                            g.addComma(reward, true) + "</font>Expプレゼント！"),
                  std::string::npos)
            << dialogHtml(game.g());
        g.closeDialog(g.dialog.get(), {});
    }
    // A new hour is a new key: a rewarded share at 10:59 leaves an offer at 11:00 open.
    g.saveLocal("tweetHour", "26/12/29 10");
    EXPECT_FALSE(g.isHourShareOK("26/12/29 10"));
    EXPECT_TRUE(g.isHourShareOK("26/12/29 11"));
}

// The credit pays the promised points once, only after a share.
TEST(ShareReward, TheCreditPaysOnlyAPromiseAfterAShare) {
    ShareGame game;
    GameMain& g = game.g();
    struct Case {
        Value mark, promise;
        double paid;
        bool markAfter;
    };
    const Case cases[] = {
        {true, 0, 0, true},      {false, 100, 0, false},    {Value(), Value(), 0, false},
        {true, 100, 100, false}, {true, 1e15, 1e15, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.promise.toText());
        g.saveLocal("coin", 5);
        g.saveLocal("isExistShareReward", c.mark);
        g.saveLocal("notYetRewardCoin", c.promise);
        takePlayed(*game.h);
        g.checkShareReward();
        EXPECT_EQ(g.loadLocal("coin").toNumber(), 5 + c.paid);
        EXPECT_EQ(g.loadLocal("isExistShareReward").isSet(), c.markAfter);
        const auto sounds = takePlayed(*game.h);
        EXPECT_EQ(heard(sounds, "SE_coin2"), c.paid > 0);
        if (c.paid > 0) {
            EXPECT_EQ(g.loadLocal("notYetRewardCoin").toNumber(), 0);
        }
    }
}

// From the offer to the coins: OK opens the panel, a share and the close pay the points and
// keep the hour; a second offer in the same hour stays shut.
TEST(ShareReward, ASharedOfferPaysItsPointsAndKeepsTheHour) {
    ShareGame game;
    GameMain& g = game.g();
    g.saveLocal("isBossRetire", true);
    g.saveLocal("coin", 0);
    g.showTweetBonusDialog();
    const double reward = g.loadLocal("notYetRewardCoin").toNumber();
    ASSERT_GT(reward, 0);
    auto ok = std::dynamic_pointer_cast<plat::DisplayContainer>(g.dialog)->findByPath("Body.BtnOK");
    ASSERT_TRUE(ok);
    auto b = ok->getBounds(nullptr);
    game.h->tap(b.x + b.w / 2, b.y + b.h / 2);
    game.h->advance(500);
    ASSERT_TRUE(game.panelShows());
    game.press("BtnInstagram");  // on a desktop every button shares the text
    game.press("BtnClose");
    EXPECT_EQ(g.loadLocal("coin").toNumber(), reward);
    EXPECT_EQ(g.loadLocal("tweetHour").toText(), g.getHourStr());
    EXPECT_FALSE(g.loadLocal("isExistShareReward").isSet());
    EXPECT_EQ(g.loadLocal("notYetRewardCoin").toNumber(), 0);
    g.showTweetBonusDialog();
    EXPECT_FALSE(g.dialog) << "one rewarded share an hour";
}

// The share-for-a-gem offer of a failed video pays a gem for a share, nothing for a close.
TEST(ShareReward, TheShareForAGemOfferPaysAGemOnlyForAShare) {
    for (bool share : {false, true}) {
        SCOPED_TRACE(share);
        ShareGame game;
        GameMain& g = game.g();
        g.saveLocal("gem", 0);
        ASSERT_TRUE(g.checkTweetReward());
        ASSERT_TRUE(game.panelShows());
        EXPECT_EQ(
            std::dynamic_pointer_cast<plat::MovieClip>(game.h->find("Share.Title"))->currentFrame(),
            5);
        if (share) game.press("BtnTwitter");
        takePlayed(*game.h);
        game.press("BtnClose");
        EXPECT_EQ(g.loadLocal("gem").toNumber(), share ? 1 : 0);
        EXPECT_EQ(heard(takePlayed(*game.h), "SE_cheer"), share);
        EXPECT_EQ(bool(g.dialog), share) << "the reward dialog";
    }
}

}  // namespace

namespace {

// The panel over the battle in both languages, and the share-for-a-gem title.
TEST(SharePanel, Screenshots) {
    for (const char* language : {"ja-JP", "en-US"}) {
        test::HarnessOptions o;
        o.language = language;
        ShareGame game(o);
        const std::string lang = std::string(language).substr(0, 2);
        game.g().showShareConfirm();
        game.h->frames(2);
        game.h->screenshot("share_" + lang);
        EXPECT_EQ(
            std::dynamic_pointer_cast<plat::MovieClip>(game.h->find("Share.Title"))->currentFrame(),
            lang == "en" ? 4 : 3);
        game.press("BtnClose");
        ASSERT_TRUE(game.g().checkTweetReward());
        game.h->frames(2);
        game.h->screenshot("share_gem_" + lang);
    }
}

}  // namespace
