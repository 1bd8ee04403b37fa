/*
 * Lets tests read, answer and clear the dialog held in the game's dialog slot, and query the sound
 * log. The message and HTML readers and pressDialog all reach it through openDialog, while
 * removeOpenDialogs goes over the game's children as well. Buttons are pressed by tapping the
 * middle of their bounds through the harness. Count with timesPlayed before calling takePlayed,
 * which clears the log both read.
 */
#include "dialog_probe.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace test {

namespace {

// Null when the slot is empty or holds something other than a container, so callers test the
// result.
std::shared_ptr<plat::DisplayContainer> openDialog(GameMain& g) {
    return std::dynamic_pointer_cast<plat::DisplayContainer>(g.dialog);
}

}  // namespace

std::string dialogMessage(GameMain& g) {
    auto d = openDialog(g);
    auto txt = d ? std::dynamic_pointer_cast<plat::TextField>(d->findByPath("Body._txt")) : nullptr;
    return txt ? txt->text() : "";
}

std::string dialogHtml(GameMain& g) {
    auto d = openDialog(g);
    if (!d) return "";
    std::string out;
    g.exeChild(*d, [&out](plat::DisplayObject& o) {
        if (auto t = dynamic_cast<plat::TextField*>(&o)) out += t->htmlText();
    });
    return out;
}

void pressDialog(Harness& h, const std::string& path) {
    auto d = openDialog(h.game());
    ASSERT_TRUE(d) << "no dialog for " << path;
    auto btn = d->findByPath(path);
    ASSERT_TRUE(btn) << path;
    const plat::Rect b = btn->getBounds(nullptr);
    h.tap(b.x + b.w / 2, b.y + b.h / 2);
    h.frames(20);
}

void removeOpenDialogs(GameMain& g) {
    // Loops over a copy, because removeFromParent changes the child list.
    for (const auto& c : std::vector<plat::DisplayRef>(g.children()))
        if (auto clip = std::dynamic_pointer_cast<plat::MovieClip>(c);
            clip && clip->className().rfind("MC_Dialog", 0) == 0)
            clip->removeFromParent();
    g.dialog = nullptr;
}

std::vector<std::string> takePlayed(Harness& h) {
    std::vector<std::string> out;
    for (auto& e : h.platform().sound().log())
        if (e.kind == plat::SoundEvent::Kind::Play) out.push_back(e.name);
    h.platform().sound().clearLog();
    return out;
}

int timesPlayed(plat::Platform& P, const std::string& name) {
    int n = 0;
    for (const auto& e : P.sound().log())
        n += e.kind == plat::SoundEvent::Kind::Play && e.name == name;
    return n;
}

bool heard(const std::vector<std::string>& sounds, const std::string& name) {
    return std::find(sounds.begin(), sounds.end(), name) != sounds.end();
}

plat::DisplayRef findNamed(const plat::DisplayRef& root, std::string_view name) {
    auto box = std::dynamic_pointer_cast<plat::DisplayContainer>(root);
    if (!box) return nullptr;
    for (auto& child : box->children()) {
        // A child is tested before its own children are searched, and root's own name is never
        // tested.
        if (child->name == name) return child;
        if (auto found = findNamed(child, name)) return found;
    }
    return nullptr;
}

void startPlaying(Harness& h) {
    ASSERT_TRUE(h.closeNameScreen());
    auto ok = findNamed(h.game().dialog, "BtnOK");
    ASSERT_TRUE(ok);
    auto b = ok->getBounds(nullptr);
    h.tap(b.x + b.w / 2, b.y + b.h / 2);
    // Gives the dialog one second of game time to close before the check.
    h.advance(1000);
    ASSERT_FALSE(h.game().dialog);
}

}  // namespace test
