#pragma once
// Draws the display tree. One implementation, on SDL2's renderer: into a window for people, or
// offscreen for tests (software renderer), with screenshots to PNG.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"

namespace plat {

// Counts of the costly work a renderer did, for tests and benchmarks.
struct RenderStats {
    std::uint64_t frames = 0;
    std::uint64_t textRasters = 0;    // text fields drawn anew into pixels
    std::uint64_t shapeRasters = 0;   // shapes drawn anew into pixels
    std::uint64_t effectPasses = 0;   // subtrees drawn offscreen for colour effects or a glow
    std::uint64_t bitmapUploads = 0;  // bitmap pixels sent to the GPU
    std::uint64_t turnedCopies = 0;   // turned copies of rasters made anew
    std::uint64_t skippedFrames = 0;  // frames not drawn again: nothing in them changed
};

class Renderer {
  public:
    virtual ~Renderer() = default;
    // Draws the stage and presents it.
    virtual void render(Stage& stage) = 0;
    // Writes the last drawn frame as a 640x960 PNG. False (with a message on stderr) on failure.
    virtual bool saveScreenshot(const std::string& pngPath) = 0;
    // Draws one object (with its filters, also when hidden or off the stage) into new pixels,
    // at its own scale, the bounds' top left at (0, 0).
    virtual BitmapDataRef capture(DisplayObject& object) = 0;
    // Loads a PNG or JPEG file into pixels; null when it cannot be read.
    virtual BitmapDataRef loadPicture(const std::string& path) = 0;
    virtual BitmapDataRef decodePicture(const void* data, std::size_t size) = 0;
    virtual bool encodePng(const BitmapData& pixels, std::vector<unsigned char>& out) = 0;

    // As capture(), into pixels of a chosen size: the bounds' top left stays at (0, 0), what
    // lies beyond is cut off, and room left over stays clear (a margin for a glow, say).
    virtual BitmapDataRef captureSized(DisplayObject& object, int width, int height) {
        (void)width, (void)height;
        return capture(object);
    }
    // Draws the object's content in its own coordinates, from its origin (its place, turn and
    // scale left out, as a screenshot of a display root takes it), into new pixels of the given
    // size; what lies beyond is cut off and room not drawn on stays clear.
    virtual BitmapDataRef captureFromOrigin(DisplayObject& object, int width, int height) {
        return captureSized(object, width, height);
    }
    // The text measurement that matches what is drawn; the platform installs it with
    // setTextEngine. Null when this renderer draws no text.
    virtual TextEngine* textEngine() { return nullptr; }
    virtual RenderStats stats() const { return {}; }
};

}  // namespace plat
