// Reaching other players from the room on the real game: the name search (typed, sent, listed
// and visited), the present history, the rows the server's answers become, and the hall of
// fame counted per name and shown on the room card; the search, history and hall-of-fame
// endpoints of the game server behind them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/game_on_server.h"
#include "platform/http.h"
#include "platform/platform.h"
#include "service.h"

namespace {

using test::GameOnServer;

// A row of the open player list as shown: the name's HTML, the button's frame and label.
struct ShownRow {
    // The markup as held by the row's text field, not its plain text, so a test can tell an
    // escaped name (&lt;font...) from one taken as real markup.
    std::string nameHtml;
    int buttonFrame = 0;
    std::string label;
    plat::DisplayRef button;
};

// Runs the real game against a game server held in the fixture. Tests either fill the server's
// database, so that its own endpoints answer, or set a fixed answer for an endpoint with
// server.on. The helpers then read what the player would see: the dialog's text, or the rows of
// the open list.
class FriendSearch : public ::testing::Test {
  protected:
    // The start-up screens and any dialog they leave must go first, because answered() takes any
    // open dialog for an answer. Then the player's own room opens, as the search and the history
    // are reached from it.
    void SetUp() override {
        game.h->closeFirstBootScreens();
        closeDialog();
        g().showMyRoom();
        // The own room asks for waiting presents; let that answer land before a test writes
        // presents of its own, or it would open the received list over the one under test.
        game.pumpUntil([&] { return game.P().http().inFlight() == 0; }, 2000);
    }
    // Closes the list before the room it was opened from. Both functions are set only while there
    // is something to close, so a test that has already closed them, or failed halfway, still ends
    // cleanly.
    void TearDown() override {
        if (g()._disposeScroll.isSet()) g()._disposeScroll();
        if (g()._rmRoom.isSet()) g()._rmRoom();
    }
    GameMain& g() { return game.g(); }

    // The message of the open dialog. With no dialog, or one without the Body._txt field, it is
    // the empty string, so a comparison with an expected message fails instead of crashing.
    std::string shown() {
        auto box = std::dynamic_pointer_cast<plat::DisplayContainer>(g().dialog);
        auto t = box ? std::dynamic_pointer_cast<plat::TextField>(box->findByPath("Body._txt"))
                     : nullptr;
        return t ? t->text() : "";
    }
    // Does nothing when no dialog is open, so loops may call it after every round, whether the
    // answer was a list or a message.
    void closeDialog() {
        if (g().dialog) g().closeDialog(g().dialog.get(), {});
    }
    // The loader counts as showing while root2 holds its clip under this name. Tests check it
    // after every kind of ending, since a loader left behind would stay over the room.
    bool loaderUp() { return g().root2->get("_MC_Loader").isSet(); }
    // Taps the middle of the object's bounds, as a finger would, so the button's own handling
    // runs. The ASSERT leaves only this helper: the calling test goes on, with the failure
    // recorded.
    void tapCentre(const plat::DisplayRef& o) {
        ASSERT_TRUE(o);
        const plat::Rect b = o->getBounds(nullptr);
        game.h->tap(b.x + b.w / 2, b.y + b.h / 2);
    }

    // Types the text into the search dialog and presses its OK.
    void search(const std::string& text) {
        // Opens a new search dialog on each call, and sends nothing by itself: the text goes into
        // the field and the request follows from the tap on OK. The two advances belong to the
        // order, since the button is tapped only after the pop-in and acts only after its delay.
        g().showFriendSearch();
        auto box = std::dynamic_pointer_cast<plat::DisplayContainer>(g().dialog);
        ASSERT_TRUE(box);
        auto field = std::dynamic_pointer_cast<plat::TextField>(box->findByPath("Body.input_txt"));
        ASSERT_TRUE(field);
        field->setText(text);
        game.h->advance(300);  // the dialog's pop-in
        tapCentre(box->findByPath("Body.BtnOK"));
        game.h->advance(200);  // the button's delay
    }
    // Waits until a list or a dialog is open.
    bool answered() {
        // A list means rows were found, a dialog means a message. A list or dialog left over from
        // an earlier step satisfies this at once, so each round must close its own before the next
        // search. Returns false when neither appears in time.
        return game.pumpUntil([&] { return g()._disposeScroll.isSet() || bool(g().dialog); });
    }

    // The open list's layer and rows.
    plat::ClipRef listLayer() {
        // The list has no name to look up, so it is recognised by the dispose function set on its
        // clip. The first such child of the game is taken.
        for (const auto& c : g().children())
            if (auto clip = std::dynamic_pointer_cast<plat::MovieClip>(c);
                clip && clip->get("dispose").isSet())
                return clip;
        return nullptr;
    }
    // Reads the list in display order, top row first. Without an open list the result is empty,
    // which is why a search that finds nobody gives zero rows here. A row lacking its name field
    // or button keeps the defaults of ShownRow and is still counted.
    std::vector<ShownRow> rows() {
        std::vector<ShownRow> out;
        auto layer = listLayer();
        if (!layer) return out;
        for (const auto& c : layer->children()) {
            auto row = std::dynamic_pointer_cast<plat::MovieClip>(c);
            // Header and player rows are clips of the same kind and differ by frame: 16 is the
            // header, which headerTitle() looks for with the same number.
            if (!row || row->currentFrame() == 16) continue;  // the header
            ShownRow r;
            if (auto t = std::dynamic_pointer_cast<plat::TextField>(row->getChildByName("_txt")))
                r.nameHtml = t->htmlText();
            if (auto b = std::dynamic_pointer_cast<plat::MovieClip>(row->getChildByName("BtnOK"))) {
                r.buttonFrame = b->currentFrame();
                r.button = b;
                if (auto l = std::dynamic_pointer_cast<plat::TextField>(b->getChildByName("_txt")))
                    r.label = l->text();
            }
            out.push_back(r);
        }
        return out;
    }
    // The title in the header row, or the empty string when no list is open, so comparing it also
    // proves that a list is there.
    std::string headerTitle() {
        auto layer = listLayer();
        if (!layer) return "";
        for (const auto& c : layer->children())
            if (auto row = std::dynamic_pointer_cast<plat::MovieClip>(c);
                row && row->currentFrame() == 16)
                if (auto t = std::dynamic_pointer_cast<plat::TextField>(
                        row->getChildByName("title_txt")))
                    return t->text();
        return "";
    }

    // A player the ranking knows, with a backup (so that their room can be visited).
    void addPlayer(const std::string& uid, const std::string& name, int avatar = 3,
                   double lastSeen = 1) {
        // Writes straight to the server's database, so the player exists without having played.
        // The players row is what the search finds. lastSeen decides the place in the results, the
        // higher the earlier; with the default all players tie, so tests that check the order must
        // pass it.
        game.server.service().withDatabase([&](gameserver::Database& db) {
            db.prepare(
                  "INSERT INTO players (uid, user_name, avatar, rare2, last_seen) "
                  "VALUES (?1, ?2, ?3, 2, ?4)")
                .bind(1, uid)
                .bind(2, name)
                .bind(3, std::int64_t{avatar})
                .bind(4, lastSeen)
                .run();
            // The token is "t" plus the uid, so each player gets a backup of their own. The saved
            // data is one key=value pair per line; a name with a line break would therefore split
            // into two lines.
            db.prepare(
                  "INSERT INTO backups (token, dev_key, uid, user_name, backup_count, ver, "
                  "all_data, created_ms) VALUES (?1, 'd', ?2, ?3, 1, '1', ?4, 0)")
                .bind(1, "t" + uid)
                .bind(2, uid)
                .bind(3, name)
                .bind(4, "uid=" + uid + "\nuserName=" + name + "\ngem=42\n")
                .run();
        });
    }

    // A member, not a static: gtest builds a new fixture for each test, so players, fixed answers
    // and request counts of one test do not reach the next.
    GameOnServer game;
};

TEST_F(FriendSearch, ABlankSearchAsksForANameAndSendsNothing) {
    // Three ways to be blank: an ideographic space with a plain space and a tab, nothing at all,
    // and a line break between spaces. The first shows that trimming has to know the full-width
    // space a Japanese keyboard types.
    for (const char* blank : {"\u3000 \t", "", " \n "}) {
        search(blank);
        EXPECT_EQ(shown(), "ユーザー名を入力してください") << "[" << blank << "]";
        closeDialog();
        EXPECT_TRUE(game.quietFor(200));
        // The count runs over the whole test, so zero here also covers the rounds before.
        EXPECT_EQ(game.server.count("api/battle/loadBattleFromName.php"), 0u);
        EXPECT_FALSE(loaderUp());
    }
}

// The plain path from start to end: three players, a search that matches two, the request as sent,
// the list as shown, and a tap on the first row's button that loads that player's room.
TEST_F(FriendSearch, AFoundPlayerIsListedByNameAsTextAndAVisitOpensTheirRoom) {
    addPlayer("240101-0900-0001", "<font size='200'>Mika</font>", 7, 5);
    addPlayer("240101-0900-0002", "Mikan", 2, 9);
    addPlayer("240101-0900-0003", "Taro");
    // The blanks around the name must be gone from the request, as the check on form[1] shows.
    // "Mika" is matched anywhere in a name, so it finds both the name inside the font tag and
    // "Mikan", but not "Taro".
    search("  Mika ");
    ASSERT_TRUE(answered());
    EXPECT_FALSE(loaderUp());
    auto req = game.server.last("api/battle/loadBattleFromName.php");
    ASSERT_TRUE(req);
    EXPECT_EQ(req->method, "POST");
    // Guards the two indexed reads below. The order of the fields is checked as well as their
    // values: dev_key first, then the search text.
    ASSERT_GE(req->form.size(), 2u);
    EXPECT_EQ(req->form[0].first, "dev_key");
    EXPECT_EQ(req->form[1], (std::pair<std::string, std::string>{"searchStr", "Mika"}));
    EXPECT_EQ(req->formValue("uid").value_or(""), g()._uid);

    EXPECT_EQ(headerTitle(), "お部屋の検索結果");
    auto list = rows();
    ASSERT_EQ(list.size(), 2u);
    // The most recently seen first; a name with markup stays text.
    EXPECT_EQ(list[0].nameHtml.find("Mikan"), 0u) << list[0].nameHtml;
    EXPECT_NE(list[1].nameHtml.find("&lt;font size='200'&gt;Mika&lt;/font&gt;"), std::string::npos)
        << list[1].nameHtml;
    // Together with the check above: the tag must be present in escaped form and absent as real
    // markup, or a player could change the look of other people's lists through their name.
    EXPECT_EQ(list[1].nameHtml.find("<font size='200'>"), std::string::npos);
    for (const auto& r : list) {
        // Frame 9 of the button is its look for a visit; the label is checked too, because frame
        // and text are set separately.
        EXPECT_EQ(r.buttonFrame, 9);
        EXPECT_EQ(r.label, "訪問");
    }

    tapCentre(list[0].button);
    // Waits for the other room or for a dialog. Including the dialog ends the wait early when the
    // visit is refused, and the checks below then report it.
    ASSERT_TRUE(game.pumpUntil([&] { return !g()._isMyRoom || bool(g().dialog); }));
    EXPECT_FALSE(g()._disposeScroll.isSet()) << "the pick closes the list";
    auto visit = game.server.last("api/room/loadRoomID.php");
    ASSERT_TRUE(visit);
    // list[0] is "Mikan", last seen at 9 against 5, so the uid sent has to be the one ending in
    // 0002. This ties the button to its own row.
    EXPECT_EQ(visit->formValue("search_uid").value_or(""), "240101-0900-0002");
    EXPECT_FALSE(g()._isMyRoom);
}

// The search looks for a part of a name, and %, _ and the backslash have a meaning in SQL's LIKE.
// The four names are chosen so that a character read as a wildcard gives a different number of
// rows from the same character read as itself.
TEST_F(FriendSearch, LikeWildcardsInANameAreSearchedAsThemselves) {
    addPlayer("240101-0900-0001", "100%_off");
    addPlayer("240101-0900-0002", "100X_off");
    addPlayer("240101-0900-0003", "100%Yoff");
    addPlayer("240101-0900-0004", "back\\slash");
    struct Case {
        std::string text;
        std::size_t found;  // 0: the no-user dialog
    };
    // "_o" as itself is in "100%_off" and "100X_off", so 2; as a wildcard it would also match the
    // "Yo" of "100%Yoff" and give 3. "0%" as itself is in the first and third names, so 2, and
    // would be 3 as a wildcard. The text with the quote is plain data that matches nobody, and the
    // later rounds still need the table.
    const Case cases[] = {{"%_", 1},
                          {"_o", 2},
                          {"0%", 2},
                          {"%", 2},
                          {"\\", 1},
                          {"off", 3},
                          {"'; DROP TABLE players; --", 0},
                          {"zzz", 0}};
    for (const auto& c : cases) {
        search(c.text);
        ASSERT_TRUE(answered()) << c.text;
        // Holds for the empty result too, since rows() is empty when no list is open.
        EXPECT_EQ(rows().size(), c.found) << c.text;
        if (c.found == 0) {
            EXPECT_EQ(shown(), "ユーザーが見つからないか、検索できませんでした。。") << c.text;
        }
        // Either kind of answer is cleared before the next round, otherwise answered() would
        // return at once on the old one.
        closeDialog();
        if (g()._disposeScroll.isSet()) g()._disposeScroll();
    }
    // At most 100 players in one answer.
    for (int i = 0; i < 120; ++i) addPlayer("250101-0000-" + std::to_string(1000 + i), "many");
    // 120 players share this name, so the 100 rows come from the limit and not from the data.
    search("many");
    ASSERT_TRUE(answered());
    EXPECT_EQ(rows().size(), 100u);
}

// Four answers without one usable row: a PHP error, blank lines, an HTML page, and a row whose id
// is empty. All must end like a search without a result: message shown, no list, loader gone.
TEST_F(FriendSearch, FailedOrEmptySearchesEndTheLoaderAndSayNobodyWasFound) {
    const char* answers[] = {"<b>Fatal error</b>: Call to undefined function in x.php", "  \n \r\n",
                             "<html><body>Not here</body></html>\n", "\tno id\t1\t1\n"};
    for (const char* answer : answers) {
        game.server.on("api/battle/loadBattleFromName.php", testsupport::text(answer));
        search("Mika");
        ASSERT_TRUE(answered()) << answer;
        EXPECT_EQ(shown(), "ユーザーが見つからないか、検索できませんでした。。") << answer;
        EXPECT_FALSE(g()._disposeScroll.isSet()) << answer;
        EXPECT_FALSE(loaderUp()) << answer;
        closeDialog();
    }
    // Comes last because nothing answers after it. The fixed answer set in the loop no longer
    // matters: the request itself fails, and the player must see the same message.
    game.server.stop();  // a network failure
    search("Mika");
    ASSERT_TRUE(answered());
    EXPECT_EQ(shown(), "ユーザーが見つからないか、検索できませんでした。。");
    EXPECT_FALSE(loaderUp());
}

// Two ways for an answer to come too late: a newer search has been made, or the room has been
// closed. Gates hold the answers on the server, so the test decides when each arrives and does not
// depend on timing.
TEST_F(FriendSearch, OnlyTheNewestSearchIsAnsweredAndOnlyWhileTheRoomIsOpen) {
    const char* endpoint = "api/battle/loadBattleFromName.php";
    // Shared between the test and the handler, which captures a copy, so the gate lives as long as
    // the server may still call the handler.
    auto gate = std::make_shared<testsupport::Gate>();
    game.server.on(endpoint, [gate](const testsupport::RecordedRequest& r) {
        const std::string text = r.formValue("searchStr").value_or("");
        // Only the first search waits here. The second must be answered while this one is still
        // held, so the order of the answers is the reverse of the order of the requests.
        if (text == "first") gate->waitOpen();
        return testsupport::text("240101-a\t" + text + "\t1\t1\n");
    });
    search("first");
    // The second search starts only once the first has reached the server; otherwise the first
    // could be dropped before sending, and no late answer would ever come.
    ASSERT_TRUE(game.pumpUntil([&] { return game.server.count(endpoint) == 1; }));
    search("second");
    ASSERT_TRUE(game.pumpUntil([&] { return g()._disposeScroll.isSet(); }));
    // Released only after the second list is open, so the first answer is certain to be the later
    // one.
    gate->open();
    // The condition is never true, so this simply runs the game for the full 300 ms and gives the
    // late answer time to arrive. An absence can be checked only after such a wait.
    game.pumpUntil([] { return false; }, 300);
    auto list = rows();
    ASSERT_EQ(list.size(), 1u) << "the late first answer opens no second list";
    EXPECT_NE(list[0].nameHtml.find("second"), std::string::npos);
    g()._disposeScroll();

    // The tab bar closes the room before the answer: the loader ends, no list opens.
    auto late = std::make_shared<testsupport::Gate>();
    game.server.on(endpoint, testsupport::heldBack("240101-a\tLate\t1\t1\n", late));
    search("late");
    // The third request to this endpoint, after "first" and "second". The room is closed only when
    // the request is under way, not before it was sent.
    ASSERT_TRUE(game.pumpUntil([&] { return game.server.count(endpoint) == 3; }));
    g()._rmRoom();
    late->open();
    game.pumpUntil([] { return false; }, 300);
    EXPECT_FALSE(g()._disposeScroll.isSet());
    EXPECT_FALSE(g().dialog);
    EXPECT_FALSE(loaderUp());
}

// Feeds one text with many kinds of damage straight to the row parser, then shows the result. A
// row without a usable id is dropped; a bad number in an otherwise good row becomes 1.
TEST_F(FriendSearch, BadRowsAreSkippedOrDefaultedAndNeverShownAsMarkup) {
    // 1 << 20 is 1,048,576 characters, used once as an id and once as a name. Both rows must be
    // dropped, not cut short.
    const std::string huge(1 << 20, 'a');
    const std::string text =
        "240101-1200-0000\t<font size='200'>big</font>\t5\t2\r\n"
        "\tno id\t1\t1\n"
        "240101-a\n"
        "<html><body>\n"
        "240101-b\tName\tx\t9\n"
        "240101-c\tName2\t0\t-1\t\textra\n"
        "240101-d\tHalf\t12.5\t2.5\n" +
        huge + "\tbig\t1\t1\n" + "240101-e\t" + huge + "\t1\t1\n" + "a b\tsp\t1\t1\n" +
        "240101-f\tLast\t10038\t3";
    plat::ListRef list = g().convertBattleRankingArray(text, 1);
    struct Row {
        std::string uid, name;
        double frame, rare2;
    };
    // What is left, in the order of the text. The first row ends in CR LF and still reads 2; the
    // row with an id alone gets an empty name; x, 0, -1, 12.5 and a rare2 of 9 all become 1; extra
    // columns are ignored. The last row has no line end and must not be lost, and its 10038 is
    // kept as it is.
    const std::vector<Row> expected = {{"240101-1200-0000", "<font size='200'>big</font>", 5, 2},
                                       {"240101-a", "", 1, 1},
                                       {"240101-b", "Name", 1, 1},
                                       {"240101-c", "Name2", 1, 1},
                                       {"240101-d", "Half", 1, 1},
                                       {"240101-f", "Last", 10038, 3}};
    // An ASSERT, because the loop below indexes the list by the expected rows.
    ASSERT_EQ(list->size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        plat::ObjectRef r = list->at(i).object();
        EXPECT_EQ(r->get("uid").toText(), expected[i].uid);
        EXPECT_EQ(r->get("name").toText(), expected[i].name) << i;
        EXPECT_EQ(r->get("frame").toNumber(), expected[i].frame) << i;
        EXPECT_EQ(r->get("rare2").toNumber(), expected[i].rare2) << i;
    }

    // Shown, every name is text.
    g().setScrollFriendBtn(list);
    // The parsed rows go to the list without a request, so the display is tested with the same
    // names as the parser. Parsing keeps the markup unchanged; escaping is the job of the display.
    g().showFriendSearchScroll(list, "Title");
    auto shownRows = rows();
    ASSERT_EQ(shownRows.size(), expected.size());
    EXPECT_EQ(shownRows[0].nameHtml.find("<font size='200'>"), std::string::npos);
    EXPECT_NE(shownRows[0].nameHtml.find("&lt;font size='200'&gt;big"), std::string::npos);
    EXPECT_EQ(headerTitle(), "Title");
}

// 150 rows arrive and 100 are shown, from "Friend 0" to "Friend 99": the list is cut at the end
// and keeps the answer's order.
TEST_F(FriendSearch, TheHistoryListsTheFirstHundredOfItsRows) {
    std::string answer;
    for (int i = 0; i < 150; ++i)
        answer += "240101-" + std::to_string(1000 + i) + "\tFriend " + std::to_string(i) + "\t" +
                  std::to_string(i + 1) + "\t1\n";
    game.server.on("api/room/loadFriendHistory.php", testsupport::text(answer));
    g().showFriendHistory();
    // Checked before the game runs on, so the answer cannot have been handled yet: the loader must
    // appear with the call itself.
    EXPECT_TRUE(loaderUp());
    ASSERT_TRUE(answered());
    EXPECT_FALSE(loaderUp());
    EXPECT_FALSE(g().dialog);
    EXPECT_EQ(headerTitle(), "★両想い履歴★");
    auto list = rows();
    ASSERT_EQ(list.size(), 100u);
    EXPECT_NE(list[0].nameHtml.find("Friend 0"), std::string::npos);
    EXPECT_NE(list[99].nameHtml.find("Friend 99"), std::string::npos);
    auto req = game.server.last("api/room/loadFriendHistory.php");
    ASSERT_TRUE(req);
    EXPECT_EQ(req->formValue("uid").value_or(""), g()._uid);
}

// Three answers without rows, then one that comes after the loader has given up. The history has
// its own message, different from the one of the search.
TEST_F(FriendSearch, AHistoryFailureIsShownOnceAndALateAnswerOpensNothing) {
    const char* history = "api/room/loadFriendHistory.php";
    for (const char* answer : {"", "<b>Fatal error</b>: x", "<p>no rows</p>\n"}) {
        game.server.on(history, testsupport::text(answer));
        g().showFriendHistory();
        ASSERT_TRUE(answered()) << answer;
        EXPECT_EQ(shown(), "通信エラーか、データが存在しませんでした。。") << answer;
        EXPECT_FALSE(loaderUp());
        EXPECT_FALSE(g()._disposeScroll.isSet());
        closeDialog();
    }
    // The loader's time-out is the failure; the answer after it changes nothing.
    auto gate = std::make_shared<testsupport::Gate>();
    game.server.on(history, testsupport::heldBack("240101-a\tLate\t1\t1\n", gate));
    g().showFriendHistory();
    // Three requests were made in the loop, so the fourth is the held one.
    ASSERT_TRUE(game.pumpUntil([&] { return game.server.count(history) == 4; }));
    // Moves the game's clock just past the loader's time-out while the answer is still held, so
    // the message can come only from the time-out.
    game.h->advance(8100);
    EXPECT_EQ(shown(), "通信エラーか、データが存在しませんでした。。");
    EXPECT_FALSE(loaderUp());
    // Closed before the answer is released: a dialog seen afterwards could then only be a second
    // message for the same failure.
    closeDialog();
    gate->open();
    game.pumpUntil([] { return false; }, 500);
    EXPECT_FALSE(g().dialog);
    EXPECT_FALSE(g()._disposeScroll.isSet());
}

// Uses the server's own history endpoint on a table of presents. The rows cover both directions, a
// waiting and a deleted present, a player who appears twice, and a present between two strangers.
TEST_F(FriendSearch, TheServersHistoryListsAcceptedPresentsEitherWayLatestFirst) {
    const std::string me = g()._uid;
    addPlayer("240101-0000-0001", "Known");
    game.server.service().withDatabase([&](gameserver::Database& db) {
        struct P {
            std::string sender, target, day, name;
            int state;
            double at;
        };
        // Two rows are expected. "Sender Two" at 20 comes first. Player 0001 has a present in each
        // direction, at 10 and at 5, but is listed once, below it. States 0 and 3 are left out
        // although they are later, and so is the latest of all, at 50, which does not concern this
        // player.
        const P presents[] = {
            {me, "240101-0000-0001", "2026-01-01", "me", 1, 10},
            {"240101-0000-0002", me, "2026-01-02", "Sender\tTwo", 2, 20},
            {"240101-0000-0003", me, "2026-01-03", "Waiting", 0, 30},
            {"240101-0000-0004", me, "2026-01-04", "Deleted", 3, 40},
            {"240101-0000-0001", me, "2026-01-05", "Known", 2, 5},
            {"240101-0000-0005", "240101-0000-0006", "2026-01-05", "Others", 2, 50},
        };
        for (const auto& p : presents)
            db.prepare(
                  "INSERT INTO presents (sender, target, day, state, sender_name, avatar, rare2, "
                  "created_ms) VALUES (?1, ?2, ?3, ?4, ?5, '4', '3', ?6)")
                .bind(1, p.sender)
                .bind(2, p.target)
                .bind(3, p.day)
                .bind(4, std::int64_t{p.state})
                .bind(5, p.name)
                .bind(6, p.at)
                .run();
    });
    g().showFriendHistory();
    ASSERT_TRUE(answered());
    auto list = rows();
    ASSERT_EQ(list.size(), 2u);
    // The tab in the stored name has become a space. Tabs separate the columns of the answer, so a
    // tab sent as it is would push the rest of the name into the next column.
    EXPECT_NE(list[0].nameHtml.find("Sender Two"), std::string::npos) << list[0].nameHtml;
    // The present sent by this player carries the sender name "me"; the row must still show the
    // other player's name.
    EXPECT_NE(list[1].nameHtml.find("Known"), std::string::npos) << list[1].nameHtml;
}

// Adds the ranking text to the same fixture. The answer is turned into _dailyRankMap, a count of
// won days per name, and the room card reads its number from there.
class HallOfFame : public FriendSearch {
  protected:
    // Loads the hall of fame and waits for its answer.
    void load() {
        // The game may have asked for this text by itself, so load() waits for one request more
        // than before and not for a fixed number.
        const std::size_t before = game.server.count(kEndpoint);
        g().loadDendou(plat::Value::fn([] {}));
        ASSERT_TRUE(game.pumpUntil([&] { return game.server.count(kEndpoint) > before; }));
        // The answer (a megabyte, in one case) is read whole before the test looks.
        ASSERT_TRUE(game.pumpUntil([&] { return game.P().http().inFlight() == 0; }));
        game.settle(2);
    }
    // NaN stands for two cases: no map at all, or a name not in it. NaN equals nothing, so an
    // expected number fails in both, but a test that expects NaN must first assert that the map
    // exists.
    double count(const std::string& name) {
        return g()._dailyRankMap ? g()._dailyRankMap->get(name).toNumber() : NAN;
    }
    static constexpr const char* kEndpoint = "api/ranking/rankerInfoTxt.php";
};

// From scores in the database, through the served text, to the number on the room card. The scores
// are written directly, as days long past cannot be played.
TEST_F(HallOfFame, EachPastDaysEventWinnerCountsOnTheirRoomCard) {
    game.server.service().withDatabase([&](gameserver::Database& db) {
        // The first day goes to Ann with 50 against 40, the second to Ann, whose two scores still
        // make one win, the third to Bob with 60 against 10. So Ann has 2 and Bob 1. Cy's 999 is
        // the highest score but lies on a day far in the future.
        db.exec(
            "INSERT INTO players (uid, user_name, avatar, rare2, last_seen) VALUES "
            "('a', 'Ann', 1, 1, 0), ('b', 'Bob', 1, 1, 0), ('c', 'Cy', 1, 1, 0);"
            "INSERT INTO scores (uid, stage, progress, day, week, sent_at) VALUES "
            "('a', 9, 50, '2001-01-01', '', 0), ('b', 9, 40, '2001-01-01', '', 0),"
            "('a', 9, 20, '2001-01-02', '', 0), ('a', 9, 30, '2001-01-02', '', 0),"
            "('b', 9, 60, '2001-01-03', '', 0), ('c', 9, 10, '2001-01-03', '', 0),"
            "('c', 9, 999, '2999-01-01', '', 0)");
    });
    // Cleared first, so that the counts below can come only from this load.
    g()._dailyRankMap = nullptr;
    load();
    auto req = game.server.last(kEndpoint);
    ASSERT_TRUE(req);
    EXPECT_EQ(req->method, "GET");
    EXPECT_NE(req->path.find("zephal.vez2.idle//api/ranking/rankerInfoTxt.php"), std::string::npos)
        << req->path;
    ASSERT_TRUE(g()._dailyRankMap);
    EXPECT_EQ(count("Ann"), 2);
    EXPECT_EQ(count("Bob"), 1);
    EXPECT_TRUE(std::isnan(count("Cy"))) << "a day not yet over has no winner";

    // The served text: one line per day won, LF only.
    const gameserver::Reply served = game.server.service().handle({"GET", kEndpoint, {}, {}});
    EXPECT_EQ(served.body.find('\r'), std::string::npos);
    // The three lines must follow each other directly, the latest day first: Bob for the third,
    // Ann for the second and first. A name is repeated for each day won, and the game gets its
    // count by counting the lines.
    EXPECT_NE(served.body.find("\n'event'=>'Bob',\n'event'=>'Ann',\n'event'=>'Ann',\n"),
              std::string::npos)
        << served.body;

    // The card's text is built when a room opens, so the room is closed and opened again now that
    // the counts are there. The record stands for a player named Ann, because the counts are found
    // by name.
    g()._rmRoom();
    g().showMyRoom(plat::Value(plat::record({{"userName", "Ann"}})));
    auto screen =
        std::dynamic_pointer_cast<plat::DisplayContainer>(g().root2->getChildByName("Room"));
    auto card = std::dynamic_pointer_cast<plat::TextField>(screen->getChildByName("detail_txt"));
    EXPECT_NE(card->htmlText().find("殿堂入り（日別クリア数）：<font color='#FF0000'>2</font>"),
              std::string::npos)
        << card->htmlText();
}

// 1400 ms after the return nothing may be sent; 200 ms later, at 1600, the 1500 ms are over and
// exactly one request must come. The second round shows that this happens on each return and not
// just the first.
TEST_F(HallOfFame, EachReturnToTheAppFetchesItAfterOneAndAHalfSeconds) {
    game.server.on(kEndpoint,
                   testsupport::text("$dailyRank1Array = array(\n'event'=>'Ann',\n);\n"));
    for (int round = 0; round < 2; ++round) {
        g()._dailyRankMap = nullptr;
        // Sets the request count back to zero, so both rounds can use the same numbers.
        game.server.clearRecord();
        game.P().device().fireDeactivate();
        game.P().device().fireActivate();
        game.h->advance(1400);
        game.settle(5);
        EXPECT_EQ(game.server.count(kEndpoint), 0u) << round;
        game.h->advance(200);
        ASSERT_TRUE(game.pumpUntil([&] { return game.server.count(kEndpoint) == 1; })) << round;
        ASSERT_TRUE(game.pumpUntil([&] { return bool(g()._dailyRankMap); }));
        EXPECT_EQ(count("Ann"), 1);
    }
}

// Three texts in a row: a damaged one that still holds a daily block, an error page, and entries
// without a block. The order matters, since the error page has to leave the counts of the first
// text in place.
TEST_F(HallOfFame, BadTextsCountOnlyTheDailyEntriesAndAnErrorPageKeepsTheLastCounts) {
    const std::string huge(1 << 20, 'x');
    const std::string text =
        "<?php\r\n"
        "$dailyRank1Array = array(\r\n"
        "'event'=>'Ann',\r\n"
        "'event'=>'Ann',\n"
        "'other'=>'Ann',\n"
        "'event'=>'<font size=\\'200\\'>',\n"
        "'event'=>'',\n"
        "'event'=>'" +
        huge + "',\n" +
        "event'=>'\n"
        ");\n"
        "$weeklyRank1Array = array(\n"
        "'event'=>'Wendy',\n"
        ");\n";
    game.server.on(kEndpoint, testsupport::text(text));
    load();
    ASSERT_TRUE(g()._dailyRankMap);
    // One of Ann's lines ends in CR LF and the other in LF; both count. The line with the key
    // 'other' does not.
    EXPECT_EQ(count("Ann"), 2);
    // The backslashes stay part of the name: the text is read as it stands and PHP's escapes are
    // not undone. The room opened below therefore uses the same spelling.
    EXPECT_EQ(count("<font size=\\'200\\'>"), 1);
    EXPECT_TRUE(std::isnan(count("Wendy")));
    // Two names only: the empty name, the name of a million characters and the line lacking its
    // first quote are not counted, and Wendy stands in the weekly block.
    EXPECT_EQ(g()._dailyRankMap->fields().size(), 2u);

    // The card shows a count, never the name's markup.
    g()._rmRoom();
    g().showMyRoom(plat::Value(plat::record({{"userName", "<font size=\\'200\\'>"}})));
    auto screen =
        std::dynamic_pointer_cast<plat::DisplayContainer>(g().root2->getChildByName("Room"));
    auto card = std::dynamic_pointer_cast<plat::TextField>(screen->getChildByName("detail_txt"));
    EXPECT_NE(card->htmlText().find("：<font color='#FF0000'>1</font>"), std::string::npos);

    game.server.on(kEndpoint, testsupport::text("<b>Fatal error</b>: in rankerInfoTxt.php"));
    load();
    EXPECT_EQ(count("Ann"), 2) << "an error page changes nothing";

    // Unlike the error page, this text has entry lines but no daily block. It replaces the old
    // counts with an empty map.
    game.server.on(kEndpoint, testsupport::text("'event'=>'Ann',\n"));
    load();
    ASSERT_TRUE(g()._dailyRankMap);
    EXPECT_TRUE(g()._dailyRankMap->fields().empty()) << "no daily block, no counts";
}

// Takes pictures of the search dialog and of a list. The language is set before the game starts,
// so each one gets a game of its own instead of the shared fixture. The room is reached through
// its tab, as a player would.
TEST(FriendSearchLook, TheSearchAndItsListInBothLanguages) {
    for (const char* language : {"ja-JP", "en-US"}) {
        test::GameSetup setup;
        setup.harness.language = language;
        GameOnServer game(setup);
        GameMain& g = game.g();
        game.h->closeFirstBootScreens();
        ASSERT_TRUE(game.h->tapOn("Tab.Hit5"));
        game.settle(60);
        const std::string lang = language[0] == 'j' ? "ja" : "en";
        g.showFriendSearch();
        game.h->advance(400);
        game.h->screenshot("friend_search_" + lang);
        g.closeDialog(g.dialog.get(), {});
        std::string answer;
        // Plain, with markup, in Japanese, and with an ampersand: names that must all appear in
        // the list exactly as written here.
        const char* names[] = {"Mika", "<b>Taro</b>", "ぽむりん大好き", "Ann & Bob"};
        for (int i = 0; i < 4; ++i)
            answer += "240101-" + std::to_string(i) + "\t" + names[i] + "\t" +
                      std::to_string(1 + i * 7) + "\t" + std::to_string(1 + i % 3) + "\n";
        game.server.on("api/room/loadFriendHistory.php", testsupport::text(answer));
        g.showFriendHistory();
        ASSERT_TRUE(game.pumpUntil([&] { return g._disposeScroll.isSet(); }));
        game.settle(30);
        game.h->screenshot("friend_history_" + lang);
        g._disposeScroll();
        g._rmRoom();
    }
}

}  // namespace
