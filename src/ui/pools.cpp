// The object pools of the battle screen.

#include "app/GameMain.h"
#include "platform/platform.h"

namespace {

// Marks a clip as pooled; effects that tidy up after themselves hide such clips instead of
// taking them off the battle screen.
constexpr std::string_view PoolMark = "isPoolClip";

}  // namespace

void GameMain::initCache() {
    fillPool(_myShellCache1, "MC_coin");
    fillPool(_myShellCache2, "MC_shell_star");
    fillPool(_myShellCache3, "MC_coin", [](plat::MovieClip& c) { c.gotoAndStop(2); });
    fillPool(_expCache, "MC_exp", [](plat::MovieClip& c) { c.scaleX = c.scaleY = 0.7; });
    fillPool(_bakuhaCache, "MC_bakuha");
    fillPool(_itemPowCache, "MC_icon_pow");
    fillPool(_itemHomingCache, "MC_icon_homing");
    fillPool(_itemExpCache, "MC_icon_ooiri");
    fillPool(_itemSpeedCache, "MC_icon_speed");
}

void GameMain::fillPool(std::vector<ClipRef>& pool, const std::string& className,
                        const std::function<void(plat::MovieClip&)>& setUp) {
    for (auto& slot : pool) {
        slot = P.library().createClip(className);
        if (!slot) continue;
        AD(_p, slot, 0, 0);
        if (setUp) setUp(*slot);
        slot->visible = false;
        BtnOff(slot);
        slot->set(PoolMark, true);
    }
}

GameMain::ClipRef GameMain::takeFromPool(std::vector<ClipRef>& pool, std::uint32_t& index) {
    if (pool.empty()) return nullptr;
    if (index >= pool.size()) index = 0;
    ClipRef clip = pool[index];
    ++index;
    if (!clip) return nullptr;
    // A clip taken over while still on its way must not carry its old flight (and that
    // flight's ending, which would hide it) into the new use.
    RT(plat::Value(clip));
    HD(clip, true);
    return clip;
}

GameMain::ClipRef GameMain::getMyShellCache(int kind) {
    switch (kind) {
        case 1:
            return takeFromPool(_myShellCache1, _myShellCache1_index);
        case 2:
            return takeFromPool(_myShellCache2, _myShellCache2_index);
        case 3:
            return takeFromPool(_myShellCache3, _myShellCache3_index);
        default:
            return nullptr;
    }
}

GameMain::ClipRef GameMain::getExpCache() {
    return takeFromPool(_expCache, _expCache_index);
}

GameMain::ClipRef GameMain::getBakuhaCache() {
    return takeFromPool(_bakuhaCache, _bakuhaCache_index);
}

GameMain::ClipRef GameMain::getItemCache(int kind) {
    switch (kind) {
        case 1:
            return takeFromPool(_itemPowCache, _itemPowCache_index);
        case 2:
            return takeFromPool(_itemHomingCache, _itemHomingCache_index);
        case 3:
            return takeFromPool(_itemSpeedCache, _itemSpeedCache_index);
        case 4:
            return takeFromPool(_itemExpCache, _itemExpCache_index);
        default:
            return nullptr;
    }
}

void GameMain::resetShell(const DisplayRef& shell) {
    if (!shell) return;
    RT(plat::Value(shell));
    shell->visible = false;
    shell->rotation = 0;
}

bool GameMain::isPoolClip(const plat::DisplayObject& clip) {
    return clip.get(PoolMark).toBool();
}
