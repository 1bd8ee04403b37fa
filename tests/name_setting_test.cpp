// The name screen: what a typed or pasted name becomes, the done state and its flush, the one
// callback per opening, and reopening.

#include <gtest/gtest.h>

#include "harness/harness.h"

namespace {

using test::onDisk;

// The name comes through the game's own loadLocal, under the key held in _userName, so a match
// here says nothing about the file; the disk check in the first test reads that separately.
std::string storedName(test::Harness& h) {
    return h.game().loadLocal(h.game()._userName).toText();
}

// Gives null when nothing sits at that path or the object there is no text field, so callers that
// dereference it at once rely on the clip keeping this name.
plat::TextFieldRef nameField(test::Harness& h) {
    return std::dynamic_pointer_cast<plat::TextField>(h.find("NameSetting.input_txt"));
}

// Presses a button of the name screen and waits out its delay.
void press(test::Harness& h, const std::string& button) {
    // A fatal assertion leaves only the function it stands in: after a failed tap the calling test
    // goes on with its next line.
    ASSERT_TRUE(h.tapOn("NameSetting." + button)) << button;
    h.advance(200);
}

struct NameCase {
    const char* label;
    std::string typed;   // set as the field's whole text
    std::string pasted;  // then arriving through the keyboard, as a paste does
    std::string stored;  // "" when the name is refused
};

TEST(NameSetting, TypedAndPastedNamesAreCleanedCutAndStored) {
    // Angle brackets turn into full-width ones and control characters drop out, so a<b>:c with its
    // tab and newline keeps six characters. Twelve is the limit, so the 17 characters of the font
    // tag end after size='. Blanks alone, U+3000 included, are refused, yet blanks around a letter
    // stay. The broken bytes stand in a literal of their own because the hex escape would
    // otherwise swallow the a and b.
    const NameCase cases[] = {
        {"markup characters and control characters", "a<b>:c\t\n", "", "a＜b＞：c"},
        {"only blanks", "\u3000 ", "", ""},
        {"spaces around stay", " x ", "", " x "},
        {"a 40-character paste", "", std::string(40, 'p'), std::string(12, 'p')},
        {"markup is cut to twelve", "<font size='200'>", "", "＜font size='"},
        {"ten thousand characters", std::string(10000, 'n'), "", std::string(12, 'n')},
        {"broken UTF-8",
         "\xff\xfe"
         "ab",
         "", "\uFFFD\uFFFDab"},
        {"ampersand and quotes pass", "&\"'x", "", "&\"'x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A new game per row starts at the first opening, so neither a saved name nor the done
        // state carries over.
        test::Harness h;
        const std::string before = storedName(h);
        ASSERT_TRUE(h.find("NameSetting")->visible);
        auto field = nameField(h);
        ASSERT_TRUE(field);
        EXPECT_EQ(field->text(), before) << "the field opens on the stored name";
        // For the paste row this empties the field first; otherwise the forty letters would join
        // the name already there and the expected twelve would not come out.
        field->setText(c.typed);
        if (!c.pasted.empty()) h.stage().textInput(c.pasted);
        press(h, "BtnOK");
        if (c.stored.empty()) {
            EXPECT_EQ(storedName(h), before);
            EXPECT_TRUE(h.game().dialog) << "the refusal is said";
            EXPECT_TRUE(field->visible) << "the screen stays in its editing state";
            EXPECT_FALSE(h.find("NameSetting.Comp")->visible);
            continue;
        }
        EXPECT_EQ(storedName(h), c.stored);
        EXPECT_EQ(onDisk(h.dataDir())->get("userName").text(), c.stored)
            << "the first OK flushes the store";
        EXPECT_TRUE(h.find("NameSetting.Comp")->visible);
        EXPECT_FALSE(field->visible);
        EXPECT_FALSE(h.find("NameSetting.BtnCancel")->visible);
        EXPECT_EQ(h.find("NameSetting.BtnOK")->x, 0);
    }
}

TEST(NameSetting, SaveThenCloseStartsTheBattleOnceAndReopeningShowsTheEditingState) {
    test::Harness h;
    // Read before the first save, because saving moves the button to x 0; the last opening must
    // bring it back to this place.
    const double drawnX = h.find("NameSetting.BtnOK")->x;
    const std::string music = h.platform().sound().musicName();
    nameField(h)->setText("Mika");
    press(h, "BtnOK");
    EXPECT_FALSE(h.game()._p2) << "saving keeps the screen open";
    h.game().startGameBGM();
    EXPECT_EQ(h.platform().sound().musicName(), music) << "no battle music under the name screen";
    press(h, "BtnOK");
    EXPECT_FALSE(h.find("NameSetting")->visible);
    EXPECT_TRUE(h.game()._p2) << "the first boot's callback started the battle";
    ASSERT_TRUE(h.game().dialog) << "with its hint";
    auto hint = std::dynamic_pointer_cast<plat::DisplayContainer>(h.game().dialog);
    ASSERT_TRUE(hint && hint->findByPath("Body.BtnOK"));
    auto b = hint->findByPath("Body.BtnOK")->getBounds(nullptr);
    // The hint has to be closed here, since the end of the test takes an empty dialog as proof
    // that the first callback stayed quiet.
    h.tap(b.x + b.w / 2, b.y + b.h / 2);
    h.advance(1000);
    ASSERT_FALSE(h.game().dialog);

    // A later opening (as the ranking's name button does) runs only its own callback.
    int runs = 0;
    h.game().showNameSetting(true, plat::Value::fn([&runs] { ++runs; }));
    EXPECT_EQ(nameField(h)->text(), "Mika");
    EXPECT_TRUE(nameField(h)->visible);
    EXPECT_TRUE(h.find("NameSetting.BtnCancel")->visible);
    EXPECT_FALSE(h.find("NameSetting.Comp")->visible);
    EXPECT_EQ(h.find("NameSetting.BtnOK")->x, drawnX);
    // The first press saves, the second closes and runs the callback, and the third comes after
    // the close and must not add to the count.
    press(h, "BtnOK");
    press(h, "BtnOK");
    press(h, "BtnOK");
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(h.game().dialog) << "the first boot's callback did not run again";
}

TEST(NameSetting, CancelAndCloseKeepTheNameAndRunTheLatestCallback) {
    for (const char* button : {"BtnCancel", "BtnClose"}) {
        SCOPED_TRACE(button);
        test::Harness h;
        const std::string before = storedName(h);
        int first = 0, second = 0;
        // Both openings land on the screen that the first boot already shows, with no close
        // between them, so the second has to take over from the first.
        h.game().showNameSetting(false, plat::Value::fn([&first] { ++first; }));
        h.game().showNameSetting(false, plat::Value::fn([&second] { ++second; }));
        nameField(h)->setText("Other");
        press(h, button);
        EXPECT_FALSE(h.find("NameSetting")->visible);
        EXPECT_EQ(storedName(h), before);
        EXPECT_EQ(first, 0) << "a second opening replaces the callback";
        EXPECT_EQ(second, 1);
        // The screen is already closed here, so this press shows that the callback was used up by
        // the first one.
        press(h, button);
        EXPECT_EQ(second, 1);
    }
}

TEST(NameSetting, EnglishLabelsAndScreenshots) {
    for (const char* lang : {"ja-JP", "en-US"}) {
        test::HarnessOptions o;
        o.language = lang;
        test::Harness h(o);
        // The conversion to std::string makes this compare characters; lang is a plain pointer,
        // and comparing two pointers would say nothing about the text.
        const bool english = std::string(lang) == "en-US";
        auto label =
            std::dynamic_pointer_cast<plat::TextField>(h.find("NameSetting.BtnCancel._txt"));
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text(), english ? "Later" : "あとで");
        auto title = std::dynamic_pointer_cast<plat::MovieClip>(h.find("NameSetting.Title"));
        EXPECT_EQ(title->currentFrame(), english ? 2 : 1);
        h.frames(2);
        h.screenshot(std::string("name_setting_") + (english ? "en" : "ja"));
        nameField(h)->setText("&<b>");
        press(h, "BtnOK");
        h.frames(2);
        h.screenshot(std::string("name_setting_done_") + (english ? "en" : "ja"));
    }
}

}  // namespace
