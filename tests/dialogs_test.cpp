// Buttons, dialogs and the loader overlay, pressed as a player would on the real game.

#include <gtest/gtest.h>

#include <set>

#include "harness/booted_suite.h"
#include "harness/dialog_probe.h"
#include "platform/http.h"
#include "platform/webview.h"

namespace {

using plat::DisplayRef;
using plat::Value;

class Dialogs : public test::BootedSuite<Dialogs> {
  protected:
    // Tests here run against the same game, so the sound switch, the release flag and the dialog
    // slot get known values before each one.
    void SetUp() override {
        g()._isSE = true;
        g()._isDialogUP = false;
        g().dialog = nullptr;
    }
    // The loader call is harmless when no overlay is showing. The web view goes too, because the
    // tests that set one build it on an Http object local to the test body.
    void TearDown() override {
        g().endLoader();
        g()._view = nullptr;
        // A test that failed half-way may leave a dialog covering the next test's taps.
        test::removeOpenDialogs(g());
    }

    // Taps the middle of an object (on the stage) and lets the 180 ms call-back run.
    void tapOn(const DisplayRef& o, bool wait = true) {
        // A failed ASSERT inside a helper returns from the helper only; the calling test carries
        // on with its next line.
        ASSERT_TRUE(o);
        plat::Rect b = o->getBounds(nullptr);
        h().tap(b.x + b.w / 2, b.y + b.h / 2);
        if (wait) h().advance(200);
    }
    static plat::Point middle(const DisplayRef& o) {
        plat::Rect b = o->getBounds(nullptr);
        return {b.x + b.w / 2, b.y + b.h / 2};
    }
    // A path with no match gives a null reference, which some tests rely on to show that a part is
    // absent.
    DisplayRef part(const plat::ClipRef& d, const char* path) { return d->findByPath(path); }
    // Effects started since the log was last cleared.
    std::vector<std::string> plays() {
        std::vector<std::string> out;
        // The log can hold other kinds of sound events, so only the starts are kept, in the order
        // they happened.
        for (const auto& e : h().platform().sound().log())
            if (e.kind == plat::SoundEvent::Kind::Play) out.push_back(e.name);
        return out;
    }
    // A button on top of everything, its middle at (320, 700).
    plat::ClipRef newButton() {
        // The position is fixed because the button tests press and release at the literal point
        // (320, 700). Move one and the other has to follow.
        auto b = h().platform().library().createClip("MC_DialogBtnOK");
        g().AD(g().self(), b, 320, 700);
        return b;
    }
    // The function holds a reference to the caller's counter, not a copy, so the counter has to
    // outlive every call that a button or timer may still make.
    Value counter(int& n) {
        return Value::fn([&n] { ++n; });
    }
};

TEST_F(Dialogs, APressFlashesTheButtonPlaysItsSoundAndCallsBack180msLater) {
    auto btn = newButton();
    int calls = 0;
    g().Btn(btn, counter(calls));
    EXPECT_TRUE(btn->get("useHandCursor").toBool());
    // Clearing here makes the later sound checks count only what this press starts.
    h().platform().sound().clearLog();

    h().press(320, 700);
    EXPECT_GT(btn->brightness, 0) << "bright at once";
    EXPECT_FALSE(btn->mouseEnabled) << "locked against a second tap";
    EXPECT_EQ(plays(), std::vector<std::string>{"SE_select"});
    h().release(320, 700);
    h().advance(100);
    h().tap(320, 700);  // inside the lock: nothing
    // The explicit waits since the press come to 100 + 30 = 130 ms, still short of the 180 ms
    // delay, so neither the first press nor the tap inside the lock may have called back.
    h().advance(30);
    EXPECT_EQ(calls, 0);
    h().advance(35);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(btn->mouseEnabled);
    EXPECT_EQ(btn->brightness, 0) << "back to normal over 0.16 s";
    // Still one sound after two taps: the tap during the lock was silent as well as without
    // effect.
    EXPECT_EQ(plays().size(), 1u);
    btn->removeFromParent();
}

TEST_F(Dialogs, ButtonSoundsLockAndRemover) {
    struct Case {
        bool isCancel;
        std::string snd;
        std::string heard;
    } cases[] = {{false, "", "SE_select"}, {true, "", "SE_cancel"}, {true, "SE_soubi", "SE_soubi"}};
    // With an empty name the cancel flag picks the sound; a given name wins over the flag, as the
    // third case shows with both set.
    for (const auto& c : cases) {
        auto btn = newButton();
        int calls = 0;
        g().Btn(btn, counter(calls), c.isCancel, c.snd);
        h().platform().sound().clearLog();
        tapOn(btn);
        EXPECT_EQ(calls, 1);
        ASSERT_EQ(plays().size(), 1u);
        EXPECT_EQ(plays()[0], c.heard);
        btn->removeFromParent();
    }

    // The call-back comes on a plain timer, also while every tween is paused.
    auto btn = newButton();
    int calls = 0;
    Value remove = g().Btn(btn, counter(calls));
    // The pause comes before the tap so that it covers the whole delay. A call-back driven by a
    // tween would leave the count at 0 here.
    h().platform().tweens().pauseAll();
    tapOn(btn);
    h().platform().tweens().resumeAll();
    EXPECT_EQ(calls, 1);

    // A call-back that disables its own button leaves it disabled.
    auto selfOff = newButton();
    GameMain* game = &g();
    // The function keeps a plain pointer, so it does not itself hold the button alive; the local
    // selfOff does that for the length of the tap. self() turns the pointer back into a shared
    // reference for BtnOff.
    plat::DisplayObject* raw = selfOff.get();
    g().Btn(selfOff, Value::fn([game, raw] { game->BtnOff(raw->self()); }));
    tapOn(selfOff);
    // Releasing the tap lock must not undo what the call-back did. If the button were enabled
    // again after the call-back, this would be true.
    EXPECT_FALSE(selfOff->mouseEnabled);
    selfOff->removeFromParent();

    // Btn answers with a function that unbinds the button. The clip is still on the stage for the
    // next tap, so an unchanged count shows that the binding is gone, not the button.
    remove();
    tapOn(btn);
    EXPECT_EQ(calls, 1) << "unbound";
    btn->removeFromParent();
    Value none = g().Btn(nullptr, counter(calls));
    none();  // no clip, nothing bound, calling the answer is harmless
}

TEST_F(Dialogs, AReleaseButtonFiresWhenAFingerFromElsewhereIsLiftedOverIt) {
    auto btn = newButton();
    int calls = 0;
    // The last argument switches the button from firing on press to firing on release.
    g().Btn(btn, counter(calls), false, "", true);
    h().press(320, 700);
    h().advance(300);
    EXPECT_EQ(calls, 0) << "a press does not fire it";
    h().release(320, 700);
    h().advance(200);
    EXPECT_EQ(calls, 1);
    // The finger goes down at (100, 300), away from the button, and only the lift happens over it.
    // That alone has to raise the count from 1 to 2.
    h().press(100, 300);
    h().frames(2);
    h().release(320, 700);
    h().advance(200);
    EXPECT_EQ(calls, 2);
    btn->removeFromParent();
}

TEST_F(Dialogs, OneAnswerDialogOpensAboveTheUiRootAndClosesBeforeItsCallBack) {
    int ok = 0, closed = 0;
    bool openDuringCallBack = true;
    GameMain* game = &g();
    auto d = g().showDialog1("<font size='30'>Hello</font>", Value::fn([&] {
                                 ++ok;
                                 openDuringCallBack = game->dialog != nullptr;
                             }),
                             counter(closed));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->parent(), &g());
    // A higher child index is drawn later, so the dialog covers root2 and takes the taps meant for
    // what lies beneath it.
    EXPECT_GT(g().getChildIndex(d.get()), g().getChildIndex(g().root2.get()));
    EXPECT_EQ(g().dialog, d);
    EXPECT_EQ(d->x, 320);
    EXPECT_EQ(d->y, 480);
    auto body = part(d, "Body");
    EXPECT_EQ(body->scaleX, 0.5) << "pops in";
    h().advance(300);
    EXPECT_EQ(body->scaleX, 1);
    auto txt = std::dynamic_pointer_cast<plat::TextField>(part(d, "Body._txt"));
    EXPECT_EQ(txt->text(), "Hello");
    // The text is centred on the body's origin whatever its height: a field 60 high has to sit at
    // y = -30.
    EXPECT_DOUBLE_EQ(txt->y, -txt->height() / 2);
    // The button follows the panel's height: a Base 300 high puts it at 150 - 25 = 125.
    EXPECT_DOUBLE_EQ(part(d, "Body.BtnOK")->y, part(d, "Body.Base")->height() / 2 - 25);

    // Tapped without the usual wait, so that the dialog can be looked at while the button's delay
    // is still running.
    tapOn(part(d, "Body.BtnOK"), false);
    EXPECT_EQ(d->parent(), &g()) << "stays on screen, brightened, for 180 ms";
    h().advance(200);
    EXPECT_EQ(d->parent(), nullptr);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(closed, 0);
    EXPECT_FALSE(openDuringCallBack) << "closed first, then the call-back";
    EXPECT_EQ(g().dialog, nullptr);

    // The tall form: 1.3 stretches only the Base, the label replaces the button's own text, and
    // the closing 0 is the pop-in time, so the body has its full size without any advance.
    auto second =
        g().showDialog1("bye", plat::Null{}, counter(closed), 1.3, true, "<b>YES</b>", "left", 0);
    EXPECT_EQ(part(second, "Body")->scaleX, 1) << "no pop-in with t0 0";
    EXPECT_DOUBLE_EQ(part(second, "Body.Base")->scaleY, 1.3);
    auto label = std::dynamic_pointer_cast<plat::TextField>(part(second, "Body.BtnOK._txt"));
    EXPECT_EQ(label->text(), "YES");
    tapOn(part(second, "BtnClose"));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(second->parent(), nullptr);

    auto hidden = g().showDialog1("no close", plat::Null{}, plat::Null{}, 1, false);
    EXPECT_FALSE(part(hidden, "BtnClose")->visible);
    tapOn(part(hidden, "Body.BtnOK"));
    EXPECT_EQ(hidden->parent(), nullptr);
}

TEST_F(Dialogs, TheDialogSlotAndTheWebView) {
    plat::Http http(&h().platform().loop());
    auto view = std::make_shared<plat::WebView>(http, h().platform().loop());
    g()._view = view;
    // The view has to be on the stage before the first dialog opens, since the dialogs are
    // expected to take it off and put it back only if it was there.
    view->attach(h().stage());

    // A flagged dialog keeps the slot against showDialog1, not against showDialog2.
    auto news = g().showDialog1("news");
    EXPECT_FALSE(view->attached());
    // Set on the clip after opening, so it affects the next showDialog1 call: notice appears on
    // screen, yet the slot still points to news.
    news->set("isNotRem", true);
    auto notice = g().showDialog1("notice");
    EXPECT_EQ(g().dialog, news);
    h().advance(300);
    tapOn(part(notice, "Body.BtnOK"));
    EXPECT_EQ(g().dialog, nullptr) << "closing empties the slot all the same";
    EXPECT_FALSE(view->attached()) << "the news is still open over it";

    // Closing the notice emptied the slot although news is still open, so it is filled by hand to
    // show that showDialog2 takes it over despite the flag.
    g().dialog = news;
    auto confirm = g().showDialog2("confirm");
    EXPECT_EQ(g().dialog, confirm);
    EXPECT_FALSE(view->attached());

    // Closing the earlier of two open dialogs empties the slot while the later one shows;
    // the web view stays off until the last one has closed. (The later one is moved aside
    // so the earlier one's button can be reached.)
    h().advance(300);
    confirm->x += 1000;
    tapOn(part(news, "Body.BtnOK"));
    confirm->x -= 1000;
    EXPECT_EQ(news->parent(), nullptr);
    EXPECT_EQ(confirm->parent(), &g());
    EXPECT_EQ(g().dialog, nullptr);
    EXPECT_FALSE(view->attached());
    tapOn(part(confirm, "Body.BtnCancel"));
    EXPECT_EQ(confirm->parent(), nullptr);
    EXPECT_TRUE(view->attached());

    // A dialog opened while the view was off leaves it off.
    view->detach();
    auto alone = g().showDialog1("alone");
    h().advance(300);
    tapOn(part(alone, "Body.BtnOK"));
    EXPECT_FALSE(view->attached());
}

TEST_F(Dialogs, TheReleaseFlagIsUsedUpByTheNextOneAnswerDialogOnly) {
    int ok = 0;
    // Set once for both dialogs below. The two-answer dialog has to leave it standing, or the
    // one-answer dialog would fire on press and the later count of 1 would be 2.
    g()._isDialogUP = true;
    auto two = g().showDialog2("two", counter(ok));
    EXPECT_TRUE(g()._isDialogUP) << "showDialog2 neither reads nor clears it";
    h().advance(300);
    auto p = middle(part(two, "Body.BtnOK"));
    h().press(p.x, p.y);
    h().advance(200);
    EXPECT_EQ(ok, 1) << "showDialog2 fires on press";
    // The count is already 1 from the press; lifting the finger ends the gesture before the next
    // dialog opens.
    h().release(p.x, p.y);

    auto one = g().showDialog1("one", counter(ok));
    // The flag is cleared on opening, not on closing, but the dialog just opened still keeps the
    // release behaviour it was built with.
    EXPECT_FALSE(g()._isDialogUP);
    h().advance(300);
    p = middle(part(one, "Body.BtnOK"));
    h().press(p.x, p.y);
    h().advance(200);
    EXPECT_EQ(ok, 1) << "a press does not fire it";
    h().release(p.x, p.y);
    h().advance(200);
    EXPECT_EQ(ok, 2);
    EXPECT_EQ(one->parent(), nullptr);
}

TEST_F(Dialogs, TwoAnswersCancelLabelThirdButtonAndStayingOpen) {
    std::string order;
    // Each call-back adds its own letter, so one string records which ones ran, how often and in
    // what order.
    auto mark = [&order](char c) { return Value::fn([&order, c] { order += c; }); };
    auto d =
        g().showDialog2("keep?", mark('o'), mark('c'), true, "", "", 1, true, mark('3'), false);
    h().advance(300);
    auto cancelLabel = std::dynamic_pointer_cast<plat::TextField>(part(d, "Body.BtnCancel._txt"));
    EXPECT_EQ(cancelLabel->text(), g()._isE ? "Later" : "あとで");
    EXPECT_EQ(part(d, "Body.BtnOK2"), nullptr) << "frame 1 has no third button";

    tapOn(part(d, "Body.BtnOK"));
    EXPECT_EQ(order, "o");
    EXPECT_EQ(d->parent(), &g()) << "isClose false keeps it open";
    // A second tap counts only because the first one's lock has ended; with isClose false the same
    // dialog can answer any number of times.
    tapOn(part(d, "Body.BtnOK"));
    EXPECT_EQ(order, "oo") << "the button works again after its lock";
    // The close button runs the cancel call-back and then the extra one, which adds c and 3 to the
    // earlier oo. It closes the dialog even though isClose is false.
    tapOn(part(d, "BtnClose"));
    EXPECT_EQ(order, "ooc3");
    EXPECT_EQ(d->parent(), nullptr);

    // The third button shows only with a label, on a frame that has it.
    order.clear();
    auto three = g().showDialog2("pick", mark('o'), mark('c'), false, "<b>Buy</b>", "No", 2, false,
                                 mark('3'), true, 0.2, mark('4'), "Video");
    h().advance(300);
    auto ok2 = part(three, "Body.BtnOK2");
    ASSERT_TRUE(ok2);
    EXPECT_TRUE(ok2->visible);
    EXPECT_FALSE(part(three, "BtnClose")->visible);
    EXPECT_EQ(
        std::dynamic_pointer_cast<plat::TextField>(part(three, "Body.BtnCancel._txt"))->text(),
        "No");
    // Only the third button's own call-back runs, so the string is 4 alone, without o, c or 3.
    tapOn(ok2);
    EXPECT_EQ(order, "4");
    EXPECT_EQ(three->parent(), nullptr);

    // Same frame as before but no label: the third button exists and is hidden, unlike frame 1,
    // where the path finds nothing.
    auto plain = g().showDialog2("x", plat::Null{}, plat::Null{}, true, "", "", 2);
    EXPECT_FALSE(part(plain, "Body.BtnOK2")->visible);
    tapOn(part(plain, "BtnClose"), true);
    h().advance(300);
    EXPECT_EQ(plain->parent(), nullptr);
}

TEST_F(Dialogs, ThreeAnswersRunTheCallBackBeforeClosing) {
    struct Case {
        const char* button;
        bool onRelease;
        std::string expected;
    } cases[] = {{"Body.Btn1", true, "1"},
                 {"Body.Btn2", true, "2"},
                 {"Body.Btn3", false, "3"},
                 {"BtnClose", true, "4"}};
    // The first two buttons and the close button wait for the release, while Btn3 fires on press.
    // For Btn3 the call-back has already run when the finger lifts, and the release must not add a
    // second mark.
    for (const auto& c : cases) {
        std::string order;
        GameMain* game = &g();
        auto mark = [&order, game](char ch) {
            return Value::fn([&order, game, ch] {
                order += ch;
                // The plus sign records that the slot was still filled during the call-back. Btn1
                // gives 1+; closing first would give only 1.
                if (game->dialog) order += '+';  // still open while it runs
            });
        };
        auto d = g().showDialog3("which?", "A", "B", "C", mark('1'), mark('2'), 0.2, mark('3'),
                                 mark('4'));
        h().advance(300);
        auto p = middle(part(d, c.button));
        h().press(p.x, p.y);
        // Longer than the button delay while the finger is still down, so a button that fired on
        // press would have left its mark by now.
        h().advance(200);
        if (c.onRelease) {
            EXPECT_EQ(order, "") << c.button << " waits for the release";
        }
        h().release(p.x, p.y);
        h().advance(200);
        EXPECT_EQ(order, c.expected + "+") << c.button;
        EXPECT_EQ(d->parent(), nullptr) << c.button;
        EXPECT_EQ(g().dialog, nullptr);
    }
    // Without callBack4 the close button runs callBack3.
    int three = 0;
    // The pop-in time is 0, so positions can be read at once without an advance. The eighth
    // argument is the third call-back and the ninth is left out.
    auto d =
        g().showDialog3("which?", "A", "B", "C", plat::Null{}, plat::Null{}, 0, counter(three));
    auto label = std::dynamic_pointer_cast<plat::TextField>(part(d, "Body.Btn2._txt"));
    EXPECT_EQ(label->text(), "B");
    EXPECT_DOUBLE_EQ(label->y, -label->height() / 2);
    auto p = middle(part(d, "BtnClose"));
    h().press(p.x, p.y);
    h().release(p.x, p.y);
    h().advance(200);
    EXPECT_EQ(three, 1);
}

TEST_F(Dialogs, ADialogOpenedByAThreeAnswerButtonKeepsTheSlot) {
    plat::Http http(&h().platform().loop());
    auto view = std::make_shared<plat::WebView>(http, h().platform().loop());
    g()._view = view;
    view->attach(h().stage());

    GameMain* game = &g();
    plat::ClipRef next;
    // The new dialog is stored through a reference, so the test can reach it after the call-back
    // has run.
    auto openNext = Value::fn([game, &next] { next = game->showDialog1("next step"); });
    auto first = g().showDialog3("which?", "A", "B", "C", openNext, plat::Null{});
    h().advance(300);
    auto p = middle(part(first, "Body.Btn1"));
    h().press(p.x, p.y);
    h().release(p.x, p.y);
    h().advance(200);
    ASSERT_TRUE(next);
    EXPECT_EQ(first->parent(), nullptr);
    // The call-back runs before the first dialog closes, so the slot already holds the second
    // dialog at that moment. Closing the first must not empty it, or the web view would come back
    // over the open dialog.
    EXPECT_EQ(g().dialog, next) << "the next step's dialog is the open one";
    EXPECT_FALSE(view->attached()) << "the web view stays off while it shows";

    h().advance(300);
    tapOn(part(next, "Body.BtnOK"));
    EXPECT_EQ(next->parent(), nullptr);
    EXPECT_EQ(g().dialog, nullptr);
    EXPECT_TRUE(view->attached());
}

TEST_F(Dialogs, InputHelpAndNetworkErrorForms) {
    int ok = 0;
    auto d = g().showDialogInput("code?", counter(ok), plat::Null{}, "OK", "BACK");
    auto input = part(d, "Body.input_txt");
    ASSERT_TRUE(input);
    // The field sits 30 below 70, at y = 100.
    EXPECT_EQ(input->y, 70 + 30);
    EXPECT_EQ(g().dialog, d);
    tapOn(part(d, "BtnClose"));
    EXPECT_EQ(ok, 0);

    auto help = g().Rect(g().self(), 300, 300, 100, 100, 1, 0x00FF00);
    g().BtnHelp(help, "line one\r\nline two", 20);
    tapOn(help);
    ASSERT_TRUE(g().dialog);
    auto shown = std::dynamic_pointer_cast<plat::TextField>(
        std::static_pointer_cast<plat::DisplayContainer>(g().dialog)->findByPath("Body._txt"));
    EXPECT_EQ(shown->text(), "line one\nline two") << "one line break per \\r\\n";
    EXPECT_EQ(shown->numLines(), 2);
    EXPECT_EQ(shown->paragraphs()[0].runs[0].size, 20);
    // Kept in a local reference because closing empties the slot, and the parent check afterwards
    // still needs the clip.
    auto helpDialog = std::static_pointer_cast<plat::MovieClip>(g().dialog);
    tapOn(part(helpDialog, "Body.BtnOK"));
    EXPECT_EQ(helpDialog->parent(), nullptr);
    help->removeFromParent();

    int again = 0;
    auto err = g().showDialogNetworkError(counter(again));
    auto txt = std::dynamic_pointer_cast<plat::TextField>(part(err, "Body._txt"));
    EXPECT_EQ(txt->text(), g()._isE ? "Network Error!\nplease access later."
                                    : "ネットワークエラー\n\n少し時間をおいて、電波の良いところで"
                                      "アクセスしてください。");
    h().advance(300);
    tapOn(part(err, "BtnClose"));
    // The retry counter is bound to the form, but dismissing it with the close button must not
    // count as asking again.
    EXPECT_EQ(again, 0) << "the close button only closes";
    EXPECT_EQ(err->parent(), nullptr);
}

TEST_F(Dialogs, LoaderOverlayTimeLimitCloseAndReplacement) {
    g().endLoader();  // none showing: nothing happens
    int gaveUp = 0, closed = 0;
    // The first argument is the time limit in seconds, followed by the call-back for running out
    // of time and the one for the close button.
    auto first = g().showLoader(8, counter(gaveUp), counter(closed), "<b>Sending</b>");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->parent(), g().root2.get());
    EXPECT_EQ(g().root2->get("_MC_Loader").as<plat::MovieClip>(), first);
    EXPECT_EQ(first->get("a").list()->size(), 10u);
    EXPECT_FALSE(first->getChildByName("BtnMovie")->visible);
    EXPECT_EQ(first->getChildAt(first->numChildren() - 1), first->getChildByName("Txt"))
        << "the caption stays above the pieces";

    // A new overlay replaces it and cancels the old time limit.
    auto second = g().showLoader(2, counter(gaveUp));
    EXPECT_EQ(first->parent(), nullptr);
    // The second limit is 2 s, so the clock stops just short of it at 1.9 s and passes it at 2.1
    // s.
    h().advance(1900);
    EXPECT_EQ(gaveUp, 0);
    h().advance(200);
    EXPECT_EQ(gaveUp, 1);
    EXPECT_EQ(second->parent(), nullptr) << "off the screen at the time limit";
    EXPECT_EQ(g().root2->get("_MC_Loader").as<plat::MovieClip>(), second) << "the slot keeps it";
    // Far enough to pass the first overlay's 8 s limit too. A timer left over from the replaced
    // overlay would raise the count to 2.
    h().advance(8000);
    EXPECT_EQ(gaveUp, 1);
    g().endLoader();
    EXPECT_FALSE(g().root2->get("_MC_Loader").isSet());

    // The close button ends the overlay, cancels the time limit and runs callBack2.
    auto third = g().showLoader(1, counter(gaveUp), counter(closed));
    tapOn(third->getChildByName("BtnClose"));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(third->parent(), nullptr);
    // The limit was 1 s, so 2 s more would show a timer that the close button failed to cancel.
    h().advance(2000);
    EXPECT_EQ(gaveUp, 1);
}

TEST_F(Dialogs, PiecesFallFromTheirDelayAndLoop) {
    // The 30 s limit outlasts the waits below, which come to 1.5 + 3 * 4.1 = 13.8 s, so the
    // overlay cannot end by itself during the test.
    auto overlay = g().showLoader(30);
    auto pieces = overlay->get("a").list();
    auto last = pieces->at(9).as<plat::DisplayObject>();
    h().frames(1);
    EXPECT_FALSE(last->visible) << "hidden until its fall starts after 1.35 s";
    h().advance(1500);
    EXPECT_TRUE(last->visible);
    std::set<double> xs;
    for (int i = 0; i < 3; ++i) {
        h().advance(4100);
        // The first piece is sampled three times, and two different x values are enough; a piece
        // that always restarted in the same column would leave a single entry.
        xs.insert(pieces->at(0).as<plat::DisplayObject>()->x);
    }
    EXPECT_GT(xs.size(), 1u) << "each fall starts again from a new place";
    for (const auto& v : pieces->items) {
        auto p = v.as<plat::DisplayObject>();
        EXPECT_GE(p->x, 280);
        EXPECT_LT(p->x, 620);
    }
    g().endLoader();
    // The local reference keeps the piece alive after the overlay has gone, so the lookup asks
    // about a valid object and shows that its endless fall was stopped.
    EXPECT_FALSE(h().platform().tweens().has(last.get()));
}

TEST_F(Dialogs, TransientDisplaysLeaveNothingBehind) {
    // Lets delayed work from earlier tests finish first; otherwise objects dying later would lower
    // the count and could hide a leak.
    h().advance(500);
    const long before = plat::DisplayObject::liveDisplayCount();
    const long bitmaps = plat::BitmapData::liveCount();
    // Several rounds make a leak of even one object per round add up, while the comparison is
    // still for exact equality with the counts from before.
    for (int i = 0; i < 6; ++i) {
        auto one = g().showDialog1("one");
        auto two = g().showDialog2("two", plat::Null{}, plat::Null{}, true, "", "", 2);
        auto three = g().showDialog3("three", "a", "b", "c", plat::Null{}, plat::Null{});
        auto input = g().showDialogInput("in", plat::Null{}, plat::Null{});
        h().advance(250);
        // Topmost first: a closing dialog stays on screen for its button's 180 ms.
        for (const auto& d : {input, three, two, one}) {
            auto p = middle(part(d, "BtnClose"));
            h().press(p.x, p.y);
            h().release(p.x, p.y);
            h().advance(200);
        }
        g().showLoader(8);
        g().animeTxtY("popup", 320, 480, 0xFF0000, 0.3, -50, true);
        g().addBitmapTxt(nullptr, "caption", 10, 10);
        // Past the popup's 0.3 s, so it has had time to finish before the overlay is ended and the
        // next round begins.
        h().advance(350);
        g().endLoader();
    }
    h().advance(500);
    EXPECT_EQ(g().dialog, nullptr);
    EXPECT_EQ(plat::DisplayObject::liveDisplayCount(), before);
    EXPECT_EQ(plat::BitmapData::liveCount(), bitmaps);
}

// One open dialog in each language, kept as a test artifact.
TEST(DialogLook, OpenDialogScreenshotInEachLanguage) {
    // The language is set in the harness options, so every pass boots a fresh game instead of
    // switching a running one. The texts below follow what the game made of it, read from _isE.
    for (const char* language : {"ja-JP", "en-US"}) {
        test::HarnessOptions o;
        o.language = language;
        test::Harness h(o);
        GameMain& g = h.game();
        const bool en = g._isE;
        g.showDialog2(en ? "<font size='30'>Use 10 gems\nto draw a lucky bag?</font>"
                         : "<font size='30'>ジェムを10個使って\n福袋を引きますか？</font>",
                      plat::Null{}, plat::Null{}, true, en ? "Draw" : "引く");
        h.advance(400);
        std::string path = h.screenshot(std::string("dialog_") + (en ? "en" : "ja"));
        // The picture is read back from the saved file, so the checks cover the artifact itself
        // and not just the screen.
        auto pixels = h.platform().renderer().loadPicture(path);
        ASSERT_TRUE(pixels) << path;
        std::set<std::uint32_t> colours(pixels->pixels.begin(), pixels->pixels.end());
        EXPECT_GT(colours.size(), 50u) << "not blank: " << path;
        // The panel's white shows in the middle of the screen.
        EXPECT_EQ(pixels->at(320, 400) & 0xFFFFFF, 0xFFFFFFu) << path;

        // The other forms, for people to look at.
        g.removeChild(g.dialog.get());
        auto one = g.showDialog1(en ? "<font size='30'>You got <font color='#FF7A45'>50 gems"
                                      "</font>!</font>"
                                    : "<font size='30'><font color='#FF7A45'>50ジェム</font>"
                                      "をゲット！</font>",
                                 plat::Null{}, plat::Null{}, 1, true, "OK");
        h.advance(400);
        h.screenshot(std::string("dialog1_") + (en ? "en" : "ja"));
        g.removeChild(one.get());
        g.showDialog3(en ? "Where to?" : "どこへ行く？", en ? "Ranking" : "ランキング",
                      en ? "My Room" : "マイルーム", en ? "Back" : "もどる", plat::Null{},
                      plat::Null{});
        h.advance(400);
        h.screenshot(std::string("dialog3_") + (en ? "en" : "ja"));
        g.removeChild(g.dialog.get());
        auto input =
            g.showDialogInput(en ? "Plz input invitation code!" : "招待コードを入力してください",
                              plat::Null{}, plat::Null{}, "OK", en ? "BACK" : "もどる");
        // The sample mixes Latin and Japanese characters, so the picture shows both scripts in the
        // field.
        if (auto field =
                std::dynamic_pointer_cast<plat::TextField>(input->findByPath("Body.input_txt")))
            field->insertText("AB12-ぽむ");
        h.advance(400);
        h.screenshot(std::string("dialog_input_") + (en ? "en" : "ja"));
        g.removeChild(input.get());
        g.animeTxtY("<font size='40' color='#FFFFFF'>12345</font>", 320, 380, 0xFF0000, 2.1, -250,
                    false, 2);
        g.animeTxtY(en ? "<font size='38' color='#FFFFFF'>Skill: Double shot!</font>"
                       : "<font size='38' color='#FFFFFF'>スキル発動：ダブルショット！</font>",
                    320, 380, 0xFF0000, 2.5, -300, false, 2);
        g.addBitmapTxt(g.self(), "<font size='30' color='#FFFFFF'>No.1234</font>", 320, 700);
        h.advance(300);
        h.screenshot(std::string("popups_") + (en ? "en" : "ja"));
        g.showLoader(8, plat::Null{}, plat::Null{}, en ? "Connecting..." : "通信中...");
        // Later than 1.35 s, when the last piece starts to fall, and well before the 8 s limit, so
        // the picture is taken with every piece started.
        h.advance(2500);
        h.screenshot(std::string("loader_") + (en ? "en" : "ja"));
        g.endLoader();
    }
}

}  // namespace
