/*
 * Turns the laid-out lines of a text field into one block of ARGB pixels and works out where its
 * caret stands. rasterise() first settles which part of the box to cover, then fills the block,
 * blends each piece's SDL_ttf surface into it with drawOver(), and draws the border last, over the
 * text. Layout positions are in the field's coordinates; subtracting the block's whole-pixel
 * origin turns them into block positions. Fonts and ascents come from the shared text engine,
 * while caretOf() needs the layout alone.
 */
#include "platform/render/text_raster.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

// An empty string counts as blank too, since all_of holds for an empty range.
bool blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// Straight-alpha "over" of a glyph surface onto straight-alpha pixels, clipped to the block.
// (A surface blit would darken the edges of light text on a clear background.)
void drawOver(Pixels& dst, SDL_Surface* src, int dx, int dy) {
    if (SDL_MUSTLOCK(src)) SDL_LockSurface(src);
    const int x0 = std::max(0, dx), y0 = std::max(0, dy);
    const int x1 = std::min(dst.width, dx + src->w), y1 = std::min(dst.height, dy + src->h);
    for (int y = y0; y < y1; ++y) {
        // The pitch is in bytes and may exceed the width times four, so the row is found on a byte
        // pointer before the cast to pixels.
        const auto* s =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(src->pixels) +
                                                   static_cast<std::size_t>(y - dy) * src->pitch);
        std::uint32_t* d = dst.row(y);
        for (int x = x0; x < x1; ++x) {
            std::uint32_t sp = s[x - dx];
            unsigned sa = sp >> 24;
            if (sa == 0) continue;
            std::uint32_t dp = d[x];
            unsigned da = dp >> 24;
            // An opaque source hides what lies below, and a clear target has no colour to mix in,
            // so both cases take the source pixel unchanged.
            if (sa == 255 || da == 0) {
                d[x] = sp;
                continue;
            }
            // out = s * sa + d * da * (1 - sa), over the resulting alpha
            unsigned keep = da * (255 - sa);   // scaled by 255*255
            // Never zero here, as sa is at least 1, so mix() can divide by it. White at sa 128
            // over black at da 128: keep is 128 * 127 = 16256, oa255 is 32640 + 16256 = 48896,
            // giving alpha 192 and colour 170.
            unsigned oa255 = sa * 255 + keep;  // resulting alpha, scaled by 255*255
            auto mix = [&](int shift) {
                unsigned sc = (sp >> shift) & 0xFF, dc = (dp >> shift) & 0xFF;
                return (sc * sa * 255 + dc * keep + oa255 / 2) / oa255;
            };
            d[x] = argbOf((oa255 + 127) / 255, mix(16), mix(8), mix(0));
        }
    }
    if (SDL_MUSTLOCK(src)) SDL_UnlockSurface(src);
}

void fillRect(Pixels& dst, int x, int y, int w, int h, std::uint32_t argb) {
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(dst.width, x + w), y1 = std::min(dst.height, y + h);
    // The larger of x0 and x1 as the end makes the run empty, not backwards, when the rectangle
    // lies wholly to one side of the block.
    for (int yy = y0; yy < y1; ++yy)
        std::fill(dst.row(yy) + x0, dst.row(yy) + std::max(x0, x1), argb);
}

}  // namespace

bool TextRasteriser::rasterise(const TextField& field, TextRaster& out) {
    const Rect box = field.contentBounds();
    const TextLayout& layout = field.layout();
    const bool boxed = field.background || field.border;

    // Only the part of the box that shows something is drawn: a tall field with one line of
    // text gets a small raster.
    Rect area;
    if (boxed) {
        area = box;
    } else {
        for (auto& line : layout.lines)
            for (auto& p : line.pieces)
                if (!blank(p.text))
                    area = area.united({p.x - 2, line.y, p.width + 4, line.height + 2});
        area = area.intersected(box);
    }
    // Emptied before the first return, so that a false result leaves no pixels of an earlier call
    // behind.
    out.pixels.reset(0, 0);
    // The comparisons are negated so that NaN, which fails every comparison, is turned away too.
    // This has to come before the casts below, because converting an out-of-range double to int is
    // undefined.
    if (area.empty() || !(area.w < 8192) || !(area.h < 8192) || !(std::fabs(area.x) < 1e6) ||
        !(std::fabs(area.y) < 1e6))
        return false;
    // Rounded outwards so that partly covered pixels are kept: an area from 10.6 to 20.2 gives ox
    // 10 and w 21 - 10 = 11. That can add a pixel to the size, hence the second check against
    // 8192.
    const int ox = static_cast<int>(std::floor(area.x)), oy = static_cast<int>(std::floor(area.y));
    const int w = static_cast<int>(std::ceil(area.right())) - ox;
    const int h = static_cast<int>(std::ceil(area.bottom())) - oy;
    if (w <= 0 || h <= 0 || w > 8192 || h > 8192) return false;
    out.originX = ox;
    out.originY = oy;
    out.pixels.reset(w, h, field.background ? (0xFF000000u | field.backgroundColor) : 0u);

    bool any = field.background;
    for (auto& line : layout.lines) {
        // Pieces of different sizes share the line's baseline.
        int lineAscent = 0;
        // Blank pieces count here although they are not drawn, so a large space still lowers the
        // baseline of its line.
        for (auto& p : line.pieces)
            lineAscent = std::max(lineAscent, engine_.ascent(p.size, p.bold));
        for (auto& p : line.pieces) {
            if (p.text.empty() || blank(p.text)) continue;
            TTF_Font* f = engine_.font(p.size, p.bold);
            if (!f) continue;
            SDL_Color c{static_cast<Uint8>((p.color >> 16) & 0xFF),
                        static_cast<Uint8>((p.color >> 8) & 0xFF),
                        static_cast<Uint8>(p.color & 0xFF), 255};
            SDL_Surface* s = TTF_RenderUTF8_Blended(f, engine_.terminated(p.text), c);
            if (!s) continue;
            // drawOver() reads 32-bit ARGB pixels, so a surface in another format is converted
            // first. The first surface is freed whether or not the conversion worked.
            if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
                SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
                SDL_FreeSurface(s);
                s = conv;
                if (!s) continue;
            }
            // A piece starts lower by the difference between the line's ascent and its own: with
            // ascents 20 and 12, the smaller one begins 8 pixels further down.
            int top =
                static_cast<int>(std::lround(line.y)) + lineAscent - engine_.ascent(p.size, p.bold);
            drawOver(out.pixels, s, static_cast<int>(std::lround(p.x)) - ox, top - oy);
            SDL_FreeSurface(s);
            any = true;
        }
    }
    // Measured from the rounded box, not the block, whose outward rounding can make it a pixel
    // larger. A box 100 wide at x 0 gets its side lines in columns 0 and 99; fillRect() clips what
    // falls outside.
    if (field.border) {
        const std::uint32_t bc = 0xFF000000u | field.borderColor;
        const int bw = static_cast<int>(std::lround(box.w)),
                  bh = static_cast<int>(std::lround(box.h));
        const int bx = static_cast<int>(std::lround(box.x)) - ox,
                  by = static_cast<int>(std::lround(box.y)) - oy;
        fillRect(out.pixels, bx, by, bw, 1, bc);
        fillRect(out.pixels, bx, by + bh - 1, bw, 1, bc);
        fillRect(out.pixels, bx, by, 1, bh, bc);
        fillRect(out.pixels, bx + bw - 1, by, 1, bh, bc);
        any = true;
    }
    // Pieces can be skipped for want of a font or surface, so a block may have been set up with
    // nothing drawn in it; it is dropped to match the false result.
    if (!any) out.pixels.reset(0, 0);
    return any;
}

// The caret goes after the last piece of the last line. With no piece there, its x follows the
// alignment: for a box 200 wide that is 2, 100 at the centre or 197 at the right. A line without
// height leaves the format's size as the caret's height.
Caret TextRasteriser::caretOf(const TextField& field) {
    const TextLayout& layout = field.layout();
    Caret c;
    c.height = field.defaultTextFormat.size;
    c.x = 2;
    c.y = 2;
    if (field.defaultTextFormat.align == TextAlign::Center) c.x = field.boxWidth / 2;
    if (field.defaultTextFormat.align == TextAlign::Right) c.x = field.boxWidth - 3;
    if (!layout.lines.empty()) {
        const TextLine& last = layout.lines.back();
        c.y = last.y;
        c.height = last.height > 0 ? last.height : c.height;
        if (!last.pieces.empty()) c.x = last.pieces.back().x + last.pieces.back().width;
    }
    return c;
}

}  // namespace plat
