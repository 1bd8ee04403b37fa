// The small operations every screen builds its display with: add, move to front, remove,
// touch switches, placing, random frames, rectangles, language frames and the child walk.

#include <cmath>

#include "app/GameMain.h"
#include "platform/platform.h"

namespace {

// Small operations on the display tree that the other screen code calls to attach, place, order,
// switch and remove clips. They work on shared handles and skip a null one, so the result of a
// failed lookup or clip creation can be passed straight in. In the optional numbers NaN means
// "leave as it is", which keeps zero usable as a real value.
bool given(double v) {
    return !std::isnan(v);
}

}  // namespace

// A parent that is null or no container does not stop the rest: the child still gets its scale,
// position and frame, just without being attached.
void GameMain::addAndPlace(const DisplayRef& parent, const DisplayRef& child, double x, double y,
                           double scale, double frame, bool /*isCache*/) {
    if (!child) return;
    if (auto box = std::dynamic_pointer_cast<plat::DisplayContainer>(parent)) box->addChild(child);
    if (given(scale)) child->scaleX = child->scaleY = scale;
    if (given(x)) child->x = x;
    if (given(y)) child->y = y;
    if (given(frame))
        if (auto clip = std::dynamic_pointer_cast<plat::MovieClip>(child))
            clip->gotoAndStop(static_cast<int>(frame));
}

void GameMain::SC(const DisplayRef& o, double scale) {
    if (o) o->scaleX = o->scaleY = scale;
}

void GameMain::HD(const DisplayRef& o, bool show) {
    if (!o || !o->parent()) return;
    // Adding a child again to the parent it already has moves it to the top of the drawing order.
    o->parent()->addChild(o);
    if (show) o->visible = true;
}

void GameMain::RM(const DisplayRef& o) {
    if (o) o->removeFromParent();
}

void GameMain::BtnOff(const DisplayRef& clip, bool off) {
    if (!clip) return;
    const bool on = !off;
    clip->mouseEnabled = on;
    if (auto box = std::dynamic_pointer_cast<plat::DisplayContainer>(clip)) box->mouseChildren = on;
    // The runtime has no button mode or cursor of its own; they are kept as the clip's fields.
    clip->set("buttonMode", on);
    clip->set("useHandCursor", on);
}

void GameMain::BtnOn(const DisplayRef& clip) {
    BtnOff(clip, false);
}

void GameMain::placeAt(const DisplayRef& o, double x, double y, double scale, bool toFront) {
    if (!o) return;
    o->x = x;
    o->y = y;
    if (given(scale)) o->scaleX = o->scaleY = scale;
    if (toFront) HD(o);
}

int GameMain::RadFrame(const DisplayRef& clip) {
    auto mc = std::dynamic_pointer_cast<plat::MovieClip>(clip);
    if (!mc) return 1;
    // Frames count from 1, hence the added one: with four frames and a draw of 0.6, floor(2.4) is
    // 2, so frame 3 is shown.
    int frame = 1 + static_cast<int>(std::floor(mc->totalFrames() * P.random().next()));
    mc->gotoAndStop(frame);
    return frame;
}

GameMain::ClipRef GameMain::Rect(const DisplayRef& parent, double x, double y, double w, double h,
                                 double alpha, std::uint32_t colour, double lineWidth,
                                 std::uint32_t lineColour) {
    auto clip = std::make_shared<plat::MovieClip>();
    auto shape = std::make_shared<plat::Shape>();
    if (lineWidth != 0) shape->lineStyle(lineWidth, lineColour, 1);
    shape->beginFill(colour, alpha);
    // The offset goes into the drawing while the clip itself stays at 0, 0. Setting y to 10 on a
    // rectangle drawn at 100 therefore shows it at 110.
    shape->drawRect(x, y, w, h);
    shape->endFill();
    clip->addChild(shape);
    if (auto box = std::dynamic_pointer_cast<plat::DisplayContainer>(parent)) box->addChild(clip);
    return clip;
}

void GameMain::exeChild(plat::DisplayContainer& m0,
                        const std::function<void(plat::DisplayObject&)>& fn, int count) {
    // A copy: the callback may move children around.
    auto kids = m0.children();
    for (auto& child : kids) {
        fn(*child);
        // The count is the number of levels below the direct children: 0 stops here, 1 also visits
        // grandchildren, and a negative count walks the whole tree. Since fn runs first, children
        // it adds to this child are visited too.
        if (count == 0) continue;
        if (auto box = std::dynamic_pointer_cast<plat::DisplayContainer>(child);
            box && box->numChildren() > 0)
            exeChild(*box, fn, count < 0 ? -1 : count - 1);
    }
}

void GameMain::setLang(const DisplayRef& clip) {
    if (auto mc = std::dynamic_pointer_cast<plat::MovieClip>(clip)) mc->gotoAndStop(_isE ? 2 : 1);
}

void GameMain::Toast(const Value&, const DisplayRef&, double, double, double, bool) {
    // Debug strips are for development builds; this build never shows them.
    if (!_isToast || _isHonban) return;
}
