#pragma once
// Looking into and answering the game's open dialog (the one in `dialog`), and what the game
// played, as the tests of many screens do.

#include <string>
#include <string_view>
#include <vector>

#include "app/GameMain.h"
#include "harness.h"

namespace test {

// The text of the open dialog's message field, as shown; "" when none is open.
std::string dialogMessage(GameMain& g);

// The HTML of every text field of the open dialog, message and labels, one after another;
// "" when none is open.
std::string dialogHtml(GameMain& g);

// Taps the middle of a part of the open dialog ("Body.BtnOK", "BtnClose") and runs 20 frames
// for its button's delay.
void pressDialog(Harness& h, const std::string& path);

// Takes every open dialog off the screen and empties the slot, for a clean start.
void removeOpenDialogs(GameMain& g);

// The sounds started since the log was last cleared, in order; the log is cleared.
std::vector<std::string> takePlayed(Harness& h);

// How often the sound was started since the log was last cleared.
int timesPlayed(plat::Platform& P, const std::string& name);

bool heard(const std::vector<std::string>& sounds, const std::string& name);

// A descendant of root by name, at any depth (depth first); null when there is none.
plat::DisplayRef findNamed(const plat::DisplayRef& root, std::string_view name);

// Closes a first boot's name screen and the hint after it with its OK, so the battle is under
// way; fails the test when either is not there or a dialog stays open.
void startPlaying(Harness& h);

}  // namespace test
