#pragma once
// The search's own state (online/friend_search.cpp) and the readers of the server's player rows
// and hall-of-fame text, which work on text alone.

#include <string>

#include "app/GameMain.h"

struct GameMain::SearchState {
    // Counts the player lists asked for (searches and histories). Only the newest request is
    // answered, and only once: by its answer, its network failure or its loader's time-out,
    // whichever comes first.
    int asked = 0;
    int settled = 0;
};

namespace friends {

// A line longer than this is no player row or hall-of-fame entry (a name is a few dozen
// characters).
inline constexpr std::size_t kLongestLine = 1024;
// A history lists at most this many players.
inline constexpr std::size_t kHistoryRows = 100;

// The player rows of "uid\tname\tavatar\trare2" lines, as records with "uid", "name", "frame"
// (the avatar number) and "rare2". A line whose id is not 1 to 40 letters, digits, "-" or "_"
// (an error page's markup, a blank cell) is skipped; a missing or unreadable avatar or rarity
// is 1. A carriage return before a line break is dropped.
plat::ListRef playerRows(const std::string& text);

// The daily hall-of-fame counts by player name: the daily block of the text runs from its first
// "$dailyRank1Array = array(" to the first "$weeklyRank1Array = array(" after it (or the end);
// each of its lines holding "event'=>'" counts once for the name after the first "'=>'", less
// the line's last two characters (the closing quote and comma). A text without the daily
// marker gives an empty map.
plat::ObjectRef dailyCounts(const std::string& text);

}  // namespace friends
