#pragma once
// The player room's own state (online/room.cpp). `_isMyRoom` and `_rmRoom` stay on GameMain,
// where the tab bar and the present and search lists read them.

#include <vector>

#include "app/GameMain.h"
#include "platform/loop.h"

struct GameMain::RoomState {
    // Counts the showings; a room answer is taken only by the showing that asked for it.
    int showing = 0;
    // The removers of the buttons bound for the room shown (all but the help button).
    std::vector<plat::Value> removers;
    // The timer that shows BtnNext half a second after a showing; 0 when none runs.
    plat::Loop::TimeoutId nextTimer = 0;
};

namespace room {

// The values a room's card is made of: a visited player's record, or the store for one's own.
using Lookup = std::function<plat::Value(const std::string&)>;

// The card's profile text (the detail field's HTML) in the player's language; dailyRank is
// the hall-of-fame map (null before it has arrived).
std::string cardText(const GameMain& g, const Lookup& value, const plat::ObjectRef& dailyRank);
// The title line: the owner's name (escaped) + "'s", or "Your" / "あなた" for one's own room.
std::string titleText(bool english, bool own, const std::string& userName);
// The start date "20yy/MM/dd" from the first six characters of a player id; "-" when they
// are not six digits.
std::string startDate(const std::string& uid);

}  // namespace room
