// The backup and the restore through the real game on the loopback server: the save-data text,
// when uploads go and what counts as one, a backup carried to a new install of the same device
// and read back after the player types their name, and every way a backup text or answer can be
// wrong.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "harness/dialog_probe.h"
#include "harness/game_on_server.h"
#include "platform/display.h"
#include "platform/http.h"
#include "platform/platform.h"
#include "service.h"

namespace {

using test::dialogMessage;
using test::pressDialog;

using plat::Value;
using test::GameOnServer;
using test::GameSetup;

// A line of the save-data text, or nothing.
std::optional<std::string> lineOf(const std::string& text, const std::string& key) {
    // Walks the text line by line and compares only the start of each line, so asking for "skin"
    // does not hit "a2:skin=". The first match wins.
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        // On a last line without a newline, end is npos and the length is larger than what
        // remains; substr then stops at the end of the text.
        std::string line = text.substr(at, end - at);
        if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return std::nullopt;
}

// A failed ASSERT here leaves only this helper, and the calling test runs on with nothing typed.
void typeIntoDialog(GameMain& g, const std::string& text) {
    auto d = std::dynamic_pointer_cast<plat::DisplayContainer>(g.dialog);
    ASSERT_TRUE(d);
    auto input = std::dynamic_pointer_cast<plat::TextField>(d->findByPath("Body.input_txt"));
    ASSERT_TRUE(input);
    input->setText(text);
}

// Fills the store with values that sit on the edge of each presence rule, then reads the text back
// line by line.
TEST(SaveDataText, LinesFollowTheirPresenceRules) {
    GameOnServer game;
    GameMain& g = game.g();
    g.saveLocal("wazaLv1", Value(3));
    // Zero and false part ways: "gem" is written as 0, whereas a false "isSiren" gives no line.
    g.saveLocal("gem", Value(0));
    g.saveLocal("isSiren", Value(false));
    // Erasing the name shows that its line is written regardless, with the word "undefined".
    g._so_data->erase("userName");
    // The keys are stored out of order on purpose; the line must list 5 before 12, by number and
    // not as stored or sorted as text.
    g.saveLocal("favoMap", Value(plat::record({{"12", true}, {"5", true}})));
    g.saveLocal("skin3", Value(2));
    g.saveLocal("skin5", Value(plat::Null{}));
    // The fraction is cut off, not rounded, so the line reads 2.
    g.saveLocal("item_mahouzin", Value(2.7));
    g.saveLocal("gachaKyaraPosFrameArray", Value(plat::list({Value("3"), Value(7)})));
    g.saveLocal("gacyaLv", Value(16));
    const std::string text = g.getAllSaveDataStr();
    EXPECT_EQ(lineOf(text, "wazaLv1"), "3");
    EXPECT_FALSE(lineOf(text, "wazaGoal1"));
    // The starting store may or may not hold this key, so the check compares presence with
    // presence.
    EXPECT_EQ(lineOf(text, "wazaLv0").has_value(), g.loadLocal("wazaLv0").isSet());
    EXPECT_EQ(lineOf(text, "gem"), "0");
    EXPECT_FALSE(lineOf(text, "isSiren"));
    EXPECT_EQ(lineOf(text, "userName"), "undefined");
    EXPECT_EQ(lineOf(text, "uid"), g._uid);
    EXPECT_EQ(lineOf(text, "favoMap"), "5\t12\t");  // card order
    EXPECT_EQ(lineOf(text, "item_mahouzin"), "2");
    EXPECT_EQ(lineOf(text, "a:gachaKyaraPosFrameArray"), "3,7");
    // One line gathers the numbered skin keys by position: skin3 puts 2 at index 3, the null skin5
    // leaves index 5 empty, and a skin without a value gives 0.
    EXPECT_EQ(lineOf(text, "a2:skin"),
              "0,0,0,2,0,,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    EXPECT_EQ(lineOf(text, "partyPow"), "1");
    EXPECT_EQ(lineOf(text, "gacyaLv"), "16");
    EXPECT_EQ(lineOf(text, "devRefID"),
              "MODEL-none" + g.getDevID() + "/lang:ja-JP/ver=" + g.getAppVersion());
    // The order of the text: the first lines, the tail, the closing lines.
    EXPECT_EQ(text.rfind("stageNo=", 0), 0u);
    // The newline in front of each key ties the search to the start of a line.
    EXPECT_LT(text.find("\nuid="), text.find("\nuserName="));
    EXPECT_LT(text.find("\nlv2="), text.find("\nfavoMap="));
    EXPECT_LT(text.find("\nfavoMap="), text.find("\ndevRefID="));
    EXPECT_LT(text.find("\npartyPow="), text.find("\na2:skin="));
    // The closing newline is part of the format; backupOf relies on it when it appends one more
    // line.
    EXPECT_EQ(text.back(), '\n');
}

// Leaves the app again and again on a virtual clock, comparing two numbers: requests that reached
// the server, and the stored backupCount, which grows only for accepted uploads.
TEST(BackupUpload, GoesOnLeavingAfterTheGapsAndCountsOnlyRealAnswers) {
    GameOnServer game;
    GameMain& g = game.g();
    auto* clock = game.P().virtualClock();
    // Leaving is what triggers an upload. The app comes straight back and runs 60 frames, so the
    // answer can be handled before the counts are checked.
    auto leave = [&] {
        game.P().device().fireDeactivate();
        game.P().device().fireActivate();
        game.settle(60);  // one second of game time
    };
    auto uploads = [&] { return game.server.count("api/backup/saveBackup.php"); };
    leave();  // within 10 s of start
    EXPECT_EQ(uploads(), 0u);
    // Moves past the 10 seconds after the start in which leaving sends nothing.
    clock->advance(11000);
    leave();
    ASSERT_EQ(uploads(), 1u);
    auto sent = game.server.last("api/backup/saveBackup.php");
    std::vector<std::string> keys;
    for (const auto& f : sent->form) keys.push_back(f.first);
    // Only the first eight field names and their order are fixed here; more fields may follow.
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 8),
              (std::vector<std::string>{"backupCount", "dev_key", "allData", "uid", "userName",
                                        "dev", "ver", "search_uid"}));
    // The sent text starts with the stage and then the player's id, which shows that allData is
    // the save-data text itself.
    EXPECT_EQ(sent->formValue("allData")->rfind("stageNo=1\nuid=" + g._uid + "\n", 0), 0u);
    EXPECT_NE(sent->formValue("allData")->find("\na2:skin="), std::string::npos);
    EXPECT_EQ(g.loadLocal("backupCount").toNumber(), 1);
    // Two minutes after the counted upload is too early for another one.
    clock->advance(120000);
    leave();
    EXPECT_EQ(uploads(), 1u);
    // Together with the 120000 before, more than 180000 ms have passed since the counted upload,
    // so leaving sends again.
    clock->advance(60001);
    leave();
    EXPECT_EQ(uploads(), 2u);
    EXPECT_EQ(g.loadLocal("backupCount").toNumber(), 2);
    // A 500, an error page and a refused connection are not counted.
    for (auto answer :
         {testsupport::text("", 500), testsupport::htmlPage("<b>Fatal error</b>: out of memory")}) {
        game.server.on("api/backup/saveBackup.php", answer);
        // Each failing answer gets its own wait of more than three minutes; otherwise the gap
        // would hold the request back and the answer would go untested.
        clock->advance(181000);
        leave();
    }
    // Both failed uploads did reach the server, which makes four requests, while the check at the
    // end still expects a count of 2.
    EXPECT_EQ(uploads(), 4u);
    game.server.stop();
    clock->advance(181000);
    leave();
    EXPECT_EQ(g.loadLocal("backupCount").toNumber(), 2);
}

// The device id comes from an environment variable that the whole test process shares, so the
// fixture sets it per test and clears it afterwards.
class RestoreFlow : public ::testing::Test {
  protected:
    static GameSetup android(const std::string& id) {
        GameSetup s;
        s.harness.platformKind = "android";
        // An empty id removes the variable instead of setting it to an empty value.
        if (id.empty())
            unsetenv("GAME_ANDROID_ID");
        else
            setenv("GAME_ANDROID_ID", id.c_str(), 1);
        return s;
    }
    // Runs after a failed ASSERT as well, so an id can not leak into the next test.
    void TearDown() override { unsetenv("GAME_ANDROID_ID"); }
};

// Follows one backup through two installs. A uploads it, B looks it up by the same device id, the
// player types the name, the game restarts in place, and a further start of the app reads the
// restored data from disk.
TEST_F(RestoreFlow, ABackupTravelsToANewInstallOfTheSameDevice) {
    // Install A backs up.
    std::string backupUid;
    // B talks to A's server. Only A's harness is reset later; the server stays with a, which lives
    // to the end of the test.
    testsupport::GameServer* server = nullptr;
    GameOnServer a(android("device-1"));
    server = &a.server;
    a.g().saveLocal("userName", Value("ぽむ：A"));  // names keep the full-width colon
    a.g().saveLocal("stageNo", Value(42));
    a.g().saveLocal("gem", Value(17));
    // A's player id differs from the one B's first boot makes (both boot at the same moment).
    a.g().saveLocal("uid", Value("261201-1200-0001"));
    // The id is held both in the store and in the running game, so both are changed to keep them
    // in step.
    a.g()._uid = "261201-1200-0001";
    backupUid = a.g()._uid;
    a.P().virtualClock()->advance(11000);
    a.P().device().fireDeactivate();
    // The count is written once the server's answer has been handled, so waiting for it proves the
    // backup has arrived.
    ASSERT_TRUE(a.pumpUntil([&] { return a.g().loadLocal("backupCount").toNumber() == 1; }));
    ASSERT_FALSE(a.g().loadLocal("ぽむ").isSet());

    // Install B on the same device, against the same server: its first boot offers A's data.
    a.h.reset();
    const std::string settings = a.settingsPath();
    // Set just for the building of B and cleared right after, so that B uses A's server settings
    // and later harnesses do not inherit them.
    setenv("GAME_SETTINGS", settings.c_str(), 1);
    test::HarnessOptions options;
    options.platformKind = "android";
    // The boot is run by hand below, after the variable has been cleared.
    options.boot = false;
    auto bp = std::make_unique<test::Harness>(options);
    test::Harness& b = *bp;
    unsetenv("GAME_SETTINGS");
    b.bootToEnd();
    // Alternates a short wait for the network with one frame of the game, because the answer has
    // to arrive and then be handled. It gives up after 2000 rounds and returns the condition's
    // last state.
    auto pump = [&](const std::function<bool()>& done) {
        for (int i = 0; i < 2000 && !done(); ++i) {
            b.platform().http().wait(5);
            b.frames(1);
        }
        return done();
    };
    ASSERT_TRUE(pump([&] { return server->count("api/backup/loadBackup.php") == 1; }));
    // The lookup carries the device id, the one thing that the two installs share.
    EXPECT_EQ(server->last("api/backup/loadBackup.php")->formValue("dev_key"), "device-1");
    ASSERT_TRUE(pump([&] { return b.game().loadLocal("allRepairFIleName").isSet(); }));
    const std::string address = b.game().loadLocal("allRepairFIleName").toText();
    // The stored restore address must lie on this server and carry a token.
    EXPECT_EQ(address.rfind(server->url("api/backup/restore.php?token="), 0), 0u) << address;
    b.frames(30);
    ASSERT_TRUE(b.game().dialog);
    // Before the name is typed, B still runs under the id it made for itself.
    EXPECT_NE(b.game()._uid, backupUid);

    // The player types A's name with a plain colon and spaces around: restored, then the
    // game starts again in place.
    auto d = std::dynamic_pointer_cast<plat::DisplayContainer>(b.game().dialog);
    std::dynamic_pointer_cast<plat::TextField>(d->findByPath("Body.input_txt"))
        ->setText("  ぽむ:A ");
    auto ok = d->findByPath("Body.BtnOK");
    // Bounds are taken without a reference clip, and the tap goes to their middle, so the button
    // is pressed through real input.
    plat::Rect r = ok->getBounds(nullptr);
    b.tap(r.x + r.w / 2, r.y + r.h / 2);
    b.frames(30);
    EXPECT_NE(dialogMessage(b.game()).find("復旧しました"), std::string::npos);
    // The name kept is the one from the backup, with its full-width colon, and not the text as
    // typed.
    EXPECT_EQ(b.game().loadLocal("userName").toText(), "ぽむ：A");
    EXPECT_EQ(b.game().loadLocal("exeBackupCount").toNumber(), 1);
    auto done = std::dynamic_pointer_cast<plat::DisplayContainer>(b.game().dialog);
    ASSERT_TRUE(done);
    auto reboot = done->findByPath("Body.BtnOK");
    r = reboot->getBounds(nullptr);
    b.tap(r.x + r.w / 2, r.y + r.h / 2);
    // A weak reference to the game about to be replaced; once the restart is done it must have
    // expired, which shows that nothing holds on to the old game.
    std::weak_ptr<GameMain> restored = b.gameRef();
    b.frames(30);
    // The restart happens inside the running app: the loop was not asked to quit, and the harness
    // counted one restart.
    EXPECT_FALSE(b.platform().loop().quitRequested());
    EXPECT_EQ(b.restarts(), 1);
    EXPECT_TRUE(restored.expired());

    // The new game, in the same window, runs on A's keys.
    ASSERT_TRUE(b.bootToEnd());
    // Id, stage and gems are all values that A set before its backup, so B's own fresh data can
    // not pass these checks.
    EXPECT_EQ(b.game()._uid, backupUid);
    EXPECT_EQ(b.game()._stageNo, 42);
    EXPECT_EQ(b.game().loadLocal("gem").toNumber(), 17);
    EXPECT_EQ(b.game().loadLocal("exeBackupCount").toNumber(), 1);

    // And so does the next start of the app.
    b.keepData();
    // The data directory must be read before bp is reset, because b refers to the harness that bp
    // owns.
    test::HarnessOptions again;
    again.platformKind = "android";
    again.dataDir = b.dataDir();
    bp.reset();
    setenv("GAME_SETTINGS", settings.c_str(), 1);
    auto next = std::make_unique<test::Harness>(again);
    unsetenv("GAME_SETTINGS");
    EXPECT_EQ(next->game()._uid, backupUid);
    EXPECT_EQ(next->game()._stageNo, 42);
    EXPECT_EQ(next->game().loadLocal("gem").toNumber(), 17);
    next.reset();
    // The directory was kept on purpose for the second start, so the test deletes it. The error
    // code variant keeps a failed deletion from throwing.
    std::error_code ec;
    std::filesystem::remove_all(again.dataDir, ec);
}

// Covers both sides: a game without a device id does not ask, and the server does not match the
// two placeholder values a missing id can turn into.
TEST_F(RestoreFlow, NoDeviceIdAsksNothingAndTheServerNeverMatchesNullOrEmpty) {
    GameOnServer game;  // a desktop: no device id
    // Gives a lookup time to show up before its absence is checked.
    game.quietFor(100);
    EXPECT_EQ(game.server.count("api/backup/loadBackup.php"), 0u);
    // A backup saved without an id (a desktop sends "null") is offered to nobody.
    auto& service = game.server.service();
    // Talks to the service directly, without the network. For each value a backup is saved under
    // it first, so an empty reply means the value was refused and not that nothing was stored.
    for (std::string devKey : {"", "null"}) {
        service.handle({"POST",
                        "api/backup/saveBackup.php",
                        {},
                        {{"dev_key", devKey}, {"uid", "x"}, {"allData", "stageNo=9\n"}}});
        auto reply =
            service.handle({"POST", "api/backup/loadBackup.php", {}, {{"dev_key", devKey}}});
        EXPECT_EQ(reply.body, "") << devKey;
    }
}

// A whole backup text of the current store, with its restore address.
std::string backupOf(GameMain& g, const std::string& address) {
    // The text carries the address under allRepairFileName, while the store keeps it under
    // allRepairFIleName, with a capital I. The two spellings are separate keys, so take care when
    // searching for either.
    return g.getAllSaveDataStr() + "allRepairFileName=" + address + "\n";
}

// The same good backup is offered with different typed names, then with a name of "undefined",
// then with a foreign address, and last without a device id.
TEST(Restore, NamesAndAddressesDecideWhatHappens) {
    GameOnServer game;
    // The game running now: a done restore starts it again in place.
    auto G = [&game]() -> GameMain& { return game.g(); };
    // The restore dialog needs a device id, as the last check of this test shows.
    G()._realID = "device-2";
    G().saveLocal("userName", Value("Mio"));
    G().saveLocal("stageNo", Value(30));
    // Taken while the stage is 30; the store then goes to 2. Any later reading of 30 therefore
    // comes from the restore, and 2 means that it was left alone.
    const std::string good = backupOf(G(), game.server.url("api/backup/restore.php?token=abc"));
    G().saveLocal("stageNo", Value(2));
    struct Case {
        std::string name, typed;
        bool restores;
        std::string message;  // part of the dialog after OK
    };
    // Spaces around the name are ignored, and a name of spaces only counts as empty. The wrong
    // name is repeated in the message with its angle brackets in full width, so it can not act as
    // markup.
    std::vector<Case> cases = {
        {"spaces around", "  Mio  ", true, "復旧しました"},
        {"another name", "Mia<b>", false, "「Mia＜b＞」"},
        {"empty", "   ", false, "名前が入力されていません"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts each case back to the state before any restore.
        G()._so_data->erase("exeBackupCount");
        G().saveLocal("stageNo", Value(2));
        G().onRepairAllData(good);
        game.h->frames(20);
        typeIntoDialog(G(), c.typed);
        pressDialog(*game.h, "Body.BtnOK");
        EXPECT_NE(dialogMessage(G()).find(c.message), std::string::npos) << dialogMessage(G());
        EXPECT_EQ(G().loadLocal("stageNo").toNumber(), c.restores ? 30 : 2);
        // Read before the dialog is closed, because closing it is what starts the restored game.
        const int restarts = game.h->restarts();
        pressDialog(*game.h, "BtnClose");
        EXPECT_EQ(game.h->restarts(), restarts + (c.restores ? 1 : 0));
        if (c.restores) {
            // The new game has to finish its boot before its stage can be read.
            ASSERT_TRUE(game.h->bootToEnd());
            EXPECT_EQ(G()._stageNo, 30) << "the restored game";
            // The restart built a new game object, so the id set on the old one has to be set
            // again for the next case.
            G()._realID = "device-2";
        }
    }
    // A backup whose name is "undefined" can not be restored by typing it.
    G().saveLocal("stageNo", Value(2));
    std::string noName = good;
    // The 12 characters replaced are exactly "userName=Mio", nine for the key with its sign and
    // three for the name.
    noName.replace(noName.find("userName=Mio"), 12, "userName=undefined");
    G().onRepairAllData(noName);
    game.h->frames(20);
    // Typing the same word matches the line's text, yet the stage must stay 2: "undefined" stands
    // for a missing name.
    typeIntoDialog(G(), "undefined");
    pressDialog(*game.h, "Body.BtnOK");
    EXPECT_EQ(G().loadLocal("stageNo").toNumber(), 2);
    pressDialog(*game.h, "BtnClose");
    // An address outside the server root is not stored.
    G().saveLocal("allRepairFIleName", Value("kept"));
    G().onRepairAllData(backupOf(G(), "http://elsewhere.invalid/x"));
    // The earlier address survives, so a foreign one neither replaces nor clears it.
    EXPECT_EQ(G().loadLocal("allRepairFIleName").toText(), "kept");
    pressDialog(*game.h, "BtnClose");
    // No device id: no dialog.
    G()._realID = "";
    // Clears the pointer so that the check below can only see a dialog opened by this call.
    G().dialog = nullptr;
    G().onRepairAllData(good);
    EXPECT_FALSE(G().dialog);
}

// Builds one text that touches the special reading rules, shows that no shortened form of it
// changes the store, and then restores the whole text and checks each rule.
TEST(Restore, TheRestoreRulesAndAWholeOrNothingText) {
    GameOnServer game;
    GameMain& g = game.g();
    g.saveLocal("lastTweetNoFillDate", Value("26/1/5"));
    g.saveLocal("skin1", Value(9));
    std::string text = g.getAllSaveDataStr();
    // Swaps the value on a key's line, or puts a new line at the front when the key is not found.
    // The newline in the search keeps a key from matching inside a longer one.
    auto put = [&](const std::string& key, const std::string& value) {
        std::size_t at = text.find("\n" + key + "=");
        if (at != std::string::npos) {
            std::size_t end = text.find('\n', at + 1);
            // Replaces what lies between the two newlines and keeps both: with at 10 and end 20,
            // the nine characters from 11 to 19.
            text.replace(at + 1, end - at - 1, key + "=" + value);
        } else {
            text = key + "=" + value + "\n" + text;
        }
    };
    put("a:gachaKyaraPosFrameArray", "3,7");
    // The second item is empty while skin1 already holds 9, which separates "no value" from a
    // value of 0.
    put("a2:skin", "0,,3,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    put("favoMap", "5\t12\t");
    put("lastTweetNoFillDate", "undefined");
    put("gacyaLv", "17");
    put("isModelChanged", "true");
    // The carriage return must be dropped, so that the stage comes back as the number 55.
    put("stageNo", "55\r");
    // Cut at every line: nothing is written, nothing counted.
    const std::string before = g.getAllSaveDataStr();
    std::size_t cut = 0;
    int tried = 0;
    // Takes each line end in turn as the cut. The last one is left out by the size test, since
    // cutting there would give the complete text.
    while ((cut = text.find('\n', cut + 1)) != std::string::npos && cut + 1 < text.size()) {
        if (!g.repairLocal(text.substr(0, cut + 1))) ++tried;
        // Comparing the full save text catches a single key written before the cut was noticed.
        ASSERT_EQ(g.getAllSaveDataStr(), before) << "cut at " << cut;
        ASSERT_FALSE(g.loadLocal("exeBackupCount").isSet());
    }
    // Counts the refusals, so the loop can not pass by having tried hardly any cuts.
    EXPECT_GT(tried, 30);
    ASSERT_TRUE(g.repairLocal(text, true));
    auto list = g.loadLocal("gachaKyaraPosFrameArray").list();
    ASSERT_TRUE(list);
    // Items of an "a:" line come back as strings, even where they look like numbers.
    EXPECT_EQ(list->at(0), Value("3"));
    EXPECT_EQ(list->at(1), Value("7"));
    EXPECT_EQ(g.loadLocal("skin0"), Value(0));
    EXPECT_EQ(g.loadLocal("skin1"), Value(9));  // an empty item leaves its key
    EXPECT_EQ(g.loadLocal("skin2"), Value(3));
    auto favo = g.loadLocal("favoMap").object();
    EXPECT_EQ(favo->get("5"), Value(true));
    EXPECT_EQ(favo->get("12"), Value(true));
    // A line saying "undefined" leaves the stored date as it was.
    EXPECT_EQ(g.loadLocal("lastTweetNoFillDate").toText(), "26/1/5");
    EXPECT_EQ(g.loadLocal("gacyaLv"), Value(17));
    // The word "true" is kept as text, while the digits of "gacyaLv" become a number.
    EXPECT_EQ(g.loadLocal("isModelChanged"), Value("true"));
    EXPECT_EQ(g.loadLocal("stageNo"), Value(55));
    // This text has no address line, and the stored address ends up null.
    EXPECT_TRUE(g.loadLocal("allRepairFIleName").isNull());
    EXPECT_EQ(g.loadLocal("exeBackupCount"), Value(1));
    EXPECT_EQ(g.loadLocal("myScoreArray").list()->size(), 0u);
}

// Asks for a backup from the settings screen and checks the message for each kind of answer, then
// checks that a second restore is turned away.
TEST(Restore, FromTheSettingsScreenEachAnswer) {
    GameOnServer game;
    GameMain& g = game.g();
    g._realID = "device-3";
    struct Case {
        std::string name;
        std::optional<testsupport::Answer> answer;  // nothing: refused
        std::string message;
    };
    // A byte order mark followed by white space counts as an empty answer, so the player is told
    // that there is no backup. An error page and a 500 count as network errors, and a real save
    // text leads to the name prompt.
    std::vector<Case> cases = {
        {"none", testsupport::text("\xEF\xBB\xBF \r\n"), "現在バックアップデータは無いようです。"},
        {"error page", testsupport::htmlPage("<h1>Internal Server Error</h1>"),
         "ネットワークエラー"},
        {"500", testsupport::text("", 500), "ネットワークエラー"},
        {"a backup", testsupport::text(g.getAllSaveDataStr()), "ユーザー名を入力してください"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared in each round, so the wait below ends on this answer's dialog and not on the one
        // before.
        g.dialog = nullptr;
        game.server.on("api/backup/checkAllBackUp.php", *c.answer);
        g.reLoadAllBackUp();
        ASSERT_TRUE(game.pumpUntil([&] { return g.dialog != nullptr; }));
        game.h->frames(5);
        EXPECT_NE(dialogMessage(g).find(c.message), std::string::npos) << dialogMessage(g);
    }
    g.saveLocal("exeBackupCount", Value(1));
    g.dialog = nullptr;
    // With a restore already counted, the message appears at once and the server is not asked; the
    // number of requests is compared before and after.
    const std::size_t asked = game.server.count("api/backup/checkAllBackUp.php");
    g.reLoadAllBackUp();
    EXPECT_NE(dialogMessage(g).find("すでにデータ復旧"), std::string::npos);
    game.quietFor(50);
    EXPECT_EQ(game.server.count("api/backup/checkAllBackUp.php"), asked);
}

// One message mixes lines that apply with lines that must be ignored, and the store is then
// checked key by key.
TEST(ServerPush, EachKindOfLine) {
    GameOnServer game(GameSetup{});
    GameMain& g = game.g();
    g.saveLocal("gem", Value(10));
    g.saveLocal("box", Value(plat::record({{"a", 1}})));
    g.saveLocal("names", Value(plat::list({Value("x")})));
    // With no coin stored, "add:coin=2" has to start from nothing and give 2.
    g._so_data->erase("coin");
    const std::string message = g.saveHotenStr(
        "\xEF\xBB\xBFhoten_info=A<font color='#FF0000'>!</font>\nhoten_info_en=B\nhoten_info_jp=C\n"
        "add:gem=3\nadd:coin=2\nadd:names=1\nadd:gem=x\nisModelChanged=false\nisBossRetire=true\n"
        "box.b=5\nmissing.c=1\nnames=y\nbox=z\nstageNo=12\r\nplain\n\n   \n");
    EXPECT_EQ(message, "A<font color='#FF0000'>!</font>C");  // Japanese mode
    // 10 plus 3 gives 13; the later "add:gem=x" is no number and changes nothing.
    EXPECT_EQ(g.loadLocal("gem"), Value(13));
    EXPECT_EQ(g.loadLocal("coin"), Value(2));
    // Neither adding to a list nor assigning plain text over it touches the stored list.
    EXPECT_EQ(g.loadLocal("names").list()->size(), 1u);
    EXPECT_EQ(g.loadLocal("isModelChanged"), Value(false));
    // Here "true" stays text, although "false" on the line above became a real false.
    EXPECT_EQ(g.loadLocal("isBossRetire"), Value("true"));
    // A dotted key sets a field inside a stored record, and the later "box=z" does not replace
    // that record.
    EXPECT_EQ(g.loadLocal("box").object()->get("b"), Value(5));
    // A dotted key whose record does not exist creates nothing.
    EXPECT_FALSE(g.loadLocal("missing").isSet());
    EXPECT_EQ(g.loadLocal("stageNo"), Value(12));
    // A line without an equals sign stores 0 under its whole text.
    EXPECT_EQ(g.loadLocal("plain"), Value(0));
    // When no line brings a message of its own, the standard one is returned.
    EXPECT_EQ(g.saveHotenStr(" \n\n"), "サーバーからデータを\n受け取りました！");
    // A page of markup is refused whole: the message is empty, and the "gem=1" on its second line
    // is not applied.
    EXPECT_EQ(g.saveHotenStr("<h1>Service Temporarily Unavailable</h1>\ngem=1"), "");
    EXPECT_EQ(g.loadLocal("gem"), Value(13));
}

TEST(ServerPush, EnglishModeTakesTheEnglishPieces) {
    GameSetup setup;
    setup.harness.language = "en-US";
    GameOnServer english(setup);
    // The plain piece and the English one are joined in order; the Japanese piece and the unknown
    // suffix are left out.
    EXPECT_EQ(
        english.g().saveHotenStr("hoten_info=A\nhoten_info_en=B\nhoten_info_jp=C\nhoten_info_x=D"),
        "AB");
}

// Puts a push into the server's database for this player, runs the login, and reads the order of
// the two dialogs from their place among the game's children.
TEST(ServerPush, ThePushDialogComesBeforeTheLoginBonus) {
    GameOnServer game;
    GameMain& g = game.g();
    g.saveLocal("highScore", Value(5));
    game.server.service().withDatabase([&](gameserver::Database& db) {
        db.prepare("INSERT INTO pushes (uid, lines, created_ms) VALUES (?1, 'hoten_info=Gift', 0)")
            .bind(1, std::string_view(g._uid))
            .run();
    });
    std::vector<std::string> order;
    bool done = false;
    // The callback marks the end of the login sequence, so the dialogs are looked at only after
    // it.
    g.loadTime(Value::fn([&](plat::Args) { done = true; }));
    ASSERT_TRUE(game.pumpUntil([&] { return done; }));
    // Both dialogs opened; the login bonus (a two-button dialog) is the later, on top.
    EXPECT_NE(dialogMessage(g).find("ログインボーナス"), std::string::npos) << dialogMessage(g);
    int dialogs = 0;
    bool pushFirst = false;
    // Children are listed from back to front, so a dialog opened earlier has a lower index. The
    // push came first if no dialog had been counted when its text is met.
    for (std::size_t i = 0; i < g.numChildren(); ++i) {
        auto c = std::dynamic_pointer_cast<plat::DisplayContainer>(g.getChildAt(i));
        if (!c) continue;
        auto txt = std::dynamic_pointer_cast<plat::TextField>(c->findByPath("Body._txt"));
        if (!txt) continue;
        if (txt->text().find("Gift") != std::string::npos) pushFirst = dialogs == 0;
        ++dialogs;
    }
    EXPECT_TRUE(pushFirst);
    // The push holds nothing but a message line, so these gems do not come from it.
    EXPECT_EQ(g.loadLocal("gem").toNumber(), 2);
}

}  // namespace

namespace {

// Answers of the first-boot lookup that offer nothing: no dialog, nothing stored.
TEST(Restore, AFirstBootLookupThatFindsNothingShowsNothing) {
    GameOnServer game;
    GameMain& g = game.g();
    // The desktop setup has no device id, and without one the lookup would not be sent.
    g._realID = "device-4";
    for (auto answer : {testsupport::text("", 500), testsupport::text(" \r\n"),
                        testsupport::htmlPage("<h1>Internal Server Error</h1>"),
                        testsupport::text("\xEF\xBB\xBF")}) {
        game.server.on("api/backup/loadBackup.php", answer);
        g.dialog = nullptr;
        // The server's count runs on across the answers, so each round waits for one request more
        // than before.
        const std::size_t before = game.server.count("api/backup/loadBackup.php");
        g.checkRepairAllData();
        ASSERT_TRUE(game.pumpUntil(
            [&] { return game.server.count("api/backup/loadBackup.php") == before + 1; }));
        // The server counts a request before the game has handled the reply; these frames give a
        // wrong dialog the chance to appear.
        game.settle(10);
        EXPECT_FALSE(g.dialog);
        EXPECT_FALSE(g.loadLocal("allRepairFIleName").isSet());
    }
    // A refused connection leaves no request to count, so the test just runs some frames.
    game.server.stop();
    g.checkRepairAllData();
    game.settle(20);
    EXPECT_FALSE(g.dialog);
}

}  // namespace

namespace {

// A store holding only a few keys gives exactly this text: the always-lines with "undefined",
// the set and numeric lines that apply, the closing lines.
TEST(SaveDataText, AFixtureStoreGivesTheGoldenText) {
    GameOnServer game;
    GameMain& g = game.g();
    // Empties the store completely, so each line of the expected text comes from the values below
    // or from a rule about missing keys.
    g._so_data->fields().clear();
    g.saveLocal("stageNo", Value(3));
    g.saveLocal("userName", Value("Mio"));
    g.saveLocal("gem", Value(0));
    g.saveLocal("wazaLv1", Value(3));
    g.saveLocal("isSiren", Value(false));
    // With the 1e-7 further down this checks number formatting at both extremes: 1.5e+21 and 1e-7,
    // the exponent forms JavaScript prints.
    g.saveLocal("highScore", Value(1.5e21));
    g.saveLocal("favoMap", Value(plat::record({{"12", true}, {"5", true}})));
    g.saveLocal("skin3", Value(2));
    g.saveLocal("coin", Value(1e-7));
    // Four entries plus 29 more make 33, with the 2 at index 3.
    std::string skins = "0,0,0,2";
    for (int i = 4; i < 33; ++i) skins += ",0";
    // The id line is filled from the running game, since the cleared store no longer has one.
    // There is no line for the false "isSiren", while "gem" is written with its 0.
    const std::string golden =
        "stageNo=3\nuid=" + g._uid +
        "\nuserName=Mio\ncoin=1e-7\ntapLv=undefined\nevoLv=undefined\n"
        "gemPlayCount=undefined\nlastTweetNoFillDate=undefined\n"
        "playDateCount=undefined\nnowDateStr=undefined\nwazaLv1=3\n"
        "resumeStartTime=undefined\nhighScore=1.5e+21\nusage_shop=undefined\n"
        "usage_siren=undefined\nusage_event=undefined\ngem=0\n"
        "favoMap=5\t12\t\ndevRefID=MODEL-none" +
        g.getDevID() + "/lang:ja-JP/ver=1.0.0\npartyPow=1\na2:skin=" + skins + "\n";
    EXPECT_EQ(g.getAllSaveDataStr(), golden);
}

}  // namespace
