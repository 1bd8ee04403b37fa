// The two-answer dialog (with its third-button and text-input forms) and the three-answer one.

#include "app/GameMain.h"
#include "platform/platform.h"

namespace {

constexpr std::uint32_t kInputBackground = 0xFFF6E5;
constexpr std::uint32_t kInputBorder = 0x5A4636;

template <class T>
std::shared_ptr<T> child(const plat::DisplayContainer* box, std::string_view name) {
    // A missing box, a missing child and a child of another type all give nullptr, so one test at
    // the caller covers every case.
    return box ? std::dynamic_pointer_cast<T>(box->getChildByName(name)) : nullptr;
}

plat::TextFieldRef labelOf(const plat::DisplayRef& button) {
    return child<plat::TextField>(dynamic_cast<plat::DisplayContainer*>(button.get()), "_txt");
}

}  // namespace

GameMain::ClipRef GameMain::showDialog2(const std::string& msg, Value callBack, Value callBack2,
                                        bool isCloseVisible, const std::string& okName,
                                        const std::string& cancelName, int frame, bool isCloseExe,
                                        Value callBack3, bool isClose, double t0, Value callBack4,
                                        const std::string& btnOk2Str) {
    // Without the clip no call-back is bound and the dialog slot keeps its value; callers must
    // expect nullptr.
    ClipRef d = P.library().createClip("MC_Dialog2");
    if (!d) {
        detachWebView();
        return nullptr;
    }
    dialog = d;
    auto body = child<plat::MovieClip>(d.get(), "Body");
    if (body) body->gotoAndStop(frame);
    if (auto txt = child<plat::TextField>(body.get(), "_txt")) {
        // Sizing and alignment come before the text, so the height read below belongs to the new
        // message. A text 120 high is placed at -60, centred on the Body's origin.
        txt->setAutoSize(plat::AutoSize::Center);
        txt->defaultTextFormat.align = plat::TextAlign::Center;
        txt->setHtmlText(msg);
        txt->y = -txt->height() / 2;
    }
    if (auto input = child<plat::TextField>(body.get(), "input_txt")) {
        // The clip data cannot colour an input box; it takes the panel's colours here.
        input->backgroundColor = kInputBackground;
        input->borderColor = kInputBorder;
    }
    AD(self(), d, W2, H2);
    takeWebViewForDialog(d);
    popIn(body, t0);

    auto ok = body ? body->getChildByName("BtnOK") : nullptr;
    auto cancel = body ? body->getChildByName("BtnCancel") : nullptr;
    auto ok2 = body ? body->getChildByName("BtnOK2") : nullptr;
    auto close = d->getChildByName("BtnClose");
    // This default must come before the cancelName check below, which replaces it when a name is
    // given.
    if (auto label = labelOf(cancel)) label->setText(_isE ? "Later" : "あとで");
    if (!okName.empty()) CenteringTxt(labelOf(ok), okName);
    if (!cancelName.empty()) CenteringTxt(labelOf(cancel), cancelName);

    // The list is shared because the handlers are made while it is still being filled. By the time
    // an answer runs, it holds the removers of all the buttons.
    auto removers = std::make_shared<std::vector<Value>>();
    // The handlers are kept by listeners on buttons inside this clip. A strong reference would
    // form a cycle and keep a closed dialog in memory.
    std::weak_ptr<plat::DisplayObject> weak = d;
    GameMain* self = this;
    // An answer closes the dialog first (unless it stays open) and then runs its call-back.
    auto answer = [self, weak, removers, isClose](Value then) {
        return Value::fn([self, weak, removers, isClose, then] {
            // Closing first leaves the slot empty, so a dialog opened by the call-back can take it
            // and keep it. Btn runs this 180 ms after the touch, when the clip may already be
            // gone; closeDialog accepts the null pointer. With isClose false the listeners stay
            // and the buttons can be used again.
            if (isClose) self->closeDialog(weak.lock().get(), *removers);
            then();
        });
    };
    removers->push_back(Btn(ok, answer(callBack), false, _SE_select));
    removers->push_back(Btn(cancel, answer(callBack2), true, _SE_cancel));
    if (ok2) {
        // An empty label hides the third button, though it is still bound.
        ok2->visible = !btnOk2Str.empty();
        CenteringTxt(labelOf(ok2), btnOk2Str);
        removers->push_back(Btn(ok2, answer(callBack4), true, _SE_cancel));
    }
    // The close button closes the dialog even when isClose is false. It runs callBack2 only if
    // isCloseExe is set, and callBack3 after that in either case.
    removers->push_back(Btn(close,
                            Value::fn([self, weak, removers, isCloseExe, callBack2, callBack3] {
                                self->closeDialog(weak.lock().get(), *removers);
                                if (isCloseExe) callBack2();
                                callBack3();
                            }),
                            true, _SE_cancel));
    if (close) close->visible = isCloseVisible;
    return d;
}

GameMain::ClipRef GameMain::showDialogInput(const std::string& msg, Value callBack, Value callBack2,
                                            const std::string& okName,
                                            const std::string& cancelName, int frame) {
    ClipRef d = showDialog2(msg, callBack, callBack2, true, okName, cancelName, frame);
    if (!d) return d;
    // The input box may be absent from the chosen Body frame, in which case nothing is moved.
    if (auto input = d->findByPath("Body.input_txt")) input->y += 30;
    return d;
}

GameMain::ClipRef GameMain::showDialog3(const std::string& msg, const std::string& btn1s,
                                        const std::string& btn2s, const std::string& btn3s,
                                        Value callBack1, Value callBack2, double t0,
                                        Value callBack3, Value callBack4) {
    ClipRef d = P.library().createClip("MC_Dialog3");
    if (!d) {
        detachWebView();
        return nullptr;
    }
    dialog = d;
    AD(self(), d, W2, H2);
    takeWebViewForDialog(d);
    auto body = child<plat::MovieClip>(d.get(), "Body");
    if (auto txt = child<plat::TextField>(body.get(), "_txt")) {
        txt->setAutoSize(plat::AutoSize::Center);
        txt->defaultTextFormat.align = plat::TextAlign::Center;
        txt->setHtmlText(msg);
        txt->y = -txt->height() / 2;
    }
    popIn(body, t0);

    auto b1 = body ? body->getChildByName("Btn1") : nullptr;
    auto b2 = body ? body->getChildByName("Btn2") : nullptr;
    auto b3 = body ? body->getChildByName("Btn3") : nullptr;
    auto close = d->getChildByName("BtnClose");
    CenteringTxt(labelOf(b1), btn1s);
    CenteringTxt(labelOf(b2), btn2s);
    CenteringTxt(labelOf(b3), btn3s);

    std::weak_ptr<plat::DisplayObject> weak = d;
    GameMain* self = this;
    // Here the call-back runs first and the dialog closes after it. A dialog that the call-back
    // opened has taken the slot by then and keeps it: closing gives up only this one's hold.
    auto thenClose = [self, weak](Value first) {
        return Value::fn([self, weak, first] {
            // If this call-back opens dialog B from dialog A, B is in the slot and in the list of
            // open dialogs. Closing A then empties the slot but leaves the web view off, and the
            // line after it puts B back. If nothing was opened, holder equals closing and the slot
            // stays empty.
            first();
            const plat::DisplayRef closing = weak.lock();
            const plat::DisplayRef holder = self->dialog;
            // No removers are passed: the listeners stay on the buttons of the removed clip.
            self->closeDialog(closing.get(), {});
            if (holder != closing) self->dialog = holder;
        });
    };
    // The last argument makes Btn react to MouseUp instead of MouseDown.
    Btn(b1, thenClose(callBack1), false, _SE_select, true);
    Btn(b2, thenClose(callBack2), false, _SE_select, true);
    Btn(b3, thenClose(callBack3), true, _SE_cancel);
    // Without a callBack4 of its own, the close button acts as the third answer.
    Btn(close, thenClose(callBack4.isSet() ? callBack4 : callBack3), true, _SE_cancel, true);
    return d;
}
