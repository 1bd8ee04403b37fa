#pragma once
// Copies of pictures onto pixels, done by our own loops: what the software renderer would do
// through SDL's general blitters (slow with an alpha or a colour applied), done here with the
// same blend arithmetic, so that a screen of fading, tinted and turned sprites stays inside
// the frame budget on a machine without a GPU.
//
// Targets hold straight colours with alpha, as SDL's render targets do: blending onto a clear
// target leaves premultiplied colours, blending onto the opaque stage leaves it opaque.

#include <cstdint>
#include <vector>

#include "platform/geometry.h"
#include "platform/render/pixels.h"

namespace plat {

// The longest run of fully opaque pixels in one row of a picture: x0 <= x < x1 (empty when
// x1 <= x0). Copies write those as they are, without blending.
struct OpaqueRun {
    std::int32_t x0 = 0, x1 = 0;
};

// Pixels to copy from, read only (straight colours, rows `w` apart).
struct ImageView {
    const std::uint32_t* px = nullptr;
    int w = 0, h = 0;
    bool opaque = false;              // every pixel has alpha 255
    const OpaqueRun* runs = nullptr;  // one a row, or none
    explicit operator bool() const { return px && w > 0 && h > 0; }
};

// Where on the target a copy may write: x0 <= x < x1, y0 <= y < y1.
struct ClipBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// What a copy multiplies the picture's colour and alpha by (255 leaves it as it is).
struct ColourMod {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool tinted() const { return (r & g & b) != 255; }
};

// Whether every pixel has alpha 255.
bool allOpaque(const std::uint32_t* px, std::size_t n);
// Each row's longest opaque run; true when every pixel is opaque.
bool findOpaqueRuns(const std::uint32_t* px, int w, int h, std::vector<OpaqueRun>& runs);

class SoftBlitter {
  public:
    // A 1:1 copy with its top left at (x, y).
    void copy(Pixels& dst, const ClipBox& clip, const ImageView& src, int x, int y, ColourMod mod);
    // An upright copy of the source's (sx, sy, sw, sh) stretched over the target's
    // (dx, dy, dw, dh), smoothed or with the nearest pixel. Pixel centres map onto pixel
    // centres and the edges of the source are held, as SDL's stretch does.
    void stretch(Pixels& dst, const ClipBox& clip, const ImageView& src, int sx, int sy, int sw,
                 int sh, int dx, int dy, int dw, int dh, bool linear, ColourMod mod);
    // The whole source stretched to dw x dh as stretch() samples it, into `out` as it is (not
    // blended): a copy to draw 1:1 in the frames to come.
    void resized(const ImageView& src, int dw, int dh, bool linear, Pixels& out);
    // The source drawn through `toTarget` (source pixels to target pixels, without its move)
    // into a new picture just big enough for it: `out`, with its top left at (ox, oy) in the
    // same coordinates. Beyond the source is clear, so that turned edges come out smooth.
    static void transform(const ImageView& src, const Matrix& toTarget, bool linear, Pixels& out,
                          int& ox, int& oy);

  private:
    struct Tap {
        int i0, i1;
        std::uint32_t f;  // weight of i1 out of 256
    };
    std::vector<Tap> columns_;
    std::vector<std::uint32_t> row_;
    Pixels* into_ = nullptr;  // stretch() writes here as it is, when set
};

}  // namespace plat
