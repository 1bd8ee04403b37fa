/*
 * Shows a web page inside the game by drawing it into a bitmap on the stage. A load fetches the
 * HTML, hands it to the page object, then fetches the stylesheets and pictures the page asks for;
 * stylesheets hold up completion, pictures do not. Loads, scrolling and resizing mostly just set
 * dirty flags, and the per-frame update lays out and draws once for all of them. Each load takes a
 * new generation number, and callbacks carrying an older one do nothing. Touches on the bitmap
 * become scrolling or link clicks.
 */
#include "platform/webview.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "platform/html_page.h"
#include "platform/http.h"
#include "platform/loop.h"
#include "platform/native_layers.h"

namespace plat {
namespace {

constexpr double kDragStartPixels = 8;

std::string defaultFontPath() {
    // A variable that is set but empty counts as unset.
    if (const char* f = std::getenv("GAME_FONT"); f && *f) return f;
    return "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf";
}

// "HTTPS://x" -> "https"; empty when the text does not start with a scheme.
std::string schemeOf(const std::string& url) {
    std::string scheme;
    for (char c : url) {
        if (c == ':') return scheme;
        // Digits and signs count only after a first letter. A slash or question mark ends the
        // search, so a colon later in a path or query is not taken for a scheme.
        bool ok = std::isalpha(static_cast<unsigned char>(c)) ||
                  (!scheme.empty() && (std::isdigit(static_cast<unsigned char>(c)) || c == '+' ||
                                       c == '-' || c == '.'));
        if (!ok) return {};
        scheme += char(std::tolower(static_cast<unsigned char>(c)));
    }
    return {};
}

}  // namespace

WebView::WebView(Http& http, Loop& loop, std::string fontPath)
    : http_(http), loop_(loop), bitmap_(std::make_shared<Bitmap>()) {
    if (fontPath.empty()) fontPath = defaultFontPath();
    HtmlPage::Resources resources;
    // These lookups answer only from what has been fetched and start no request themselves;
    // fetchResources later collects what was missing.
    resources.picture = [this](const std::string& url) -> BitmapDataRef {
        auto it = pictures_.find(url);
        return it == pictures_.end() ? nullptr : it->second;
    };
    resources.stylesheet = [this](const std::string& url) -> std::optional<std::string> {
        auto it = stylesheets_.find(url);
        // No value means not fetched yet, which differs from an empty text, the stored answer for
        // a stylesheet that failed.
        if (it == stylesheets_.end()) return std::nullopt;
        return it->second;
    };
    page_ = std::make_unique<HtmlPage>(std::move(fontPath), std::move(resources));

    bitmap_->name = "webView";
    // Stays hidden until update has something to draw.
    bitmap_->visible = false;
    markNativeLayer(*bitmap_, NativeLayer::WebView);
    // Touches on the page belong to the page, as they would to a phone's native view.
    bitmap_->addEventListener(events::MouseDown, [this](Event& e) {
        pointerDown(e.stageX, e.stageY);
        e.stopPropagation();
    });
    bitmap_->addEventListener(events::MouseMove, [this](Event& e) {
        pointerMove(e.stageX, e.stageY);
        e.stopPropagation();
    });
    bitmap_->addEventListener(events::MouseUp, [this](Event& e) {
        pointerUp(e.stageX, e.stageY);
        e.stopPropagation();
    });
    bitmap_->addEventListener(events::Click, [](Event& e) { e.stopPropagation(); });
    hook_ = loop_.addHook(Phase::Network, [this](double) { update(); });
}

WebView::~WebView() {
    // The hook, the requests and the three listeners removed below hold a raw pointer to this
    // view. The bitmap is shared and may outlive it, so its listeners must go too; the click
    // listener captures nothing and can stay.
    loop_.removeHook(hook_);
    stop();
    detach();
    bitmap_->removeEventListeners(events::MouseDown);
    bitmap_->removeEventListeners(events::MouseMove);
    bitmap_->removeEventListeners(events::MouseUp);
}

void WebView::setViewPort(const Rect& rect) {
    viewPort_ = rect;
    layoutDirty_ = true;
    markDirty();
}

void WebView::clearViewPort() {
    viewPort_.reset();
    // Hidden at once, without waiting for the next update.
    bitmap_->visible = false;
    markDirty();
}

void WebView::attach(Stage& stage) {
    stage_ = std::static_pointer_cast<Stage>(stage.self());
    if (bitmap_->parent() != &stage) stage.addChild(bitmap_);
    keepNativeLayersOnTop(stage);
    markDirty();
}

void WebView::detach() {
    bitmap_->removeFromParent();
    // The release may not arrive once the bitmap is off the stage, so a press in progress is
    // dropped.
    pressed_ = dragging_ = false;
}

bool WebView::attached() const {
    return bitmap_->parent() != nullptr;
}

const std::string& WebView::title() const {
    return page_->title();
}

void WebView::loadUrl(const std::string& url) {
    navigate(url);
}

void WebView::loadString(const std::string& html) {
    stop();
    ++generation_;
    location_ = "about:blank";
    loading_ = true;
    // Deliver the events on the next frame, as a load from the network would.
    std::uint64_t generation = generation_;
    std::string text = html;
    loop_.setTimeout(
        [this, generation, text]() {
            // Another load started before the timeout ran has raised the generation, and this text
            // is then out of date.
            if (generation != generation_) return;
            if (onLocationChange) onLocationChange(location_);
            showPage(text, "", true);
        },
        0);
}

void WebView::reload() {
    if (location_.empty()) return;
    // A page loaded from a string has no address to fetch, so it is built again from the HTML the
    // page already holds.
    if (location_ == "about:blank") {
        page_->rebuild();
        layoutDirty_ = true;
        markDirty();
        return;
    }
    navigate(location_);
}

// Ends the requests in progress and empties the pending sets, but leaves the page on show and what
// was already fetched.
void WebView::stop() {
    if (pageRequest_) http_.cancel(pageRequest_);
    pageRequest_ = 0;
    for (auto id : resourceRequests_) http_.cancel(id);
    resourceRequests_.clear();
    pendingStylesheets_.clear();
    pendingPictures_.clear();
    waitingForStylesheets_ = false;
    loading_ = false;
}

void WebView::navigate(const std::string& url) {
    stop();
    // Raised after the old requests are cancelled, so that a callback still arriving from them
    // sees a different number and returns.
    ++generation_;
    location_ = url;
    loading_ = true;
    // Fetched resources last for one page only, so a reload gets them again.
    pictures_.clear();
    stylesheets_.clear();
    if (onLocationChange) onLocationChange(url);
    std::uint64_t generation = generation_;
    pageRequest_ = http_.get(
        url,
        [this, generation, url](std::string body) {
            if (generation != generation_) return;
            pageRequest_ = 0;
            showPage(std::move(body), url);
        },
        [this, generation, url](const HttpFailure& failure) {
            if (generation != generation_) return;
            pageRequest_ = 0;
            if (failure.status != 0 && !failure.body.empty()) {
                // A browser shows the server's error page; so does this view.
                showPage(failure.body, url);
                return;
            }
            // With no error page to show, the page from before stays and the load ends in onError
            // instead of onComplete.
            loading_ = false;
            if (onError) onError(failure.message);
        });
}

void WebView::showPage(std::string html, const std::string& baseUrl, bool ownPage) {
    page_->setHtml(std::move(html), baseUrl, ownPage);
    if (refuseUnshownPage()) return;
    scrollY_ = 0;
    fetchResources();
    // With stylesheets outstanding, the last one to arrive finishes the load instead.
    if (!page_->waitingForStylesheets()) finishLoad();
}

// True means the load has been ended and reported, so the caller must return without finishing it.
bool WebView::refuseUnshownPage() {
    if (page_->refusal().empty()) return false;
    // A page too large, too deep or too slow to lay out fails as one that could not be
    // fetched.
    stop();
    markDirty();
    if (onError) onError("The page cannot be shown: " + page_->refusal());
    return true;
}

// Starts fetching what the page asked for and did not have.
void WebView::fetchResources() {
    std::uint64_t generation = generation_;
    for (const std::string& url : page_->takeRequestedStylesheets()) {
        // Skips what is already fetched or on its way; insert reports false for an address that is
        // pending.
        if (stylesheets_.count(url) || !pendingStylesheets_.insert(url).second) continue;
        auto done = [this, generation, url](std::string css) {
            if (generation != generation_) return;
            pendingStylesheets_.erase(url);
            stylesheets_[url] = std::move(css);
            // With three stylesheets, the first two are only stored and the third triggers the
            // rebuild.
            if (!waitingForStylesheets_ || !pendingStylesheets_.empty()) return;
            // Every stylesheet is in: parse the page again with them.
            page_->rebuild();
            if (refuseUnshownPage()) return;
            // The page built with its styles may ask for further stylesheets or pictures, so the
            // round repeats until no stylesheet is awaited.
            fetchResources();
            if (!waitingForStylesheets_) finishLoad();
        };
        resourceRequests_.push_back(
            http_.get(url, done, [done](const HttpFailure&) { done(std::string()); }));
    }
    waitingForStylesheets_ = page_->waitingForStylesheets();
    for (const std::string& url : page_->takeRequestedPictures()) {
        if (pictures_.count(url) || !pendingPictures_.insert(url).second) continue;
        resourceRequests_.push_back(http_.getPicture(
            url,
            [this, generation, url](BitmapDataRef picture) {
                if (generation != generation_) return;
                pendingPictures_.erase(url);
                pictures_[url] = std::move(picture);
                // The picture's size can move what surrounds it, so a redraw alone is not enough.
                layoutDirty_ = true;
                markDirty();
            },
            [this, generation, url](const HttpFailure&) {
                if (generation != generation_) return;
                pendingPictures_.erase(url);
                // The null entry marks the picture as tried, so a rebuild does not request it
                // again.
                pictures_[url] = nullptr;
            }));
    }
}

void WebView::finishLoad() {
    waitingForStylesheets_ = false;
    loading_ = false;
    layoutDirty_ = true;
    markDirty();
    // Draws now instead of on the next frame, so onComplete finds the page laid out when there is
    // a viewport.
    update();
    if (onComplete) onComplete();
}

void WebView::setScrollY(double y) {
    double maxScroll = 0;
    if (viewPort_) maxScroll = std::max(0.0, double(contentHeight()) - viewPort_->h);
    // Content 1200 high in a viewport of 500 scrolls from 0 to 700, so 900 becomes 700. Content
    // shorter than the viewport, or no viewport, gives 0.
    double clamped = std::clamp(std::round(y), 0.0, maxScroll);
    if (clamped != scrollY_) {
        scrollY_ = clamped;
        markDirty();
    }
}

int WebView::contentHeight() const {
    return page_->contentHeight();
}

void WebView::update() {
    // Runs even when nothing is dirty, because other children may have been added to the stage
    // since the last frame.
    if (auto stage = stage_.lock(); stage && bitmap_->parent() == stage.get())
        keepNativeLayersOnTop(*stage);
    if (!dirty_) return;
    dirty_ = false;
    // The layout flag is left as it is, so a layout still owed is done once there is a page and a
    // usable viewport.
    if (!viewPort_ || page_->empty() || viewPort_->w < 1 || viewPort_->h < 1) {
        bitmap_->visible = false;
        return;
    }
    int w = int(std::lround(viewPort_->w)), h = int(std::lround(viewPort_->h));
    if (layoutDirty_) {
        page_->layout(w, h);
        layoutDirty_ = false;
        // The new layout may be shorter, so the old position is clamped again. That can set the
        // dirty flag, which is cleared next because the drawing below already uses the new
        // position.
        setScrollY(scrollY_);
        dirty_ = false;
    }
    auto& data = bitmap_->bitmapData;
    if (!data || data->width != w || data->height != h) data = std::make_shared<BitmapData>(w, h);
    page_->draw(*data, int(scrollY_));
    // The same buffer is drawn into again while the size holds, so the pointer does not show that
    // the pixels changed.
    ++data->version;
    bitmap_->x = viewPort_->x;
    bitmap_->y = viewPort_->y;
    bitmap_->visible = true;
    bitmap_->touchContent();
}

BitmapDataRef WebView::drawViewPortToBitmap() {
    if (!viewPort_) return nullptr;
    // Forces a draw, so the copy does not lag behind changes waiting for the next frame.
    markDirty();
    update();
    int w = std::max(1, int(std::lround(viewPort_->w)));
    int h = std::max(1, int(std::lround(viewPort_->h)));
    auto copy = std::make_shared<BitmapData>(w, h);
    if (bitmap_->bitmapData && bitmap_->bitmapData->width == w && bitmap_->bitmapData->height == h)
        copy->pixels = bitmap_->bitmapData->pixels;
    // The caller gets its own pixels, which later drawing in the view does not alter.
    return copy;
}

void WebView::pointerDown(double sx, double sy) {
    if (!viewPort_) return;
    pressed_ = true;
    dragging_ = false;
    pressX_ = sx, pressY_ = sy;
    // Moves are measured from this starting position, not added up step by step.
    pressScroll_ = scrollY_;
}

void WebView::pointerMove(double sx, double sy) {
    if (!pressed_) return;
    // Once started, a drag stays one even if the pointer returns to where it was pressed, so its
    // release is not a click.
    if (!dragging_ && std::hypot(sx - pressX_, sy - pressY_) > kDragStartPixels) dragging_ = true;
    // Pressed at y 300 with scroll 100 and moved to 260, the page scrolls to 140: the content
    // follows the finger.
    if (dragging_) setScrollY(pressScroll_ - (sy - pressY_));
}

void WebView::pointerUp(double sx, double sy) {
    if (!pressed_ || !viewPort_) return;
    pressed_ = false;
    if (dragging_) {
        dragging_ = false;
        return;
    }
    // With the viewport at 20,50 and scroll 200, a release at 120,90 is 100,40 in the view and
    // 100,240 on the page. The click gets both pairs.
    int clientX = int(sx - viewPort_->x), clientY = int(sy - viewPort_->y);
    std::optional<std::string> href =
        page_->click(clientX, clientY + int(scrollY_), clientX, clientY);
    markDirty();  // the pressed link's look may change
    if (href) followLink(*href);
}

void WebView::followLink(const std::string& href) {
    if (href.empty() || href[0] == '#') return;  // a place on this page
    std::string url = page_->resolveUrl(href);
    std::string scheme = schemeOf(url);
    if (scheme == "http" || scheme == "https") {
        // The handler can veto a followed link by returning false; with no handler the link is
        // followed. loadUrl does not ask it.
        if (onLocationChanging && !onLocationChanging(url)) return;
        navigate(url);
    } else if (scheme == "javascript" || scheme.empty()) {
        // No script runs here, and a relative link on a page without an address goes nowhere.
    } else if (onOtherLink) {
        // Schemes the view cannot show, such as mailto, are left to the owner, and without a
        // handler nothing happens.
        onOtherLink(url);
    }
}

}  // namespace plat
