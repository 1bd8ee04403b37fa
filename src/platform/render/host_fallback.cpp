// A stand-in host used until the SDL host is linked in: no window, draws nothing.
#include <thread>

#include "platform/render/host.h"

namespace plat {
namespace {
class NullRenderer : public Renderer {
public:
    void render(Stage&) override {}
    bool saveScreenshot(const std::string&) override { return false; }
    // Unlike the two loaders below, this hands back a default-made bitmap, not null.
    BitmapDataRef capture(DisplayObject&) override { return std::make_shared<BitmapData>(); }
    BitmapDataRef loadPicture(const std::string&) override { return nullptr; }
    BitmapDataRef decodePicture(const void*, std::size_t) override { return nullptr; }
    bool encodePng(const BitmapData&, std::vector<unsigned char>&) override { return false; }
};
class NullHost : public Host {
public:
    // True means no quit was asked for, so Platform::run ends only when something else calls for a
    // quit on the loop.
    bool pumpEvents(Stage&, Device&) override { return true; }
    Renderer& renderer() override { return renderer_; }
    void setTitle(const std::string&) override {}
    void sleep(double ms) override {
        // Counting in microseconds keeps the fraction of a millisecond: 16.5 ms waits at least
        // 16500 µs, not 16 ms.
        std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long>(ms * 1000)));
    }

private:
    NullRenderer renderer_;
};
}  // namespace

// Weak, so the linker takes the SDL host's ordinary definition when both are linked, without a
// duplicate symbol error.
__attribute__((weak)) std::unique_ptr<Host> Host::create(const Config&) {
    return std::make_unique<NullHost>();
}
}  // namespace plat
