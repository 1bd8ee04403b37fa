// The prompts after a defeat (rate, follow, friend presents), the follow with its thanks on
// the next return, and the inquiry mail, on the real game.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/booted_suite.h"
#include "harness/dialog_probe.h"
#include "platform/http.h"
#include "platform/platform.h"

namespace {

using plat::Value;

// Tests here work on a booted game whose saved values, open dialogs and opened pages are reset by
// hand. `offered` opens a prompt, `inDialog` finds a part of it and `tapOn` presses that part; the
// results are then read from the saved values and the device's list of opened pages.
class Prompts : public test::BootedSuite<Prompts> {
  protected:
    // Erasing the keys, rather than saving 0, puts each prompt back to never accepted. The table
    // test also calls this between its rows.
    void SetUp() override {
        for (const char* key :
             {"showRateDialog", "followCount", "friendRequestCount", "isBossRetire"})
            g()._so_data->erase(key);
        closeDialogs();
        h().platform().device().openedUrls.clear();
    }
    void TearDown() override { closeDialogs(); }
    void closeDialogs() { test::removeOpenDialogs(g()); }
    // What one defeat offers, asked in the battle's order: at most one prompt opens.
    std::string offered() {
        // Each call both decides and opens its dialog, so the early return keeps a later prompt
        // from opening over an earlier one.
        if (g().showRateDialog()) return "rate";
        if (g().showFollowDialog()) return "follow";
        if (g().showFriendRequestDialog()) return "friend";
        return "";
    }
    // A part of the open dialog ("Body.BtnOK").
    plat::DisplayRef inDialog(const char* path) {
        auto box = std::dynamic_pointer_cast<plat::DisplayContainer>(g().dialog);
        return box ? box->findByPath(path) : nullptr;
    }
    std::string dialogText() {
        auto txt = g().dialog ? std::dynamic_pointer_cast<plat::TextField>(inDialog("Body._txt"))
                              : nullptr;
        return txt ? txt->text() : "";
    }
    void tapOn(const plat::DisplayRef& o) {
        ASSERT_TRUE(o);
        h().advance(300);  // the dialog's pop-in
        // The bounds are read only after the pop-in, because the centre of a part still being
        // animated could be off the button by the time of the tap.
        const plat::Rect b = o->getBounds(nullptr);
        h().tap(b.x + b.w / 2, b.y + b.h / 2);
        h().advance(200);
    }
};

TEST_F(Prompts, EachStageOffersItsPromptUntilItIsAccepted) {
    struct Case {
        double stage;
        const char* accepted;  // a prompt already accepted ("" none)
        std::string expected;
    };
    // Stages 501 and 1301 qualify for two prompts: the rate prompt comes first, and once it is
    // accepted the follow prompt (501) or the friend prompt (1301) takes its place. Stage 251 has
    // only the follow prompt, so accepting that leaves nothing. `isBossRetire` is not an
    // acceptance but shares the column: set, it silences stage 41, which otherwise asks for a
    // rating. A NaN stage offers nothing.
    const Case cases[] = {
        {1, "", ""},
        {9, "", ""},
        {10, "", ""},
        {41, "", "rate"},
        {42, "", ""},
        {101, "", "rate"},
        {251, "", "follow"},
        {131, "", "friend"},
        {501, "", "rate"},
        {501, "showRateDialog", "follow"},
        {1301, "", "rate"},
        {1301, "showRateDialog", "friend"},
        {251, "followCount", ""},
        {131, "friendRequestCount", ""},
        {41, "isBossRetire", ""},
        {NAN, "", ""},
    };
    for (const auto& c : cases) {
        // Gtest runs this once per test, not per row. Without the call, the rate prompt accepted
        // in the first 501 row that sets it would still be hidden at 1301.
        SetUp();
        g()._stageNo = c.stage;
        if (*c.accepted) g().saveLocal(c.accepted, 1);
        EXPECT_EQ(offered(), c.expected) << c.stage << " " << c.accepted;
        EXPECT_EQ(bool(g().dialog), !c.expected.empty()) << c.stage;
        // Closed without an answer, the prompt comes again at the next defeat.
        if (g().dialog) {
            tapOn(inDialog("BtnClose"));
            EXPECT_FALSE(g().dialog);
            // This opens the prompt a second time; the next row's `SetUp`, or `TearDown` after the
            // last row, removes it.
            EXPECT_EQ(offered(), c.expected) << c.stage << " again";
        }
    }
}

TEST_F(Prompts, AcceptingARatePromptCountsItAndOpensTheStorePage) {
    g()._stageNo = 41;
    ASSERT_EQ(offered(), "rate");
    EXPECT_EQ(dialogText(), "もしよければ、★5の評価を\nお願いします！");
    tapOn(inDialog("Body.BtnOK"));
    EXPECT_EQ(g().loadLocal("showRateDialog").number(), 1);
    EXPECT_EQ(h().platform().device().openedUrls.size(), 1u);
    // The stage is still 41, so only the saved count can be holding the prompt back.
    EXPECT_EQ(offered(), "") << "accepted once, never again";
}

TEST_F(Prompts, TheFriendPromptOpensTheRoom) {
    g()._stageNo = 261;
    ASSERT_EQ(offered(), "friend");
    tapOn(inDialog("Body.BtnOK"));
    EXPECT_EQ(g().loadLocal("friendRequestCount").number(), 1);
    auto room = g().root2->getChildByName("Room");
    ASSERT_TRUE(room);
    EXPECT_TRUE(room->visible);
    // Leaves the room again if a way out is set, so it does not stay open after the test.
    if (g()._rmRoom.isSet()) g()._rmRoom();
}

// The gems run 3, then 4 on the first return, and stay at 4. `followCount` is 1 after both
// presses, since the second press does not raise it, and becomes 2 when the gem is paid. At 2,
// further presses and returns pay nothing.
TEST_F(Prompts, TwoFollowsBeforeAReturnPayOneGem) {
    g()._stageNo = 251;
    g().saveLocal("gem", 3);
    ASSERT_EQ(offered(), "follow");
    tapOn(inDialog("Body.BtnOK"));
    g().onFollow();  // the settings screen's follow button, before the game leaves
    // This is a reference to the live list, so the size check at the end also sees the page opened
    // by the third press.
    auto& opened = h().platform().device().openedUrls;
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], g()._UNEI_URL);
    EXPECT_EQ(g().loadLocal("followCount").number(), 1);
    // The second round is a return with no new follow before it, and must not pay again.
    for (int i = 0; i < 2; ++i) {
        h().platform().device().fireDeactivate();
        h().platform().device().fireActivate();
        closeDialogs();
    }
    EXPECT_EQ(g().loadLocal("gem").number(), 4);
    EXPECT_EQ(g().loadLocal("followCount").number(), 2);
    // Already thanked: the page opens, nothing more is paid.
    g().onFollow();
    h().platform().device().fireDeactivate();
    h().platform().device().fireActivate();
    EXPECT_EQ(g().loadLocal("gem").number(), 4);
    EXPECT_EQ(opened.size(), 3u);
}

// The mail's query, decoded.
std::string decoded(const std::string& s) {
    std::string out;
    // Bytes are rebuilt one at a time, so "%41" becomes "A" and a multi-byte character comes back
    // whole. An escape cut short at the end is copied as it stands, and a "+" is not turned into a
    // space. `std::stoi` throws if no hex digit follows the "%".
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size()) {
            out += char(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

TEST_F(Prompts, TheInquiryMailCarriesThePlayersIdsUnderItsMarker) {
    g().saveLocal("uid", "123456abc");
    // The "&" in the name would end the mail's body early if it went into the address unescaped;
    // the space and angle brackets need escaping too.
    g().saveLocal("userName", "a&b <c>");
    g().saveLocal("stageNo", 77);
    g().saveLocal("coin", 5000);
    // Through the settings screen's mail button and its OK.
    g().showMailConfirm();
    tapOn(inDialog("Body.BtnOK"));
    auto& opened = h().platform().device().openedUrls;
    ASSERT_EQ(opened.size(), 1u);
    const std::string url = opened[0];
    const std::string head = "mailto:" + g()._MAIL + "?subject=";
    // `rfind` with position 0 matches only at the very start, which makes this a prefix test.
    ASSERT_EQ(url.rfind(head, 0), 0u) << url;
    const auto bodyAt = url.find("&body=");
    ASSERT_NE(bodyAt, std::string::npos);
    EXPECT_EQ(decoded(url.substr(head.size(), bodyAt - head.size())),
              g()._TITLE + "へのお問い合わせ");
    // The 6 skips "&body=" itself.
    const std::string body = decoded(url.substr(bodyAt + 6));
    const std::string expected =
        "\n\n\n\n----\nここから下は消さないでください。\nuid:123456abc\ndev:" + g().getDevID() +
        "_real_" + g().getDevRealID().toText() + "_" +
        "MODEL-none\nserName:a&b <c>\nlang:ja-JP\nversion:" + g().getAppVersion() +
        "\nstageNo:77\ncoin:5000";
    // The whole text is compared, so a field that is missing, renamed or moved fails the test.
    EXPECT_EQ(body, expected);
    EXPECT_EQ(body.back(), '0') << "no line break at the end";
}

TEST_F(Prompts, TheRatingDialogsBugReportWritesTheMailAndItsCloseButtonDoesNothing) {
    g().showOtoiawasePreb();
    tapOn(inDialog("BtnClose"));
    EXPECT_TRUE(h().platform().device().openedUrls.empty());
    // The close button took the first dialog away, so it has to be opened again to try the other
    // button.
    g().showOtoiawasePreb();
    tapOn(inDialog("Body.Btn2"));
    ASSERT_EQ(h().platform().device().openedUrls.size(), 1u);
    EXPECT_EQ(h().platform().device().openedUrls[0].rfind("mailto:", 0), 0u);
}

// The language is an option given when the harness is built, so this test makes its own game
// instead of using the fixture's.
TEST(PromptsInEnglish, TheInquirySubjectStaysJapanese) {
    test::HarnessOptions o;
    o.language = "en-US";
    test::Harness h(o);
    ASSERT_TRUE(h.game()._isE);
    h.game().sendOtoiawase();
    auto& opened = h.platform().device().openedUrls;
    ASSERT_EQ(opened.size(), 1u);
    // The address holds the subject in escaped form, so the Japanese words are escaped before the
    // search.
    EXPECT_NE(opened[0].find(plat::Http::percentEncode("へのお問い合わせ")), std::string::npos);
    // The first-boot screens are closed before the follow prompt is opened for its picture.
    h.closeFirstBootScreens();
    h.game()._stageNo = 251;
    ASSERT_TRUE(h.game().showFollowDialog());
    h.advance(300);
    h.screenshot("prompt_follow_en");
}

}  // namespace
