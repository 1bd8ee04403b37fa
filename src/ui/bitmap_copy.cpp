// Bitmap copies of display objects: what moves on screen for popups and captions is a bitmap,
// never a live text field.

#include <cmath>

#include "app/GameMain.h"
#include "platform/platform.h"

plat::Value GameMain::BmpCopy::get(std::string_view key) const {
    if (key == "bmp") return bmp ? Value(bmp) : Value(plat::Null{});
    if (key == "dispose") return dispose;
    return plat::Object::get(key);
}

GameMain::BmpCopyRef GameMain::convertToBmp(const DisplayRef& m, const DisplayRef& p0,
                                            bool isCenter, bool isRemoveOrg, double s0) {
    auto copy = std::make_shared<BmpCopy>();
    if (!m) {
        copy->dispose = Value::fn([] {});
        return copy;
    }
    const auto side = [s0](double v) {
        return std::max(0, static_cast<int>(std::ceil(v + 2 * s0 - 1e-9)));
    };
    auto pixels = P.renderer().captureSized(*m, side(m->width()), side(m->height()));
    auto bmp = std::make_shared<plat::Bitmap>(pixels);
    // Only weak links: the dispose is kept by tweens, callers and clips (the bitmap's own
    // parent among them) and must keep neither the bitmap nor the copy alive.
    std::weak_ptr<plat::Bitmap> weakBmp = bmp;
    std::weak_ptr<BmpCopy> weakCopy = copy;
    copy->dispose = Value::fn([weakBmp, weakCopy] {
        auto b = weakBmp.lock();
        if (!b || !b->bitmapData || b->bitmapData->disposed) return;
        b->bitmapData->dispose();
        b->removeFromParent();
        if (auto c = weakCopy.lock()) c->bmp.reset();
    });
    bmp->smoothing = true;
    copy->bmp = bmp;

    m->visible = false;
    if (isRemoveOrg) m->removeFromParent();
    if (auto box = std::dynamic_pointer_cast<plat::DisplayContainer>(p0))
        box->addChild(bmp);
    else if (auto* parent = m->parent())
        parent->addChild(bmp);

    bmp->x = m->x;
    bmp->y = m->y;
    if (isCenter) {
        bmp->x -= bmp->width() / 2;
        bmp->y -= bmp->height() / 2;
    }
    return copy;
}
