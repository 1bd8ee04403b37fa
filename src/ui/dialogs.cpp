// The one-answer dialog and what every dialog shares: the `dialog` slot, the pop-in, closing,
// and the web view taken off the stage while a dialog shows.

#include "app/GameMain.h"
#include "platform/platform.h"
#include "platform/webview.h"

namespace {

template <class T>
std::shared_ptr<T> child(const plat::DisplayContainer* box, std::string_view name) {
    return box ? std::dynamic_pointer_cast<T>(box->getChildByName(name)) : nullptr;
}

}  // namespace

void GameMain::detachWebView() {
    if (_view) _view->detach();
}

void GameMain::attachWebView() {
    if (_view) _view->attach(P.stage());
}

void GameMain::popIn(const DisplayRef& body, double t0) {
    // A t0 of 0 means no animation: the Body stays at its own scale.
    if (!body || t0 == 0) return;
    // The scale is read before SC changes it, so the tween ends at the Body's own size and not at
    // a fixed 1.
    const double own = body->scaleX;
    SC(body, 0.5);
    T(Value(body), plat::record({{"t", t0}, {"s", own}, {"tr", easeOutBack}}));
}

namespace {

// Drops the dialogs that are gone or off the display (closed, or removed by other means).
void dropClosed(std::vector<std::weak_ptr<plat::DisplayObject>>& open) {
    // An expired link and a clip without a parent both count as closed, so a dialog removed
    // without closeDialog does not block the web view's return.
    std::erase_if(open, [](const std::weak_ptr<plat::DisplayObject>& d) {
        auto clip = d.lock();
        return !clip || !clip->parent();
    });
}

}  // namespace

void GameMain::takeWebViewForDialog(const DisplayRef& d) {
    dropClosed(_openDialogs);
    // Only the first of several stacked dialogs records whether the view was showing. A second one
    // would find it already detached and store false, and the view would not come back after the
    // last close.
    if (_openDialogs.empty()) _webViewUnderDialogs = _view && _view->attached();
    if (d) _openDialogs.push_back(d);
    detachWebView();
}

void GameMain::closeDialog(plat::DisplayObject* clip, const std::vector<Value>& removers) {
    for (const Value& remove : removers) remove();
    // The clip must leave its parent before dropClosed runs, because that is how it is recognised
    // as closed.
    if (clip) clip->removeFromParent();
    dialog = nullptr;
    dropClosed(_openDialogs);
    // With A and B open, closing B stops here because A remains. Closing A then empties the list
    // and brings the view back if it was attached before A.
    if (!_openDialogs.empty()) return;
    if (_webViewUnderDialogs) attachWebView();
    // Clearing the flag keeps a later close with no dialog open from attaching the view again.
    _webViewUnderDialogs = false;
}

GameMain::ClipRef GameMain::showDialog1(const std::string& msg, Value callBack, Value callBack2,
                                        double scaleY, bool isCloseVisible,
                                        const std::string& okName, const std::string& autoSize,
                                        double t0, int frame, const DisplayRef& p0, bool isUpBtn) {
    ClipRef d = P.library().createClip("MC_Dialog1");
    if (!d) {
        detachWebView();
        return nullptr;
    }
    SC(d, 1);
    auto parent = std::dynamic_pointer_cast<plat::DisplayContainer>(p0);
    // A p0 that is missing or not a container falls back to the game itself as parent.
    AD(parent ? DisplayRef(parent) : self(), d, W2, H2);
    takeWebViewForDialog(d);
    // A dialog marked isNotRem keeps the slot; the new one is shown without being stored there.
    if (!(dialog && dialog->get("isNotRem").isSet())) dialog = d;

    auto body = child<plat::MovieClip>(d.get(), "Body");
    if (body) body->gotoAndStop(frame);
    auto base = child<plat::DisplayObject>(body.get(), "Base");
    auto txt = child<plat::TextField>(body.get(), "_txt");
    auto ok = child<plat::DisplayContainer>(body.get(), "BtnOK");
    auto close = d->getChildByName("BtnClose");
    if (txt) {
        const bool left = autoSize == "left";
        txt->setAutoSize(left ? plat::AutoSize::Left : plat::AutoSize::Center);
        txt->defaultTextFormat.align = left ? plat::TextAlign::Left : plat::TextAlign::Center;
        txt->setHtmlText(msg);
    }
    // Only frame 1 is laid out from the text and scaleY; the other frames keep the positions they
    // come with.
    if (body && body->currentFrame() == 1) {
        if (txt) txt->y = -txt->height() / 2;
        // The base is stretched before the button is placed from its height: a base 400 high puts
        // the button at 200 - 25 = 175.
        if (base) base->scaleY = scaleY;
        if (ok && base) ok->y = base->height() / 2 - 25;
    }
    popIn(body, t0);
    if (!okName.empty())
        if (auto label = child<plat::TextField>(ok.get(), "_txt")) label->setHtmlText(okName);

    // _isDialogUP is a one-time request for answers on MouseUp; it is cleared at the end so that
    // the next dialog does not inherit it.
    const bool up = _isDialogUP || isUpBtn;
    auto removers = std::make_shared<std::vector<Value>>();
    std::weak_ptr<plat::DisplayObject> weak = d;
    GameMain* self = this;
    // The dialog closes before the call-back runs, so a dialog opened there is not cleared from
    // the slot by this closing.
    removers->push_back(Btn(ok, Value::fn([self, weak, removers, callBack] {
                                self->closeDialog(weak.lock().get(), *removers);
                                callBack();
                            }),
                            false, _SE_select, up));
    removers->push_back(Btn(close, Value::fn([self, weak, removers, callBack2] {
                                self->closeDialog(weak.lock().get(), *removers);
                                callBack2();
                            }),
                            true, _SE_cancel, up));
    if (close) close->visible = isCloseVisible;
    _isDialogUP = false;
    return d;
}

GameMain::ClipRef GameMain::showDialog1Long(const std::string& msg, Value callBack, Value callBack2,
                                            double scaleY, bool isCloseVisible,
                                            const std::string& okName, const std::string& autoSize,
                                            double t0, int frame, const DisplayRef& p0) {
    // The short form builds and binds everything, so this method just corrects the layout
    // afterwards.
    ClipRef d = showDialog1(msg, callBack, callBack2, scaleY, isCloseVisible, okName, autoSize, t0,
                            frame, p0);
    if (!d) return d;
    auto body = child<plat::MovieClip>(d.get(), "Body");
    // The tall layout applies to frame 1, the same frame that showDialog1 lays out; other frames
    // are returned unchanged.
    if (!body || body->currentFrame() != 1) return d;
    // The fixed height replaces the effect of scaleY on the base. It must be set before the Body's
    // height is measured for the button.
    if (auto base = body->getChildByName("Base")) base->setHeight(700);
    // The Body may be at its pop-in start (half size) here; the button is placed from that.
    if (auto ok = body->getChildByName("BtnOK")) ok->y = body->height() / 2 + ok->height();
    return d;
}

GameMain::ClipRef GameMain::showDialogNetworkError(Value callBack) {
    return showDialog1(
        _isE ? "Network Error!\nplease access later."
             : "ネットワークエラー\n\n少し時間をおいて、電波の良いところでアクセスして"
               "ください。",
        callBack);
}
