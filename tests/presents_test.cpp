// Sending a free present from a visited room: the rules in the order they are tested, the
// next game day, the confirmation, what reaches the game server and a refused send.

#include <gtest/gtest.h>

#include <string>

#include "harness/game_on_server.h"
#include "platform/platform.h"

namespace {

using test::GameOnServer;

// Gtest builds a fresh fixture, and with it a fresh `GameOnServer`, for each test, so saved values
// and logged requests do not carry over from one test to the next.
class Presents : public ::testing::Test {
  protected:
    // The open dialog's message as shown.
    std::string shown() {
        // Casting an empty pointer gives an empty pointer, so with no dialog open this returns ""
        // instead of crashing. The waits below rely on that, since they poll it while dialogs come
        // and go.
        auto box = std::dynamic_pointer_cast<plat::DisplayContainer>(game.g().dialog);
        auto t = box ? std::dynamic_pointer_cast<plat::TextField>(box->findByPath("Body._txt"))
                     : nullptr;
        return t ? t->text() : "";
    }
    void closeDialog() {
        if (game.g().dialog) game.g().closeDialog(game.g().dialog.get(), {});
    }
    // The ASSERTs need a void function, and a failed one leaves only this helper; the calling test
    // runs on.
    void pressOk() {
        auto box = std::dynamic_pointer_cast<plat::DisplayContainer>(game.g().dialog);
        ASSERT_TRUE(box);
        // Time passes before the button's bounds are read, so the tap lands where the button has
        // come to rest.
        game.h->advance(300);
        auto ok = box->findByPath("Body.BtnOK");
        ASSERT_TRUE(ok);
        const plat::Rect b = ok->getBounds(nullptr);
        game.h->tap(b.x + b.w / 2, b.y + b.h / 2);
        game.h->advance(200);
    }
    std::string today() { return game.g().getSimpleDate(game.g().getNowTime()); }

    GameOnServer game;
    const std::string target = "250101tt";
};

TEST_F(Presents, ThePressTestsRunInOrderAndANewGameDayCountsAgain) {
    GameMain& g = game.g();
    game.h->closeFirstBootScreens();
    struct Case {
        double mark;        // today's record for the target (NaN: none)
        double sent;        // presents sent on the count's day
        bool countIsToday;  // the count's day is today
        std::string says;
    };
    // The rows pin which rule wins when several apply. With mark 1 and three sent, the mark's
    // message shows, so mark 1 is tested before the limit. With mark 2 and three sent, the limit's
    // message shows, so mark 2 is tested last. Three sent on another day leaves 3 again, while one
    // sent today leaves 3 - 1 = 2.
    const Case cases[] = {
        {1, 0, true, "すでにプレゼント送信しています。。"},
        {1, 3, true, "すでにプレゼント送信しています。。"},
        {NAN, 3, true, "プレゼント送信は、1日3回までです。。"},
        {2, 3, true, "プレゼント送信は、1日3回までです。。"},
        {2, 0, true, "このユーザーには本日送受信済です。。"},
        {NAN, 3, false, "本日の送信可能回数 あと3回"},
        {NAN, 1, true, "本日の送信可能回数 あと2回"},
    };
    for (const auto& c : cases) {
        auto map = plat::record();
        if (!std::isnan(c.mark)) map->set(target, c.mark);
        // Each row overwrites all three saved values, so no row depends on the one before it.
        g.saveLocal("friendRequestMap", plat::Value(map));
        g.saveLocal("frendRequestCount", c.sent);
        g.saveLocal("frendRequestCountDate", plat::Value(c.countIsToday ? today() : "1/1/1"));
        g.onRoomPresent(target, "Bo");
        EXPECT_NE(shown().find(c.says), std::string::npos) << c.says << " / " << shown();
        // The last two rows end at the confirmation; closing it without pressing OK is what keeps
        // the request count at zero below.
        closeDialog();
    }
    EXPECT_EQ(game.server.count("api/room/saveFriendRequest.php"), 0u) << "nothing was sent";
}

TEST_F(Presents, ASentPresentIsCountedMarkedAndNamesItsTargetAsText) {
    GameMain& g = game.g();
    game.h->closeFirstBootScreens();
    g.saveLocal("uid", "240101me");
    g.saveLocal("avatar", 4);
    g.saveLocal("rare2", 2);
    g.saveLocal("friendRequestMap", plat::Value(plat::record()));
    // The count's day is not set here because it cannot matter with a count of 0: either way one
    // send makes it 1 and leaves 3 - 1 = 2.
    g.saveLocal("frendRequestCount", 0);
    // The target's room has to be open, as the present button checked further down is looked up
    // inside it.
    g.showMyRoom(plat::Value(
        plat::record({{"uid", plat::Value(target)}, {"userName", plat::Value("<b>Bo</b>")}})));
    g.onRoomPresent(target, "<b>Bo</b>");
    pressOk();
    ASSERT_TRUE(game.pumpUntil(
        [&] { return shown().find("無料プレゼントを送信しました") != std::string::npos; }));
    // Had the name been read as markup, its tags would be gone from the field's text.
    EXPECT_NE(shown().find("<b>Bo</b>"), std::string::npos) << "the name shows as itself";
    EXPECT_NE(shown().find("あと2回"), std::string::npos);
    EXPECT_EQ(g.loadLocal("frendRequestCount").number(), 1);
    // This is the same mark 1 that the first table rows use, which is why the second press below
    // is refused.
    EXPECT_EQ(g.loadLocal("friendRequestMap").get(target).number(), 1);
    auto req = game.server.last("api/room/saveFriendRequest.php");
    ASSERT_TRUE(req);
    EXPECT_EQ(req->formValue("saveFileName").value_or(""), target);
    EXPECT_EQ(req->formValue("sender_uid").value_or(""), "240101me");
    EXPECT_EQ(req->formValue("avatar").value_or(""), "4");
    auto present =
        std::dynamic_pointer_cast<plat::MovieClip>(g.root2->findByPath("Room.BtnPresent"));
    ASSERT_TRUE(present);
    EXPECT_EQ(present->currentFrame(), 3) << "the sent frame";
    closeDialog();
    g.onRoomPresent(target, "<b>Bo</b>");
    EXPECT_NE(shown().find("すでにプレゼント送信しています"), std::string::npos);
    closeDialog();
    g._rmRoom();
}

TEST_F(Presents, ARefusedSendChangesNothing) {
    GameMain& g = game.g();
    game.h->closeFirstBootScreens();
    g.saveLocal("friendRequestMap", plat::Value(plat::record()));
    g.saveLocal("frendRequestCount", 1);
    g.saveLocal("frendRequestCountDate", plat::Value(today()));
    // The server answers with an error page in place of its usual reply.
    game.server.on("api/room/saveFriendRequest.php",
                   testsupport::htmlPage("<b>Fatal error</b>: on line 3"));
    g.onRoomPresent(target, "Bo");
    pressOk();
    // The wait must come before the checks: until the reply has been handled, an unchanged count
    // and map would prove nothing.
    ASSERT_TRUE(game.pumpUntil([&] { return shown().find("通信エラー") != std::string::npos; }));
    EXPECT_EQ(g.loadLocal("frendRequestCount").number(), 1);
    EXPECT_FALSE(g.loadLocal("friendRequestMap").get(target).isSet());
    closeDialog();
}

}  // namespace
