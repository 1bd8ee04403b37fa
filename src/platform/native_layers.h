#pragma once
// Views that a phone draws natively (the web view, the advert banner, a playing advert video)
// float above every clip of the game. Each is a display object on the stage marked with a
// layer; keepNativeLayersOnTop puts the marked ones last among the stage's children, in layer
// order, whatever the game added to the stage since.

#include "platform/display.h"

namespace plat {

enum class NativeLayer { Banner = 1, WebView = 2, Video = 3 };

void markNativeLayer(DisplayObject& object, NativeLayer layer);
// Cheap: one pass over the stage's few direct children.
void keepNativeLayersOnTop(Stage& stage);

}  // namespace plat
