#pragma once
// Draws the display tree. One implementation, on SDL2's renderer: into a window for people, or
// offscreen for tests (software renderer), with screenshots to PNG.

#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"

namespace plat {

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
};

}  // namespace plat
