// Presents received and the replies to one's own: the lists the own room opens from the game
// server's answer, accepting, deleting and collecting with what each pays and sends, a late
// answer after the loader gave up, rows that are not what they should be, both languages, and
// one present going from one install to another and back on the real server.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "harness/game_on_server.h"
#include "platform/http.h"
#include "platform/platform.h"
#include "service.h"

namespace {

using test::GameOnServer;

// The lists open on the game object (each has its own layer with a "dispose" field).
std::vector<plat::ClipRef> openLists(GameMain& g) {
    // Looks at the game object's direct children only and tells a list by its dispose function.
    // Character pictures carry such a function too, so one placed directly on the game object
    // would be counted as a list.
    std::vector<plat::ClipRef> out;
    plat::DisplayContainer* top = &g;
    for (std::size_t i = 0; i < top->numChildren(); ++i) {
        auto clip = std::dynamic_pointer_cast<plat::MovieClip>(top->getChildAt(i));
        if (clip && clip->get("dispose").isFunction()) out.push_back(clip);
    }
    return out;
}

// The rows of the one open list (the header left out), or none.
std::vector<plat::ClipRef> rowsOf(GameMain& g) {
    std::vector<plat::ClipRef> rows;
    auto lists = openLists(g);
    // Two open lists give no rows at all, so a test that finds the rows it expects has also shown
    // that a single list is open.
    if (lists.size() != 1) return rows;
    // Starts at 1 because child 0 is the header, the one listTitle reads.
    for (std::size_t i = 1; i < lists[0]->numChildren(); ++i)
        if (auto row = std::dynamic_pointer_cast<plat::MovieClip>(lists[0]->getChildAt(i)))
            rows.push_back(row);
    return rows;
}

// A missing clip, a path that leads nowhere and an object that is no text field all read as empty
// text. An expected empty string therefore also passes when the field is absent, which the replies
// test uses to show that a row has one button.
std::string textIn(const plat::DisplayRef& clip, const std::string& path, bool html = false) {
    auto box = std::dynamic_pointer_cast<plat::DisplayContainer>(clip);
    auto t = box ? std::dynamic_pointer_cast<plat::TextField>(box->findByPath(path)) : nullptr;
    return !t ? "" : html ? t->htmlText() : t->text();
}

std::string listTitle(GameMain& g) {
    auto lists = openLists(g);
    return lists.size() == 1 ? textIn(lists[0]->getChildAt(0), "title_txt") : "";
}

class ReceivedPresents : public ::testing::Test {
  protected:
    // setup is static because it runs while the base members are still being built. It puts the
    // language into the harness options, since the game reads its labels for that language from
    // the start.
    explicit ReceivedPresents(const std::string& language = "ja-JP") : game(setup(language)) {
        game.h->closeFirstBootScreens();
        // A known player, so the form fields sent to the server can be compared word for word, and
        // a gem count of 0 from which each payment can be followed.
        g().saveLocal("uid", "240101me");
        g().saveLocal("userName", "Me");
        g().saveLocal("avatar", 5);
        g().saveLocal("rare2", 2);
        g().saveLocal("gem", 0);
    }
    static test::GameSetup setup(const std::string& language) {
        test::GameSetup s;
        s.harness.language = language;
        return s;
    }
    GameMain& g() { return game.g(); }

    // The own room is shown and the present answer has come.
    void showOwnRoomWith(const std::string& answer) {
        game.server.on("api/room/checkFriendRequest.php", testsupport::text(answer));
        // The count is taken before the room opens, because one test may open it several times and
        // an earlier request must not satisfy the wait.
        const std::size_t before = game.server.count("api/room/checkFriendRequest.php");
        g().showMyRoom();
        ASSERT_TRUE(game.pumpUntil(
            [&] { return game.server.count("api/room/checkFriendRequest.php") > before; }));
        // The wait above ends when the server has the request, not when the game has dealt with
        // the answer. These extra rounds let the answer arrive and the list open.
        game.settle(20);
    }
    std::string shown() { return textIn(g().dialog, "Body._txt"); }
    // Bounds taken against nullptr serve directly as tap positions, so the tap goes through the
    // real hit test instead of calling a handler. The 200 ms after it let the button's delay run
    // out.
    void tapCentre(const plat::DisplayRef& o) {
        ASSERT_TRUE(o);
        const plat::Rect b = o->getBounds(nullptr);
        game.h->tap(b.x + b.w / 2, b.y + b.h / 2);
        game.h->advance(200);
    }
    // Taps a row's inner button ("BtnOK" accept or GET, "BtnOK2" delete).
    void tapRow(std::size_t index, const std::string& button) {
        // Index 0 is the first present, as rowsOf leaves the header out. The list is read anew on
        // each call because accepting or deleting rebuilds it.
        auto rows = rowsOf(g());
        ASSERT_LT(index, rows.size());
        auto box = std::dynamic_pointer_cast<plat::DisplayContainer>(rows[index]);
        // The outer BtnOK is a holder; the button with the same name inside it is the one that is
        // pressed.
        tapCentre(box->findByPath("BtnOK." + button));
    }
    void pressDialog(const std::string& button = "BtnOK") {
        auto box = std::dynamic_pointer_cast<plat::DisplayContainer>(g().dialog);
        ASSERT_TRUE(box);
        game.h->advance(300);
        tapCentre(box->findByPath("Body." + button));
    }
    // A room that is not open counts as not showing the button.
    bool replyButtonShown() {
        auto b = g().root2->findByPath("Room.BtnReturn");
        return b && b->visible;
    }

    GameOnServer game;
};

class ReceivedPresentsInEnglish : public ReceivedPresents {
  protected:
    ReceivedPresentsInEnglish() : ReceivedPresents("en-US") {}
};

TEST_F(ReceivedPresents, EachFormOfTheAnswerOpensWhatItHolds) {
    const std::string mb(1 << 20, 'x');
    struct Case {
        std::string answer;
        std::vector<std::string> names;  // the list's rows, as shown (none: no list)
        std::size_t replies;             // waiting replies after the answer
    };
    // A row is id, name, avatar and rare2 split by tabs, and a leading <<>> makes it a reply
    // instead of a present. The order of the cases matters: the empty, blank and error-page
    // answers expect one reply only because an earlier case left it. In the markup case Gil's row
    // replaces that reply, so the count is one and not two, and the id-only row 250101ff stays,
    // with an empty name.
    const Case cases[] = {
        {"250101aa\tAnn\t3\t2\n<<>>\t250101bb\tBob\t7\t3\n250101cc\tCid\t1\t1\n",
         {"Ann", "Cid"},
         1},
        {"\r\n  <<>>\t250101bb\tBob\t7\t3\r\n", {}, 1},  // reply only: no list, the button
        {"", {}, 1},                                     // empty: the replies stay
        {" \n\t\n", {}, 1},
        // Markup and odd cells: names as themselves; rows without an id, with an id that is
        // no id, or with a cell of a megabyte are skipped; missing or odd numbers default.
        {"250101dd\t<font size='200'>Big</font>\tx\t-4\n"
         "\tNoId\t1\t1\n"
         "<b>id</b>\tMarkup id\t1\t1\n"
         "250101ee\t" +
             mb +
             "\t1\t1\n"
             "250101ff\n"
             "<<>>\n"
             "<<>>\t250101gg\t<i>Gil</i>\n",
         {"<font size='200'>Big</font>", ""},
         1},
        {"<html><body><b>Fatal error</b>: in x.php on line 3</body></html>", {}, 1},
    };
    for (const auto& c : cases) {
        showOwnRoomWith(c.answer);
        auto rows = rowsOf(g());
        ASSERT_EQ(rows.size(), c.names.size()) << c.answer.substr(0, 80);
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(textIn(rows[i], "_txt"), c.names[i]) << i;
        if (!c.names.empty()) {
            EXPECT_EQ(listTitle(g()), "プレゼントが来ています！");
            EXPECT_EQ(textIn(rows[0], "BtnOK.BtnOK._txt"), "承認");
            EXPECT_EQ(textIn(rows[0], "BtnOK.BtnOK2._txt"), "削除");
        }
        ASSERT_TRUE(g()._friendResponseArray);
        EXPECT_EQ(g()._friendResponseArray->size(), c.replies) << c.answer.substr(0, 80);
        EXPECT_TRUE(replyButtonShown());
        // List and room are closed after each answer, because the same game serves all the cases
        // and a list left open would make rowsOf return nothing in the next one.
        if (g()._disposeScroll.isSet()) g()._disposeScroll();
        EXPECT_TRUE(openLists(g()).empty());
        g()._rmRoom();
    }
    auto req = game.server.last("api/room/checkFriendRequest.php");
    ASSERT_TRUE(req);
    EXPECT_EQ(req->formValue("my_uid").value_or(""), "240101me");
}

TEST_F(ReceivedPresents, AcceptingAtNoGemsPaysOneAndShowsTheRestAgain) {
    // The answer comes with a blank and a line break around it and must still count as OK.
    game.server.on("api/room/consumeFriendRequest.php", testsupport::text(" OK\n"));
    showOwnRoomWith("250101aa\tAnn\t3\t2\n<<>>\t250101bb\tBob\t7\t3\n250101cc\tCid\t1\t1\n");
    game.h->screenshot("presents_received_ja");
    tapRow(0, "BtnOK");
    ASSERT_TRUE(game.pumpUntil([&] { return bool(g().dialog); }));
    game.h->advance(300);
    game.h->screenshot("presents_reward_ja");
    EXPECT_NE(shown().find("GETしました！\nぽむりん玉1個GET!\n0→1"), std::string::npos) << shown();
    EXPECT_EQ(g().loadLocal("gem").number(), 1);
    auto req = game.server.last("api/room/consumeFriendRequest.php");
    ASSERT_TRUE(req);
    ASSERT_GE(req->form.size(), 5u);
    // Only the first five fields are compared, with their order; further fields may follow them
    // without failing the test.
    const testsupport::Fields sent(req->form.begin(), req->form.begin() + 5);
    EXPECT_EQ(sent, (testsupport::Fields{{"userName", "Me"},
                                         {"avatar", "5"},
                                         {"rare2", "2"},
                                         {"my_uid", "240101me"},
                                         {"target_uid", "250101aa"}}));
    auto rows = rowsOf(g());
    ASSERT_EQ(rows.size(), 1u) << "the list is back without the accepted row";
    EXPECT_EQ(textIn(rows[0], "_txt"), "Cid");
    EXPECT_FALSE(replyButtonShown()) << "a reward hides the reply button";
    // The button is hidden although Bob's reply is still waiting, so its visibility does not tell
    // whether replies are left.
    EXPECT_EQ(g()._friendResponseArray->size(), 1u);

    g().closeDialog(g().dialog.get(), {});
    // Row 0 is now Cid, since Ann's row went with the first accept. The server's answer is still
    // the one set at the start.
    tapRow(0, "BtnOK");
    ASSERT_TRUE(game.pumpUntil([&] { return bool(g().dialog); }));
    EXPECT_NE(shown().find("1→2"), std::string::npos) << shown();
    EXPECT_TRUE(openLists(g()).empty()) << "the last present leaves no list";
    EXPECT_EQ(g().loadLocal("gem").number(), 2);
}

TEST_F(ReceivedPresents, ALateOkAfterTheTimeOutPaysOnceAndOpensNoSecondList) {
    // The gate holds the server's answer back until it is opened, so the time-out can pass first
    // and the OK can arrive after it.
    auto gate = std::make_shared<testsupport::Gate>();
    game.server.on("api/room/consumeFriendRequest.php", testsupport::heldBack("OK", gate));
    showOwnRoomWith("250101aa\tAnn\t3\t2\n250101cc\tCid\t1\t1\n");
    tapRow(0, "BtnOK");
    EXPECT_TRUE(openLists(g()).empty()) << "the list closes while the server is asked";
    // Runs the game's clock past the loader's limit. The failure text appears, the list returns
    // without the tapped row, and nothing is paid yet.
    game.h->advance(8100);
    game.settle(5);
    EXPECT_NE(shown().find("通信エラーで承認できませんでした。。"), std::string::npos) << shown();
    ASSERT_EQ(rowsOf(g()).size(), 1u);
    EXPECT_EQ(g().loadLocal("gem").number(), 0);

    gate->open();
    // The wait is on the reward text because the failure dialog is already open; waiting for just
    // any dialog would end at once.
    ASSERT_TRUE(game.pumpUntil([&] { return shown().find("GETしました") != std::string::npos; }));
    game.settle(10);
    EXPECT_EQ(g().loadLocal("gem").number(), 1) << "the present the server took pays once";
    EXPECT_EQ(openLists(g()).size(), 1u) << "no second list";
    ASSERT_TRUE(g()._disposeScroll.isSet());
    // The stored closer has to belong to the list on screen. Had a second list been opened, this
    // call would leave one behind.
    g()._disposeScroll();
    EXPECT_TRUE(openLists(g()).empty()) << "the one list open closes";

    // A refusal, then the loader's time-out: the failure runs once.
    game.server.on("api/room/consumeFriendRequest.php", testsupport::text("NG"));
    g().closeDialog(g().dialog.get(), {});
    showOwnRoomWith("250101cc\tCid\t1\t1\n250101dd\tDee\t1\t1\n");
    tapRow(0, "BtnOK");
    ASSERT_TRUE(game.pumpUntil([&] { return bool(g().dialog); }));
    g().closeDialog(g().dialog.get(), {});
    // Passes the moment at which the loader would have given up. The refusal already closed the
    // matter, so no second dialog may appear and the list must stay the single one.
    game.h->advance(9000);
    game.settle(5);
    EXPECT_FALSE(g().dialog);
    EXPECT_EQ(openLists(g()).size(), 1u);
    EXPECT_EQ(rowsOf(g()).size(), 1u);
    EXPECT_EQ(g().loadLocal("gem").number(), 1);

    // A reply collected late: the player is marked and paid once, and no second list opens.
    if (g()._disposeScroll.isSet()) g()._disposeScroll();
    auto late = std::make_shared<testsupport::Gate>();
    game.server.on("api/room/allEndFriendResponse.php", testsupport::heldBack("OK", late));
    showOwnRoomWith("<<>>\t250101bb\tBob\t7\t3\n<<>>\t250101gg\tGil\t2\t1\n");
    // Opens the replies by a direct call; the tap on the room's button is covered by the
    // collecting test.
    g().showFriendResponseScroll();
    tapRow(0, "BtnOK");
    game.h->advance(8100);
    game.settle(5);
    EXPECT_EQ(shown(), "通信エラーです。。");
    ASSERT_EQ(rowsOf(g()).size(), 1u);
    late->open();
    ASSERT_TRUE(game.pumpUntil([&] { return shown().find("1→2") != std::string::npos; }));
    game.settle(10);
    EXPECT_EQ(g().loadLocal("gem").number(), 2);
    // In friendRequestMap a sent present is held as 1, as the two-install test shows, and a
    // collected reply as 2. The late answer must write this mark as well as pay, here from 1 gem
    // to 2.
    EXPECT_EQ(g().loadLocal("friendRequestMap").get("250101bb").number(), 2);
    EXPECT_EQ(openLists(g()).size(), 1u);
}

TEST_F(ReceivedPresents, DeletingAsksFirstAndTheListComesBackUnderItsNewTitle) {
    showOwnRoomWith("250101aa\tAnn\t3\t2\n250101cc\tCid\t1\t1\n250101dd\tDee\t1\t1\n");
    // Index 1 is Cid, the middle row, so the later checks can tell the removal of the tapped row
    // from that of the first or last.
    tapRow(1, "BtnOK2");
    EXPECT_NE(shown().find("削除しますか？"), std::string::npos);
    EXPECT_EQ(textIn(g().dialog, "Body.BtnCancel._txt"), "もどる");
    pressDialog("BtnCancel");
    EXPECT_EQ(rowsOf(g()).size(), 3u) << "going back keeps the list";
    // Asked before any answer for this address is set up: going back must not have sent a request.
    EXPECT_EQ(game.server.count("api/room/removeFriendRequest.php"), 0u);

    game.server.on("api/room/removeFriendRequest.php", testsupport::text("OK\n"));
    tapRow(1, "BtnOK2");
    pressDialog();
    ASSERT_TRUE(
        game.pumpUntil([&] { return shown().find("削除しました！") != std::string::npos; }));
    auto req = game.server.last("api/room/removeFriendRequest.php");
    ASSERT_TRUE(req);
    EXPECT_EQ(req->formValue("my_uid").value_or(""), "240101me");
    EXPECT_EQ(req->formValue("target_uid").value_or(""), "250101cc");
    // The list returns once this dialog is closed, which is why its rows are read only afterwards.
    pressDialog();
    auto rows = rowsOf(g());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(textIn(rows[1], "_txt"), "Dee");
    EXPECT_EQ(listTitle(g()), "リクエスト削除");
    EXPECT_EQ(g().loadLocal("gem").number(), 0) << "a deleted present pays nothing";

    // An accept from the list after a delete keeps its title.
    game.server.on("api/room/consumeFriendRequest.php", testsupport::text("OK"));
    // With Cid deleted, row 0 is Ann, and her accept leaves Dee as the last row.
    tapRow(0, "BtnOK");
    ASSERT_TRUE(game.pumpUntil([&] { return bool(g().dialog); }));
    EXPECT_EQ(listTitle(g()), "リクエスト削除");

    // A failed delete shows the list without the row and says so.
    g().closeDialog(g().dialog.get(), {});
    // The page comes with status 200, so a delete has to be judged by the body and not by the
    // status alone.
    game.server.on("api/room/removeFriendRequest.php",
                   testsupport::htmlPage("<b>Fatal error</b>", 200));
    tapRow(0, "BtnOK2");
    pressDialog();
    ASSERT_TRUE(game.pumpUntil([&] { return shown() == "通信エラー。。"; }));
    // Dee's was the last row, so taking it out leaves nothing to list.
    EXPECT_TRUE(openLists(g()).empty());
}

TEST_F(ReceivedPresents, CollectingAReplyPaysMarksThePlayerAndHidesTheButton) {
    g().saveLocal("gem", 7);
    showOwnRoomWith("<<>>\t250101bb\t<b>Bob</b>\t7\t3\n<<>>\t250101gg\tGil\t2\t1\n");
    EXPECT_TRUE(openLists(g()).empty());
    ASSERT_TRUE(replyButtonShown());
    // This time the list is opened by the room's own button, as a player does it.
    tapCentre(g().root2->findByPath("Room.BtnReturn"));
    auto rows = rowsOf(g());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(listTitle(g()), "プレゼントの返信がきました！");
    game.h->screenshot("presents_replies_ja");
    // Markup in a name must appear as typed characters, and further down the same characters go
    // back to the server unchanged.
    EXPECT_EQ(textIn(rows[0], "_txt"), "<b>Bob</b>");
    EXPECT_EQ(textIn(rows[0], "BtnOK.BtnOK._txt"), "GET");
    EXPECT_EQ(textIn(rows[0], "BtnOK.BtnOK2._txt"), "") << "one button only";

    game.server.on("api/room/allEndFriendResponse.php", testsupport::text("OK"));
    tapRow(0, "BtnOK");
    ASSERT_TRUE(game.pumpUntil([&] { return bool(g().dialog); }));
    EXPECT_NE(shown().find("7→8"), std::string::npos) << shown();
    auto req = game.server.last("api/room/allEndFriendResponse.php");
    ASSERT_TRUE(req);
    ASSERT_GE(req->form.size(), 8u);
    // The first three target fields after the player's own come from the tapped reply row, so a
    // reply has to keep avatar and rare2 from the answer until it is collected.
    const testsupport::Fields sent(req->form.begin(), req->form.begin() + 8);
    EXPECT_EQ(sent, (testsupport::Fields{{"my_uid", "240101me"},
                                         {"target_uid", "250101bb"},
                                         {"userName", "Me"},
                                         {"avatar", "5"},
                                         {"rare2", "2"},
                                         {"target_userName", "<b>Bob</b>"},
                                         {"target_avatar", "7"},
                                         {"target_rare2", "3"}}));
    EXPECT_EQ(g().loadLocal("friendRequestMap").get("250101bb").number(), 2);
    EXPECT_FALSE(replyButtonShown());
    ASSERT_EQ(rowsOf(g()).size(), 1u);
    EXPECT_EQ(g()._friendResponseArray->size(), 1u);

    // The other reply fails: it leaves the waiting ones and the list, and says so.
    g().closeDialog(g().dialog.get(), {});
    // A refused collect still drops the reply from the list and from the waiting array, and the
    // gems stay at 8. The reply has to come from the server again to be offered once more.
    game.server.on("api/room/allEndFriendResponse.php", testsupport::text("NG"));
    tapRow(0, "BtnOK");
    ASSERT_TRUE(game.pumpUntil([&] { return shown() == "通信エラーです。。"; }));
    EXPECT_TRUE(openLists(g()).empty());
    EXPECT_EQ(g()._friendResponseArray->size(), 0u);
    EXPECT_EQ(g().loadLocal("gem").number(), 8);
    g().closeDialog(g().dialog.get(), {});

    // A present to a player whose reply was collected today waits for tomorrow.
    g().onRoomPresent("250101bb", "Bob");
    EXPECT_NE(shown().find("このユーザーには本日送受信済です"), std::string::npos) << shown();
}

TEST_F(ReceivedPresentsInEnglish, TheListsAndTheirDialogsSpeakEnglish) {
    game.server.on("api/room/consumeFriendRequest.php", testsupport::text("OK"));
    showOwnRoomWith("250101aa\tAnn\t3\t2\n250101cc\tCid\t1\t1\n<<>>\t250101bb\tBob\t7\t3\n");
    EXPECT_EQ(listTitle(g()), "You received present!");
    auto rows = rowsOf(g());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(textIn(rows[0], "BtnOK.BtnOK._txt"), "OK");
    EXPECT_EQ(textIn(rows[0], "BtnOK.BtnOK2._txt"), "Delete");
    game.h->screenshot("presents_received_en");
    tapRow(0, "BtnOK");
    ASSERT_TRUE(game.pumpUntil([&] { return bool(g().dialog); }));
    EXPECT_NE(shown().find("GET!\nYou get 1 Pomrin-gem!!\n0→1"), std::string::npos) << shown();
    g().closeDialog(g().dialog.get(), {});

    game.server.on("api/room/removeFriendRequest.php", testsupport::text("OK"));
    // Ann's accept took her row away, so row 0 is Cid and deleting it empties the list.
    tapRow(0, "BtnOK2");
    EXPECT_NE(shown().find("Delete OK?"), std::string::npos);
    EXPECT_EQ(textIn(g().dialog, "Body.BtnCancel._txt"), "Back");
    pressDialog();
    ASSERT_TRUE(game.pumpUntil([&] { return shown() == "Done!"; }));
    pressDialog();
    EXPECT_TRUE(openLists(g()).empty()) << "nothing was left to show";

    // A reward hides the reply button, so the room is closed and opened again to get it back. The
    // same server answer still applies, which reopens the present list as well; it is closed
    // before the button is tapped.
    g()._rmRoom();
    g().showMyRoom();
    game.settle(20);
    if (g()._disposeScroll.isSet()) g()._disposeScroll();
    // Another body than OK, here a plain "no", has to end in the failure text.
    game.server.on("api/room/allEndFriendResponse.php", testsupport::text("no"));
    tapCentre(g().root2->findByPath("Room.BtnReturn"));
    EXPECT_EQ(listTitle(g()), "You approved present!");
    game.h->screenshot("presents_replies_en");
    tapRow(0, "BtnOK");
    ASSERT_TRUE(game.pumpUntil([&] { return shown() == "Network error.."; }));
}

TEST(PresentsBetweenTwoInstalls, APresentSentIsAcceptedAndItsReplyCollected) {
    // Install A sends a present to install B, on the game server's own handlers.
    GameOnServer a;
    a.h->closeFirstBootScreens();
    // Kept because the settings file must be handed to the installs booted later, so that they
    // talk to the server that a still runs.
    const std::string settings = a.settingsPath();
    GameMain& ga = a.g();
    const std::string uidA = "261101-1000-0001", uidB = "261102-1000-0002";
    ga.saveLocal("uid", uidA);
    ga.saveLocal("userName", "Ann");
    ga.saveLocal("avatar", 12);
    ga.saveLocal("rare2", 3);
    ga.saveLocal("gem", 4);
    ga.saveFriendRequest(uidB, "Bea");
    ASSERT_TRUE(a.pumpUntil([&] { return bool(ga.dialog); }));
    EXPECT_EQ(ga.loadLocal("friendRequestMap").get(uidB).number(), 1);
    // The store is written out before the game goes down; the second start of install A reads uid,
    // gems and the sent mark from this directory.
    ga.flushLocal();
    // Tells the harness to leave its data directory in place, so the test has to remove it itself
    // at the end. Only the game is reset; the server inside a goes on with the stored present.
    a.h->keepData();
    const std::string dirA = a.h->dataDir();
    a.h.reset();

    // A fresh install B, on the same server, finds it in its room and accepts it.
    auto boot = [&](const std::string& dataDir) {
        test::HarnessOptions o;
        o.dataDir = dataDir;
        // The variable is set only around the construction, where the game picks up its settings,
        // and cleared right after so that later tests in the process do not inherit it.
        setenv("GAME_SETTINGS", settings.c_str(), 1);
        auto h = std::make_unique<test::Harness>(o);
        unsetenv("GAME_SETTINGS");
        return h;
    };
    auto pump = [](test::Harness& h, const std::function<bool()>& done) {
        // The number of rounds is limited, so an answer that does not come makes the test fail
        // instead of hang. Each round lets the network work and then runs a frame, and the return
        // value is a last look at the condition.
        for (int i = 0; i < 3000 && !done(); ++i) {
            h.platform().http().wait(2);
            h.frames(1);
        }
        return done();
    };
    auto b = boot("");
    b->closeFirstBootScreens();
    GameMain& gb = b->game();
    gb.saveLocal("uid", uidB);
    gb.saveLocal("userName", "Bea");
    gb.saveLocal("avatar", 30);
    gb.saveLocal("rare2", 2);
    gb.saveLocal("gem", 0);
    gb.showMyRoom();
    ASSERT_TRUE(pump(*b, [&] { return rowsOf(gb).size() == 1; }));
    EXPECT_EQ(textIn(rowsOf(gb)[0], "_txt"), "Ann");
    auto rowB = std::dynamic_pointer_cast<plat::DisplayContainer>(rowsOf(gb)[0]);
    auto ok = rowB->findByPath("BtnOK.BtnOK");
    plat::Rect r = ok->getBounds(nullptr);
    // The tap is written out because tapRow belongs to the fixture and works on its one game,
    // while this test has several.
    b->tap(r.x + r.w / 2, r.y + r.h / 2);
    b->advance(200);
    ASSERT_TRUE(pump(*b, [&] { return gb.loadLocal("gem").toNumber() == 1; }));
    // B gives one back.
    gb.saveFriendRequest(uidA, "Ann");
    ASSERT_TRUE(pump(*b, [&] { return gb.loadLocal("friendRequestMap").get(uidA).isSet(); }));
    gb._rmRoom();
    if (gb._disposeScroll.isSet()) gb._disposeScroll();
    const std::size_t asked = a.server.count("api/room/checkFriendRequest.php");
    gb.showMyRoom();
    ASSERT_TRUE(
        pump(*b, [&] { return a.server.count("api/room/checkFriendRequest.php") > asked; }));
    // Nothing is expected to appear, so there is no condition to wait for; thirty frames give a
    // wrongly opened list the time to show.
    b->frames(30);
    EXPECT_TRUE(openLists(gb).empty()) << "an accepted present is not offered again";
    b.reset();

    // A comes back: the reply waits behind the room's button and pays one gem.
    auto back = boot(dirA);
    GameMain& ga2 = back->game();
    ga2.showMyRoom();
    // Waits for the reply because the same answer brings both parts: the reply goes into the array
    // and B's present opens the list.
    ASSERT_TRUE(pump(
        *back, [&] { return ga2._friendResponseArray && ga2._friendResponseArray->size() == 1; }));
    ASSERT_EQ(rowsOf(ga2).size(), 1u) << "B's own present waits for A";
    EXPECT_EQ(textIn(rowsOf(ga2)[0], "_txt"), "Bea");
    // The present list is closed first, as rowsOf gives nothing while two lists are open.
    ga2._disposeScroll();
    auto ret = ga2.root2->findByPath("Room.BtnReturn");
    ASSERT_TRUE(ret && ret->visible);
    r = ret->getBounds(nullptr);
    back->tap(r.x + r.w / 2, r.y + r.h / 2);
    back->advance(200);
    auto rows = rowsOf(ga2);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(textIn(rows[0], "_txt"), "Bea") << "the reply names the player who accepted";
    auto get =
        std::dynamic_pointer_cast<plat::DisplayContainer>(rows[0])->findByPath("BtnOK.BtnOK");
    r = get->getBounds(nullptr);
    back->tap(r.x + r.w / 2, r.y + r.h / 2);
    back->advance(200);
    // A began with 4 gems and the collected reply adds one; B's present is still waiting and has
    // paid nothing.
    ASSERT_TRUE(pump(*back, [&] { return ga2.loadLocal("gem").toNumber() == 5; }));
    EXPECT_EQ(ga2.loadLocal("friendRequestMap").get(uidB).number(), 2);

    // The server holds the present as collected; asking again finds nothing.
    a.server.service().withDatabase([&](gameserver::Database& db) {
        auto s = db.prepare("SELECT state FROM presents WHERE sender = ?1 AND target = ?2");
        s.bind(1, uidA).bind(2, uidB);
        ASSERT_TRUE(s.step());
        EXPECT_EQ(s.integer(0), 2);
    });
    // The service is called without the network, and A's id alone goes into the form. The reply
    // row has gone, and the row with Bea's avatar 30 and rare2 2 remains.
    auto again = a.server.service().handle(
        {"POST", "api/room/checkFriendRequest.php", {}, {{"my_uid", uidA}}});
    EXPECT_EQ(again.body, uidB + "\tBea\t30\t2\n") << "only B's present is left";
    back.reset();
    // With an error code given, remove_all reports a failure there instead of throwing, so
    // clean-up cannot fail the test.
    std::error_code ec;
    std::filesystem::remove_all(dirA, ec);
}

}  // namespace

namespace {

TEST(PresentsServer, EachPresentIsTakenOnceAndItsReplyCollectedOnce) {
    testsupport::GameServer loop;
    gameserver::Service& s = loop.service();
    // Requests go straight to the service, so the checks here concern the handlers alone and need
    // no game or time-out.
    auto post = [&](const std::string& endpoint, gameserver::Fields form) {
        return s.handle({"POST", endpoint, {}, std::move(form)}).body;
    };
    // Ids and names that would change a query built from text stay plain values; a name's
    // tab or line break cannot split a row.
    const std::string sly = "p1' OR '1'='1";
    auto send = [&](const std::string& from, const std::string& to, const std::string& name) {
        // The target's id travels under the name saveFileName, the sender's under sender_uid.
        return post("api/room/saveFriendRequest.php", {{"saveFileName", to},
                                                       {"sender_uid", from},
                                                       {"userName", name},
                                                       {"avatar", "9"},
                                                       {"rare2", "3"}});
    };
    ASSERT_EQ(send(sly, "t1", "Sly\tOne\r\n"), "OK");
    ASSERT_EQ(send("p2", "t1", "Two"), "OK");
    ASSERT_EQ(send("p3", "t1", "Three"), "OK");
    auto check = [&](const std::string& uid) {
        return post("api/room/checkFriendRequest.php", {{"my_uid", uid}});
    };
    // The tab, the carriage return and the line feed in the first name each become a blank, hence
    // the two blanks after One. The rows come in the order of sending.
    EXPECT_EQ(check("t1"), sly + "\tSly One  \t9\t3\np2\tTwo\t9\t3\np3\tThree\t9\t3\n");
    EXPECT_EQ(check(""), "");
    EXPECT_EQ(check("t1' OR '1'='1"), "");

    auto consume = [&](const std::string& me, const std::string& sender) {
        return post("api/room/consumeFriendRequest.php", {{"userName", "Tee"},
                                                          {"avatar", "4"},
                                                          {"rare2", "1"},
                                                          {"my_uid", me},
                                                          {"target_uid", sender}});
    };
    EXPECT_EQ(consume("t1", sly), "OK");
    EXPECT_EQ(consume("t1", sly), "NG") << "a present pays once";
    // The wrong player's try must also leave the present where it was, as the delete by t1 right
    // after it still answers OK.
    EXPECT_EQ(consume("t9", "p2"), "NG") << "only its target takes it";
    EXPECT_EQ(post("api/room/removeFriendRequest.php", {{"my_uid", "t1"}, {"target_uid", "p2"}}),
              "OK");
    EXPECT_EQ(consume("t1", "p2"), "NG") << "a deleted present is gone";
    EXPECT_EQ(check("t1"), "p3\tThree\t9\t3\n");

    // The sender finds the reply, named as the server knows the player who accepted.
    EXPECT_EQ(check(sly), "<<>>\tt1\t\t1\t1\n") << "a player the server never heard of";
    // Sending a present makes t1 known to the server with name Tee, avatar 9 and rare2 3, and the
    // waiting reply then shows these values without a new accept.
    ASSERT_EQ(send("t1", "p9", "Tee"), "OK");
    EXPECT_EQ(check(sly), "<<>>\tt1\tTee\t9\t3\n");
    auto collect = [&](const std::string& me, const std::string& replier) {
        return post("api/room/allEndFriendResponse.php",
                    {{"my_uid", me}, {"target_uid", replier}, {"userName", "Sly"}});
    };
    // Deleting must not leave a reply behind, or p2 would be paid for a present that was turned
    // down.
    EXPECT_EQ(collect("p2", "t1"), "NG") << "a deleted present has no reply";
    EXPECT_EQ(collect(sly, "t1"), "OK");
    EXPECT_EQ(collect(sly, "t1"), "NG") << "a reply pays once";
    EXPECT_EQ(check(sly), "");
}

}  // namespace
