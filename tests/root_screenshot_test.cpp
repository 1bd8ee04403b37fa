// The UI root drawn by the software renderer: not blank, in both languages, kept as artifacts.

#include <gtest/gtest.h>

#include <set>

#include "harness/harness.h"

namespace {

// Distinct colours in a grid of sample points: a blank or flat frame has one or two.
std::size_t coloursSampled(plat::Renderer& r, plat::DisplayObject& root) {
    plat::BitmapDataRef px = r.capture(root);
    std::set<std::uint32_t> seen;
    if (!px) return 0;
    for (int y = 0; y < px->height; y += 8)
        for (int x = 0; x < px->width; x += 8) seen.insert(px->at(x, y));
    return seen.size();
}

TEST(RootScreenshot, TheUiRootIsDrawnInBothLanguages) {
    for (const char* lang : {"ja-JP", "en-US"}) {
        test::HarnessOptions o;
        o.language = lang;
        test::Harness h(o);
        // Close the first boot's name screen so the battle field and the tab bar show.
        h.closeNameScreen();
        h.frames(30);
        // ...and the first-time hint that follows it.
        if (auto d = std::dynamic_pointer_cast<plat::DisplayContainer>(h.game().dialog)) {
            if (auto ok = d->findByPath("Body.BtnOK")) {
                plat::Rect b = ok->getBounds(nullptr);
                h.tap(b.x + b.w / 2, b.y + b.h / 2);
                h.advance(1000);
            }
        }
        std::string path = h.screenshot(std::string("root_") + lang);
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
        EXPECT_GT(std::filesystem::file_size(path), 5000u) << "a blank PNG compresses to nothing";
        EXPECT_GT(coloursSampled(h.platform().renderer(), *h.game().root2), 20u);
    }
}

}  // namespace
