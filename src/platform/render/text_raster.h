#pragma once
// Draws a text field's laid-out lines (pieces of one size, colour and weight) into one block of
// straight-alpha pixels, with the field's background and border.

#include "platform/display.h"
#include "platform/render/pixels.h"
#include "platform/render/ttf_text_engine.h"

namespace plat {

// Pixels covering the field's local rectangle from (originX, originY), one pixel a unit.
struct TextRaster {
    Pixels pixels;
    double originX = 0, originY = 0;
};

// Where the caret of an input field goes, in the field's coordinates.
struct Caret {
    double x = 0, y = 0, height = 0;
};

class TextRasteriser {
  public:
    explicit TextRasteriser(TtfTextEngine& engine) : engine_(engine) {}
    // False (and empty pixels) when the field shows nothing.
    bool rasterise(const TextField& field, TextRaster& out);
    static Caret caretOf(const TextField& field);

  private:
    TtfTextEngine& engine_;
};

}  // namespace plat
