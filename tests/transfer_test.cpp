// The settings screen's service chains on the real game and the loopback server: invitation
// codes, moving the save data to another phone, and the operator's repairs; and the game
// server's side of them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "harness/dialog_probe.h"
#include "harness/game_on_server.h"
#include "platform/http.h"
#include "platform/platform.h"
#include "platform/store.h"
#include "service.h"

namespace {

using test::dialogMessage;
using test::timesPlayed;

using plat::Value;
using test::GameOnServer;
using testsupport::Answer;

constexpr const char* kInvite = "api/invite/invite.php";
constexpr const char* kModelChange = "api/modelChange/modelChange.php";
constexpr const char* kRepair = "api/repair/repair.php";
// What a failing server script sends in place of an answer. The chains must report it as a network
// error and must not read it as a code, a save text or a repair.
constexpr const char* kErrorPage = "<html><body><b>Fatal error</b>: out of memory</body></html>";
constexpr const char* kLowStorage = "端末の容量が不足しています！";

// Looks for a part of the message, so a test need not repeat the whole text with its ids and line
// breaks.
bool says(GameMain& g, const std::string& part) {
    return dialogMessage(g).find(part) != std::string::npos;
}

// The form's keys in the order sent.
std::vector<std::string> keysOf(const testsupport::RecordedRequest& r) {
    std::vector<std::string> keys;
    // Walks the form as it was recorded, so a key sent twice would appear twice and a changed
    // order would show.
    for (const auto& [k, v] : r.form) keys.push_back(k);
    return keys;
}

// Drives one game through the settings screen's dialogs.
struct Player {
    // Keeps a reference, so the game has to be declared before the player and outlive it.
    explicit Player(GameOnServer& on) : game(on) {}
    GameOnServer& game;
    // Asks the game on each call instead of storing the reference, so the helper does not depend
    // on one GameMain staying in place across a restart.
    GameMain& g() { return game.g(); }

    // Presses a part of the open dialog ("Body.Btn2") and lets its delay and the next step run.
    void press(const std::string& path) {
        auto d = std::dynamic_pointer_cast<plat::DisplayContainer>(g().dialog);
        // A failed ASSERT here leaves this helper, not the test that called it. The test goes on,
        // and its later checks fail as well.
        ASSERT_TRUE(d) << "no dialog for " << path;
        auto btn = d->findByPath(path);
        ASSERT_TRUE(btn) << path;
        game.h->frames(15);  // the pop-in
        // Measured after the pop-in, when the part has reached its final place. The bounds are in
        // stage coordinates, which is what a tap takes.
        const plat::Rect b = btn->getBounds(nullptr);
        game.h->tap(b.x + b.w / 2, b.y + b.h / 2);
        game.h->frames(20);
    }
    void type(const std::string& text) {
        auto d = std::dynamic_pointer_cast<plat::DisplayContainer>(g().dialog);
        ASSERT_TRUE(d);
        auto input = std::dynamic_pointer_cast<plat::TextField>(d->findByPath("Body.input_txt"));
        ASSERT_TRUE(input) << "no input field: " << dialogMessage(g());
        // Sets the text directly and not through the keyboard, so a test can enter line breaks,
        // markup or more than the field would take. The check after OK then has to deal with it.
        input->setText(text);
    }
    // Waits for the answer of a request to open a dialog.
    bool answered() {
        // This is true at once while a dialog is still open, so the press before it must have
        // closed the one that sent the request.
        return game.pumpUntil([&] { return g().dialog != nullptr; });
    }
    // Takes down the loader as well as the dialogs, so a round that ended half way does not leave
    // something over the next one.
    void closeDialogs() {
        test::removeOpenDialogs(g());
        g().endLoader();
    }
};

TEST(Invitation, EachTypedCodeAndEachAnswer) {
    GameOnServer game;
    Player p(game);
    GameMain& g = game.g();
    struct Case {
        const char* name;
        std::string typed;
        std::optional<Answer> answer;  // nothing: no request may go out
        const char* message;
        const char* sent = nullptr;  // the code as sent
        bool accepted = false;
    };
    const std::string own = g._uid;
    // The order matters. Rows before "accepted" must leave the player not invited. "accepted" sets
    // the mark, and "again" relies on it. Blanks inside a code are dropped, so " A B\n" goes out
    // as "AB". In these rows an empty answer, "ALREADY_EXIST" and an HTML page are refusals, while
    // a plain "x" is enough to be accepted.
    const std::vector<Case> cases = {
        {"blanks inside", " A B\n", testsupport::text(""), "存在しませんでした", "AB"},
        {"own id", own, std::nullopt, "自分で自分を招待はできません"},
        {"nothing", "", std::nullopt, "正しいコードを入力してください"},
        {"already", "C1", testsupport::text(" ALREADY_EXIST\n"), "既に招待されています", "C1"},
        {"markup", "a&b", std::nullopt, "正しいコードを入力してください"},
        {"pasted text", "招待コード: 2612", std::nullopt, "正しいコードを入力してください"},
        {"41 characters", std::string(41, '7'), std::nullopt, "正しいコードを"},
        {"error page", "C2", testsupport::htmlPage(kErrorPage), "ネットワークエラー", "C2"},
        {"accepted", "C3", testsupport::text("x"), "プチガチャ券10枚をプレゼントしました", "C3",
         true},
        {"again", "C4", std::nullopt, "すでに招待されています"},
    };
    // A starting stock of 2, so that the gift of 10 must give 12. A gift that replaced the stock
    // would give 10.
    g.saveLocal("item_puchiGacya", 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        p.closeDialogs();
        // The record is emptied for each row, so the count of 0 below speaks for this row alone.
        game.server.clearRecord();
        if (c.answer) game.server.on(kInvite, *c.answer);
        const int cheers = timesPlayed(game.P(), "SE_cheer");
        g.onBtnInvitation();
        p.press("Body.Btn2");  // "invited"
        // An invited player is told so straight away and never sees the input field, so there is
        // nothing to type.
        if (std::string(c.name) != "again") {
            ASSERT_TRUE(says(g, "招待コードを入力してください")) << dialogMessage(g);
            p.type(c.typed);
            p.press("Body.BtnOK");
        }
        if (c.answer) {
            ASSERT_TRUE(p.answered());
        } else {
            // Gives a request that should not have been sent time to arrive. Without the wait a
            // count of 0 would prove little.
            game.quietFor(50);
            EXPECT_EQ(game.server.count(kInvite), 0u);
        }
        EXPECT_TRUE(says(g, c.message)) << dialogMessage(g);
        if (c.sent) {
            auto r = game.server.last(kInvite);
            ASSERT_TRUE(r);
            EXPECT_EQ(r->formValue("invitationCode"), c.sent);
            EXPECT_EQ(r->formValue("loadInvitation"), "true");
        }
        // The mark is set by the accepted row and is still there in the one after it. A refusal or
        // an error page must not set it, or the player could no longer enter a code.
        EXPECT_EQ(g.loadLocal("isInvited").isSet(), c.accepted || std::string(c.name) == "again");
        if (c.accepted) {
            EXPECT_EQ(g.loadLocal("item_puchiGacya"), Value(12));
            // Read back from the data folder and not from memory: mark and tickets have to be
            // saved together, since a mark without its tickets would lose the gift.
            auto disk = test::onDisk(game.h->dataDir());
            EXPECT_EQ(disk->get("isInvited"), Value(true));
            EXPECT_EQ(disk->get("item_puchiGacya"), Value(12));
            EXPECT_EQ(timesPlayed(game.P(), "SE_cheer") - cheers, 1);
        } else if (std::string(c.name) != "again") {
            EXPECT_EQ(g.loadLocal("item_puchiGacya"), Value(2));
        }
    }
}

TEST(Invitation, TheCodeIsShownEscapedCopiedAndShared) {
    GameOnServer game;
    Player p(game);
    GameMain& g = game.g();
    // An id with markup characters in it. It must go to the server and the clipboard unchanged and
    // be escaped for the dialog alone.
    g._uid = "2612<b>-&";
    g.saveLocal("userName", Value("ぽむ"));
    g.saveLocal("stage", Value(7));
    // Makes sure that one of the values sent is absent. Its key must still be in the form.
    g._so_data->erase("lv");
    g.onBtnInvitation();
    p.press("Body.Btn1");  // "Invite"
    ASSERT_TRUE(p.answered());
    auto r = game.server.last(kInvite);
    ASSERT_TRUE(r);
    const std::vector<std::string> expected = {
        "saveInvitation", "invitationCode", "uid",       "analitcsUID",
        "lang",           "coin",           "stage",     "lv",
        "isEnd",          "isIOS",          "isEnglish", "ver"};
    // Compares names and order of the whole form, so an added, dropped or moved key fails here.
    EXPECT_EQ(keysOf(*r), expected);
    EXPECT_EQ(r->formValue("invitationCode"), g._uid);
    EXPECT_EQ(r->formValue("stage"), "7");
    EXPECT_EQ(r->formValue("lv"), "") << "an absent value goes empty";
    EXPECT_EQ(r->formValue("isEnd"), "true");
    // The code shows as itself, never as markup.
    EXPECT_TRUE(says(g, "2612<b>-&")) << dialogMessage(g);

    p.press("Body.Btn1");  // COPY
    EXPECT_EQ(game.P().device().clipboard(), "2612<b>-&");
    EXPECT_TRUE(says(g, "コピーしました!"));

    p.closeDialogs();
    g.onBtnInvitation();
    p.press("Body.Btn1");
    ASSERT_TRUE(p.answered());
    p.press("Body.Btn2");  // SELECT SEND
    // The share panel took the one-off text (the share in use hands it on and clears it).
    const Value pending = g.root2->get("_inviteTweetMsg");
    // The text is in one of two places, depending on whether the share has already taken it. Both
    // branches expect the same words: the player's name, the offer and the code on its own line.
    if (pending.isText())
        EXPECT_EQ(pending.text(), "ぽむの招待コード。招待されるとプチガチャ券10枚GET★\n2612<b>-&");
    else
        EXPECT_EQ(game.P().device().clipboard(),
                  "ぽむの招待コード。招待されるとプチガチャ券10枚GET★\n2612<b>-&");
}

// A save-data text of another phone: this game's own text with some values changed.
std::string otherPhonesText(GameMain& g) {
    std::string text = g.getAllSaveDataStr();
    // Replaces the value of one line. The search includes the newline before the key, so a longer
    // key that ends in the same letters cannot match, but the first line of the text cannot be
    // found this way either. Being a lambda that returns nothing, it can use ASSERT, which the
    // function around it, returning a string, cannot.
    auto replace = [&](const std::string& key, const std::string& value) {
        const std::size_t at = text.find("\n" + key + "=");
        ASSERT_NE(at, std::string::npos) << key;
        const std::size_t end = text.find('\n', at + 1);
        text.replace(at + 1, end - at - 1, key + "=" + value);
    };
    replace("uid", "261111-0000-0042");
    replace("coin", "9000");
    replace("tapLv", "33");
    // Puts a new first line in place of the old one, which the lambda cannot reach.
    text = "stageNo=77\n" + text.substr(text.find('\n') + 1);
    // A key with "a:" holds a list separated by commas, and favoMap holds its keys separated by
    // tabs. The download test reads both back as a list and an object.
    text += "isModelChanged=false\na:gachaKyaraPosFrameArray=3,7\nfavoMap=5\t12\t\n";
    return text;
}

TEST(Transfer, FromThisPhoneUnlessItsDataHasMoved) {
    GameOnServer game;
    Player p(game);
    GameMain& g = game.g();
    struct Case {
        const char* name;
        std::optional<Value> mark;  // "isModelChanged"; nothing: absent
        bool sends;
    };
    // The mark can be a boolean or a text, and both forms of true block the upload. The text
    // "false" must not: a test for a non-empty string would take it for true and lock the player
    // out.
    const Case cases[] = {
        {"the text true", Value("true"), false},  {"true", Value(true), false},
        {"absent", std::nullopt, true},           {"false", Value(false), true},
        {"the text false", Value("false"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        p.closeDialogs();
        game.server.clearRecord();
        // An absent mark is a row of its own, so the key is erased and not set to false.
        if (c.mark)
            g.saveLocal("isModelChanged", *c.mark);
        else
            g._so_data->erase("isModelChanged");
        g.onBtnKisyuHen();
        p.press("Body.Btn1");  // from this phone
        if (!c.sends) {
            game.quietFor(50);
            EXPECT_EQ(game.server.count(kModelChange), 0u);
            EXPECT_TRUE(says(g, "すでに機種変更されているため")) << dialogMessage(g);
            continue;
        }
        ASSERT_TRUE(p.answered());
        auto r = game.server.last(kModelChange);
        ASSERT_TRUE(r);
        // The server must get the save text character for character. It is built again here after
        // the upload, so this also shows that sending it changed none of the values in it.
        EXPECT_EQ(r->formValue("allData"), g.getAllSaveDataStr());
        EXPECT_EQ(r->formValue("modelChangeStart"), "true");
        EXPECT_TRUE(says(g, g._uid)) << dialogMessage(g);
    }
    // MAIL: no recipient, the id in the body.
    game.P().device().openedUrls.clear();
    // Works on the dialog left open by the last row, so that row has to be one that sends.
    p.press("Body.Btn2");
    ASSERT_EQ(game.P().device().openedUrls.size(), 1u);
    const std::string url = game.P().device().openedUrls[0];
    // The question mark follows "mailto:" directly, which leaves the recipient for the player to
    // fill in.
    EXPECT_EQ(url.rfind("mailto:?subject=", 0), 0u) << url;
    EXPECT_NE(url.find(plat::Http::percentEncode("機種変更ID\n" + g._uid)), std::string::npos)
        << url;
    // The upload changed nothing here.
    EXPECT_EQ(g.loadLocal("isModelChanged"), Value("false"));
}

TEST(Transfer, ADownloadAppliesWholeOrNotAtAll) {
    GameOnServer game;
    Player p(game);
    GameMain& g = game.g();
    // A number, an object and a list. A rollback that restored plain numbers but not the
    // containers would be caught below.
    g.saveLocal("stageNo", Value(5));
    g.saveLocal("favoMap", Value(plat::record({{"1", true}})));
    g.saveLocal("myScoreArray", Value(plat::list({Value(plat::record({{"no", 4}}))})));
    g.flushLocal();
    const std::string own = g._uid;
    const std::string text = otherPhonesText(g);
    const std::string before = g.getAllSaveDataStr();
    // Ends the text in the middle, before partyPow. The lines in front of the cut are well formed,
    // so applying them one by one would leave a mix of two phones' data.
    const std::string cut = text.substr(0, text.find("partyPow="));

    struct Case {
        const char* name;
        Answer answer;
        const char* message;
        bool fullDisk = false;
    };
    // The error page carries the whole save text behind its HTML, and even then none of it may be
    // applied. The full-disk row sends a good text and fails in the writing, so the values already
    // set in memory have to be taken back.
    const Case failures[] = {
        {"nothing", testsupport::text(" \r\n"), "機種変更元データが\nありませんでした"},
        {"error page", testsupport::htmlPage(std::string(kErrorPage) + "\n" + text),
         "ネットワークエラー"},
        {"cut short", testsupport::text(cut), "ネットワークエラー"},
        {"full disk", testsupport::text(text), kLowStorage, true},
    };
    for (const auto& c : failures) {
        SCOPED_TRACE(c.name);
        p.closeDialogs();
        game.server.on(kModelChange, c.answer);
        if (c.fullDisk) g._so->injectFault(plat::WriteFault::DiskFull);
        g.onBtnKisyuHen();
        p.press("Body.Btn2");  // to this phone
        p.type(" 261111-0000-0042 ");
        p.press("Body.BtnOK");
        ASSERT_TRUE(p.answered());
        // The disk is made to work again before the checks, so one row's failure does not spill
        // into the next.
        g._so->injectFault(plat::WriteFault::None);
        EXPECT_TRUE(says(g, c.message)) << dialogMessage(g);
        // Memory is compared here and the disk two lines further on. Either one alone could still
        // hold the other phone's values.
        EXPECT_EQ(g.getAllSaveDataStr(), before);
        EXPECT_EQ(g.loadLocal("myScoreArray").list()->size(), 1u);
        EXPECT_EQ(test::onDisk(game.h->dataDir())->get("stageNo"), Value(5));
        EXPECT_EQ(game.h->restarts(), 0);
    }
    // The id was typed with blanks around it and must arrive without them.
    EXPECT_EQ(game.server.last(kModelChange)->formValue("modelChangeID"), "261111-0000-0042");

    // A whole text: applied, flushed, then the game starts again in place.
    p.closeDialogs();
    // The same text with a UTF-8 byte-order mark in front. Left in place, the mark would become
    // part of the first key, and stageNo would not turn into 77.
    game.server.on(kModelChange, testsupport::text("\xEF\xBB\xBF" + text));
    g.onBtnKisyuHen();
    p.press("Body.Btn2");
    p.type("261111-0000-0042");
    p.press("Body.BtnOK");
    ASSERT_TRUE(p.answered());
    EXPECT_TRUE(says(g, "データを機種変更しました！")) << dialogMessage(g);
    auto disk = test::onDisk(game.h->dataDir());
    EXPECT_EQ(disk->get("stageNo"), Value(77));
    EXPECT_EQ(disk->get("coin"), Value(9000));
    EXPECT_EQ(disk->get("tapLv"), Value(33));
    EXPECT_EQ(disk->get("uid"), Value(own)) << "this phone keeps its own id";
    EXPECT_EQ(disk->get("isModelChanged"), Value(false));
    EXPECT_EQ(disk->get("myScoreArray").list()->size(), 0u);
    auto frames = disk->get("gachaKyaraPosFrameArray").list();
    ASSERT_TRUE(frames);
    // List entries arrive as text, so the second of "3,7" is "7" and not the number 7.
    EXPECT_EQ(frames->at(1), Value("7"));
    auto favo = disk->get("favoMap").object();
    ASSERT_TRUE(favo);
    EXPECT_EQ(favo->get("12"), Value(true));
    // The object is replaced, not merged: "1" was this phone's entry and is not in the other
    // phone's text.
    EXPECT_FALSE(favo->has("1"));
    // The success message is still open and the data is already on disk, but the restart waits for
    // the player's OK.
    EXPECT_EQ(game.h->restarts(), 0);
    p.press("Body.BtnOK");
    EXPECT_EQ(game.h->restarts(), 1) << "the game starts again in place";
    EXPECT_FALSE(game.P().loop().quitRequested());
    ASSERT_TRUE(game.h->bootToEnd());
    // Asks for the game again after the second start instead of using the reference from before
    // it.
    EXPECT_EQ(game.g()._stageNo, 77) << "on the moved data";
}

TEST(Transfer, TypedIdsAreCheckedBeforeAnythingIsSent) {
    GameOnServer game;
    Player p(game);
    GameMain& g = game.g();
    // Blanks are stripped before the checks, among them the tab and the full-width space U+3000,
    // so the second row counts as empty and the last is recognised as this phone's own id.
    const struct {
        std::string typed;
        const char* message;
    } cases[] = {
        {"", "正しいIDを入力してください"},
        {"\t\u3000 ", "正しいIDを入力してください"},
        {"<font size='200'>", "正しいIDを入力してください"},
        {" " + g._uid + "\n", "同じ端末に機種変更はできません"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        p.closeDialogs();
        g.onBtnKisyuHen();
        p.press("Body.Btn2");
        p.type(c.typed);
        p.press("Body.BtnOK");
        EXPECT_TRUE(says(g, c.message)) << dialogMessage(g);
    }
    // One wait after all the rows is enough, because the record is not cleared between them and a
    // request from an earlier row would still be counted.
    game.quietFor(50);
    EXPECT_EQ(game.server.count(kModelChange), 0u);
}

TEST(Repair, EachAnswerAndTheAcknowledgement) {
    GameOnServer game;
    Player p(game);
    GameMain& g = game.g();
    g.saveLocal("gem", Value(10));
    g.saveLocal("box", Value(plat::record({{"a", 1}})));
    g.flushLocal();
    const std::string before = g.getAllSaveDataStr();
    // One line of each kind: "add:" raises a number, so gem goes from 10 to 15; "box.a" sets a
    // field inside an object; "abc" has no value and must not become a key; the last is a note.
    const std::string lines = "add:gem=5\nbox.a=2\nabc\nhoten_info=Sorry\n";
    struct Case {
        const char* name;
        Answer answer;
        const char* message;
        bool offered = false;  // the question opens
        bool fullDisk = false;
    };
    const Case cases[] = {
        {"two characters", testsupport::text("ab \n"), "現在補填データはありません。"},
        {"two after a byte-order mark", testsupport::text("\xEF\xBB\xBF a\u3000b"),
         "現在補填データはありません。"},
        {"error page", testsupport::htmlPage(std::string(kErrorPage) + "\n" + lines),
         "ネットワークエラー"},
        {"full disk", testsupport::text(lines), kLowStorage, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        p.closeDialogs();
        game.server.clearRecord();
        game.server.on(kRepair, c.answer);
        g.onBtnHoten();
        ASSERT_TRUE(p.answered());
        auto q = game.server.last(kRepair);
        ASSERT_TRUE(q);
        EXPECT_EQ(q->formValue("is2nd"), "true");
        // The question and the acknowledgement go to the same address. isEnd marks the second, so
        // it must be missing from the first.
        EXPECT_EQ(q->formCount("isEnd"), 0);
        if (c.offered) {
            EXPECT_TRUE(says(g, "データを補填しますか？")) << dialogMessage(g);
            // Set after the question has opened, so that it hits the saving of the accepted
            // repair.
            if (c.fullDisk) g._so->injectFault(plat::WriteFault::DiskFull);
            p.press("Body.BtnOK");
            g._so->injectFault(plat::WriteFault::None);
        }
        EXPECT_TRUE(says(g, c.message)) << dialogMessage(g);
        game.quietFor(50);
        // An acknowledgement after a failed save would make the server drop the repair, and the
        // player would lose it.
        EXPECT_EQ(game.server.count(kRepair), 1u) << "no acknowledgement";
        EXPECT_EQ(g.getAllSaveDataStr(), before);
        // The repair sets a field inside this object, so undoing it has to reach into the object
        // and not just put the same one back.
        EXPECT_EQ(g.loadLocal("box").object()->get("a"), Value(1));
        EXPECT_FALSE(g.loadLocal("abc").isSet());
    }

    // Three characters are a repair; an accepted one is on disk before "Done!" and the
    // acknowledgement, and the game starts again in place after it.
    p.closeDialogs();
    game.server.clearRecord();
    game.server.on(kRepair, testsupport::text("abc"));
    g.onBtnHoten();
    ASSERT_TRUE(p.answered());
    EXPECT_TRUE(says(g, "データを補填しますか？")) << dialogMessage(g);
    game.server.on(kRepair, testsupport::text(lines));
    // Closes the question without answering it. Nothing is applied and nothing acknowledged, so
    // the next question starts from the same data.
    p.closeDialogs();
    g.onBtnHoten();
    ASSERT_TRUE(p.answered());
    p.press("Body.BtnOK");
    EXPECT_TRUE(says(g, "データを補填しました！")) << dialogMessage(g);
    auto disk = test::onDisk(game.h->dataDir());
    EXPECT_EQ(disk->get("gem"), Value(15));
    EXPECT_EQ(disk->get("box").object()->get("a"), Value(2));
    // Three requests since the record was cleared: the question answered with "abc", the question
    // answered with the lines, and the acknowledgement.
    ASSERT_TRUE(game.pumpUntil([&] { return game.server.count(kRepair) == 3; }));
    EXPECT_EQ(game.server.last(kRepair)->formValue("isEnd"), "true");
    p.press("BtnClose");
    EXPECT_EQ(game.h->restarts(), 1) << "the game starts again in place";
    EXPECT_FALSE(game.P().loop().quitRequested());
    ASSERT_TRUE(game.h->bootToEnd());
    EXPECT_EQ(game.g().loadLocal("gem"), Value(15)) << "on the repaired data";
}

TEST(Repair, AFailedQuestionTakesTheLoaderDownAndShowsNothing) {
    GameOnServer game;
    Player p(game);
    // With the server stopped the request cannot be answered at all, which is a different path
    // from an error page.
    game.server.stop();
    game.g().onBtnHoten();
    // Checked first, so that the wait below sees the loader go away and cannot pass because it was
    // never shown.
    EXPECT_TRUE(game.g().root2->get("_MC_Loader").isSet());
    ASSERT_TRUE(game.pumpUntil([&] { return !game.g().root2->get("_MC_Loader").isSet(); }, 3000));
    EXPECT_FALSE(game.g().dialog);
}

// The chains' dialogs as the player sees them, in both languages.
TEST(ServiceDialogs, ScreenshotsInBothLanguages) {
    // A new game for each language, because the language is part of the setup a game starts with.
    for (std::string language : {"ja-JP", "en-US"}) {
        test::GameSetup setup;
        setup.harness.language = language;
        GameOnServer game(setup);
        Player p(game);
        GameMain& g = game.g();
        const std::string tag = language.substr(0, 2);
        g.onBtnInvitation();
        // Lets the dialog finish its pop-in, so the picture shows it at rest.
        game.h->frames(30);
        game.h->screenshot("service_invitation_" + tag);
        p.press("Body.Btn1");
        ASSERT_TRUE(p.answered());
        game.h->frames(30);
        game.h->screenshot("service_invitation_code_" + tag);
        p.closeDialogs();
        g.onBtnKisyuHen();
        game.h->frames(30);
        game.h->screenshot("service_transfer_" + tag);
        p.press("Body.Btn1");
        ASSERT_TRUE(p.answered());
        game.h->frames(30);
        game.h->screenshot("service_transfer_id_" + tag);
        // MAIL: in English the id follows "Model change ID" directly.
        game.P().device().openedUrls.clear();
        p.press("Body.Btn2");
        ASSERT_EQ(game.P().device().openedUrls.size(), 1u);
        const std::string body = tag == "en" ? "Model change ID" : "機種変更ID\n";
        EXPECT_NE(game.P().device().openedUrls[0].find(plat::Http::percentEncode(body + g._uid)),
                  std::string::npos)
            << game.P().device().openedUrls[0];
        p.closeDialogs();
        // Hands the answer to the game directly, so this picture needs no request. Its five
        // characters are enough for the question to open.
        g.onRepairAnswer("gem=1\n");
        game.h->frames(30);
        game.h->screenshot("service_repair_" + tag);
        EXPECT_TRUE(g.dialog);
    }
}

// ---- on the game server's own handlers ----

gameserver::Request post(std::string endpoint, gameserver::Fields form, std::string peer = "") {
    return {"POST", std::move(endpoint), {}, std::move(form), std::move(peer)};
}

TEST(GameServerServices, InvitesTransfersAndRepairs) {
    GameOnServer game;
    gameserver::Service& s = game.server.service();
    double now = 1.8e12;
    // The clock reads the local variable by reference, in milliseconds, so the test moves the
    // server's time by changing it.
    s.setClock([&] { return now; });
    auto redeem = [&](const std::string& uid, const std::string& code, const std::string& dev) {
        return s
            .handle(post(kInvite, {{"real_dev", dev},
                                   {"loadInvitation", "true"},
                                   {"invitationCode", code},
                                   {"uid", uid}}))
            .body;
    };
    EXPECT_EQ(redeem("B", "A", "dev-1"), "") << "nobody registered A";
    EXPECT_EQ(
        s.handle(post(kInvite, {{"saveInvitation", "true"}, {"invitationCode", "A"}, {"uid", "A"}}))
            .body,
        "OK");
    EXPECT_EQ(redeem("A", "A", "dev-0"), "") << "one's own code";
    EXPECT_EQ(redeem("B", "A", "dev-1"), "OK");
    EXPECT_EQ(redeem("B", "A", "dev-9"), "ALREADY_EXIST") << "the same player";
    EXPECT_EQ(redeem("C", "A", "dev-1"), "ALREADY_EXIST") << "the same device";
    EXPECT_EQ(redeem("D", "A", "null"), "OK");
    EXPECT_EQ(redeem("E", "A", ""), "OK") << "devices without an id are told apart by player";
    // Quotes and SQL words are part of the uid as far as the server is concerned, so this is one
    // more new player on a new device.
    EXPECT_EQ(redeem("' OR 1=1 --", "A", "dev-2"), "OK");
    // The inviting player's tickets come with their next server time, one push per redeem.
    int pushes = 0;
    // Looks into the table itself, since the pushes have not been fetched by a player yet. The %
    // after the 10 lets more lines follow.
    s.withDatabase([&](gameserver::Database& db) {
        auto row = db.prepare("SELECT COUNT(*) FROM pushes WHERE uid = 'A' AND lines LIKE ?1");
        row.bind(1, std::string_view("add:item_puchiGacya=10%"));
        ASSERT_TRUE(row.step());
        pushes = static_cast<int>(row.integer(0));
    });
    // Four redeems were answered with OK: B, D, E and the one with the quote. The refused ones
    // must add no tickets.
    EXPECT_EQ(pushes, 4);

    // A transfer: taken once, within 24 hours of its upload.
    auto upload = [&](const std::string& uid, const std::string& text) {
        return s
            .handle(
                post(kModelChange, {{"allData", text}, {"modelChangeStart", "true"}, {"uid", uid}}))
            .body;
    };
    auto download = [&](const std::string& id) {
        return s.handle(post(kModelChange, {{"modelChangeID", id}, {"uid", "new"}})).body;
    };
    EXPECT_EQ(download("A"), "");
    EXPECT_EQ(upload("A", "stageNo=1\n"), "OK");
    // A second upload before the first was taken replaces it, so the download gives stage 2 and
    // there is no second text waiting behind it.
    EXPECT_EQ(upload("A", "stageNo=2\n"), "OK");
    EXPECT_EQ(download("A"), "stageNo=2\n");
    EXPECT_EQ(download("A"), "") << "taken";
    EXPECT_EQ(upload("A", "stageNo=3\n"), "OK");
    // 24 hours are 86,400,000 milliseconds. One more puts the upload just past its time.
    now += 24 * 3600 * 1000.0 + 1;
    EXPECT_EQ(download("A"), "") << "more than a day old";

    // Repairs: none by default; the operator's page, only from this machine, enters them.
    auto ask = [&](bool isEnd) {
        gameserver::Fields form = {{"is2nd", "true"}, {"uid", "B"}};
        if (isEnd) form.push_back({"isEnd", "true"});
        return s.handle(post(kRepair, form)).body;
    };
    EXPECT_EQ(ask(false), "");
    // The sender's address is not this machine's, so the page answers 403, and the question after
    // it shows that the lines were not stored.
    EXPECT_EQ(s.handle(post("operator", {{"uid", "B"}, {"lines", "gem=1"}}, "192.168.1.20")).status,
              403);
    EXPECT_EQ(ask(false), "");
    auto page = s.handle(
        post("operator", {{"uid", "B"}, {"lines", "hoten_info=<b>Sorry</b>\n"}}, "127.0.0.1"));
    EXPECT_EQ(page.status, 200);
    // The page shows the entered lines escaped, while the game gets them unchanged below. Escaping
    // at the time of storing would send "&lt;b&gt;" to the player.
    EXPECT_NE(page.body.find("hoten_info=&lt;b&gt;Sorry&lt;/b&gt;"), std::string::npos);
    EXPECT_EQ(page.body.find("<b>Sorry"), std::string::npos);
    EXPECT_EQ(ask(false), "hoten_info=<b>Sorry</b>\n");
    EXPECT_EQ(ask(false), "hoten_info=<b>Sorry</b>\n") << "offered until acknowledged";
    // The acknowledgement is what removes the repair. Asking twice without it returned the same
    // lines, so a game that fails to save can ask again.
    EXPECT_EQ(ask(true), "OK");
    EXPECT_EQ(ask(false), "");
}

// Another install against the loopback server of a first one (a process runs one game at a
// time): the same settings, a fresh data folder or the one given (removed at the end).
class SecondInstall {
  public:
    explicit SecondInstall(const std::string& settings, const std::string& dataDir = "") {
        // The settings reach the new game through the environment. They are set before the harness
        // is made and removed right after, so they do not carry over to a later game in this
        // process.
        setenv("GAME_SETTINGS", settings.c_str(), 1);
        test::HarnessOptions options;
        options.boot = false;
        options.dataDir = dataDir;
        h = std::make_unique<test::Harness>(options);
        unsetenv("GAME_SETTINGS");
        h->bootToEnd();
    }
    ~SecondInstall() {
        // The path has to be copied before the harness goes, and the harness has to go before its
        // folder is removed. The form with an error code is used so that a failed removal does not
        // throw from a destructor.
        const std::string dir = h->dataDir();
        h.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    GameMain& g() { return h->game(); }
    bool pump(const std::function<bool()>& done) {
        // Waits for the network and then runs a frame, since the game handles an answer in its
        // frames. At most 2000 rounds, so a lost answer fails the test and does not hang it.
        for (int i = 0; i < 2000 && !done(); ++i) {
            h->platform().http().wait(5);
            h->frames(1);
        }
        return done();
    }
    void press(const std::string& path) {
        auto d = std::dynamic_pointer_cast<plat::DisplayContainer>(g().dialog);
        ASSERT_TRUE(d) << path;
        auto btn = d->findByPath(path);
        ASSERT_TRUE(btn) << path;
        h->frames(15);
        const plat::Rect r = btn->getBounds(nullptr);
        h->tap(r.x + r.w / 2, r.y + r.h / 2);
        h->frames(20);
    }
    // Types into the open input dialog and presses its OK; waits for the answer's dialog.
    void enter(const std::string& text, const std::string& answer) {
        auto d = std::dynamic_pointer_cast<plat::DisplayContainer>(g().dialog);
        ASSERT_TRUE(d);
        std::dynamic_pointer_cast<plat::TextField>(d->findByPath("Body.input_txt"))->setText(text);
        press("Body.BtnOK");
        // The wait is for a certain text and not just for a dialog, because the input dialog may
        // still be there when the waiting starts.
        ASSERT_TRUE(pump([&] { return says(g(), answer); })) << dialogMessage(g());
    }
    std::unique_ptr<test::Harness> h;
};

// Two installs on one server: the first uploads its data, a fresh install takes it over.
TEST(TransferOnServer, ToAFreshInstall) {
    GameOnServer a;
    Player pa(a);
    a.g().saveLocal("userName", Value("ぽむ"));
    a.g().saveLocal("stageNo", Value(42));
    a.g().saveLocal("gem", Value(17));
    // The id is set both in the running game and in its save data, so the id shown to the player
    // and the one in the uploaded text agree.
    a.g()._uid = "261201-1200-0001";
    a.g().saveLocal("uid", Value(a.g()._uid));
    a.g().onBtnKisyuHen();
    pa.press("Body.Btn1");
    ASSERT_TRUE(pa.answered());
    ASSERT_TRUE(says(a.g(), "261201-1200-0001")) << dialogMessage(a.g());
    // A copy, because the game it comes from is gone after the next line.
    const std::string from = a.g()._uid;
    // Ends the first game and keeps its server, which the second install still needs. The upload
    // now exists on the server alone.
    a.h.reset();

    SecondInstall b(a.settingsPath());
    const std::string own = b.g()._uid;
    ASSERT_NE(own, from);
    auto takeOver = [&] {
        // Drops the message left by the try before, so the helper can be used twice.
        b.g().dialog = nullptr;
        b.g().onBtnKisyuHen();
        b.press("Body.Btn2");
        // These words are in the success message and in the "no data" message alike, so the helper
        // waits for either and the caller checks which one came.
        b.enter(from, "機種変更");
    };
    takeOver();
    EXPECT_TRUE(says(b.g(), "データを機種変更しました！")) << dialogMessage(b.g());
    auto disk = test::onDisk(b.h->dataDir());
    EXPECT_EQ(disk->get("stageNo"), Value(42));
    EXPECT_EQ(disk->get("gem"), Value(17));
    EXPECT_EQ(disk->get("userName"), Value("ぽむ"));
    EXPECT_EQ(disk->get("uid"), Value(own));

    // The upload was taken: a second try finds nothing.
    takeOver();
    // The second try must not bring the data again, or one upload could be copied to many phones.
    EXPECT_TRUE(says(b.g(), "機種変更元データが\nありませんでした")) << dialogMessage(b.g());
}

// The inviting player shows their code, a new player redeems it, and the inviting player's
// tickets arrive with their next server time.
TEST(InvitationOnServer, BothPlayersGetTheirTickets) {
    GameOnServer a;
    Player pa(a);
    a.g()._uid = "261201-1200-0001";
    a.g().saveLocal("uid", Value(a.g()._uid));
    a.g().saveLocal("item_puchiGacya", Value(1));
    a.g().onBtnInvitation();
    pa.press("Body.Btn1");  // "Invite"
    ASSERT_TRUE(pa.answered());
    ASSERT_TRUE(says(a.g(), a.g()._uid));
    // The last part of the test starts from this folder, so the id and the one ticket have to be
    // on disk before the game ends.
    a.g().flushLocal();
    const std::string aDir = a.h->dataDir();
    // Has to come before the reset, so that the folder is still there for the third start.
    a.h->keepData();
    a.h.reset();

    {
        // Lives in a block of its own, so that it is gone before the inviting player's game starts
        // again.
        SecondInstall b(a.settingsPath());
        auto redeem = [&](const std::string& answer) {
            b.g().dialog = nullptr;
            b.g().onBtnInvitation();
            b.press("Body.Btn2");  // "invited"
            b.enter(" 261201-1200-0001 ", answer);
        };
        redeem("プチガチャ券10枚をプレゼントしました");
        // A fresh install has no tickets, so the gift of 10 is the whole stock.
        EXPECT_EQ(test::onDisk(b.h->dataDir())->get("item_puchiGacya"), Value(10));
        // A second redeem by the same player is refused by the server too.
        b.g()._so_data->erase("isInvited");
        redeem("この端末は、既に招待されています");
        EXPECT_EQ(b.g().loadLocal("item_puchiGacya"), Value(10));
    }

    // The inviting player's next start.
    SecondInstall again(a.settingsPath(), aDir);
    ASSERT_EQ(again.g()._uid, "261201-1200-0001");
    // The callback does nothing: the call is made for what the server sends along with the time,
    // the tickets waiting for this player.
    again.g().loadTime(Value::fn([](plat::Args) {}));
    ASSERT_TRUE(again.pump([&] { return says(again.g(), "招待コードが使われました"); }))
        << dialogMessage(again.g());
    // The 1 ticket from the start plus 10 for the one accepted redeem. The refused second try must
    // not have added another 10.
    EXPECT_EQ(again.g().loadLocal("item_puchiGacya"), Value(11));
}

}  // namespace
