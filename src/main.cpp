// Opens the window (or runs headless) and runs the game until it quits.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "app/GameMain.h"
#include "platform/platform.h"

namespace {

void usage() {
    std::puts(
        "usage: zephal_idle [--headless] [--frames N] [--screenshot FILE]\n"
        "  --headless         run without a window (also GAME_HEADLESS=1)\n"
        "  --frames N         stop after N frames\n"
        "  --screenshot FILE  with --frames: write the last frame as a PNG before stopping");
}

}  // namespace

int main(int argc, char** argv) {
    plat::PlatformOptions options;
    long frames = -1;
    std::string screenshot;
    if (const char* h = std::getenv("GAME_HEADLESS"); h && std::strcmp(h, "1") == 0)
        options.headless = true;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--headless") {
            options.headless = true;
        } else if (a == "--frames" && i + 1 < argc) {
            frames = std::strtol(argv[++i], nullptr, 10);
        } else if (a == "--screenshot" && i + 1 < argc) {
            screenshot = argv[++i];
        } else if (a == "--help" || a == "-h") {
            usage();
            return 0;
        } else {
            std::fprintf(stderr, "zephal_idle: unknown argument: %s\n", a.c_str());
            usage();
            return 2;
        }
    }
    try {
        plat::Platform platform(options);
        Settings settings = GameMain::loadStartupFiles(platform);
        auto game = GameMain::start(platform, std::move(settings));
        if (frames >= 0) {
            for (long f = 0; f < frames && !platform.loop().quitRequested(); ++f) {
                platform.loop().runFrame();
            }
            if (!screenshot.empty() && !platform.renderer().saveScreenshot(screenshot)) return 1;
            return platform.loop().exitCode();
        }
        return platform.run();
    } catch (const plat::LoadError& e) {
        std::fprintf(stderr, "zephal_idle: cannot start: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zephal_idle: %s\n", e.what());
        return 1;
    }
}
