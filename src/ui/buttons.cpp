// Buttons: every bound button of the game has the same feel — a short brightening, a press
// sound, a lock against double taps and the call-back 180 ms after the touch.

#include "app/GameMain.h"
#include "platform/platform.h"

namespace {

constexpr double kCallBackDelayMs = 180;

// "\r\n" becomes "\n"; every other character stays.
std::string oneLineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += text[i];
    }
    return out;
}

}  // namespace

plat::Value GameMain::Btn(const DisplayRef& m, Value callBack, bool isCancel,
                          const std::string& snd, bool isUp) {
    if (!m) return Value();
    m->mouseEnabled = true;
    m->set("buttonMode", true);
    m->set("useHandCursor", true);
    const std::string sound = !snd.empty() ? snd : isCancel ? _SE_cancel : _SE_select;
    GameMain* self = this;
    // The listener lives on the clip: it must not own the clip.
    plat::DisplayObject* raw = m.get();
    auto id = m->addEventListener(isUp ? plat::events::MouseUp : plat::events::MouseDown,
                                  [self, raw, callBack, sound](plat::Event&) {
                                      DisplayRef clip = raw->self();
                                      self->Flash(clip);
                                      const bool wasEnabled = clip->mouseEnabled;
                                      self->BtnOff(clip);
                                      self->SndSE(sound);
                                      // The timeout keeps the clip for its 180 ms; nothing on the
                                      // clip refers to it.
                                      self->P.loop().setTimeout(
                                          [self, clip, wasEnabled, callBack] {
                                              if (wasEnabled) self->BtnOn(clip);
                                              callBack();
                                          },
                                          kCallBackDelayMs);
                                  });
    std::weak_ptr<plat::DisplayObject> weak = m;
    return Value::fn([weak, id] {
        if (auto clip = weak.lock()) clip->removeEventListener(id);
    });
}

void GameMain::BtnChange(const DisplayRef& m, Value callBack) {
    if (!m) return;
    BtnOn(m);
    m->addEventListener(plat::events::MouseDown, [callBack](plat::Event&) { callBack(); });
}

void GameMain::BtnHelp(const DisplayRef& btn, const std::string& msg, int fontSize) {
    const std::string html =
        "<font size='" + std::to_string(fontSize) + "'>" + oneLineBreaks(msg) + "</font>";
    GameMain* self = this;
    Btn(btn, Value::fn([self, html] {
            ClipRef d = self->showDialog1Long(html);
            if (!d) return;
            auto body =
                std::dynamic_pointer_cast<plat::DisplayContainer>(d->getChildByName("Body"));
            if (!body) return;
            if (auto ok = body->getChildByName("BtnOK")) ok->y += 100;
            if (auto base = body->getChildByName("Base")) base->scaleY *= 1.15;
            body->y -= 50;
            if (auto txt = body->getChildByName("_txt")) txt->y -= 20;
        }));
}
