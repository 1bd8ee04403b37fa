#pragma once
// The short keys of the game's tween records ("t", "d", "tr", "s", "comp"...) and their
// translation, in place, into the tween engine's parameters and the target's field names.

#include "platform/object.h"

namespace ui {

// Translates the short keys of `o` in their fixed order and deletes every one of them, so the
// record then holds only engine parameters and fields to animate; translating it again changes
// nothing. Returns true when the record asks for a repeating caller ("interval"), in which case
// the record is already in the caller's form (easing, count and duration filled in).
bool translateTweenOptions(plat::Object& o);

}  // namespace ui
