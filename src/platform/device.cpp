/*
 * Describes the machine to the game, which can pose as an Android or iOS phone while running on a
 * desktop. The constructor settles platform, language, screen size and identity from environment
 * variables, and a platform or screen text it cannot read throws LoadError. After that the object
 * passes links and clipboard text to the system and relays activation, deactivation and back-key
 * events to stored callbacks.
 */
#include "platform/device.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/library.h"
#include "platform/url_open.h"

namespace plat {

namespace {
// Unset and empty look the same here, which the language fallbacks rely on. GAME_PLATFORM and
// GAME_SCREEN are read directly instead, because set but empty is an error for them.
std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

constexpr int kMaxScreenSide = 16384;

// One side of a screen size: plain digits, 1 to kMaxScreenSide.
bool parseSide(std::string_view s, int& out) {
    // Five digits keep n at 99999 or less, so the sum cannot overflow. Refusing a leading zero
    // rules out both "0" and "0800".
    if (s.empty() || s.size() > 5 || s[0] == '0') return false;
    int n = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    if (n > kMaxScreenSide) return false;
    out = n;
    return true;
}

// "1080x1920" -> 1080, 1920; nothing else.
bool parseScreen(std::string_view s, int& w, int& h) {
    auto x = s.find('x');
    // The split is at the first x, so "1080x1920x2" leaves "1920x2" for the height, which fails on
    // its letter.
    return x != std::string_view::npos && parseSide(s.substr(0, x), w) &&
           parseSide(s.substr(x + 1), h);
}

// "ja_JP.UTF-8" -> "ja-JP"
std::string languageFromLocale(std::string loc) {
    if (loc.empty() || loc == "C" || loc == "POSIX") return "en";
    auto dot = loc.find('.');
    if (dot != std::string::npos) loc.resize(dot);
    for (auto& c : loc)
        if (c == '_') c = '-';
    return loc;
}
}  // namespace

Device::Device() {
    const char* kindText = std::getenv("GAME_PLATFORM");
    std::string kind = kindText ? kindText : "";
    if (kind == "android")
        kind_ = Kind::Android;
    else if (kind == "ios")
        kind_ = Kind::Ios;
    else if (kindText && kind != "desktop")
        throw LoadError("GAME_PLATFORM",
                        "\"" + kind + "\" is not understood: it takes android, ios or desktop");
    // Taken as written: only the locale variables below go through languageFromLocale.
    language_ = env("GAME_LANG");
    if (language_.empty()) {
        std::string loc = env("LC_ALL");
        if (loc.empty()) loc = env("LC_MESSAGES");
        if (loc.empty()) loc = env("LANG");
        language_ = languageFromLocale(loc);
    }
    if (const char* screen = std::getenv("GAME_SCREEN")) {
        int w = 0, h = 0;
        if (!parseScreen(screen, w, h))
            throw LoadError(
                "GAME_SCREEN",
                std::string("\"") + screen +
                    "\" is not understood: it takes WIDTHxHEIGHT in whole pixels from 1 to " +
                    std::to_string(kMaxScreenSide) + ", such as 1080x1920");
        setScreenPixels(w, h);
    }
    switch (kind_) {
        case Kind::Android:
            manufacturer_ = "Desktop";
            osName_ = "Android";
            androidId_ = env("GAME_ANDROID_ID");
            if (androidId_.empty()) androidId_ = "0123456789abcdef";
            break;
        case Kind::Ios:
            manufacturer_ = "Apple";
            osName_ = "iOS";
            break;
        case Kind::Desktop:
            manufacturer_ = "Desktop";
            osName_ = "Linux";
            break;
    }
}

std::string Device::versionText() const {
    switch (kind_) {
        case Kind::Android:
            return "AND 1,0,0,0";
        case Kind::Ios:
            return "IOS 1,0,0,0";
        case Kind::Desktop:
            break;
    }
    return "LNX 1,0,0,0";
}

bool Device::openUrl(const std::string& url) {
    // A refused link is not recorded. With launchHandlers off, an accepted one is recorded and
    // reported as opened, though nothing starts.
    if (!isOpenableUrl(url)) return false;
    openedUrls.push_back(url);
    if (!launchHandlers) return true;
    return launchUrlHandler(url);
}

void Device::setClipboard(const std::string& text) {
    // Kept even when SDL takes the text, since clipboard() falls back to it without video or
    // system text.
    clipboard_ = text;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(text.c_str());
}

std::string Device::clipboard() const {
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_HasClipboardText()) {
        char* t = SDL_GetClipboardText();
        std::string out = t ? t : "";
        SDL_free(t);
        return out;
    }
    return clipboard_;
}

void Device::fireActivate() {
    if (active_) return;
    // Set before the callbacks run, so a nested call returns at once.
    active_ = true;
    // Looping over a copy lets a callback change the list safely; the change counts from the next
    // event.
    auto cbs = activate_;
    for (auto& cb : cbs) cb();
}

void Device::fireDeactivate() {
    if (!active_) return;
    active_ = false;
    auto cbs = deactivate_;
    for (auto& cb : cbs) cb();
}

void Device::fireBackKey() {
    auto cbs = back_;
    for (auto& cb : cbs) cb();
}

}  // namespace plat
