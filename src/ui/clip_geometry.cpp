// Remembered geometry of clips, measuring, fitting and the icon-and-number pair.

#include <algorithm>
#include <cmath>

#include "app/GameMain.h"
#include "platform/platform.h"

namespace {

// Bounds of an object's drawn geometry in its own coordinates, without the width of strokes.
plat::Rect geometryBounds(const plat::DisplayObject& o) {
    plat::Rect r;
    if (auto* shape = dynamic_cast<const plat::Shape*>(&o)) {
        for (const auto& c : shape->commands) {
            plat::ShapeCommand bare = c;
            bare.strokeWidth = 0;
            r = r.united(bare.bounds());
        }
    }
    if (auto* box = dynamic_cast<const plat::DisplayContainer*>(&o)) {
        for (const auto& child : box->children()) {
            // Masks are left out, so they do not widen the measured area.
            if (child->isMask) continue;
            // The child's bounds are in its own coordinates; its matrix brings them into this
            // container's before they are joined.
            r = r.united(child->localMatrix().applyRect(geometryBounds(*child)));
        }
        return r;
    }
    return o.contentBounds();
}

double fieldNumber(const plat::DisplayObject& o, std::string_view key) {
    return o.get(key).toNumber();
}

}  // namespace

void GameMain::InitMat(const DisplayRef& mc, bool isBtnOn) {
    if (!mc) return;
    if (isBtnOn) BtnOn(mc);
    // This mark tells ResetMat, InitMat2 and centerTxtIcon that the stored values exist. Calling
    // InitMat again overwrites them with the clip's present geometry.
    mc->set("isInitMat", true);
    mc->set("dr", mc->rotation);
    mc->set("dx", mc->x);
    mc->set("dy", mc->y);
    // ResetMat does not restore the width and height, since the scales already do that;
    // centerTxtIcon reads "dw".
    mc->set("dw", mc->width());
    mc->set("dh", mc->height());
    mc->set("ds", mc->scaleX);
    mc->set("dsx", mc->scaleX);
    mc->set("sx", mc->scaleX);
    mc->set("dsy", mc->scaleY);
    mc->set("sy", mc->scaleY);
    mc->set("da", mc->alpha);
}

void GameMain::ResetMat(const DisplayRef& mc) {
    // A clip that InitMat has not marked stays as it is, rather than taking its geometry from
    // fields that were not stored.
    if (!mc || !mc->get("isInitMat").isSet()) return;
    mc->scaleX = fieldNumber(*mc, "sx");
    mc->scaleY = fieldNumber(*mc, "sy");
    mc->x = fieldNumber(*mc, "dx");
    mc->y = fieldNumber(*mc, "dy");
    mc->rotation = fieldNumber(*mc, "dr");
    mc->alpha = fieldNumber(*mc, "da");
}

void GameMain::InitMat2(const DisplayRef& mc) {
    if (!mc) return;
    // The first call records the geometry and later calls return to it, so a clip can be prepared
    // repeatedly without its starting values drifting.
    if (mc->get("isInitMat").isSet())
        ResetMat(mc);
    else
        InitMat(mc);
}

double GameMain::TopSize(const DisplayRef& o) {
    // The edge is in the object's own coordinates, so its own position and scale do not count. A
    // missing object gives NaN, which needs std::isnan to detect because it compares unequal even
    // to itself.
    return o ? geometryBounds(*o).y : NAN;
}
double GameMain::BottomSize(const DisplayRef& o) {
    return o ? geometryBounds(*o).bottom() : NAN;
}
double GameMain::LeftSize(const DisplayRef& o) {
    return o ? geometryBounds(*o).x : NAN;
}

double GameMain::getRootX(const DisplayRef& o) {
    if (!o) return NAN;
    double sum = o->x;
    const plat::DisplayObject* at = o.get();
    // Plain offsets are added for at most ten ancestors: x 30 inside a parent at 100 gives 130.
    // Scale and rotation of the ancestors are not applied.
    for (int i = 0; i < 10 && at->parent(); ++i) {
        at = at->parent();
        sum += at->x;
    }
    return sum;
}

double GameMain::getRootY(const DisplayRef& o) {
    if (!o) return NAN;
    double sum = o->y;
    const plat::DisplayObject* at = o.get();
    for (int i = 0; i < 10 && at->parent(); ++i) {
        at = at->parent();
        sum += at->y;
    }
    return sum;
}

GameMain::DisplayRef GameMain::getBg(const DisplayRef& m) {
    auto box = std::dynamic_pointer_cast<plat::DisplayContainer>(m);
    if (!box) return nullptr;
    DisplayRef found;
    // The walk runs to its end; the first object that is not fixed text wins, and that is
    // always a direct child when there is one.
    exeChild(*box, [&found](plat::DisplayObject& o) {
        if (!found && !dynamic_cast<plat::StaticText*>(&o)) found = o.self();
    });
    m->set("Bg", found ? Value(found) : Value(plat::Null{}));
    return found;
}

double GameMain::DistanceMc(const DisplayRef& a, const DisplayRef& b) {
    if (!a || !b) return NAN;
    // Both positions are taken as they stand, so the result is a real distance when the two
    // objects share a parent.
    return std::hypot(a->x - b->x, a->y - b->y);
}

void GameMain::Fit(const DisplayRef& clip, double minWidth, double maxWidth, double /*minHeight*/,
                   double maxHeight) {
    if (!clip) return;
    const double w = clip->width();
    if (w < minWidth)
        clip->setWidth(minWidth);
    else if (w > maxWidth)
        clip->setWidth(maxWidth);
    // Copying the scale keeps the proportions, and the height cap comes last and wins. A 200 by
    // 100 clip at scale 1 with limits of 100 wide and 40 high goes to 100 by 50, then to 80 by 40,
    // even if minWidth is larger than 80.
    clip->scaleY = clip->scaleX;
    if (clip->height() > maxHeight) clip->setHeight(maxHeight);
    clip->scaleX = clip->scaleY;
}

void GameMain::centerTxtIcon(double n, const plat::TextFieldRef& field, const DisplayRef& icon,
                             const std::string& prefix, const std::string& suffix) {
    if (!field || !icon) return;
    // The icon is measured on the first call alone, so later scaling of the icon does not shift
    // the layout.
    if (!icon->get("isInitMat").isSet()) {
        InitMat(icon);
        field->autoSize = plat::AutoSize::Center;
    }
    // Adding 0.5 before floor rounds halves upward: 2.5 becomes 3 and -2.5 becomes -2. The text
    // must be set before the field's width is read below.
    field->setHtmlText(prefix + addComma(std::floor(n + 0.5), !_isE) + suffix);
    const double iconW = fieldNumber(*icon, "dw");
    // With a field 100 wide and an icon 40 wide, the field goes to -50 + 20 = -30 and the icon to
    // -30 - 16 - 5 = -51.
    field->x = -field->width() / 2 + iconW * 0.5;
    icon->x = field->x - iconW * 0.4 - 5;
}
