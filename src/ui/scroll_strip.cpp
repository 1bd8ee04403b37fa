// The horizontal button strip: building, its stage listeners, and taps.

#include "app/GameMain.h"
#include "platform/platform.h"
#include "ui/drag_glide.h"

namespace {

// Each button starts its own width minus 22 after the one before it: with buttons 100 wide the x
// positions run 0, 78, 156.
constexpr double Overlap = 22;                     // neighbouring buttons overlap by this much
constexpr double Friction = 0.7;                   // per frame
constexpr double TapSlop = 12;                     // a finger that moved further taps nothing
constexpr double BandTop = 400, BandBottom = 620;  // finger heights that drag the strip
constexpr double ShowLeft = -180;                  // buttons outside (ShowLeft, W - 40) are hidden
// Passed as the "d" of the tween that calls back after a tap, so the button's flash is seen before
// the callback acts.
constexpr double TapDelay = 0.18;

}  // namespace

// State shared by the press, frame and tap handlers of one strip. The two stage listeners made in
// addScrollUIX hold the shared pointers that keep it alive; clips are held weakly, so the strip
// never prolongs the life of its layer or buttons.
struct GameMain::ScrollStrip {
    explicit ScrollStrip(GameMain& g) : game(g) {}
    // Buttons and items point at each other; when the strip goes, neither keeps the other.
    ~ScrollStrip() {
        for (auto& b : buttons)
            if (auto button = b.lock()) button->erase("o");
    }

    GameMain& game;
    Value callBack;
    std::weak_ptr<plat::MovieClip> layer;
    std::vector<std::weak_ptr<plat::MovieClip>> buttons;
    // Limits for the layer's x, measured once after the buttons are placed. A layer 1200 wide
    // standing at 0 gives max 0 and min -700.
    double max = 0, min = 0;
    ui::DragGlide drag;
    // Stays 0 until the first MouseDown after the strip was built. scrollStripTap uses it to
    // ignore a release whose press came before the strip existed.
    int presses = 0;

    // Adds the layer's x to the button's own x and tests the sum with strict bounds. With the
    // layer at -500, a button at 300 lands on -200 and is hidden, while one at 330 lands on -170
    // and passes the left test.
    void showByRule(double layerX) {
        for (auto& b : buttons) {
            if (auto button = b.lock()) {
                const double left = layerX + button->x;
                button->visible = left > ShowLeft && left < W - 40;
            }
        }
    }
};

// Builds one button per item and returns the layer. Item and button are linked through "o" and
// "m", callBackInit sees the item once both links exist, and the strip's movement is then left to
// the stage listeners.
GameMain::ClipRef GameMain::addScrollUIX(const plat::ListRef& a0, Value callBack0,
                                         const std::string& /*posSaveKey*/, const DisplayRef& p0,
                                         Value callBackInit, Value /*callBackScrollVisible*/,
                                         double scrollX0, double /*w0*/, Value checkValid,
                                         double /*x0*/, double /*y0*/) {
    auto strip = std::make_shared<ScrollStrip>(*this);
    strip->callBack = callBack0;
    auto layer = std::make_shared<plat::MovieClip>();
    AD(p0 ? p0 : self(), layer);
    strip->layer = layer;
    const std::size_t count = a0 ? a0->size() : 0;
    // Filled with nulls up front, so an index in "_mcs" matches the index in the item list even
    // when the loop stops early.
    auto mcs = plat::list(std::vector<Value>(count, Value(plat::Null{})));
    layer->set("_mcs", Value(mcs));

    std::weak_ptr<ScrollStrip> weak = strip;
    double x = 0;
    for (std::size_t k = 0; k < count; ++k) {
        ScrollXItem item = a0->at(k).object();
        // An entry that is no object gets a fresh record, which then carries the "m" link and goes
        // to the callbacks in its place.
        if (!item) item = plat::record();
        ClipRef button = P.library().createClip("MC_charaBtn");
        if (!button) break;
        AD(layer, button, x, 0);
        button->set("o", Value(item));
        item->set("m", Value(button));
        x += button->width() - Overlap;
        callBackInit(Value(item));
        mcs->items[k] = Value(button);
        strip->buttons.push_back(button);
        // Tests the button as if the layer stood at 0; the first frame that moves the strip
        // repeats the test with the layer's real x.
        button->visible = button->x > ShowLeft && button->x < W - 40;
        // An item that fails the check keeps its button on the strip but gets no tap listener.
        // Without a check function every item can be tapped.
        if (checkValid.isFunction() && !checkValid(Value(item)).toBool()) continue;
        // The listener is stored on the button, so a strong pointer to the button or its item in
        // there would form a cycle.
        std::weak_ptr<plat::MovieClip> weakButton = button;
        std::weak_ptr<plat::Object> weakItem = item;
        button->addEventListener(plat::events::MouseUp,
                                 [this, weak, weakButton, weakItem](plat::Event&) {
                                     auto s = weak.lock();
                                     auto b = weakButton.lock();
                                     auto i = weakItem.lock();
                                     if (s && b && i) scrollStripTap(*s, b, i);
                                 });
    }

    // The limits must be read before scrollX0 moves the layer, or the starting offset would shift
    // the whole range.
    strip->max = layer->x;
    strip->min = strip->max - layer->width() + 500;
    layer->x = scrollX0;

    // These closures take over ownership of the strip when the local pointer goes out of scope;
    // the tap listeners hold it weakly.
    P.stage().addEventListener(plat::events::MouseDown,
                               [strip](plat::Event&) { strip->game.scrollStripPress(*strip); });
    P.stage().addEventListener(plat::events::EnterFrame,
                               [strip](plat::Event&) { strip->game.scrollStripFrame(*strip); });
    return layer;
}

// Counts the press even when the layer is gone, and gives the drag its starting finger and layer
// positions.
void GameMain::scrollStripPress(ScrollStrip& strip) {
    ++strip.presses;
    if (auto layer = strip.layer.lock()) strip.drag.press(P.stage().mouseX, layer->x);
}

void GameMain::scrollStripFrame(ScrollStrip& strip) {
    // Frozen under an open vertical list and while the battle screen is away; the speed waits.
    if (_disposeScroll.isSet() || !_p || !_p->visible) return;
    auto layer = strip.layer.lock();
    if (!layer) return;
    const plat::Stage& stage = P.stage();
    // Only the height is converted to the game's coordinates, for the band test; the drag works
    // with the stage's mouseX in both press and follow.
    const double fingerY = globalToLocal({stage.mouseX, stage.mouseY}).y;
    double x;
    if (_isDown && fingerY > BandTop && fingerY < BandBottom)
        x = strip.drag.follow(stage.mouseX);
    else
        x = strip.drag.glide(layer->x, Friction);
    // Dragging and gliding both pass through the same clamp, and visibility is then worked out
    // from the clamped position.
    layer->x = ui::clampToLimits(x, strip.min, strip.max);
    strip.showByRule(layer->x);
}

void GameMain::scrollStripTap(ScrollStrip& strip, const DisplayRef& button,
                              const ScrollXItem& item) {
    // The comparison is strict, so a finger that moved exactly 12 still taps.
    if (strip.drag.moved > TapSlop || strip.presses == 0) return;
    SndSE(_SE_select);
    Flash(button);
    // A tween delay on the button: it waits while tweens are paused, and removing the button's
    // tweens cancels it.
    Value callBack = strip.callBack;
    // The closure holds its own copies of the callback and the item, so the delayed call does not
    // depend on the strip still existing.
    T(Value(button),
      plat::record(
          {{"d", TapDelay}, {"comp", Value::fn([callBack, item] { callBack(Value(item)); })}}));
}
