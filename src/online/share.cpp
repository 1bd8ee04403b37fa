// The share panel and the shares it makes: the screenshot with its preview, the post sheets
// and the native share sheet on iOS, the plain text share elsewhere, and the "TWEET_" events.
// The panel is part of the UI root, only shown and hidden; its buttons are bound the first time
// it opens. While it is open the game stands still behind it, until a share button or the
// close lets it run on.

#include "online/share.h"

#include <algorithm>

#include "platform/platform.h"
#include "platform/render/renderer.h"
#include "platform/share.h"
#include "platform/webview.h"

namespace {

using plat::Value;

template <class T = plat::MovieClip>
std::shared_ptr<T> part(const plat::ClipRef& panel, std::string_view name) {
    return panel ? std::dynamic_pointer_cast<T>(panel->getChildByName(name)) : nullptr;
}

// Pixels of the screenshot lie over opaque white, as a photo of the screen would.
void overWhite(plat::BitmapData& picture) {
    for (std::uint32_t& p : picture.pixels) {
        const std::uint32_t a = p >> 24;
        if (a == 0xFF) continue;
        const std::uint32_t white = (0xFF - a) * 0xFF;
        const auto mix = [&](int shift) {
            return (((p >> shift) & 0xFF) * a + white + 127) / 0xFF << shift;
        };
        p = 0xFF000000u | mix(16) | mix(8) | mix(0);
    }
}

Value asPicture(const plat::BitmapDataRef& pixels) {
    return Value(std::make_shared<plat::Bitmap>(pixels));
}

plat::BitmapDataRef pixelsOf(const Value& picture) {
    auto bitmap = picture.as<plat::Bitmap>();
    return bitmap ? bitmap->bitmapData : nullptr;
}

}  // namespace

plat::BitmapDataRef GameMain::capture(Value callBack) {
    auto picture = P.renderer().captureFromOrigin(*this, kCaptureWidth, kCaptureHeight);
    overWhite(*picture);
    _bmd = picture;
    // The ranking page is no part of the display tree: while the ranking view shows one, the
    // ranking screen draws it in and calls back.
    const Value addWebViewBmd = root2 ? root2->get("addWebViewBmd") : Value();
    if (_view && _view->viewPort() && addWebViewBmd.isFunction()) {
        attachWebView();
        addWebViewBmd(asPicture(picture), Value::fn([callBack, picture] {
                          if (callBack.isFunction()) callBack(asPicture(picture));
                      }));
        return picture;
    }
    if (callBack.isFunction()) callBack(asPicture(picture));
    detachWebView();
    return picture;
}

void GameMain::showShareConfirm(bool, bool isResume, Value callBack, Value bmd, bool isRemBmd,
                                bool isCopyAA, bool isOkWebView) {
    auto mc = root2 ? std::dynamic_pointer_cast<plat::MovieClip>(root2->getChildByName("Share"))
                    : nullptr;
    if (!mc) return;
    if (!sharePanel) {
        sharePanel = std::make_shared<SharePanel>();
        sharePanel->mc = mc;
    }
    SharePanel& s = *sharePanel;
    SndVO("VO_pomrin_tweet");

    // An opening over an open panel takes its place: the earlier preview goes.
    if (s.bmp) RM(s.bmp);
    s.bmp = nullptr;
    s.callBack = callBack;
    s.isResume = isResume;
    s.isRemBmd = isRemBmd;
    s.isCopyAA = isCopyAA;
    s.isOkWebView = isOkWebView;
    if (auto title = part(mc, "Title")) title->gotoAndStop(_isE ? 4 : 3);
    for (const char* name : {"BtnTwitter", "BtnFaceBook", "BtnLine", "BtnInstagram"})
        if (auto button = mc->getChildByName(name)) button->visible = !_isAndroid;
    if (auto next = mc->getChildByName("BtnNext")) next->visible = _isAndroid;
    for (const char* name : {"BtnTwitter", "BtnFaceBook", "BtnLine", "BtnInstagram", "BtnNext"})
        setLang(part(mc, name));

    HD(mc, true);
    P.tweens().pauseAll();
    s.tweetCompCount = _tweetCompCount;
    s.isOpen = true;

    if (!s.isInit) {
        s.isInit = true;
        auto* self = this;
        Btn(mc->getChildByName("BtnClose"), Value::fn([self] { self->closeSharePanel(); }), true);
        for (const char* target : {"Twitter", "FaceBook", "Line", "Next", "Instagram"}) {
            Btn(mc->getChildByName(std::string("Btn") + target),
                Value::fn([self, target] { self->shareFromPanel(target); }));
        }
    }

    // The screenshot leaves the panel out; the preview shows once it is in.
    mc->visible = false;
    const std::uint64_t opening = ++s.opening;
    auto* self = this;
    auto showPreview = [self, opening](const plat::BitmapDataRef& pixels) {
        if (!self->sharePanel || self->sharePanel->opening != opening) return;
        SharePanel& panel = *self->sharePanel;
        if (!panel.isOpen) return;
        if (pixels && pixels->width > 0) {
            panel.bmp = std::make_shared<plat::Bitmap>(pixels);
            const double k = 300.0 / pixels->width;
            panel.bmp->scaleX = panel.bmp->scaleY = k;
            panel.bmp->x = -150;
            panel.bmp->y = -(pixels->height * k) / 2 + 40;
            panel.bmp->name = "bmp";
            // Above the preview's frame, below the buttons.
            auto frame = panel.mc->getChildByName("previewFrame");
            const long at = frame ? panel.mc->getChildIndex(frame.get()) + 1 : 0;
            panel.mc->addChildAt(panel.bmp, static_cast<std::size_t>(std::max(at, 0L)));
        }
        panel.mc->visible = true;
    };
    if (auto given = pixelsOf(bmd)) {
        _bmd = given;
        detachWebView();
        showPreview(given);
    } else {
        capture(Value::fn(
            [showPreview](plat::Args a) { showPreview(a.empty() ? nullptr : pixelsOf(a[0])); }));
        // A page drawn in later: the panel shows now and its preview when the page is in.
        if (s.isOpen && s.opening == opening) mc->visible = true;
    }
}

void GameMain::closeSharePanel() {
    if (!sharePanel || !sharePanel->isOpen) return;
    SharePanel& s = *sharePanel;
    s.isOpen = false;
    s.mc->visible = false;
    if (s.isResume) P.tweens().resumeAll();
    const bool isShared = _tweetCompCount > s.tweetCompCount;
    if (s.bmp) RM(s.bmp);
    s.bmp = nullptr;
    if (s.isRemBmd) _bmd = nullptr;
    if (s.isOkWebView) attachWebView();
    // Last, as the callback may open the next screen or the panel itself again.
    const Value callBack = s.callBack;
    s.callBack = plat::Null{};
    callBack(isShared);
}

void GameMain::shareFromPanel(const std::string& target) {
    if (!sharePanel || !sharePanel->isOpen) return;
    SharePanel& s = *sharePanel;
    s.mc->visible = false;
    s.isPanelShare = true;
    const Value picture = _bmd ? asPicture(_bmd) : Value(plat::Null{});
    showShare(target == "FaceBook", target == "Line", target == "Instagram", picture, s.isCopyAA);
    s.isPanelShare = false;
    if (s.isOpen) s.mc->visible = true;
    P.tweens().resumeAll();
    if (target == "Line" || target == "Next") saveLocal("isExistShareReward", true);
}

void GameMain::showShare(bool isFaceBook, bool isLine, bool isInstagram, Value bmd0,
                         bool isCopyAA) {
    P.tweens().pauseAll();
    plat::Share& service = P.share();
    // The post sheet of the previous share answers no more.
    service.releasePostSheet();
    service.setSharePage(settings.sharePage);
    const std::string msg = getTweetMsg();
    plat::BitmapDataRef picture = pixelsOf(bmd0);
    if (!picture) picture = capture();
    auto* self = this;
    if (_isIOS) {
        if (isLine) {
            sendShareEvent("IOS_ALL");
            saveLocal("isExistShareReward", true);
            showNativeShare(msg, picture, Value::fn([self] {
                                ++self->_tweetCompCount;
                                self->saveLocal("isExistShareReward", true);
                            }),
                            Value::fn([self] { self->saveLocal("isExistShareReward", false); }));
        } else if (!isInstagram) {
            service.showPostSheet(
                isFaceBook ? plat::Share::PostSheet::Facebook : plat::Share::PostSheet::Twitter,
                msg, isCopyAA ? nullptr : picture, [self] {
                    self->saveLocal("isExistShareReward", false);
                    --self->_tweetCompCount;
                });
            sendShareEvent(isFaceBook ? "FaceBook" : "Twitter");
            ++_tweetCompCount;
            saveLocal("isExistShareReward", true);
        }
    } else {
        // Handed over, it counts, also when the share service fails. A phone's plain text
        // share carries no picture; a desktop keeps the picture beside the text.
        service.shareText(msg, _isAndroid ? nullptr : picture);
        sendShareEvent("Android");
        ++_tweetCompCount;
        // Every share that counts can be rewarded, whichever of the panel's buttons made it.
        saveLocal("isExistShareReward", true);
    }
    if (!sharePanel || !sharePanel->isPanelShare) P.tweens().resumeAll();
}

void GameMain::showNativeShare(const std::string& message, const plat::BitmapDataRef& picture,
                               Value onShare, Value onCancel) {
    P.share().showShareSheet(
        message, picture, [onShare] { onShare(); }, [onCancel] { onCancel(); });
}

void GameMain::sendShareEvent(const std::string& target) {
    const double count = addLocal("captureSendCount", 1);
    analiticsEvent("TWEET_" + target, getAnalitcsUID(), count);
}
