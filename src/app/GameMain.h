#pragma once
// The central game object. It is the display root (a child of the stage), holds nearly every
// field of the game, grouped by the part of the game that owns it, and carries nearly every
// operation. Operations are defined in the .cpp files of the folder that owns them.
//
// Each group below sits between its own markers, so that the groups can grow independently.

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Settings.h"
#include "platform/display.h"
#include "platform/object.h"
#include "platform/value.h"
#include "services/local_time.h"

namespace plat {
class Platform;
class Store;
class WebView;
class SoundChannel;
}  // namespace plat
class Zukan;

class GameMain : public plat::DisplayContainer {
  public:
    using Value = plat::Value;
    using ObjectRef = plat::ObjectRef;
    using DisplayRef = plat::DisplayRef;
    using ClipRef = plat::ClipRef;

    GameMain(plat::Platform& platform, Settings settings);
    ~GameMain() override;

    // Makes the game object, puts it on the stage and runs its start script. Loading then
    // goes on in the platform's loop.
    static std::shared_ptr<GameMain> start(plat::Platform& platform, Settings settings);
    // Reads the clip library and the settings file the game needs before it can start; throws
    // plat::LoadError naming the file at fault.
    static Settings loadStartupFiles(plat::Platform& platform);

    // The runtime this game runs on.
    plat::Platform& P;
    const Settings settings;

    // ---- section: constants (app/constants.cpp) ----
#include "app/GameMain_constants.inc"
    // ---- end section: constants ----

    // ---- section: state and start values (app/start_values.cpp) ----
#include "app/GameMain_state.inc"
    // ---- end section: state ----

    // ---- section: start-up (app/startup.cpp) ----
#include "app/GameMain_startup.inc"
    // ---- end section: start-up ----

    // ---- section: neighbouring services of battle, progression and online ----
#include "app/GameMain_neighbours.inc"
    // ---- end section: neighbouring services ----

    // Further groups (tweens, store, display kit, dialogs, sound, packages, HTTP, lifecycle...)
    // add their own .inc file here, one line each.
    // ---- section: groups ----
#include "app/GameMain_lifecycle.inc"
#include "app/GameMain_saverecord.inc"
#include "app/GameMain_tab.inc"
#include "app/GameMain_tables.inc"
#include "battle/GameMain_battle.inc"
#include "battle/GameMain_kyouka.inc"
#include "battle/GameMain_skills.inc"
#include "catalogue/GameMain_catalogue.inc"
#include "online/GameMain_login_ranking.inc"
#include "online/GameMain_online.inc"
#include "online/GameMain_presents.inc"
#include "online/GameMain_search.inc"
#include "online/GameMain_settings.inc"
#include "online/GameMain_social.inc"
#include "online/GameMain_transfer.inc"
#include "progress/GameMain_gacha.inc"
#include "progress/GameMain_zukan.inc"
#include "services/GameMain_ads.inc"
#include "services/GameMain_analytics.inc"
#include "services/GameMain_http.inc"
#include "services/GameMain_notify.inc"
#include "services/GameMain_packages.inc"
#include "services/GameMain_service_seams.inc"
#include "services/GameMain_sound.inc"
#include "services/GameMain_store.inc"
#include "services/GameMain_utils.inc"
#include "ui/GameMain_dialogs.inc"
#include "ui/GameMain_displaykit.inc"
#include "ui/GameMain_effects.inc"
#include "ui/GameMain_pools.inc"
#include "ui/GameMain_scroll.inc"
#include "ui/GameMain_strip.inc"
#include "ui/GameMain_text.inc"
#include "ui/GameMain_tween.inc"
    // ---- end section: groups ----
};
