// The SDL host: starts SDL's video, opens a window (or a hidden one on the offscreen or dummy
// driver when headless), makes the renderer, and turns SDL's events into stage input and
// lifecycle events.

#include "platform/render/host.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "platform/render/sdl_renderer.h"

namespace plat {

namespace {

// The window's first size: the screen's shape at 85 % of the display's height, or what the
// caller asked for.
void firstWindowSize(const Host::Config& config, int& w, int& h) {
    w = config.windowWidth, h = config.windowHeight;
    if (w > 0 && h > 0) return;
    SDL_DisplayMode mode;
    int displayH = SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.h > 0 ? mode.h : 1000;
    int displayW = mode.w > 0 ? mode.w : 1600;
    double k = 0.85 * displayH / config.screen.h;
    k = std::min(k, 0.9 * displayW / config.screen.w);
    w = static_cast<int>(config.screen.w * k), h = static_cast<int>(config.screen.h * k);
}

// SDL's video and event subsystems and SDL_image, held for the host's lifetime.
class SdlSession {
  public:
    explicit SdlSession(bool headless) {
        if (headless) {
            // Headless runs never open a real window: the offscreen or dummy driver (whichever
            // the environment names; dummy otherwise) with the software renderer.
            const char* env = std::getenv("SDL_VIDEODRIVER");
            bool named =
                env && (std::strcmp(env, "offscreen") == 0 || std::strcmp(env, "dummy") == 0);
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, named ? env : "dummy", SDL_HINT_OVERRIDE);
            SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
            // Without this, offscreen uploads every present through llvmpipe.
            SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
        } else {
            // A window follows the environment again, whatever a headless run set before.
            SDL_ResetHint(SDL_HINT_VIDEODRIVER);
            SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
            SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
        }
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            throw std::runtime_error(std::string("cannot start SDL video: ") + SDL_GetError());
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    }
    ~SdlSession() {
        IMG_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
};

struct WindowCloser {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererCloser {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

class SdlHost final : public Host {
  public:
    explicit SdlHost(const Config& config);
    bool pumpEvents(Stage& stage, Device& device) override;
    Renderer& renderer() override { return *renderer_; }
    void setTitle(const std::string& title) override {
        SDL_SetWindowTitle(window_.get(), title.c_str());
    }
    void sleep(double ms) override {
        if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
    }
    std::uint32_t windowId() const override { return SDL_GetWindowID(window_.get()); }

  private:
    void pointer(Stage& stage, int kind, double sx, double sy);
    void flushMove(Stage& stage);
    void syncTextInput(Stage& stage);
    void setActive(Device& device, bool active);

    enum { Down, Up, Move };
    SdlSession session_;
    std::unique_ptr<SDL_Window, WindowCloser> window_;
    std::unique_ptr<SDL_Renderer, RendererCloser> sdl_;
    std::unique_ptr<SdlRenderer> renderer_;
    bool headless_;
    // The device screen in stage units: the window shows this rectangle of the stage.
    Rect screen_;
    bool mousePressed_ = false;
    bool fingerPressed_ = false;
    SDL_FingerID finger_ = 0;
    bool movePending_ = false;
    double moveX_ = 0, moveY_ = 0;
    bool textInput_ = false;
};

SdlHost::SdlHost(const Config& config)
    : session_(config.headless), headless_(config.headless), screen_(config.screen) {
    Uint32 flags =
        headless_ ? SDL_WINDOW_HIDDEN : (SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    const int screenW = static_cast<int>(std::lround(config.screen.w));
    const int screenH = static_cast<int>(std::lround(config.screen.h));
    int w = screenW, h = screenH;
    if (!headless_) {
        firstWindowSize(config, w, h);
        w = std::max(64, w), h = std::max(64, h);
    }
    window_.reset(SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, w, h, flags));
    if (!window_)
        throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
    const Uint32 soft = SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE;
    if (!headless_)
        sdl_.reset(SDL_CreateRenderer(window_.get(), -1,
                                      SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE));
    if (!sdl_) sdl_.reset(SDL_CreateRenderer(window_.get(), -1, soft));
    if (!sdl_) throw std::runtime_error(std::string("cannot make a renderer: ") + SDL_GetError());
    // The screen keeps its shape in any window: scaled to fit, with bars at the sides or ends.
    SDL_RenderSetLogicalSize(sdl_.get(), screenW, screenH);
    renderer_ = std::make_unique<SdlRenderer>(sdl_.get(), !headless_, config.fontPath);
    // Text laid out from now on is measured with the font it is drawn in.
    setTextEngine(renderer_->textEngine());
    SDL_StopTextInput();  // SDL starts with text input on; it follows the focused field instead
}

void SdlHost::pointer(Stage& stage, int kind, double sx, double sy) {
    sx += screen_.x, sy += screen_.y;  // screen units to stage coordinates
    if (kind != Move) flushMove(stage);
    switch (kind) {
        case Down:
            stage.pointerDown(sx, sy);
            break;
        case Up:
            stage.pointerUp(sx, sy);
            break;
        default:  // moves are folded: only the last of a run reaches the stage
            movePending_ = true, moveX_ = sx, moveY_ = sy;
            break;
    }
}

void SdlHost::flushMove(Stage& stage) {
    if (!movePending_) return;
    movePending_ = false;
    stage.pointerMove(moveX_, moveY_);
}

void SdlHost::syncTextInput(Stage& stage) {
    auto* field = dynamic_cast<TextField*>(stage.focus());
    bool want = field && field->isInput;
    if (want && !textInput_) {
        // Tell the input method where the field is, so its candidate window sits beside it.
        Rect r = field->getBounds(nullptr);
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window_.get(), &ww, &wh);
        double k = std::min(ww / screen_.w, wh / screen_.h);
        double ox = (ww - screen_.w * k) / 2 - screen_.x * k;
        double oy = (wh - screen_.h * k) / 2 - screen_.y * k;
        SDL_Rect ime{static_cast<int>(ox + r.x * k), static_cast<int>(oy + r.y * k),
                     static_cast<int>(r.w * k), static_cast<int>(r.h * k)};
        SDL_SetTextInputRect(&ime);
        SDL_StartTextInput();
    } else if (!want && textInput_) {
        SDL_StopTextInput();
    }
    textInput_ = want;
}

void SdlHost::setActive(Device& device, bool active) {
    if (device.active() == active) return;
    if (active) {
        device.fireActivate();
    } else {
        device.fireDeactivate();
    }
}

bool SdlHost::pumpEvents(Stage& stage, Device& device) {
    syncTextInput(stage);
    bool quit = false;
    SDL_Event e;
    // Positions arrive in screen units (0 to the screen's size); pointer() moves them to the
    // stage's coordinates.
    const double kStageW = screen_.w, kStageH = screen_.h;
    auto inside = [&](double x, double y) {
        return x >= 0 && y >= 0 && x < kStageW && y < kStageH;
    };
    auto clampX = [&](double x) { return std::clamp(x, 0.0, kStageW - 1); };
    auto clampY = [&](double y) { return std::clamp(y, 0.0, kStageH - 1); };
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            // Mouse coordinates arrive in stage units: SDL maps them through the logical size.
            // Mouse events that SDL makes up from touches are skipped; the touches come too.
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                    break;
                if (fingerPressed_ || !inside(e.button.x, e.button.y))
                    break;  // on the bars: nothing
                mousePressed_ = true;
                pointer(stage, Down, e.button.x, e.button.y);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                    break;
                if (!mousePressed_) break;
                mousePressed_ = false;
                pointer(stage, Up, clampX(e.button.x), clampY(e.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || fingerPressed_) break;
                if (!mousePressed_ && !inside(e.motion.x, e.motion.y)) break;
                pointer(stage, Move, clampX(e.motion.x), clampY(e.motion.y));
                break;
            // Touch positions are normalised to the stage's viewport by SDL (and held to its
            // edges). One finger at a time drives the pointer.
            case SDL_FINGERDOWN:
                if (fingerPressed_ || mousePressed_) break;
                fingerPressed_ = true;
                finger_ = e.tfinger.fingerId;
                pointer(stage, Down, clampX(e.tfinger.x * kStageW), clampY(e.tfinger.y * kStageH));
                break;
            case SDL_FINGERMOTION:
                if (!fingerPressed_ || e.tfinger.fingerId != finger_) break;
                pointer(stage, Move, clampX(e.tfinger.x * kStageW), clampY(e.tfinger.y * kStageH));
                break;
            case SDL_FINGERUP:
                if (!fingerPressed_ || e.tfinger.fingerId != finger_) break;
                fingerPressed_ = false;
                pointer(stage, Up, clampX(e.tfinger.x * kStageW), clampY(e.tfinger.y * kStageH));
                break;
            case SDL_TEXTINPUT:
                flushMove(stage);
                if (textInput_) stage.textInput(e.text.text);
                break;
            case SDL_TEXTEDITING:
                // The input method's unfinished text: the field receives it once it is
                // committed (SDL_TEXTINPUT), never the drafts on the way.
                break;
            case SDL_KEYDOWN:
                flushMove(stage);
                if (e.key.keysym.sym == SDLK_BACKSPACE) {
                    if (textInput_) stage.backspace();
                } else if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                    if (!e.key.repeat) device.fireBackKey();
                }
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                        setActive(device, false);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED:
                        setActive(device, true);
                        break;
                    case SDL_WINDOWEVENT_CLOSE:
                        quit = true;
                        break;
                    default:
                        break;
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                setActive(device, false);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                setActive(device, true);
                break;
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                quit = true;
                break;
            default:
                break;
        }
        // A click may have moved the focus to or from an input field.
        if (e.type == SDL_MOUSEBUTTONUP || e.type == SDL_FINGERUP ||
            e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_FINGERDOWN)
            syncTextInput(stage);
    }
    flushMove(stage);
    syncTextInput(stage);
    if (quit) {
        // The game saves what it must on deactivate, so that comes before the quit.
        setActive(device, false);
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<Host> Host::create(const Config& config) {
    return std::make_unique<SdlHost>(config);
}

}  // namespace plat
