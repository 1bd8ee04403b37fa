// The loader overlay that covers the screens while a server request runs: ten falling pieces,
// a message, a close button, and a time limit after which the caller gives up.

#include "app/GameMain.h"
#include "platform/platform.h"

namespace {

// Shows a waiting overlay and takes it down again, either on request, by its close button or when
// its time runs out. The "_MC_Loader" field of root2 holds the current overlay and the overlay's
// "a" field its pieces, which is how endLoader finds both. Each piece restarts its own fall when
// it lands.
constexpr int kPieces = 10;

}  // namespace

// Any earlier overlay is ended first, even if the new one cannot be made. On a null return no time
// limit was set, so callBack will not be called.
GameMain::ClipRef GameMain::showLoader(double d0, Value callBack, Value callBack2,
                                       const std::string& txtStr, bool /*isMovie*/) {
    endLoader();
    if (!root2) return nullptr;
    ClipRef overlay = P.library().createClip("MC_Loader");
    if (!overlay) return nullptr;
    if (auto txt = std::dynamic_pointer_cast<plat::TextField>(overlay->getChildByName("_txt")))
        txt->setHtmlText(txtStr);
    if (auto movie = overlay->getChildByName("BtnMovie")) movie->visible = false;

    AD(root2, overlay);
    root2->set("_MC_Loader", Value(overlay));
    auto pieces = plat::list();
    overlay->set("a", Value(pieces));
    auto caption = overlay->getChildByName("Txt");
    for (int i = 0; i < kPieces; ++i) {
        ClipRef piece = P.library().createClip("MC_load_child");
        if (!piece) break;
        AD(overlay, piece, 0, 0);
        pieces->push(Value(piece));
        loaderPieceLoop(piece, i);
        // Raised again after each piece, so that the caption stays above them all.
        HD(caption);
    }

    GameMain* self = this;
    // The handler needs the unbind function that Btn returns only after taking the handler, so
    // both share this box, filled afterwards.
    auto remover = std::make_shared<Value>();
    *remover = Btn(overlay->getChildByName("BtnClose"), Value::fn([self, remover, callBack2] {
                       Value unbind = *remover;
                       unbind();
                       // The slot is cleared before callBack2 runs, so a loader that callBack2
                       // opens is not taken down here.
                       self->endLoader();
                       callBack2();
                   }),
                   true, _SE_cancel);

    // The time limit: the caller gives up and the overlay leaves the screen; the slot keeps it
    // until the next endLoader or showLoader.
    std::weak_ptr<plat::DisplayObject> weak = overlay;
    T(Value(overlay), plat::record({{"d", d0}, {"st", Value::fn([weak, callBack] {
                                                    callBack();
                                                    if (auto o = weak.lock()) o->removeFromParent();
                                                })}}));
    return overlay;
}

void GameMain::endLoader() {
    if (!root2) return;
    auto overlay = root2->get("_MC_Loader").as<plat::DisplayObject>();
    if (!overlay) return;
    if (auto pieces = overlay->get("a").list()) {
        // The falls are tweens on the pieces themselves, so each piece is handled as well as the
        // overlay.
        for (const Value& v : pieces->items) RMT(v.as<plat::DisplayObject>());
    }
    overlay->set("a", plat::Null{});
    RMT(overlay);
    root2->set("_MC_Loader", plat::Null{});
}

void GameMain::loaderPieceLoop(const DisplayRef& piece, int i) {
    if (!piece) return;
    // Everything is set anew, since a finished piece lies faded out at the bottom.
    piece->x = Rad3(280, 620);
    piece->y = Rad3(300, 400);
    piece->rotation = Rad3(-180, 180);
    SC(piece, Rad3(0.5, 1.3));
    piece->alpha = 0;
    const double d = 0.15 * i;
    const double t = Rad3(1.7, 4);
    T(Value(piece), plat::record({{"d", d}, {"t", 0.3}, {"a", 1}, {"tr", easeNone}}));
    // The fade-out ends together with the fall: for i = 2 and t = 2 the fall runs from 0.3 to 2.3
    // and the fade from 2.0 to 2.3.
    T(Value(piece), plat::record({{"d", d + t - 0.3}, {"t", 0.3}, {"a", 0}, {"tr", easeNone}}));
    std::weak_ptr<plat::DisplayObject> weak = piece;
    GameMain* self = this;
    TV(piece, plat::record({{"d", d},
                            {"t", t},
                            {"r", Rad3(-720, 720)},
                            {"y", Rad3(800, 900)},
                            {"tr", easeNone},
                            {"comp", Value::fn([self, weak, i] {
                                 if (auto p = weak.lock()) self->loaderPieceLoop(p, i);
                             })}}));
}
