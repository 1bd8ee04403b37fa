// The player room on the real game: the card from a visited player's record and from the
// store, the title line, answers of the room endpoints (short, late, after a tab switch) and
// the visits served from the players' latest backups.

#include <gtest/gtest.h>

#include <string>

#include "harness/game_on_server.h"
#include "platform/platform.h"

namespace {

using test::GameOnServer;

// Returns the markup of a text field in the room, or an empty text when the room or the field is
// not there. An empty text passes any check that something is absent, so such a check needs one
// for present text beside it.
std::string html(GameMain& g, const char* name) {
    auto screen =
        std::dynamic_pointer_cast<plat::DisplayContainer>(g.root2->getChildByName("Room"));
    auto t =
        screen ? std::dynamic_pointer_cast<plat::TextField>(screen->getChildByName(name)) : nullptr;
    return t ? t->htmlText() : "";
}

// Builds a visited player's record. Most tests fill it with texts, even for numbers, as the
// key=value answers of the room endpoints would.
plat::Value roomOf(std::initializer_list<std::pair<std::string_view, plat::Value>> cells) {
    return plat::Value(plat::record(cells));
}

class Room : public ::testing::Test {
  protected:
    // Runs before the game member is destroyed, so a room that a failed check left open is still
    // closed on a living game. _rmRoom is set while a room is open, hence the test before the
    // call.
    void TearDown() override {
        if (game.g()._rmRoom.isSet()) game.g()._rmRoom();
    }
    GameOnServer game;
};

TEST_F(Room, TheCardShowsEveryValueWithItsDefaultAndNoMarkup) {
    GameMain& g = game.g();
    struct Case {
        plat::Value record;
        std::vector<std::string> shows;
    };
    // The start date comes from the first six digits of the uid: 240509 gives 2024/05/09. The
    // collection indexes count from 0, so index 0 is 1 of 10038, or 0.01%, and 10037 is all of
    // them. The SR index 99999 is beyond the end and is held at 100.00. In the last row the x
    // spoils the date, and a gem count that is no number falls back to 0.
    const Case cases[] = {
        {roomOf({{"uid", "240509abc"},
                 {"userName", "Mika"},
                 {"zukanNormalIndex", "0"},
                 {"zukanRareIndex", "10037"},
                 {"zukanSRareIndex", "99999"},
                 {"gem", "12345"},
                 {"highScore", "300"}}),
         {"開始日：2024/05/09", "<font color='#FF0000'>0.01</font>%(1/10038)",
          "<font color='#FF0000'>100.00</font>%(10038/10038)", "｜SR：<font color='#FF0000'>100.00",
          "ぽむりん玉：<font color='#FF0000'>1万2345</font>個",
          "クリア数：<font color='#FF0000'>300</font>"}},
        // Nothing but a name: every number its default, no "NaN" anywhere.
        {roomOf({{"userName", "x"}}),
         {"開始日：-", "クリア数：<font color='#FF0000'>0</font>",
          "ぽむりん玉：<font color='#FF0000'>0</font>個｜経験値：<font color='#FF0000'>0</font>Exp",
          "%(1/10038)", "福袋Lv：<font color='#FF0000'>0</font>｜進化Lv：<font color='#FF0000'>0",
          "タップ：<font color='#FF0000'>1</font>DMG/Hit｜Auto：<font color='#FF0000'>1</font>"}},
        {roomOf({{"uid", "24x509"}, {"gem", "lots"}, {"exp", ""}}),
         {"開始日：-", "ぽむりん玉：<font color='#FF0000'>0</font>個"}},
    };
    for (const auto& c : cases) {
        g.showMyRoom(c.record);
        const std::string card = html(g, "detail_txt");
        for (const auto& piece : c.shows)
            EXPECT_NE(card.find(piece), std::string::npos) << piece << "\n" << card;
        EXPECT_EQ(card.find("NaN"), std::string::npos) << card;
        g._rmRoom(true);
    }
}

TEST_F(Room, TheTitleNamesTheOwnerAsTextAndTheHallOfFameWaitsForItsList) {
    GameMain& g = game.g();
    // Without the ranking list the hall of fame line shows that it is still being counted, instead
    // of a 0 that would look like a result.
    g._dailyRankMap = nullptr;
    g.showMyRoom(roomOf({{"uid", "240101a"}, {"userName", "<font size='200'>"}}));
    EXPECT_EQ(
        html(g, "room_txt"),
        "<font size='28'><b>&lt;font size='200'&gt;'s<font size='22'> のお部屋</font></b></font>");
    // The name went into the title with its angle brackets escaped; otherwise it would be read as
    // a font tag and change the size of the text.
    EXPECT_NE(html(g, "detail_txt").find("集計中"), std::string::npos);
    EXPECT_FALSE(g._isMyRoom);
    g._rmRoom(true);

    // The list is keyed by player name, so the name saved on the next line is what links the own
    // room to the 7.
    g._dailyRankMap = plat::record({{"Mika", 7}});
    g.saveLocal("userName", "Mika");
    g.saveLocal("gem", 3);
    g.showMyRoom();
    EXPECT_TRUE(g._isMyRoom);
    EXPECT_NE(html(g, "room_txt").find("あなた"), std::string::npos);
    const std::string card = html(g, "detail_txt");
    EXPECT_NE(card.find("殿堂入り（日別クリア数）：<font color='#FF0000'>7</font>"),
              std::string::npos)
        << card;
    EXPECT_NE(card.find("ぽむりん玉：<font color='#FF0000'>3</font>"), std::string::npos);
    g._rmRoom(true);
    // Now the list is there but lacks this name, which counts as 0 and no longer as waiting.
    g.showMyRoom(roomOf({{"userName", "Nobody"}}));
    EXPECT_NE(html(g, "detail_txt").find("<font color='#FF0000'>0</font>"), std::string::npos);
}

TEST_F(Room, AnAnswerOf19CharactersFailsAnd20AreShown) {
    GameMain& g = game.g();
    struct Case {
        std::string answer;
        bool shown;
    };
    // The length includes the line break: "userName=" is 9, nine letters make 18, and the break
    // 19. The third answer is long enough but is an error page without any key=value line, so
    // length alone does not let an answer through.
    const Case cases[] = {
        {"userName=abcdefghi\n", false},  // 19
        {"userName=abcdefghij\n", true},  // 20
        {"<b>Fatal error</b>: x in y.php on line 3 and some more", false},
    };
    for (const auto& c : cases) {
        // Each pass starts from the own room, so _isMyRoom turning false can be taken as the sign
        // that the visited room has replaced it.
        g.showMyRoom();
        game.server.on("api/room/loadRoomID.php", testsupport::text(c.answer));
        g.loadMyRoom("240101abc");
        // An answer ends in one of two ways, a dialog or a visited room, and the wait accepts
        // either so that a wrong outcome fails on the checks below and not by running out of time.
        ASSERT_TRUE(game.pumpUntil([&] {
            return game.server.count("api/room/loadRoomID.php") > 0 &&
                   (bool(g.dialog) || !g._isMyRoom);
        }));
        EXPECT_EQ(!g._isMyRoom, c.shown) << c.answer;
        EXPECT_EQ(bool(g.dialog), !c.shown) << c.answer;
        // A dialog left open would end the next pass's wait as soon as its request arrived, before
        // the answer.
        if (g.dialog) g.closeDialog(g.dialog.get(), {});
        auto req = game.server.last("api/room/loadRoomID.php");
        ASSERT_TRUE(req);
        EXPECT_EQ(req->formValue("search_uid").value_or(""), "240101abc");
        // Sets the request count back, because the wait above looks for a count over 0.
        game.server.clearRecord();
        g._rmRoom();
    }
}

TEST_F(Room, AnAnswerAfterATabSwitchOrANewShowingIsDropped) {
    GameMain& g = game.g();
    // The gate holds the answer back until the room has been closed and shown again, which fixes
    // the order the test is about.
    auto gate = std::make_shared<testsupport::Gate>();
    game.server.on("api/room/room_test.php",
                   testsupport::heldBack("uid=240101zz\nuserName=Late visitor\n", gate));
    g.showMyRoom();
    // Without a uid the visit is a random one and goes to room_test.php; with one it goes to
    // loadRoomID.php.
    g.loadMyRoom();
    g._rmRoom();  // the tab bar closes the room
    g.showMyRoom();
    gate->open();
    // The condition is never met, so this runs its full time and gives the late answer every
    // chance to do harm.
    game.pumpUntil([&] { return false; }, 500);
    // Shows that the request did go out; without it the two checks below would pass for the wrong
    // reason.
    EXPECT_EQ(game.server.count("api/room/room_test.php"), 1u);
    EXPECT_TRUE(g._isMyRoom) << "the late room does not replace the one shown";
    EXPECT_FALSE(g.dialog);
}

TEST_F(Room, AVisitShowsTheLatestBackupOfThatPlayer) {
    GameMain& g = game.g();
    // Two backups of one player: the later one is the room.
    auto post = [&](const std::string& gem, const std::string& uid = "250101qq") {
        // The uid appears twice, as a field of the form and as a line inside the saved text, and
        // both must name the same player.
        plat::ObjectRef form =
            plat::record({{"allData", plat::Value("stageNo=3\nuid=" + uid +
                                                  "\nuserName=Ann\ngem=" + gem + "\ncoin=1\n")},
                          {"uid", plat::Value(uid)},
                          {"userName", plat::Value("Ann")},
                          {"dev_key", plat::Value("d1")}});
        bool done = false;
        // Both callbacks end the wait, so a refused backup does not hang here; it shows up later
        // as a wrong gem count.
        g.loadTxt(game.server.url("api/backup/saveBackup.php"),
                  plat::Value::fn([&] { done = true; }), plat::Value::fn([&] { done = true; }),
                  plat::Value(form));
        ASSERT_TRUE(game.pumpUntil([&] { return done; }));
    };
    // The order matters: the room must show the 9 of the second post, not the 5.
    post("5");
    post("9");
    g.showMyRoom();
    g.loadMyRoom("250101qq");
    ASSERT_TRUE(game.pumpUntil([&] { return !g._isMyRoom || bool(g.dialog); }));
    ASSERT_FALSE(g._isMyRoom);
    const std::string card = html(g, "detail_txt");
    EXPECT_NE(card.find("ぽむりん玉：<font color='#FF0000'>9</font>"), std::string::npos) << card;
    // The backup holds coin=1, and no trace of that line may reach the card.
    EXPECT_EQ(card.find("coin"), std::string::npos);
    EXPECT_NE(html(g, "room_txt").find("Ann's"), std::string::npos);

    // A random visit never lands in the asker's own room.
    post("77", g._uid);
    // The choice is random, so one visit proves little: an even pick between the two would show
    // Ann four times running in 1 of 16 runs.
    for (int i = 0; i < 4; ++i) {
        g._rmRoom(true);
        g.showMyRoom();
        g.loadMyRoom();
        ASSERT_TRUE(game.pumpUntil([&] { return !g._isMyRoom || bool(g.dialog); }));
        EXPECT_NE(html(g, "detail_txt").find("<font color='#FF0000'>9</font>"), std::string::npos);
    }
}

TEST(RoomLook, OwnAndVisitedRoomsInBothLanguages) {
    for (const char* language : {"ja-JP", "en-US"}) {
        test::GameSetup setup;
        setup.harness.language = language;
        GameOnServer game(setup);
        GameMain& g = game.g();
        // The first boot's screens lie over the tab bar and would keep the tap below from reaching
        // it.
        game.h->closeFirstBootScreens();
        g.saveLocal("gem", 1234);
        g.saveLocal("avatar", 5);
        g.saveLocal("rare2", 2);
        ASSERT_TRUE(game.h->tapOn("Tab.Hit5"));
        game.settle(60);
        ASSERT_TRUE(g._rmRoom.isSet());
        EXPECT_TRUE(g._isMyRoom);
        const std::string lang = language[0] == 'j' ? "ja" : "en";
        game.h->screenshot("room_own_" + lang);
        g._rmRoom(true);
        g.showMyRoom(roomOf({{"uid", "240509abc"},
                             {"userName", "<font size='200'>"},
                             {"avatar", "120"},
                             {"rare2", "3"},
                             {"zukanRareIndex", "10037"}}));
        game.settle(60);
        game.h->screenshot("room_visited_" + lang);
        // The tab bar closes the room.
        ASSERT_TRUE(game.h->tapOn("Tab.Hit1"));
        game.settle(20);
        // Closing clears the callback and hides the container, which stays a child of root2.
        // Finding "Room" there is therefore no proof that a room is open.
        EXPECT_FALSE(g._rmRoom.isSet());
        EXPECT_FALSE(g.root2->getChildByName("Room")->visible);
    }
}

}  // namespace
