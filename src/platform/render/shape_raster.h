#pragma once
// Turns a shape's commands (rectangles, rounded rectangles, ellipses, polygons, lines; fills,
// vertical gradients and strokes) into anti-aliased pixels at a chosen scale.

#include <vector>

#include "platform/display.h"
#include "platform/render/pixels.h"

namespace plat {

// Straight-alpha pixels covering the local rectangle (originX, originY) to
// (originX + width / scale, originY + height / scale).
struct ShapeRaster {
    Pixels pixels;
    double originX = 0, originY = 0;
    double scale = 1;
};

class ShapeRasteriser {
  public:
    // Draws `commands` at `scale` raster pixels per local unit, in order, each fill below its
    // stroke. False (and an empty raster) when there is nothing to draw.
    bool rasterise(const std::vector<ShapeCommand>& commands, double scale, ShapeRaster& out);

    // Largest side of a raster; bigger shapes are drawn at a smaller scale (the stage is
    // 640x960, so only shapes mostly off it lose detail).
    static constexpr int kMaxSide = 2048;

  private:
    using Contour = std::vector<Point>;

    // Signed-area coverage accumulation over the raster (one row stride of width + 3).
    bool rectRaster(const ShapeCommand& c, ShapeRaster& out);
    void beginPaint();
    void addContour(const Contour& c);
    void paint(std::uint32_t colour, std::uint32_t colour2, bool gradient, double gradTop,
               double gradHeight, double alpha);
    void addLine(double x0, double y0, double x1, double y1);

    // Contours in raster pixels, for shapes given in local units.
    void rectContour(Contour& out, double x, double y, double w, double h) const;
    void roundRectContour(Contour& out, double x, double y, double w, double h, double r) const;
    void ellipseContour(Contour& out, double cx, double cy, double rx, double ry) const;
    void addFill(const ShapeCommand& c);
    void addStroke(const ShapeCommand& c);
    void addSegmentStroke(const std::vector<Point>& pts, bool closed, double halfWidth);
    void addOriented(Contour& c, bool positive);
    Point toRaster(Point p) const { return {p.x * scale_ - px0_, p.y * scale_ - py0_}; }

    double scale_ = 1;
    double px0_ = 0, py0_ = 0;
    int w_ = 0, h_ = 0, stride_ = 0;
    std::vector<float> cells_;
    // The pixels being painted. A shape of one paint (one fill, or one stroke) is written
    // straight: there is nothing below it to blend with. With more (`layered_`) they are
    // blended premultiplied and turned straight at the end.
    Pixels* direct_ = nullptr;
    bool directAny_ = false;
    bool layered_ = false;
    int minX_ = 0, maxX_ = 0, minY_ = 0, maxY_ = 0;
    bool touched_ = false;
    Contour contour_, inner_;
};

}  // namespace plat
