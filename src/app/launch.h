#pragma once
// The game running on a platform, and its restart in place: when the game asks the loop to
// start again (a language change, a restore), the old game is taken down with everything it
// hung on the runtime, and a new one boots in the same window over the store on disk.

#include <memory>

#include "app/GameMain.h"

class GameLaunch {
  public:
    // Starts the game (GameMain::start) and takes charge of its restarts.
    GameLaunch(plat::Platform& platform, Settings settings);
    ~GameLaunch();
    GameLaunch(const GameLaunch&) = delete;
    GameLaunch& operator=(const GameLaunch&) = delete;

    // The game running now: after a restart, the new one.
    GameMain& game() { return *game_; }
    const std::shared_ptr<GameMain>& gameRef() const { return game_; }

  private:
    void restart();

    plat::Platform& platform_;
    // The settings the program started with: a restart keeps them (they are the
    // deployment's, not the player's).
    const Settings settings_;
    std::shared_ptr<GameMain> game_;
};
