// Character pictures: the clip factory over the registered packages and the rarity colours.

#include <algorithm>
#include <cmath>

#include "app/GameMain.h"
#include "platform/library.h"
#include "platform/platform.h"
#include "progress/ZukanData.h"

namespace {

// The first fixed text under `m`, depth first in child order; with `withText`, the first one
// that holds any text.
plat::StaticText* firstStaticText(plat::DisplayContainer& m, bool withText) {
    for (const auto& child : m.children()) {
        if (auto* st = dynamic_cast<plat::StaticText*>(child.get())) {
            if (!withText || !st->text().empty()) return st;
        }
        if (auto* box = dynamic_cast<plat::DisplayContainer*>(child.get()))
            if (auto* found = firstStaticText(*box, withText)) return found;
    }
    return nullptr;
}

// A clip's background part: its first child that is not fixed text; remembered as `Bg`.
plat::DisplayRef backgroundOf(plat::DisplayContainer& m) {
    for (const auto& child : m.children()) {
        if (!dynamic_cast<plat::StaticText*>(child.get())) {
            m.set("Bg", plat::Value(child));
            return child;
        }
    }
    return nullptr;
}

// A solid colour at once, as a tween of the colour with no duration leaves it.
void tintSolid(plat::DisplayObject& o, std::uint32_t color) {
    o.tintColor = color;
    o.tintAmount = 1;
    o.touchContent();
}

bool isWholeNumber(const plat::Value& v) {
    return v.isNumber() && std::isfinite(v.number());
}

}  // namespace

std::uint32_t GameMain::charaTextColor(double rarity) {
    if (!(rarity > 1)) return 0x000000;  // NaN, 0 and 1 alike
    return rarity == 2 ? 0xFF0000 : 0xFF00FF;
}

std::int64_t GameMain::charaBgColor(double rarity) {
    if (rarity == 0) rarity = 1;
    if (rarity == 1) return 0xFFFFFF;
    if (rarity == 2) return 0xFFFF00;
    if (rarity == 3) return 0xFF8800;
    return -1;
}

GameMain::ClipRef GameMain::new_MC_chara(const std::string& className, int frame, bool isCenter,
                                         bool isBmp, plat::Value color, bool isCountTxt,
                                         double shownScale) {
    auto it = _linkageMap.find(className);
    if (it == _linkageMap.end()) return nullptr;
    auto mc = std::make_shared<plat::MovieClip>(it->second, &P.library());
    mc->gotoAndStop(frame);

    int txtCount = 0;
    if (isCountTxt)
        if (auto* st = firstStaticText(*mc, true))
            txtCount = static_cast<int>(plat::utf16Length(st->text()));
    // Any number is a colour, 0 included; none leaves the art as the package drew it.
    if (color.isNumber())
        if (auto* st = firstStaticText(*mc, false)) tintSolid(*st, charaTextColor(color.number()));

    if (!isBmp) {
        mc->set("txtCount", txtCount);
        return mc;
    }

    // The picture is drawn now, the colour in it, at the scale it is shown at; the live clip
    // is dropped. The bitmap is scaled back, so the holder measures as the card does.
    const double s = std::isfinite(shownScale) && shownScale > 0 ? std::min(shownScale, 4.0) : 1;
    mc->scaleX = mc->scaleY = s;
    auto pixels = P.renderer().capture(*mc);
    auto bmp = std::make_shared<plat::Bitmap>(pixels);
    bmp->smoothing = true;
    bmp->scaleX = bmp->scaleY = 1 / s;
    auto holder = std::make_shared<plat::MovieClip>();
    holder->addChild(bmp);
    if (isCenter && pixels) {
        bmp->x = -pixels->width / s / 2.0;
        bmp->y = -pixels->height / s / 2.0;
    }
    std::weak_ptr<plat::Bitmap> weakBmp = bmp;
    holder->set("bmp", plat::Value(bmp));
    holder->set("dispose", plat::Value::fn([weakBmp] {
                    if (auto b = weakBmp.lock()) {
                        if (b->bitmapData) b->bitmapData->dispose();
                        b->removeFromParent();
                    }
                }));
    holder->set("tFrame", frame);
    holder->set("txtCount", txtCount);
    return holder;
}

GameMain::ClipRef GameMain::getCharaFrameToData(double index, bool isBmp, plat::Value color) {
    LinkageFrame lf = getEnemyLinkageFrame(index);
    if (!isWholeNumber(color)) color = 0;
    return new_MC_chara(lf.linkageName, lf.frame, true, isBmp, color);
}

GameMain::ClipRef GameMain::getCharaFrameToData2(double globalFrame, bool isBmp, plat::Value color,
                                                 bool isCountTxt) {
    if (_mergeFrameArray.empty()) return nullptr;
    // Numbers outside 1..total fold back into it, as catalogue indexes do.
    const long long total = _mergeFrameArray.back().maxFrame;
    // Beyond the range of a long long (and not finite) reads as 1, as a cast could not.
    long long g =
        std::fabs(globalFrame) < 9e18 ? static_cast<long long>(std::trunc(globalFrame)) : 1;
    if (g < 1 || g > total) g = ((g - 1) % total + total) % total + 1;
    for (std::size_t p = 0; p < _mergeFrameArray.size(); ++p) {
        const auto& range = _mergeFrameArray[p];
        if (g >= range.minFrame && g <= range.maxFrame) {
            if (!isWholeNumber(color)) color = 0;
            return new_MC_chara(charaPackages()[p].className,
                                static_cast<int>(g - range.minFrame + 1), true, isBmp, color,
                                isCountTxt);
        }
    }
    return nullptr;
}

GameMain::ClipRef GameMain::getRandomChara() {
    double index = std::ceil(ZukanData::_allCharaCount * P.random().next());
    return getCharaFrameToData(index);
}

void GameMain::setCharaColor(const DisplayRef& clip, plat::Value rarity) {
    auto box = std::dynamic_pointer_cast<plat::DisplayContainer>(clip);
    if (!box) return;
    auto bg = backgroundOf(*box);
    if (!bg) return;
    std::int64_t color = charaBgColor(rarity.toNumber());
    if (color < 0) return;
    if (dynamic_cast<plat::Bitmap*>(bg.get())) {
        // A bitmap picture is card and art in one: multiplying by the rarity colour turns the
        // white card that colour and keeps the dark art readable, where a solid colour would
        // paint the character out.
        bg->colorMultiply = static_cast<std::uint32_t>(color);
        bg->touchContent();
        return;
    }
    tintSolid(*bg, static_cast<std::uint32_t>(color));
}

void GameMain::setCharaFrame(const ClipRef& clip, plat::Value record, plat::Value rarity,
                             plat::Value frame) {
    if (!clip) return;
    clip->tintAmount = 0;
    clip->touchContent();
    P.tweens().remove(clip.get());
    if (auto bg = clip->get("Bg").as<plat::DisplayObject>()) {
        P.tweens().remove(bg.get());
        bg->colorMultiply = 0xFFFFFF;
    }
    if (!frame.isSet() && !record.isSet()) return;
    setCharaColor(clip, rarity);
}
