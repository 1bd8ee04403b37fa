#pragma once
// The device and the app's lifecycle: language, platform kind, screen, clipboard, opening
// addresses, keep-awake, activate/deactivate, the back key and quitting. On the desktop the
// platform kind is "desktop"; GAME_PLATFORM=android or ios makes it report a phone, and
// GAME_SCREEN=WIDTHxHEIGHT (pixels, such as 1080x1920) gives it that phone's screen. A value of
// either that is not understood throws LoadError naming it and what it takes.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace plat {

class Device {
  public:
    enum class Kind { Desktop, Android, Ios };

    Device();

    Kind kind() const { return kind_; }
    // The runtime's version text; it begins with "AND" on Android and "IOS" on iOS.
    std::string versionText() const;
    std::string languageCode() const { return language_; }  // "ja-JP", "en-US", ...
    std::string manufacturer() const { return manufacturer_; }
    std::string osName() const { return osName_; }
    int screenPixelWidth() const { return screenW_; }
    int screenPixelHeight() const { return screenH_; }
    // Whether GAME_SCREEN named the screen (a phone's shape); otherwise this is a desktop,
    // whose screen is the 640x960 design with the banner strip below it.
    bool phoneScreen() const { return phoneScreen_; }
    // The height of the desktop's banner strip (the advertising service's banner height).
    static constexpr int kDesktopStrip = 100;
    // The Android device id; empty elsewhere.
    std::string androidId() const { return androidId_; }

    // Opens an http, https or mailto address in the desktop's handler (never via a shell);
    // anything else is refused. Returns whether it was handed on.
    bool openUrl(const std::string& url);
    std::vector<std::string> openedUrls;  // what was opened, newest last

    void setClipboard(const std::string& text);
    std::string clipboard() const;
    bool keepAwake = false;

    // Lifecycle listeners: the host calls these when the window loses or regains focus, is
    // minimised or restored, and when the back key (Escape) is pressed.
    using Callback = std::function<void()>;
    void onActivate(Callback cb) { activate_.push_back(std::move(cb)); }
    void onDeactivate(Callback cb) { deactivate_.push_back(std::move(cb)); }
    void onBackKey(Callback cb) { back_.push_back(std::move(cb)); }
    // Forgets every lifecycle listener (a game that ends takes its own away).
    void clearListeners() {
        activate_.clear();
        deactivate_.clear();
        back_.clear();
    }
    void fireActivate();
    void fireDeactivate();
    void fireBackKey();
    bool active() const { return active_; }

    // Overrides for tests and developers.
    void setKind(Kind k) { kind_ = k; }
    void setLanguageCode(std::string code) { language_ = std::move(code); }
    void setScreenPixels(int w, int h) { screenW_ = w, screenH_ = h, phoneScreen_ = true; }
    void setAndroidId(std::string id) { androidId_ = std::move(id); }
    // When false (tests), openUrl records the address but starts no program.
    bool launchHandlers = true;

  private:
    Kind kind_ = Kind::Desktop;
    std::string language_;
    std::string manufacturer_;
    std::string osName_;
    std::string androidId_;
    std::string clipboard_;
    int screenW_ = 640, screenH_ = 960 + kDesktopStrip;
    bool phoneScreen_ = false;
    bool active_ = true;
    std::vector<Callback> activate_, deactivate_, back_;
};

}  // namespace plat
