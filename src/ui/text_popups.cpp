// The shared text field, outlines, rising popups, text clips and counters.

#include "app/GameMain.h"
#include "platform/platform.h"
#include "platform/text_markup.h"
#include "platform/tween.h"

namespace {

// Unknown words, the empty string included, fall through to Center.
plat::AutoSize autoSizeOf(const std::string& mode) {
    if (mode == "left") return plat::AutoSize::Left;
    if (mode == "right") return plat::AutoSize::Right;
    if (mode == "none") return plat::AutoSize::None;
    return plat::AutoSize::Center;
}

}  // namespace

std::string GameMain::escapeHtml(const std::string& text) {
    return plat::escapeMarkup(text);
}

void GameMain::initComTxt() {
    if (!_com_txt) return;
    _com_txt->wordWrap = false;
    _com_txt->multiline = true;
    _com_txt->selectable = false;
    _com_txt->setAutoSize(plat::AutoSize::Center);
}

// "gl" expands to a white glow with equal blur both ways, and "glc" is translated after it, so the
// given colour replaces the white. The quality already carries the engine's name and passes
// through untouched.
void GameMain::Edge(const DisplayRef& o, double blur, std::uint32_t colour, int quality) {
    if (!o) return;
    T(Value(o),
      plat::record({{"gl", blur}, {"glc", colour}, {plat::tween_param::GlowQuality, quality}}));
}

// Draws the text in the shared field, takes a bitmap copy and animates the copy, so the field can
// be reused by the next popup at once. The returned value is the copy's dispose function, which
// also runs when the rise completes; without a shared field the result is undefined.
plat::Value GameMain::animeTxtY(const std::string& s, double x, double y, std::uint32_t col,
                                double t, double ty, bool isAlpha, double edge,
                                const DisplayRef& p) {
    if (!_com_txt) return Value();
    _com_txt->setHtmlText(s);
    // The width has to be read after the new text is set, or the popup would be centred by the
    // previous text.
    _com_txt->x = x - _com_txt->width() / 2;
    _com_txt->y = y;
    // The outline goes on before the copy is made, since later changes to the field do not concern
    // the bitmap's tween.
    T(Value(_com_txt),
      plat::record({{"gl", edge}, {"glc", col}, {plat::tween_param::GlowQuality, 2}}));
    BmpCopyRef copy = convertToBmp(_com_txt, p ? p : self());
    if (!copy->bmp) return copy->dispose;
    auto& bmp = copy->bmp;
    // ty is relative to where the copy stands: with y at 200 and ty at -40 the tween ends at 160.
    // The null "tr" is translated to "easeNone".
    auto rise =
        plat::record({{"t", t}, {"y", bmp->y + ty}, {"tr", plat::Null{}}, {"comp", copy->dispose}});
    if (isAlpha) {
        // Alpha bends through 3 on its way to 0: fully opaque for most of the rise.
        rise->set("a", 0);
        // The field name is written out in full because the translation expands only "s" inside a
        // control record.
        rise->set("be", plat::record({{"alpha", 3}}));
    }
    T(Value(bmp), rise);
    return copy->dispose;
}

// Puts the text's centre at (x, y): the field is shifted by half its size inside the clip, and the
// clip takes the position. Two of the parameters are unnamed and have no effect.
GameMain::ClipRef GameMain::addTxt(const DisplayRef& parent, const std::string& html, double x,
                                   double y, const std::string& autoSize, double, std::uint32_t,
                                   bool, bool wordWrap) {
    ClipRef clip = P.library().createClip("MC_txt");
    // If the library has no such clip, an empty one is positioned and returned, so the result is
    // never null.
    if (!clip) clip = std::make_shared<plat::MovieClip>();
    auto field = std::dynamic_pointer_cast<plat::TextField>(clip->getChildByName("_txt"));
    if (field) {
        field->wordWrap = wordWrap;
        field->multiline = true;
        field->selectable = false;
        field->autoSize = autoSizeOf(autoSize);
        field->setHtmlText(html);
        // Size is read last, after wrapping, auto size and text have been set, because each of
        // them can change it.
        field->x = -field->width() / 2;
        field->y = -field->height() / 2;
    }
    clip->x = x;
    clip->y = y;
    // With a parent that is no container the clip stays unattached, and the caller's pointer is
    // what keeps it.
    if (auto box = std::dynamic_pointer_cast<plat::DisplayContainer>(parent)) box->addChild(clip);
    BtnOff(clip);
    return clip;
}

// The text clip is a throwaway: it is outlined, copied and then removed, in that order, so that
// the outline is part of the picture. The result is null when the copy has no bitmap.
std::shared_ptr<plat::Bitmap> GameMain::addBitmapTxt(const DisplayRef& parent,
                                                     const std::string& html, double x, double y,
                                                     std::uint32_t colour, bool centred) {
    ClipRef clip = addTxt(parent, html, x, y);
    Edge(clip, 2, colour, 3);
    BmpCopyRef copy = convertToBmp(clip, parent, centred);
    RM(clip);
    return copy->bmp;
}

// An empty html keeps the text already in the field and only centres it again. The height is read
// after the auto size is set; x is left alone.
void GameMain::CenteringTxt(const plat::TextFieldRef& field, const std::string& html) {
    if (!field) return;
    if (!html.empty()) field->setHtmlText(html);
    field->setAutoSize(plat::AutoSize::Center);
    field->y = -field->height() / 2;
}

// Tweens the field "n" of a plain record and hands its current value to up on each update. The
// update closure holds the record weakly, so the tween's own options do not keep its target alive.
void GameMain::animeCountTxt(double start, double goal, const Value& up, double d0) {
    auto counter = plat::record({{"n", start}});
    std::weak_ptr<plat::Object> weak = counter;
    T(Value(counter),
      plat::record(
          {{"d", d0}, {"t", 0.5}, {"tr", easeOutQuad}, {"n", goal}, {"up", Value::fn([weak, up] {
                                                                         if (auto c = weak.lock())
                                                                             up(c->get("n"));
                                                                     })}}));
}
