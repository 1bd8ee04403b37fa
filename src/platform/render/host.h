#pragma once
// SDL's side of the platform: video and audio start-up, the window (or offscreen target), the
// renderer, and the event pump that turns mouse, touch, keys, text and window events into
// stage input and lifecycle events. Only platform code includes this.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/device.h"
#include "platform/display.h"
#include "platform/render/renderer.h"

namespace plat {

class Host {
  public:
    struct Config {
        bool headless = false;
        int windowWidth = 0, windowHeight = 0;  // 0: fit the display
        Rect screen{0, 0, 640, 960};            // the device screen in stage units (Stage::screen)
        std::string title;
        std::string fontPath;
    };
    static std::unique_ptr<Host> create(const Config& config);
    virtual ~Host() = default;

    // Reads pending SDL events: pointer input goes to the stage in stage coordinates (the
    // device screen is letterboxed into the window), focus and minimise go to the device's
    // lifecycle listeners, Escape is the back key, closing the window deactivates and quits.
    // Returns false when the user asked to quit.
    virtual bool pumpEvents(Stage& stage, Device& device) = 0;
    virtual Renderer& renderer() = 0;
    virtual void setTitle(const std::string& title) = 0;
    // Waits without spinning (between real-time frames).
    virtual void sleep(double ms) = 0;
    // The SDL window's id, for tests that push window events; 0 without a window.
    virtual std::uint32_t windowId() const { return 0; }
};

}  // namespace plat
