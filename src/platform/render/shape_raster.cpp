/*
 * Draws shapes into a pixel raster by adding up the signed area beside their outlines and turning
 * a running sum along each row into coverage. One pass first fixes the scale, origin and size,
 * which the contour builders need to place their points. Each fill or stroke then goes through the
 * same three steps in order: the touched box is reset, contours are accumulated into a shared cell
 * grid, and the grid is painted into pixels and cleared. A lone filled rectangle takes a shorter
 * path without contours. The grid, the box and the scratch contours are members, so one object can
 * serve only one call at a time.
 */
#include "platform/render/shape_raster.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Points a quarter turn needs so that chords stay within a tenth of a pixel of the arc.
int quarterSteps(double radiusPx) {
    if (radiusPx <= 0.5) return 1;
    // A chord over an angle t strays from its arc by r * (1 - cos(t / 2)); setting that to 0.1 and
    // solving for t gives this step. For a radius of 10 the step is about 0.283 radians, so a
    // quarter turn needs 5.55 steps, rounded up to 6.
    double step = 2 * std::acos(std::max(-1.0, 1 - 0.1 / radiusPx));
    return std::clamp(static_cast<int>(std::ceil((kPi / 2) / step)), 2, 128);
}

// Shoelace sum. With y growing downwards a contour that runs clockwise on the screen is positive:
// (0,0), (2,0), (2,1), (0,1) gives 2. addOriented relies on this sign. An empty contour gives 0.
double signedArea(const std::vector<Point>& c) {
    double a = 0;
    for (std::size_t i = 0, n = c.size(); i < n; ++i) {
        const Point& p = c[i];
        const Point& q = c[(i + 1) % n];
        a += p.x * q.y - q.x * p.y;
    }
    return a / 2;
}

float channel(std::uint32_t rgb, int shift) {
    return static_cast<float>((rgb >> shift) & 0xFF) / 255.0f;
}

}  // namespace

bool ShapeRasteriser::rasterise(const std::vector<ShapeCommand>& commands, double scale,
                                ShapeRaster& out) {
    Rect extent;
    for (auto& c : commands) {
        // Commands that paint nothing must not widen the raster. The negated comparison also turns
        // away a stroke width that is not a number.
        if (!c.filled && !(c.strokeWidth > 0)) continue;
        extent = extent.united(c.bounds());
    }
    out.pixels.reset(0, 0);
    if (extent.empty() || !(scale > 0) || !std::isfinite(extent.w) || !std::isfinite(extent.h))
        return false;
    // The 4 allows for rounding outwards and the one-pixel margin on both sides. An extent of 4092
    // at scale 1 counts as 4096, so the scale drops to 0.5. Callers must therefore place the
    // result by out.scale, not by the scale they asked for.
    double longest = std::max(extent.w, extent.h) * scale + 4;
    if (longest > kMaxSide) scale *= kMaxSide / longest;

    scale_ = scale;
    // The origin is a whole number of raster pixels, with one pixel of margin. An extent from 10
    // to 30 at scale 1.5 spans 15 to 45, so px0_ is 14 and w_ is 45 + 1 - 14 = 32.
    px0_ = std::floor(extent.x * scale) - 1;
    py0_ = std::floor(extent.y * scale) - 1;
    w_ = static_cast<int>(std::ceil(extent.right() * scale) + 1 - px0_);
    h_ = static_cast<int>(std::ceil(extent.bottom() * scale) + 1 - py0_);
    if (w_ <= 0 || h_ <= 0) return false;
    if (commands.size() == 1 && commands[0].kind == ShapeCommand::Kind::Rect &&
        commands[0].filled && !(commands[0].strokeWidth > 0)) {
        // A filled rectangle alone (a background, a dimmed screen): its cover of a pixel is
        // the product of its cover of the pixel's column and row.
        out.scale = scale_;
        out.originX = px0_ / scale_;
        out.originY = py0_ / scale_;
        return rectRaster(commands[0], out);
    }
    // The extra cells take writes beyond the last column: x is clamped to w_, and a segment
    // standing there writes to cell w_ and to cell w_ + 1.
    stride_ = w_ + 3;
    // Accumulation needs a grid of zeros. This also wipes the column covers that rectRaster may
    // have left in the same buffer.
    cells_.assign(static_cast<std::size_t>(stride_) * h_, 0.0f);
    // Counts the paints the loop below will make, so the two conditions must stay in step with it.
    // Too low a count would make a later paint overwrite an earlier one instead of blending.
    int paints = 0;
    for (auto& c : commands)
        paints += (c.filled && c.kind != ShapeCommand::Kind::Line) + (c.strokeWidth > 0);
    // One paint is written straight; more are blended in premultiplied 8-bit pixels, turned
    // straight at the end.
    out.pixels.reset(w_, h_);
    direct_ = &out.pixels;
    directAny_ = false;
    layered_ = paints > 1;

    for (auto& c : commands) {
        if (c.filled && c.kind != ShapeCommand::Kind::Line) {
            beginPaint();
            addFill(c);
            Rect b = c.bounds();
            if (c.strokeWidth > 0) {  // the gradient spans the filled area, not the stroke
                double h2 = c.strokeWidth / 2;
                b = {b.x + h2, b.y + h2, b.w - 2 * h2, b.h - 2 * h2};
            }
            paint(c.fill, c.fill2, c.gradient, b.y, b.h, c.fillAlpha);
        }
        if (c.strokeWidth > 0) {
            beginPaint();
            addStroke(c);
            paint(c.stroke, c.stroke, false, 0, 0, c.strokeAlpha);
        }
    }

    out.scale = scale_;
    out.originX = px0_ / scale_;
    out.originY = py0_ / scale_;
    direct_ = nullptr;
    // Shapes may have been accumulated and still leave no visible pixel, for instance with an
    // alpha of 0. The caller then gets an empty raster, as if there had been nothing to draw.
    if (!directAny_) {
        out.pixels.reset(0, 0);
        return false;
    }
    if (layered_) {
        for (std::uint32_t& p : out.pixels.argb) {
            const std::uint32_t a = p >> 24;
            // Alpha 0 would divide by zero, and at 255 premultiplied and straight colours are the
            // same. Otherwise a stored red of 64 under alpha 128 becomes (64 * 255 + 64) / 128 =
            // 128.
            if (a == 0 || a == 255) continue;
            auto straight = [a](std::uint32_t c) { return std::min(255u, (c * 255 + a / 2) / a); };
            p = (a << 24) | (straight((p >> 16) & 0xFF) << 16) | (straight((p >> 8) & 0xFF) << 8) |
                straight(p & 0xFF);
        }
    }
    return true;
}

// Uses the scale, origin and size that rasterise has just set. A false return leaves the raster
// empty.
bool ShapeRasteriser::rectRaster(const ShapeCommand& c, ShapeRaster& out) {
    const double x0 = c.x * scale_ - px0_, x1 = (c.x + c.w) * scale_ - px0_;
    const double y0 = c.y * scale_ - py0_, y1 = (c.y + c.h) * scale_ - py0_;
    if (!(x1 > x0) || !(y1 > y0) || !std::isfinite(x0 + x1 + y0 + y1)) return false;
    const float a0 =
        static_cast<float>(std::clamp(std::isnan(c.fillAlpha) ? 0.0 : c.fillAlpha, 0.0, 1.0));
    // Length of the overlap between pixel i and the span from lo to hi. For a span from 1.25 to
    // 3.5, pixels 0 to 3 get 0, 0.75, 1 and 0.5.
    auto cover = [](double lo, double hi, int i) {
        return static_cast<float>(
            std::clamp(std::min(i + 1.0, hi) - std::max(double(i), lo), 0.0, 1.0));
    };
    // The cell grid serves here as scratch space, one cover per column, since these are the same
    // for all rows.
    cells_.resize(static_cast<std::size_t>(w_));
    for (int x = 0; x < w_; ++x) cells_[static_cast<std::size_t>(x)] = cover(x0, x1, x);
    const float r1 = channel(c.fill, 16), g1 = channel(c.fill, 8), b1 = channel(c.fill, 0);
    const float r2 = channel(c.fill2, 16), g2 = channel(c.fill2, 8), b2 = channel(c.fill2, 0);
    auto byte = [](float v) { return static_cast<unsigned>(v * 255 + 0.5f); };
    out.pixels.reset(w_, h_);
    bool any = false;
    for (int y = 0; y < h_; ++y) {
        const float cy = cover(y0, y1, y) * a0;
        // Anything below this would round to alpha 0 in byte().
        if (cy < 1.0f / 512) continue;
        float cr = r1, cg = g1, cb = b1;
        if (c.gradient && c.h > 0) {
            // The gradient is sampled at the pixel's centre, taken back to local units, so it does
            // not depend on how the raster was placed or scaled down.
            const double localY = (y + 0.5 + py0_) / scale_;
            const float t = static_cast<float>(std::clamp((localY - c.y) / c.h, 0.0, 1.0));
            cr = r1 + (r2 - r1) * t, cg = g1 + (g2 - g1) * t, cb = b1 + (b2 - b1) * t;
        }
        const std::uint32_t rgb = argbOf(0, byte(cr), byte(cg), byte(cb));
        const std::uint32_t full = (byte(cy) << 24) | rgb;
        std::uint32_t* row = out.pixels.row(y);
        for (int x = 0; x < w_; ++x) {
            const float k = cells_[static_cast<std::size_t>(x)];
            // Inner columns come out as exactly 1, since cover() then subtracts i from i + 1, so
            // the exact comparison finds them and the row's ready-made pixel can be used.
            if (k == 1.0f) {
                row[x] = full;
            } else {
                const float a = k * cy;
                if (a >= 1.0f / 512) row[x] = (byte(a) << 24) | rgb;
            }
        }
        any = true;
    }
    if (!any) out.pixels.reset(0, 0);
    return any;
}

// Must come before the contours of each paint. The box starts inside out so that the first segment
// sets all four sides, and touched_ stays false if no segment has any height.
void ShapeRasteriser::beginPaint() {
    touched_ = false;
    minX_ = minY_ = 1 << 30;
    maxX_ = maxY_ = -1;
}

void ShapeRasteriser::addContour(const Contour& c) {
    // Fewer than three points enclose no area. This is also where the empty contours of ellipses
    // without a radius end up.
    if (c.size() < 3) return;
    for (std::size_t i = 0, n = c.size(); i < n; ++i) {
        const Point& p = c[i];
        // The last point is joined back to the first. The contour has to close, or the running sum
        // would not return to zero on its right and the colour would run on to the edge.
        const Point& q = c[(i + 1) % n];
        addLine(p.x, p.y, q.x, q.y);
    }
}

// Accumulates the signed area a line segment covers in each cell; a running sum along a row
// then gives each pixel's coverage.
void ShapeRasteriser::addLine(double x0, double y0, double x1, double y1) {
    // A point that is not a number has no place; the segments through it are left out.
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
        return;
    // A segment left of the raster is moved to x = 0 but keeps its height, so the pixels to its
    // right still count it. One to the right lands at w_, beyond the visible columns.
    auto clampX = [&](double v) { return std::clamp(v, 0.0, static_cast<double>(w_)); };
    auto clampY = [&](double v) { return std::clamp(v, 0.0, static_cast<double>(h_)); };
    x0 = clampX(x0), x1 = clampX(x1), y0 = clampY(y0), y1 = clampY(y1);
    if (y0 == y1) return;
    // Segments are walked downwards; dir remembers the original direction, so that the two sides
    // of a contour cancel out.
    double dir = 1;
    if (y0 > y1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
        dir = -1;
    }
    touched_ = true;
    const double dxdy = (x1 - x0) / (y1 - y0);
    double x = x0;
    const int yStart = static_cast<int>(std::floor(y0));
    const int yEnd = std::min(h_, static_cast<int>(std::ceil(y1)));
    minY_ = std::min(minY_, yStart);
    maxY_ = std::max(maxY_, yEnd - 1);
    minX_ = std::min(minX_, static_cast<int>(std::floor(std::min(x0, x1))));
    // One column more than the segment reaches, because its cover spills into the next cell.
    // paint() clears only within this box, so a smaller one would leave remains for the next
    // paint.
    maxX_ = std::max(maxX_, static_cast<int>(std::ceil(std::max(x0, x1))) + 1);
    for (int y = yStart; y < yEnd; ++y) {
        float* row = &cells_[static_cast<std::size_t>(y) * stride_];
        // Height of the segment within this row: one that starts at y 1.25 and runs on down has
        // 0.75 in row 1.
        const double dy = std::min(y + 1.0, y1) - std::max(static_cast<double>(y), y0);
        const double xNext = x + dxdy * dy;
        const double d = dy * dir;
        const double xa = std::min(x, xNext), xb = std::max(x, xNext);
        const int x0i = static_cast<int>(std::floor(xa));
        const int x1i = static_cast<int>(std::ceil(xb));
        // Within one column the height is split by the mean x. A full-height edge at 2.25 adds
        // 0.75 to cell 2 and 0.25 to cell 3, so the running sum is 0.75 there and 1 from cell 3
        // on.
        if (x1i <= x0i + 1) {
            const double mid = 0.5 * (x + xNext) - x0i;
            row[x0i] += static_cast<float>(d - d * mid);
            row[x0i + 1] += static_cast<float>(d * mid);
        } else {
            // Across several columns each cell gets the growth in area since the cell before. A
            // full-height edge from x 0.5 to 2.5 gives 0.0625, 0.4375, 0.4375 and 0.0625, which
            // sum to covers of 0.0625, 0.5, 0.9375 and 1. The shares add up to d, which keeps the
            // rest of the row right.
            const double s = 1 / (xb - xa);
            const double x0f = xa - x0i;
            const double a0 = 0.5 * s * (1 - x0f) * (1 - x0f);
            const double x1f = xb - x1i + 1;
            const double am = 0.5 * s * x1f * x1f;
            row[x0i] += static_cast<float>(d * a0);
            if (x1i == x0i + 2) {
                row[x0i + 1] += static_cast<float>(d * (1 - a0 - am));
            } else {
                const double a1 = s * (1.5 - x0f);
                row[x0i + 1] += static_cast<float>(d * (a1 - a0));
                for (int xi = x0i + 2; xi < x1i - 1; ++xi) row[xi] += static_cast<float>(d * s);
                const double a2 = a1 + (x1i - x0i - 3) * s;
                row[x1i - 1] += static_cast<float>(d * (1 - a2 - am));
            }
            row[x1i] += static_cast<float>(d * am);
        }
        x = xNext;
    }
}

// The absolute value of the sum lets a fill run either way round, and the cap at 1 joins
// overlapping contours of the same direction into one even area.
void ShapeRasteriser::paint(std::uint32_t colour, std::uint32_t colour2, bool gradient,
                            double gradTop, double gradHeight, double alpha) {
    if (!touched_) return;
    const float a0 = static_cast<float>(std::clamp(std::isnan(alpha) ? 0.0 : alpha, 0.0, 1.0));
    const float r1 = channel(colour, 16), g1 = channel(colour, 8), b1 = channel(colour, 0);
    const float r2 = channel(colour2, 16), g2 = channel(colour2, 8), b2 = channel(colour2, 0);
    const int xEnd = std::min(maxX_, stride_ - 1);
    for (int y = std::max(0, minY_); y <= maxY_ && y < h_; ++y) {
        float cr = r1, cg = g1, cb = b1;
        if (gradient && gradHeight > 0) {
            double localY = (y + 0.5 + py0_) / scale_;
            float t = static_cast<float>(std::clamp((localY - gradTop) / gradHeight, 0.0, 1.0));
            cr = r1 + (r2 - r1) * t, cg = g1 + (g2 - g1) * t, cb = b1 + (b2 - b1) * t;
        }
        float* row = &cells_[static_cast<std::size_t>(y) * stride_];
        float sum = 0;
        auto byte = [](float v) { return static_cast<unsigned>(v * 255 + 0.5f); };
        const std::uint32_t r8 = byte(cr), g8 = byte(cg), b8 = byte(cb);
        const std::uint32_t rgb = argbOf(0, r8, g8, b8);
        std::uint32_t* out = direct_->row(y);
        for (int x = std::max(0, minX_); x <= xEnd; ++x) {
            sum += row[x];
            // Leaves the grid at zero for the next paint. For the same reason the loop runs on
            // past w_, where there are cells to clear but no pixels to write.
            row[x] = 0;
            if (x >= w_) continue;
            const float a = std::min(1.0f, std::fabs(sum)) * a0;
            if (a < 1.0f / 512) continue;
            directAny_ = true;
            const std::uint32_t ai = byte(a);
            // An opaque pixel hides what is below and reads the same straight or premultiplied, so
            // it can be written directly in either mode.
            if (!layered_ || ai == 255) {
                out[x] = (ai << 24) | rgb;
                continue;
            }
            // Over what the earlier paints left, premultiplied, rounded to nearest.
            auto div255 = [](std::uint32_t v) { return (v + 128 + ((v + 128) >> 8)) >> 8; };
            // The pixel below is premultiplied, so it is only scaled by what the new paint lets
            // through. Alpha 128 over an opaque pixel gives 128 + 127 = 255.
            const std::uint32_t d = out[x], keep = 255 - ai;
            out[x] = ((ai + div255((d >> 24) * keep)) << 24) |
                     (div255(r8 * ai + ((d >> 16) & 0xFF) * keep) << 16) |
                     (div255(g8 * ai + ((d >> 8) & 0xFF) * keep) << 8) |
                     div255(b8 * ai + (d & 0xFF) * keep);
        }
    }
}

void ShapeRasteriser::rectContour(Contour& out, double x, double y, double w, double h) const {
    out.clear();
    out.push_back(toRaster({x, y}));
    out.push_back(toRaster({x + w, y}));
    out.push_back(toRaster({x + w, y + h}));
    out.push_back(toRaster({x, y + h}));
}

void ShapeRasteriser::roundRectContour(Contour& out, double x, double y, double w, double h,
                                       double r) const {
    // A corner cannot take more than half a side: a 100 x 20 box with radius 30 gets 10.
    r = std::min({r, w / 2, h / 2});
    if (!(r > 0)) return rectContour(out, x, y, w, h);
    out.clear();
    const int steps = quarterSteps(r * scale_);
    // Corner centres clockwise from the top right, each arc a quarter turn.
    const Point centres[4] = {
        {x + w - r, y + r}, {x + w - r, y + h - r}, {x + r, y + h - r}, {x + r, y + r}};
    for (int corner = 0; corner < 4; ++corner) {
        double start = -kPi / 2 + corner * kPi / 2;
        // Both ends of an arc are included, so the straight sides arise from joining one arc's
        // last point to the next one's first.
        for (int i = 0; i <= steps; ++i) {
            double t = start + (kPi / 2) * i / steps;
            out.push_back(toRaster(
                {centres[corner].x + r * std::cos(t), centres[corner].y + r * std::sin(t)}));
        }
    }
}

void ShapeRasteriser::ellipseContour(Contour& out, double cx, double cy, double rx,
                                     double ry) const {
    out.clear();
    if (!(rx > 0) || !(ry > 0)) return;
    // The larger radius sets the number of points, so the flatter direction gets more than it
    // needs. The first point is not repeated, as addContour closes the loop.
    const int steps = 4 * quarterSteps(std::max(rx, ry) * scale_);
    for (int i = 0; i < steps; ++i) {
        double t = 2 * kPi * i / steps;
        out.push_back(toRaster({cx + rx * std::cos(t), cy + ry * std::sin(t)}));
    }
}

// Contours that share one paint need known directions: equal ones merge, opposite ones cut a hole.
// May reverse the caller's contour in place.
void ShapeRasteriser::addOriented(Contour& c, bool positive) {
    if ((signedArea(c) > 0) != positive) std::reverse(c.begin(), c.end());
    addContour(c);
}

void ShapeRasteriser::addFill(const ShapeCommand& c) {
    using K = ShapeCommand::Kind;
    switch (c.kind) {
        case K::Rect:
            rectContour(contour_, c.x, c.y, c.w, c.h);
            break;
        case K::RoundRect:
            roundRectContour(contour_, c.x, c.y, c.w, c.h, c.radius);
            break;
        case K::Ellipse:
            ellipseContour(contour_, c.x + c.w / 2, c.y + c.h / 2, c.w / 2, c.h / 2);
            break;
        case K::Polygon:
            contour_.clear();
            for (auto& p : c.points) contour_.push_back(toRaster(p));
            break;
        case K::Line:
            return;
    }
    addContour(contour_);
}

// Strokes are centred on the outline with round joins, as the editor draws them: a ring for
// the closed shapes, and segments with round ends for polygons and lines.
void ShapeRasteriser::addStroke(const ShapeCommand& c) {
    using K = ShapeCommand::Kind;
    const double hw = c.strokeWidth / 2;
    switch (c.kind) {
        case K::Rect:
        case K::RoundRect: {
            double r = c.kind == K::RoundRect ? std::max(0.0, c.radius) : 0;
            // The radius is limited before the half width is added or taken away, so that the
            // outer and inner arcs keep the same centres. Radius 8 with a stroke of 6 gives 11
            // outside and 5 inside; a sharp rectangle gets an outer radius of 3.
            r = std::min({r, c.w / 2, c.h / 2});
            roundRectContour(contour_, c.x - hw, c.y - hw, c.w + 2 * hw, c.h + 2 * hw, r + hw);
            addOriented(contour_, true);
            // When the stroke is as wide as the shape there is no hole left, and the outer contour
            // is painted solid. A 10 x 4 box with a stroke of 4 is such a case.
            if (c.w > 2 * hw && c.h > 2 * hw) {
                roundRectContour(inner_, c.x + hw, c.y + hw, c.w - 2 * hw, c.h - 2 * hw,
                                 std::max(0.0, r - hw));
                addOriented(inner_, false);
            }
            break;
        }
        case K::Ellipse: {
            double cx = c.x + c.w / 2, cy = c.y + c.h / 2, rx = c.w / 2, ry = c.h / 2;
            ellipseContour(contour_, cx, cy, rx + hw, ry + hw);
            addOriented(contour_, true);
            if (rx > hw && ry > hw) {
                ellipseContour(inner_, cx, cy, rx - hw, ry - hw);
                addOriented(inner_, false);
            }
            break;
        }
        case K::Polygon:
            addSegmentStroke(c.points, true, hw);
            break;
        case K::Line:
            addSegmentStroke(c.points, false, hw);
            break;
    }
}

// Segments and discs all go into the same paint in the same direction, so a translucent stroke
// does not get darker where they overlap.
void ShapeRasteriser::addSegmentStroke(const std::vector<Point>& pts, bool closed, double hw) {
    const std::size_t n = pts.size();
    if (n == 0 || !(hw > 0)) return;
    // An open path with a single point has no segments and comes out as a dot from the loop below.
    const std::size_t segments = closed ? n : n - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        Point a = pts[i], b = pts[(i + 1) % n];
        double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
        // Repeated points have no direction to build a normal from, and dividing by their length
        // would spoil the corners.
        if (!(len > 0)) continue;
        double nx = -dy / len * hw, ny = dx / len * hw;
        contour_.clear();
        contour_.push_back(toRaster({a.x + nx, a.y + ny}));
        contour_.push_back(toRaster({b.x + nx, b.y + ny}));
        contour_.push_back(toRaster({b.x - nx, b.y - ny}));
        contour_.push_back(toRaster({a.x - nx, a.y - ny}));
        addOriented(contour_, true);
    }
    for (auto& p : pts) {  // joins and round ends
        ellipseContour(contour_, p.x, p.y, hw, hw);
        addOriented(contour_, true);
    }
}

}  // namespace plat
