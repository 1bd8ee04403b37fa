// The login at start-up against the loopback server: the form, the answer handled once (live
// or cached), the icon strip with its cached pictures, the news dialog, and bad answers.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "harness/game_on_server.h"
#include "harness/harness.h"
#include "platform/picture_codec.h"
#include "platform/url_open.h"
#include "server/GameServer.h"
#include "service.h"

namespace {

using plat::Value;
using test::GameOnServer;
using test::GameSetup;

// A PNG of the given size in one colour.
std::string pngBytes(int w, int h, std::uint32_t argb = 0xFF3366CC) {
    plat::BitmapData pixels(w, h, argb);
    std::vector<std::uint8_t> out;
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and do not
    // compile in a function that returns one.
    EXPECT_TRUE(plat::encodePictureAsPng(pixels, out));
    return std::string(out.begin(), out.end());
}

// Builds the tagged text the login expects. Tests fill it in the order news, ios, android,
// iconUrl, off, large. The three lists hold one address per line, and line i of a link list
// belongs to the picture on line i of iconUrl.
struct LoginAnswer {
    std::string news, ios, android, iconUrl, off, large;
    // Leaving the tag out is a case of its own, so it needs a switch: an empty news string would
    // still write an empty tag.
    bool withNewsTag = true;
    std::string text() const {
        std::string t;
        if (withNewsTag) t += "<news>" + news + "</news>\n";
        t += "<ios>\n" + ios + "\n</ios>\n<android>" + android + "</android>\n<iconUrl>\n" +
             iconUrl + "\n</iconUrl>\n<ios_off>" + off + "</ios_off>\n<ios_large>" + large +
             "</ios_large>\n";
        return t;
    }
};

// A game whose boot waits until the test has given the server its login answer.
struct LoginGame {
    // The picture routes are set while the game is not yet booted, so they are in place before a
    // login can ask for them. The icons are 60, 61 and 62 pixels wide.
    explicit LoginGame(GameSetup setup = quiet()) : game(setup) {
        for (int i = 0; i < 3; ++i)
            game.server.on("icons/" + std::to_string(i) + ".png",
                           testsupport::bytes(pngBytes(60 + i, 40), "image/png"));
        game.server.on("icons/big.png", testsupport::bytes(pngBytes(320, 50), "image/png"));
    }
    static GameSetup quiet() {
        GameSetup s;
        s.harness.boot = false;
        return s;
    }
    GameMain& g() { return game.g(); }
    std::string icon(int i) const { return game.server.url("icons/" + std::to_string(i) + ".png"); }
    // Boots (the first time) or logs in again, and waits for the answer's pictures.
    void login(const std::string& answer, bool first) {
        // The answer is replaced before the request count is taken and the login started, so the
        // wait below ends only on a request made after this point. A failed ASSERT here leaves
        // only this function, and the test itself goes on.
        game.server.on("api/login.php", testsupport::text(answer));
        const std::size_t before = game.server.count("api/login.php");
        if (first)
            ASSERT_TRUE(game.h->bootToEnd());
        else
            g().initLogin();
        ASSERT_TRUE(game.pumpUntil([&] { return game.server.count("api/login.php") > before; }));
        // The pictures are fetched after the answer has been read, so the requests are given time
        // to die down and a few frames to put the results on the strip.
        game.quietFor(150);
        game.h->frames(5);
    }
    plat::ClipRef strip() { return g().root2->get("iconBannerHeader").as<plat::MovieClip>(); }
    std::vector<std::shared_ptr<plat::Bitmap>> icons() {
        std::vector<std::shared_ptr<plat::Bitmap>> out;
        if (auto s = strip())
            for (std::size_t i = 0; i < s->numChildren(); ++i)
                if (auto b = std::dynamic_pointer_cast<plat::Bitmap>(s->getChildAt(i)))
                    out.push_back(b);
        return out;
    }
    plat::ClipRef newsDialog() {
        auto d = std::dynamic_pointer_cast<plat::MovieClip>(g().dialog);
        // The dialog member can hold other dialogs too. The isNotRem value is what marks the news
        // one here.
        return d && d->get("isNotRem").isSet() ? d : nullptr;
    }
    void closeNews() {
        // Does nothing when no news is open, so the table of cases can call it after every row.
        if (auto d = newsDialog()) {
            auto later = d->findByPath("Body.BtnCancel");
            ASSERT_TRUE(later);
            tap(later);
        }
    }
    // Presses an icon's hit area. The strip lies above the 640 x 960 game area, outside the
    // desktop window, so the press goes to the hit area itself.
    void pressIcon(int slot) {
        auto hit = strip()->getChildByName("iconHit" + std::to_string(slot));
        ASSERT_TRUE(hit);
        plat::Event e{std::string(plat::events::MouseDown)};
        // An event dispatched by hand has no target yet, so it is filled in as a real press would
        // have it.
        e.target = hit.get();
        hit->dispatchEvent(e);
    }
    void tap(const plat::DisplayRef& o) {
        plat::Rect b = o->getBounds(nullptr);
        game.h->tap(b.x + b.w / 2, b.y + b.h / 2);
        // Gives the button's reaction time to run before the test looks at its result.
        game.h->advance(200);
    }
    GameOnServer game;
};

std::string threeIcons(const LoginGame& lg) {
    return lg.icon(0) + "\n" + lg.icon(1) + "\n" + lg.icon(2);
}

TEST(Login, TheFormGoesOutOnceAtBootWithTheServerIdFlagWhileNoneIsStored) {
    LoginGame lg;
    // An empty answer keeps pictures and news out of the way, so the form can be checked alone.
    lg.login("", true);
    auto sent = lg.game.server.requestsTo("api/login.php");
    ASSERT_EQ(sent.size(), 1u);
    const auto& r = sent[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.formValue("packageName"), lg.g().getPackageName());
    EXPECT_EQ(r.formValue("uid"), lg.g().loadLocal("uid").toText());
    EXPECT_EQ(r.formValue("isPopOK"), "true");
    EXPECT_EQ(r.formValue("type"), "android");
    EXPECT_EQ(r.formValue("isFirstBoot"), "true");
    EXPECT_EQ(r.formValue("bootCount"), "1");
    EXPECT_EQ(r.formValue("isSaveServerID"), "true");
    EXPECT_EQ(r.formValue("isAmazon"), "false");
    EXPECT_FALSE(r.formValue("userName")) << "the identity fields stay off the login";
    auto strip = lg.strip();
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->y, -82) << "an empty answer leaves the strip out of sight";

    // Once a server id is stored, the flag must disappear from the form altogether and not merely
    // turn to false.
    lg.g().saveLocal("server_id", "abc");
    lg.login("", false);
    auto again = lg.game.server.last("api/login.php");
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->formValue("isSaveServerID"));
}

TEST(Login, AnswersAsATableOfCases) {
    LoginGame lg;
    lg.login("", true);
    GameMain& g = lg.g();
    const std::string pkg = g.getPackageName();
    const std::string icons = threeIcons(lg);
    const std::string links = "https://a.example/0\nhttps://a.example/1\nhttps://a.example/2";
    struct Case {
        const char* name;
        LoginAnswer answer;
        std::vector<double> iconXs;  // where the pictures sit
        bool news;                   // the news dialog opens
    };
    // The rows run in order in one game and build on each other: "the same news again" stays
    // closed only because the row before it stored that text. The pictures sit 106 apart, at 22,
    // 128 and 234, whatever their widths.
    const std::vector<Case> cases = {
        {"three icons", {"", links, links, icons, "", ""}, {22, 128, 234}, false},
        {"no ios links: no icon, even on android", {"", "", links, icons, "", ""}, {}, false},
        {"switched off", {"hello https://x.example/n1", links, links, icons, pkg, ""}, {}, false},
        {"a carriage return never matches",
         {"", links, links, icons, pkg + "\r\nother", ""},
         {22, 128, 234},
         false},
        {"news with a link", {"hello https://x.example/n2", "", "", "", "", ""}, {}, true},
        {"the same news again", {"hello https://x.example/n2", "", "", "", "", ""}, {}, false},
        {"news without a link", {"just text", "", "", "", "", ""}, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Remembered because a switched-off answer must neither show its news nor store it. Were
        // it stored, the same text would count as already seen later.
        const Value newsBefore = g.loadLocal("news");
        lg.login(c.answer.text(), false);
        std::vector<double> xs;
        for (const auto& b : lg.icons()) xs.push_back(b->x);
        std::sort(xs.begin(), xs.end());  // pictures arrive in any order
        EXPECT_EQ(xs, c.iconXs);
        EXPECT_EQ(lg.newsDialog() != nullptr, c.news);
        if (std::string(c.name) == "switched off") {
            EXPECT_EQ(g.loadLocal("news"), newsBefore);
        }
        if (!c.iconXs.empty()) {
            // -80 is the place of a strip with icons, while an empty one stays at -82, as the form
            // test checks.
            EXPECT_EQ(lg.strip()->y, -80);
        }
        // An open dialog would otherwise still be there for the next row and be taken for its
        // news.
        lg.closeNews();
    }
}

TEST(Login, TheNewsDialogLinksToItsFirstAddressAndLiftsTheStrip) {
    LoginGame lg;
    const std::string links = "https://a.example/0\nhttps://a.example/1\nhttps://a.example/2";
    // Three spellings of a font size: 300 is cut to 120, a number too large for a 32-bit integer
    // is cut to 120 as well, and the unquoted 30 is left as it is. The two addresses test where
    // the first link ends.
    LoginAnswer a{
        "<font size='300'>Big</font><font SIZE = \"99999999999\">huge</font><font "
        "size=30>small</font> news https://x.example/a?b=1 https://y.example/",
        links,
        links,
        threeIcons(lg),
        "",
        ""};
    lg.login(a.text(), true);
    GameMain& g = lg.g();
    auto d = lg.newsDialog();
    ASSERT_TRUE(d);
    auto txt = std::dynamic_pointer_cast<plat::TextField>(d->findByPath("Body._txt"));
    ASSERT_TRUE(txt);
    EXPECT_NE(txt->htmlText().find("size='120'"), std::string::npos) << txt->htmlText();
    EXPECT_NE(txt->htmlText().find("SIZE = \"120\""), std::string::npos) << txt->htmlText();
    EXPECT_NE(txt->htmlText().find("size=30>"), std::string::npos) << txt->htmlText();
    // The addresses serve as the link only and are taken out of the text the player reads.
    EXPECT_EQ(txt->htmlText().find("http"), std::string::npos);
    EXPECT_EQ(lg.strip()->y, 200);
    // The last child is drawn on top, so the strip lies over the news dialog while it is open.
    EXPECT_EQ(g.getChildIndex(lg.strip().get()), static_cast<int>(g.numChildren()) - 1);

    auto ok = d->findByPath("Body.BtnOK");
    ASSERT_TRUE(ok);
    lg.tap(ok);
    // A reference, so the presses further down show up in the same list.
    auto& opened = lg.game.P().device().openedUrls;
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back(), "https://x.example/a?b=1 ") << "ends where the second link begins";
    EXPECT_EQ(lg.strip()->y, -80) << "back at its remembered place";

    // An icon's hit area opens its link and reports the slot.
    lg.pressIcon(1);
    EXPECT_EQ(opened.back(), "https://a.example/1");
    // The log is read once at the end, so it must hold the showing of the news, the press on OK
    // and the press on the icon. The icon's action is the slot, a slash and the link.
    std::ifstream log(lg.game.P().dataPath("events.log"));
    std::string all((std::istreambuf_iterator<char>(log)), {});
    EXPECT_NE(all.find("\"newsBannerShowed_https://x.example/a?b=1 \""), std::string::npos);
    EXPECT_NE(all.find("\"newsBannerClicked_https://x.example/a?b=1 \""), std::string::npos);
    EXPECT_NE(all.find("\"action\":\"1/https://a.example/1\",\"category\":\"IconBanner\""),
              std::string::npos)
        << all;
}

TEST(Login, ALargeBannerFillsTheWidthWithLineZerosLink) {
    LoginGame lg;
    // The ios and android links differ, to show which list is used. Three ordinary icons are
    // offered too, but the large banner takes their place, so just one picture is expected.
    LoginAnswer a{
        "", "https://i.example/0\nhttps://i.example/1", "https://and.example/0", threeIcons(lg),
        "", lg.game.server.url("icons/big.png")};
    lg.login(a.text(), true);
    auto icons = lg.icons();
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_DOUBLE_EQ(icons[0]->x, 0);
    // The 320 pixel picture is stretched to 640 game units times the scale of root2. With root2 at
    // scale 1 that is a scaleX of 2.
    EXPECT_NEAR(icons[0]->scaleX * 320, 640 * lg.g().root2->scaleX, 1e-6);
    auto hit = lg.strip()->getChildByName("iconHit0");
    ASSERT_TRUE(hit);
    // Measured in the strip's own coordinates, where the hit area has to span the full 640.
    EXPECT_NEAR(hit->getBounds(lg.strip().get()).w, 640, 1e-6);
    lg.pressIcon(0);
    ASSERT_FALSE(lg.game.P().device().openedUrls.empty());
    EXPECT_EQ(lg.game.P().device().openedUrls.back(), "https://and.example/0")
        << "the desktop uses the android list";
}

// News opens only when it differs from the stored text. The answer without the tag stores an empty
// string, so the first text counts as new when it comes a third time round.
TEST(Login, AMissingNewsTagEmptiesNewsSoTheOldNewsShowsAgain) {
    LoginGame lg;
    LoginAnswer withNews{"hi https://x.example/", "", "", "", "", ""};
    lg.login(withNews.text(), true);
    ASSERT_TRUE(lg.newsDialog());
    lg.closeNews();
    LoginAnswer without = withNews;
    without.withNewsTag = false;
    lg.login(without.text(), false);
    // Compared with an empty string and not merely with unset, since the missing tag writes a
    // value.
    EXPECT_EQ(lg.g().loadLocal("news"), Value(""));
    EXPECT_FALSE(lg.newsDialog());
    lg.login(withNews.text(), false);
    EXPECT_TRUE(lg.newsDialog());
}

TEST(Login, BadAnswersShowNothingAndNeverBreakTheStore) {
    LoginGame lg;
    lg.login(LoginAnswer{"hi https://x.example/", "", "", "", "", ""}.text(), true);
    lg.closeNews();
    GameMain& g = lg.g();
    // Kept to compare with after the answers that must leave the cache alone.
    const Value cache = g.loadLocal("news_cache");

    // A failed request (a 500) falls back on the cached answer, whose news already showed.
    lg.game.server.on("api/login.php", testsupport::htmlPage("<title>Error</title>", 500));
    // Started directly, because login() would first replace the failing route with a good answer.
    g.initLogin();
    lg.game.quietFor(300);
    EXPECT_EQ(g.loadLocal("news_cache"), cache);
    EXPECT_FALSE(lg.newsDialog());

    // An empty answer leaves the cache as it was (and, without a news tag, empties "news").
    lg.login("  \r\n ", false);
    EXPECT_EQ(g.loadLocal("news_cache"), cache);

    // A page that is not a login answer is handled like one: no tag, so nothing shows, it
    // replaces the cache and "news" empties.
    lg.login("<html><title>Maintenance</title><b>back soon</b></html>", false);
    EXPECT_EQ(g.loadLocal("news_cache").toText(),
              "<html><title>Maintenance</title><b>back soon</b></html>");
    EXPECT_EQ(g.loadLocal("news").toText(), "");
    EXPECT_FALSE(lg.newsDialog());

    // A false picture, 5 MB of garbage, a picture address that is not a web address: slots
    // stay empty, nothing new lands in the store, and no other key is overwritten.
    lg.game.server.on("icons/false.png", testsupport::bytes("not a png at all", "image/png"));
    // 5 << 20 is 5,242,880 bytes, sent with the type of a picture although it is none.
    lg.game.server.on("icons/huge.png", testsupport::bytes(std::string(5 << 20, 'x'), "image/png"));
    const std::string links = "https://a.example/0\nhttps://a.example/1\nhttps://a.example/2";
    // Pictures are stored under their address. The third address below is the name of a real key,
    // so a picture saved without checking the address would overwrite the high score.
    const double high = g.loadLocal("highScore").toNumber();
    lg.login(LoginAnswer{"", links, links,
                         lg.game.server.url("icons/false.png") + "\n" +
                             lg.game.server.url("icons/huge.png") + "\nhighScore",
                         "", ""}
                 .text(),
             false);
    // Waits beyond login() so that the large download has also ended before the empty slots are
    // checked.
    lg.game.quietFor(300);
    EXPECT_TRUE(lg.icons().empty());
    // A picture that cannot be decoded must not be stored, or the next start would find it in the
    // cache.
    EXPECT_FALSE(g.loadLocal(lg.game.server.url("icons/false.png")).isSet());
    EXPECT_EQ(g.loadLocal("highScore").toNumber(), high);
}

TEST(Login, OfflineBootsUseTheCachedAnswerAndPictures) {
    // A first start without a network shows nothing at all.
    {
        // A plain harness has no game server behind it and its store holds no earlier answer.
        test::Harness offline;
        auto strip = offline.game().root2->get("iconBannerHeader").as<plat::MovieClip>();
        ASSERT_TRUE(strip);
        EXPECT_EQ(strip->numChildren(), 0u);
        EXPECT_EQ(offline.game().dialog, nullptr);
    }
    LoginGame lg;
    const std::string links = "https://a.example/0\nhttps://a.example/1\nhttps://a.example/2";
    lg.login(LoginAnswer{"hi https://x.example/", links, links, threeIcons(lg), "", ""}.text(),
             true);
    ASSERT_EQ(lg.icons().size(), 3u);
    lg.closeNews();
    // The picture is kept as bytes under its own address, which is what the start without a
    // network draws from.
    ASSERT_TRUE(lg.g().loadLocal(lg.icon(0)).isBytes());

    // The next start has no network: the cached answer's icons come from the store, and the
    // news it already showed stays away.
    lg.g().flushLocal();  // as going to the background does
    // Stopped before the reboot, so the three icons expected below can come only from the store.
    lg.game.server.stop();
    test::HarnessOptions o;
    lg.game.reboot(o);
    lg.game.h->frames(30);
    lg.game.quietFor(200);
    EXPECT_EQ(lg.icons().size(), 3u);
    EXPECT_EQ(lg.strip()->y, -80);
    EXPECT_FALSE(lg.newsDialog());
}

TEST(Login, TheGameServerWelcomesWithItsNewsAndThreeIcons) {
    LoginGame lg;
    // The loopback starts without the welcome; the game server's own tables bring it back.
    lg.game.server.service().withDatabase([](gameserver::Database& db) {
        // The dialog opens only for news with a link, so it also shows that {domain} was replaced
        // by a web address. The icon pictures are given as relative paths and must be completed as
        // well.
        db.exec(
            "INSERT INTO login_news (body, created_ms) VALUES ('Welcome {domain}api/news.php', 1);"
            "INSERT INTO login_icons VALUES (0, '{domain}a', '{domain}a', 'api/icon.php?n=0'),"
            "(1, '{domain}b', '{domain}b', 'api/icon.php?n=1'),"
            "(2, '{domain}c', '{domain}c', 'api/icon.php?n=2');");
    });
    // Booted directly, because login() would put a fixed answer in place of the one the game
    // server builds from its tables.
    ASSERT_TRUE(lg.game.h->bootToEnd());
    // The pictures arrive one by one, so the test waits for all three before it looks at the
    // dialog.
    ASSERT_TRUE(lg.game.pumpUntil([&] { return lg.icons().size() == 3; }));
    EXPECT_TRUE(lg.newsDialog());
    EXPECT_EQ(lg.icons()[0]->bitmapData->width, 80);
}

}  // namespace

namespace {

TEST(Login, Screenshots) {
    for (const char* language : {"ja-JP", "en-US"}) {
        SCOPED_TRACE(language);
        // The language has to be in the set-up before the game is built, so each one gets its own
        // server and game.
        GameSetup setup = LoginGame::quiet();
        setup.harness.language = language;
        LoginGame lg(setup);
        const std::string links = "https://a.example/0\nhttps://a.example/1\nhttps://a.example/2";
        lg.login(LoginAnswer{"<font size='26'>New event! / 新イベント！</font>\nhttps://x.example/",
                             links, links, threeIcons(lg), "", ""}
                     .text(),
                 true);
        ASSERT_TRUE(lg.newsDialog());
        // Lets the opened dialog and the strip settle before the picture is taken.
        lg.game.h->frames(30);
        lg.game.h->screenshot(std::string("login_news_") + language);
    }
}

}  // namespace
