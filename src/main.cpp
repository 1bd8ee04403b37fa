// Opens the window (or runs headless) and runs the game until it quits.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <thread>

#include "app/launch.h"
#include "platform/platform.h"

namespace {

// Reads the command line and GAME_HEADLESS into platform options, a frame count and a screenshot
// path, then builds the platform, loads the start-up files and launches the game on them. From
// there one of three ways is taken: a screenshot alone waits for start-up and draws one more
// frame, a frame count runs that many frames without pacing here, and otherwise the platform's own
// loop runs. A quit request ends the first two early. Exit code 2 stands for a bad argument or a
// failed load, 1 for a failed screenshot or another standard exception.
void usage() {
    std::puts(
        "usage: zephal_idle [--headless] [--frames N] [--screenshot FILE]\n"
        "  --headless         run without a window (also GAME_HEADLESS=1)\n"
        "  --frames N         stop after N frames (a whole number, 0 or more)\n"
        "  --screenshot FILE  write the last frame as a PNG before stopping; without --frames,\n"
        "                     once start-up has ended\n"
        "Close the window (or press Ctrl+C in the terminal) to quit.");
}

// A frame count: plain digits, at most a billion.
bool parseFrames(const std::string& s, long& out) {
    // The largest count, 1000000000, has ten digits, so longer text is refused before any
    // arithmetic, leading zeros included.
    if (s.empty() || s.size() > 10) return false;
    long n = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    if (n > 1000000000L) return false;
    // Written only on success: a refused text leaves the caller's value as it was.
    out = n;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    plat::PlatformOptions options;
    // -1 means that no --frames was given, since parseFrames yields 0 or more.
    long frames = -1;
    std::string screenshot;
    if (const char* h = std::getenv("GAME_HEADLESS"); h && std::strcmp(h, "1") == 0)
        options.headless = true;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--headless") {
            options.headless = true;
        } else if (a == "--frames" && i + 1 < argc) {
            std::string n = argv[++i];
            if (!parseFrames(n, frames)) {
                std::fprintf(stderr,
                             "zephal_idle: --frames: \"%s\" is not understood: it takes a whole "
                             "number of frames from 0 to 1000000000\n",
                             n.c_str());
                return 2;
            }
        } else if (a == "--screenshot" && i + 1 < argc) {
            screenshot = argv[++i];
        } else if (a == "--help" || a == "-h") {
            usage();
            return 0;
        } else {
            // A --frames or --screenshot that comes last, with no value after it, also ends here.
            std::fprintf(stderr, "zephal_idle: unknown argument: %s\n", a.c_str());
            usage();
            return 2;
        }
    }
    try {
        plat::Platform platform(options);
        Settings settings = GameMain::loadStartupFiles(platform);
        GameLaunch launch(platform, std::move(settings));
        if (frames < 0 && !screenshot.empty()) {
            // The shot shows the first screen: frames run at their pace until start-up has
            // ended, then one more draws it.
            while (!launch.game().isBooted() && !platform.loop().quitRequested()) {
                platform.frame();
                std::this_thread::sleep_for(std::chrono::milliseconds(16));
            }
            frames = 1;
        }
        if (frames >= 0) {
            for (long f = 0; f < frames && !platform.loop().quitRequested(); ++f) {
                platform.frame();
            }
            // With --frames 0 the loop above runs no frame, and the shot is still attempted.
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
