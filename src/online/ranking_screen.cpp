// The ranking screen of tab 5: the privacy notice, the six ranking tabs over the one web view,
// the medal and name buttons, and the capture of the page for the share screenshot.
//
// The view is "live" while root2 carries "disposeRanking": from showWebView until a tab-bar
// press, endRanking, a failed load or a "404 Not Found" page closes it. A closed view keeps
// no rectangle and shows nothing, so a tab pressed on it opens it again through showWebView.

#include "online/ranking_screen.h"

#include <algorithm>

#include "online/login_ranking.h"
#include "platform/http.h"
#include "platform/platform.h"
#include "platform/webview.h"

namespace {

// The first display object of that name on the screen, or null.
plat::DisplayRef part(const GameMain::ClipRef& screen, std::string_view name) {
    return screen ? screen->getChildByName(name) : nullptr;
}

// Draws `page` over `into` with its top left corner at (x, y), blending by the page's alpha;
// what falls outside `into` is left out.
void drawOver(const plat::BitmapData& page, plat::BitmapData& into, int x, int y) {
    for (int row = std::max(0, -y); row < page.height && y + row < into.height; ++row) {
        for (int col = std::max(0, -x); col < page.width && x + col < into.width; ++col) {
            const std::uint32_t src = page.pixels[std::size_t(row) * page.width + col];
            std::uint32_t& dst = into.pixels[std::size_t(y + row) * into.width + (x + col)];
            const std::uint32_t a = src >> 24;
            if (a == 255 || (dst >> 24) == 0) {
                if (a) dst = src;
                continue;
            }
            if (a == 0) continue;
            auto mix = [a](std::uint32_t s, std::uint32_t d, int shift) {
                const std::uint32_t cs = (s >> shift) & 255, cd = (d >> shift) & 255;
                return ((cs * a + cd * (255 - a)) / 255) << shift;
            };
            const std::uint32_t da = dst >> 24;
            const std::uint32_t outA = a + da * (255 - a) / 255;
            dst = (outA << 24) | mix(src, dst, 16) | mix(src, dst, 8) | mix(src, dst, 0);
        }
    }
}

}  // namespace

// -- opening ---------------------------------------------------------------------------------

void GameMain::showRanking0(plat::Value, bool, double, plat::Value, bool) {
    if (!rankingScreen) rankingScreen = std::make_shared<RankingScreen>();
    GameMain* self = this;
    const Value open = Value::fn([self] {
        self->showRanking2();
        self->startBGM("BGM_ranking", "BGM_ranking");
    });
    // The screen shows behind the notice: in the player's language already.
    setRankingLanguage();
    // iOS and desktop tell once what the ranking sends. The mark reaches the disk before the
    // notice shows, so that closing the app over it does not bring it back.
    if (!_isAndroid && !loadLocal("isEndPrivacyPolicy").isSet()) {
        saveLocal("isEndPrivacyPolicy", 1);
        flushLocal();
        showDialogRankingPrivacyPolicy(open, open);
        return;
    }
    open();
}

void GameMain::showDialogRankingPrivacyPolicy(plat::Value callBack, plat::Value callBack2) {
    const std::string page = _DOMAIN + "privacypolicy.php?lang=" + (_isE ? "en" : "jp");
    GameMain* self = this;
    showDialog2(
        _isE ? "This game is send socre and in game user name to ranking."
             : "本ゲームはランキングにスコアとゲーム内ユーザー名を送信しています。",
        callBack, Value::fn([self, page, callBack2] {
            self->GetURL(page);
            callBack2();
        }),
        true, "",
        _isE ? "<font size='22'>Privacy\nPolicy</font>" : "<font size='22'>ﾌﾟﾗｲﾊﾞｼｰ\nﾎﾟﾘｼｰ</font>",
        1, false, callBack);
}

void GameMain::showRanking2() {
    if (!rankingScreen) rankingScreen = std::make_shared<RankingScreen>();
    RankingScreen& s = *rankingScreen;
    if (!root2) return;

    // A deferred ranking send goes out 3 s after the screen opens.
    if (s.sendTimer) RT(Value(s.sendTimer));
    s.sendTimer = plat::record({});
    GameMain* self = this;
    T(Value(s.sendTimer),
      plat::record({{"d", RankingScreen::kSendDelaySec},
                    {"comp", Value::fn([self] { self->sendDelayRanking(); })}}));

    if (_p) _p->visible = false;
    startBGM("BGM_ranking", "BGM_ranking");
    s.url_parent = getAppVerUrl(_RANKING_WEBVIEW_API);
    analiticsEvent("Ranking", loadLocal("playCount"), Value(getAnalitcsUID()),
                   loadLocal("bootCount").toNumber());

    s.screen = std::dynamic_pointer_cast<plat::MovieClip>(root2->getChildByName("Ranking"));
    if (!s.isInit) {
        s.isInit = true;
        bindRankingButtons();
    }
    HD(s.screen, true);
    analiticsPage("Ranking");
    setRankingTab(part(s.screen, "BtnEvent"));

    if (s.screen) RT(Value(s.screen));
    const Value comp = Value::fn([self] { self->endLoader(); });
    const Value error = Value::fn([self] { self->showRankingLoadError(); });
    showWebView(rankingPageUrl("event"), comp, error);

    if (auto tab = tabBar()) HD(tab, true);
    // The share button stays over the screen, left of its title.
    HD(root2->getChildByName("BtnShare"));

    if (isModelChanged()) {
        detachWebView();
        const Value again = Value::fn([self, comp, error] {
            self->attachWebView();
            self->showWebView(self->rankingPageUrl("event"), comp, error);
        });
        showDialog1(_isE ? "This phone data is model changed. Therefore, don't send such as your "
                           "score."
                         : "機種変更されているため、この端末からはランキング送信されません。",
                    again, again);
        endLoader();
    }
}

void GameMain::bindRankingButtons() {
    RankingScreen& s = *rankingScreen;
    GameMain* self = this;
    for (const RankingScreen::Tab& tab : RankingScreen::kTabs) {
        const std::string name(tab.button), type(tab.type);
        Btn(part(s.screen, name),
            Value::fn([self, name, type] { self->onRankingTab(name, type); }));
    }
    Btn(part(s.screen, "BtnKunsyou"), Value::fn([self] {
            self->detachWebView();
            self->setRankingTab(part(self->rankingScreen->screen, "BtnKunsyou"));
            self->showRankingMedal(self->rankingScreen->screen);
        }));
    Btn(part(s.screen, "BtnNameSetting"), Value::fn([self] {
            self->detachWebView();
            self->showNameSetting(false, Value::fn([self] { self->attachWebView(); }));
        }));
    setRankingLanguage();
}

void GameMain::setRankingLanguage() {
    auto screen = root2
                      ? std::dynamic_pointer_cast<plat::MovieClip>(root2->getChildByName("Ranking"))
                      : nullptr;
    setLang(part(screen, "Title"));
    for (const RankingScreen::Tab& tab : RankingScreen::kTabs) setLang(part(screen, tab.button));
    setLang(part(screen, "BtnKunsyou"));
    setLang(part(screen, "BtnNameSetting"));
    setLang(part(screen, "loading"));
}

// -- the tabs --------------------------------------------------------------------------------

void GameMain::onRankingTab(const std::string& name, const std::string& type) {
    RankingScreen& s = *rankingScreen;
    attachWebView();
    analiticsPage("Ranking_" + name);
    // A view closed by a failed page has no rectangle and no close step: only showWebView
    // opens it again.
    const bool closed = !root2->get("disposeRanking").isFunction();
    if (s._tabState != name || _isChangeWebView || closed) {
        setRankingTab(part(s.screen, name));
        GameMain* self = this;
        const Value comp = Value::fn([self] { self->endLoader(); });
        const Value error = Value::fn([self] { self->showRankingLoadError(); });
        if (type == "you") {
            endLoader();
            const std::string page = getMyRankHtml();
            if (closed)
                showWebView(page, comp, error, false, false, true);
            else if (_view)
                _view->loadString(page);
            std::shared_ptr<plat::WebView> view = _view;
            root2->set("disposeRanking",
                       Value::fn([self, view] { self->disposeRanking2(nullptr, view); }));
        } else if (closed) {
            showWebView(rankingPageUrl(type), comp, error);
        } else if (_view) {
            _view->loadUrl(rankingPageUrl(type));
        }
    }
    _isChangeWebView = false;
}

void GameMain::setRankingTab(const DisplayRef& button) {
    if (!rankingScreen) return;
    RankingScreen& s = *rankingScreen;
    for (std::string_view name : RankingScreen::kMarked)
        if (auto b = part(s.screen, name)) b->brightness = RankingScreen::kDimBrightness;
    if (!button) return;
    button->brightness = 0;
    s._tabState = button->name;
}

std::string GameMain::rankingPageUrl(const std::string& type) const {
    const std::string parent = rankingScreen ? rankingScreen->url_parent : std::string();
    return parent + "&type=" + plat::Http::percentEncode(type);
}

// -- the web view ----------------------------------------------------------------------------

plat::Rect GameMain::rankingViewRect() {
    const double sx = root2 ? root2->scaleX : 1, sy = root2 ? root2->scaleY : 1;
    plat::Rect r{0, RankingScreen::kViewTop + dy, RankingScreen::kViewWidth * sx,
                 RankingScreen::kViewHeight * sy};
    // The view lies above every clip and would take the tab bar's presses.
    if (auto tab = tabBar()) {
        const double barTop = tab->localToGlobal({0, 0}).y;
        r.h = std::max(0.0, std::min(r.h, barTop - r.y));
    }
    return r;
}

void GameMain::showWebView(const std::string& url, plat::Value comp, plat::Value error, bool, bool,
                           bool isHtml) {
    if (!rankingScreen) rankingScreen = std::make_shared<RankingScreen>();
    RankingScreen& s = *rankingScreen;
    if (!_view || !root2) return;
    const std::string address = isHtml ? url : getAppVerUrl(url);
    detachWebView();
    attachWebView();
    s.viewRect = rankingViewRect();
    _isChangeWebView = false;
    // The page shows only once it has loaded.
    _view->clearViewPort();
    s.onPageComplete = comp;
    s.onPageError = error;

    GameMain* self = this;
    std::shared_ptr<plat::WebView> view = _view;
    root2->set("addWebViewBmd", Value::fn([self](plat::Args a) {
                   self->captureRankingView(a.size() > 0 ? a[0] : Value(),
                                            a.size() > 1 ? a[1] : Value());
               }));
    if (isHtml)
        _view->loadString(address);
    else
        _view->loadUrl(address);

    if (!s.isSetWebViewEvent) {
        s.isSetWebViewEvent = true;
        root2->set("isSetWebViewEvent", true);
        _view->onComplete = [self] { self->onRankingPageComplete(); };
        _view->onError = [self](const std::string&) { self->onRankingPageError(); };
        _view->onLocationChanging = [self](const std::string&) {
            self->_isChangeWebView = true;
            return true;
        };
    }
    root2->set("disposeRanking", Value::fn([self, view] { self->disposeRanking2(nullptr, view); }));
}

void GameMain::captureRankingView(const Value& picture, const Value& callBack) {
    if (!_view || !_view->viewPort() || !rankingScreen) return;
    auto target = picture.as<plat::Bitmap>();
    const plat::Rect r = rankingScreen->viewRect;
    if (target && target->bitmapData) {
        if (plat::BitmapDataRef page = _view->drawViewPortToBitmap())
            // At the view's place on the game object, where a capture of it draws the clips
            // that lie under the view.
            drawOver(*page, *target->bitmapData, int(std::lround(r.x - x)),
                     int(std::lround(r.y - y)));
        ++target->bitmapData->version;
    }
    callBack();
    detachWebView();
}

void GameMain::onRankingPageComplete() {
    if (!root2 || !root2->get("disposeRanking").isFunction() || !_view || !_view->attached())
        return;
    RankingScreen& s = *rankingScreen;
    if (_view->title().find("404 Not Found") != std::string::npos) {
        // The tab that asked for it must be able to ask again.
        _isChangeWebView = true;
        closeRankingView();
        showDialogNetworkError();
        return;
    }
    _view->setViewPort(s.viewRect);
    s.onPageComplete();
}

void GameMain::onRankingPageError() {
    // A load of a view closed since (a tab-bar press) tells nothing.
    if (!root2 || !root2->get("disposeRanking").isFunction()) return;
    _isChangeWebView = true;
    rankingScreen->onPageError();
    closeRankingView();
}

void GameMain::showRankingLoadError() {
    showDialog1(_isE ? "Ranking data can not load now.. plz access later with good reception."
                     : "現在ランキングがロードできないようです。。少し時間をおいて、電波の良い場所"
                       "でお試しください"
                       "。");
    endLoader();
}

void GameMain::closeRankingView() {
    if (!root2) return;
    if (Value dispose = root2->get("disposeRanking"); dispose.isFunction()) dispose();
    root2->set("disposeRanking", plat::Null{});
}

void GameMain::disposeRanking2(const DisplayRef& dim, const std::shared_ptr<plat::WebView>& view) {
    if (root2) {
        root2->set("addWebViewBmd", plat::Null{});
        root2->set("BtnWebViewClose", plat::Null{});
    }
    RM(dim);
    if (view) {
        view->detach();
        view->clearViewPort();
    }
    if (root2) root2->set("disposeRanking", plat::Null{});
}

// -- leaving ---------------------------------------------------------------------------------

void GameMain::showRankingMedal(const DisplayRef& screen) {
    if (screen) screen->visible = false;
    showZukan(true);
    endRanking();
}

void GameMain::endRanking() {
    closeRankingView();
    if (rankingScreen && rankingScreen->screen) rankingScreen->screen->visible = false;
}
