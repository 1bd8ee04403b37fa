#pragma once
// The received presents' own state (online/presents_received.cpp).

#include <string>

#include "app/GameMain.h"

struct GameMain::PresentsState {
    // The rows the received list was last made from (replies included), for showing it again
    // without a row once that row's action is done.
    plat::ListRef rows;
    // The title of the received list: 1 "received", 2 after a row was deleted.
    int titleKind = 1;
};

namespace presents {

// A present row's cells, read soundly: a row without a player id, with an id that is not 1 to
// 64 letters, digits, "-" or "_", or with a cell over 512 bytes is no row (false).
// Avatar and rarity that are not whole numbers of at least 1 are 1.
struct Row {
    std::string uid, name;
    double avatar = 1, rare2 = 1;
    bool reply = false;
};
bool readRow(const plat::Value& cells, Row& out);

// The marker cell that leads a reply row.
inline constexpr const char* kReplyMarker = "<<>>";

}  // namespace presents
