#include "platform/device.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/url_open.h"

namespace plat {

namespace {
std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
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
    std::string kind = env("GAME_PLATFORM");
    if (kind == "android") kind_ = Kind::Android;
    else if (kind == "ios") kind_ = Kind::Ios;
    language_ = env("GAME_LANG");
    if (language_.empty()) {
        std::string loc = env("LC_ALL");
        if (loc.empty()) loc = env("LC_MESSAGES");
        if (loc.empty()) loc = env("LANG");
        language_ = languageFromLocale(loc);
    }
    std::string screen = env("GAME_SCREEN");
    if (auto xpos = screen.find('x'); xpos != std::string::npos) {
        int w = std::atoi(screen.substr(0, xpos).c_str());
        int h = std::atoi(screen.substr(xpos + 1).c_str());
        if (w > 0 && h > 0) screenW_ = w, screenH_ = h;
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
        case Kind::Android: return "AND 1,0,0,0";
        case Kind::Ios: return "IOS 1,0,0,0";
        case Kind::Desktop: break;
    }
    return "LNX 1,0,0,0";
}

bool Device::openUrl(const std::string& url) {
    if (!isOpenableUrl(url)) return false;
    openedUrls.push_back(url);
    if (!launchHandlers) return true;
    return launchUrlHandler(url);
}

void Device::setClipboard(const std::string& text) {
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
    active_ = true;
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
