// The rewarded video: one outcome per request whatever the advert service does, the hour
// between share-for-a-gem offers, the late video, owed videos after a server push, and the web
// view's return.

#include <gtest/gtest.h>

#include "harness/dialog_probe.h"
#include "harness/harness.h"
#include "platform/ads.h"
#include "platform/webview.h"

namespace {

using test::dialogHtml;

using Mode = plat::HouseAds::Mode;

plat::HouseAds& ads(test::Harness& h) {
    return static_cast<plat::HouseAds&>(h.platform().ads());
}

bool has(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

struct Outcome {
    const char* label;
    const char* mode;  // GAME_ADS
    int gems;          // gems paid
    bool offer;        // the share-for-a-gem offer opened (the first failure ever)
};

// A booted English game past its first-boot screens, its first video loaded, no gems.
struct VideoGame {
    VideoGame() { boot(); }
    // Boots a new game, its advert stand-in in the GAME_ADS mode given ("" for normal).
    void boot(const char* adsMode = "") {
        h.reset();
        if (*adsMode)
            setenv("GAME_ADS", adsMode, 1);
        else
            unsetenv("GAME_ADS");
        test::HarnessOptions o;
        o.language = "en-US";
        h = std::make_unique<test::Harness>(o);
        h->closeFirstBootScreens();
        h->advance(2000);  // the first video has loaded
        g().saveLocal("gem", 0);
        unsetenv("GAME_ADS");
    }
    GameMain& g() { return h->game(); }
    double gems() { return g().loadLocal("gem").toNumber(); }
    std::unique_ptr<test::Harness> h;
};

class Video : public ::testing::Test, public VideoGame {};

TEST_F(Video, EachAdvertModeEndsTheRequestOnce) {
    const Outcome cases[] = {
        {"a video that plays to its end", "normal", 1, false},
        {"a video that fails to load", "fail-load", 0, true},
        {"a video that fails to show", "fail-show", 0, true},
        {"an advert service that never answers", "silent", 0, true},
        {"no advertising on the device", "none", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        boot(c.mode);
        auto& f = *h;
        VideoGame& fresh = *this;
        int failures = 0, rewards = 0;
        fresh.g().showRewardVideoAdMob(plat::Value::fn([&rewards] { ++rewards; }),
                                       plat::Value::fn([&failures] { ++failures; }));
        f.advance(plat::HouseAds::kVideoSeconds * 1000 + 7000);
        // The player closes a video that has played.
        if (auto close = ads(f).videoCloseButton()) {
            auto b = close->getBounds(nullptr);
            f.tap(b.x + b.w / 2, b.y + b.h / 2);
            f.advance(2000);
        }
        if (c.gems) {
            EXPECT_EQ(rewards, 1);
            EXPECT_EQ(failures, 0);
        } else {
            EXPECT_EQ(rewards, 0);
            EXPECT_LE(failures, 1) << "one failure at most";
        }
        // Then the gem video itself in the same mode.
        fresh.g().showRewardVideo();
        f.advance(plat::HouseAds::kVideoSeconds * 1000 + 7000);
        EXPECT_EQ(fresh.gems(), c.gems);
        EXPECT_EQ(g().loadLocal("lastTweetNoFillDate").isSet(), c.offer);
        if (c.gems) {
            EXPECT_TRUE(has(dialogHtml(f.game()), "movie reward")) << dialogHtml(f.game());
        } else {
            EXPECT_FALSE(has(dialogHtml(f.game()), "movie reward")) << dialogHtml(f.game());
        }
    }
}

TEST_F(Video, TheOfferWaitsMoreThanAnHour) {
    const double now = g().getNowTime();
    g().saveLocal("lastTweetNoFillDate", now - 3600000);
    EXPECT_FALSE(g().checkTweetReward()) << "exactly one hour: no offer";
    EXPECT_EQ(g().loadLocal("lastTweetNoFillDate").toNumber(), now - 3600000);
    g().saveLocal("lastTweetNoFillDate", now - 3600001);
    EXPECT_TRUE(g().checkTweetReward());
    EXPECT_EQ(g().loadLocal("lastTweetNoFillDate").toNumber(), now) << "the hour starts again";

    // Within the hour a failed gem video shows the failure dialog instead.
    boot("fail-load");
    g().saveLocal("lastTweetNoFillDate", g().getNowTime());
    g().showRewardVideo();
    h->advance(3000);
    EXPECT_TRUE(has(dialogHtml(h->game()), "Movie reward is not enogh")) << dialogHtml(h->game());
    EXPECT_EQ(gems(), 0);
}

TEST_F(Video, AVideoAfterTheLoaderGaveUpPaysNothingAndSaysSo) {
    boot("silent");
    g().saveLocal("lastTweetNoFillDate", g().getNowTime());  // no offer: the failure dialog
    g().showRewardVideo();
    h->advance(5500);
    EXPECT_TRUE(has(dialogHtml(h->game()), "Movie reward is not enogh"));
    // The late reward arrives through the glue as the service would report it.
    g().onRewardVideoReward();
    EXPECT_EQ(gems(), 0);
    EXPECT_TRUE(has(dialogHtml(h->game()), "too late")) << dialogHtml(h->game());
}

TEST_F(Video, OwedVideosPayAfterTwentyFiveSeconds) {
    for (double back : {20000.0, 30000.0}) {
        g().saveLocal("isNotYetMovieReward", true);
        g().saveLocal("rewardMovieTime", g().getNowTime() - back);
        const double before = gems();
        g().checkRewardMovieHoten();
        EXPECT_EQ(gems(), before + (back > 25000 ? 1 : 0)) << back;
        EXPECT_FALSE(g().loadLocal("isNotYetMovieReward").isSet());
        EXPECT_EQ(g().loadLocal("rewardMovieTime").toNumber(), 0);
    }
    EXPECT_TRUE(has(dialogHtml(h->game()), "0 → <font color='#FFFF00'>1</font>"))
        << dialogHtml(h->game());
}

TEST_F(Video, AClosedVideoLeavesNoFailureToRunLater) {
    int failures = 0;
    g().showRewardVideoAdMob(plat::Null{}, plat::Value::fn([&failures] { ++failures; }));
    h->advance(1000);
    ASSERT_TRUE(ads(*h).videoCloseButton());
    auto b = ads(*h).videoCloseButton()->getBounds(nullptr);
    h->tap(b.x + b.w / 2, b.y + b.h / 2);
    h->advance(100);
    ads(*h).setMode(Mode::FailLoad);
    h->advance(5000);  // the glue loads the next video, which fails
    EXPECT_EQ(failures, 0);
}

// The web view (the ranking page) leaves the stage while a video request runs, so that the
// loader and the video show, and comes back when the request ends, whatever the advert service
// did. A dialog on screen keeps it off until the player closes it: the outcome's own (the gem,
// the failure) or one that opened over the request.
TEST_F(Video, TheWebViewComesBackAfterEachOutcome) {
    struct Row {
        const char* mode;  // GAME_ADS
        // The loader gives up on a service that never answers: the gem video's failure dialog
        // shows, whoever asked.
        bool plainEndsInDialog;
        const char* gemDialog;  // what the gem video's outcome says
    };
    const Row rows[] = {
        {"normal", false, "movie reward"},
        {"fail-load", false, "Movie reward is not enogh"},
        {"fail-show", false, "Movie reward is not enogh"},
        {"silent", true, "Movie reward is not enogh"},
        {"none", true, "Movie reward is not enogh"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.mode);
        boot(row.mode);
        // Within the hour of the last share offer: a failure shows its dialog.
        g().saveLocal("lastTweetNoFillDate", g().getNowTime());
        auto view = g().newWebView();
        view->setViewPort({0, 134, 640, 672});
        view->loadString("<p>ranking</p>");
        g()._view = view;
        g().attachWebView();
        ASSERT_TRUE(view->attached());

        // Runs the request to its end: the video plays out and the player closes it.
        auto playOut = [&] {
            h->advance(plat::HouseAds::kVideoSeconds * 1000 + 7000);
            if (auto close = ads(*h).videoCloseButton()) {
                auto b = close->getBounds(nullptr);
                h->tap(b.x + b.w / 2, b.y + b.h / 2);
                h->advance(2000);
            }
        };
        // The dialog on top: the remembered one, else the latest still open.
        auto topDialog = [&]() -> std::shared_ptr<plat::DisplayContainer> {
            if (g().dialog) return std::dynamic_pointer_cast<plat::DisplayContainer>(g().dialog);
            for (auto it = g()._openDialogs.rbegin(); it != g()._openDialogs.rend(); ++it)
                if (auto clip = it->lock(); clip && clip->parent())
                    return std::dynamic_pointer_cast<plat::DisplayContainer>(clip);
            return nullptr;
        };
        auto closeOutcomeDialog = [&] {
            auto d = topDialog();
            ASSERT_TRUE(d);
            EXPECT_FALSE(view->attached()) << "the page stays off while a dialog shows";
            auto ok = d->findByPath("Body.BtnOK");
            ASSERT_TRUE(ok);
            auto b = ok->getBounds(nullptr);
            h->tap(b.x + b.w / 2, b.y + b.h / 2);
            h->advance(1000);
        };

        // A request whose callbacks show nothing.
        g().showRewardVideoAdMob(plat::Value::fn([] {}), plat::Value::fn([] {}));
        EXPECT_FALSE(view->attached()) << "off while the loader and the video show";
        playOut();
        if (row.plainEndsInDialog) closeOutcomeDialog();
        EXPECT_FALSE(g().dialog);
        EXPECT_TRUE(view->attached());

        // The gem video: its outcome says so in a dialog; the page returns as that closes.
        g().showRewardVideo();
        EXPECT_FALSE(view->attached());
        playOut();
        EXPECT_TRUE(has(dialogHtml(h->game()), row.gemDialog)) << dialogHtml(h->game());
        closeOutcomeDialog();
        EXPECT_TRUE(view->attached());

        // A dialog that opened over the request keeps the page off at its end, till it closes.
        g().showRewardVideoAdMob(plat::Value::fn([] {}), plat::Value::fn([] {}));
        g().showDialog1("news");
        playOut();
        EXPECT_TRUE(g().dialog);
        EXPECT_FALSE(view->attached());
        for (int i = 0; i < 3 && topDialog(); ++i) closeOutcomeDialog();
        EXPECT_FALSE(topDialog());
        EXPECT_TRUE(view->attached());
        g()._view = nullptr;
    }
}

}  // namespace
