#pragma once
// The web view: server pages drawn into a rectangle above every clip, as a phone's own web
// view would be. It loads an address through the HTTP client, or HTML text; follows links in
// place; reports load-complete, load errors and location changes; scrolls by dragging; and
// can be taken off the stage and put back with its page kept. It runs no script and sends no
// form. The page is drawn into a bitmap that the stage shows.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/geometry.h"

namespace plat {

class Http;
class Loop;
class HtmlPage;

class WebView {
  public:
    // fontPath: the font the pages are drawn in; empty takes $GAME_FONT, else IPAPGothic.
    WebView(Http& http, Loop& loop, std::string fontPath = {});
    ~WebView();
    WebView(const WebView&) = delete;
    WebView& operator=(const WebView&) = delete;

    // Where the page shows, in stage pixels. A view without one shows nothing.
    void setViewPort(const Rect& rect);
    void clearViewPort();
    std::optional<Rect> viewPort() const { return viewPort_; }

    // Puts the view on the stage, above every clip; detach() takes it off and keeps the page.
    void attach(Stage& stage);
    void detach();
    bool attached() const;

    // Loads an http or https address. Events come later, never from inside the call.
    void loadUrl(const std::string& url);
    // Shows HTML text the game wrote itself; its location is "about:blank". Such a page is not
    // held to the size limits of server pages (html_page.h).
    void loadString(const std::string& html);
    void reload();
    // Stops a load in progress; the page shown stays.
    void stop();

    const std::string& location() const { return location_; }
    const std::string& title() const;
    bool loading() const { return loading_; }

    // Events. A page answered with an HTTP error status is shown like any page (its title
    // tells, as in a browser); onError is for pages that could not be fetched at all.
    std::function<void()> onComplete;
    std::function<void(const std::string& message)> onError;
    // A link on the page is about to be followed; answering false keeps the page.
    std::function<bool(const std::string& url)> onLocationChanging;
    // The view's address changed (a load started or a link was followed).
    std::function<void(const std::string& url)> onLocationChange;
    // A link to something other than a web page (mailto: and the like). Script links
    // ("javascript:") never come here: they do nothing.
    std::function<void(const std::string& url)> onOtherLink;

    double scrollY() const { return scrollY_; }
    void setScrollY(double y);
    int contentHeight() const;

    // The visible page, as new pixels of the view port's size; null without a view port.
    BitmapDataRef drawViewPortToBitmap();

    // What the stage shows.
    std::shared_ptr<Bitmap> bitmap() const { return bitmap_; }

    // Pointer input in stage coordinates; the bitmap's own mouse events arrive here.
    void pointerDown(double stageX, double stageY);
    void pointerMove(double stageX, double stageY);
    void pointerUp(double stageX, double stageY);

    // Lays out and draws what changed; the loop calls it every frame.
    void update();

  private:
    void navigate(const std::string& url);
    void showPage(std::string html, const std::string& baseUrl, bool ownPage = false);
    void fetchResources();
    void finishLoad();
    // After parsing: true (and the error told) when the page was refused.
    bool refuseUnshownPage();
    void followLink(const std::string& href);
    void markDirty() { dirty_ = true; }

    Http& http_;
    Loop& loop_;
    std::uint64_t hook_ = 0;
    std::unique_ptr<HtmlPage> page_;
    std::shared_ptr<Bitmap> bitmap_;
    std::weak_ptr<Stage> stage_;
    std::optional<Rect> viewPort_;
    std::string location_;
    bool loading_ = false;
    bool waitingForStylesheets_ = false;
    bool dirty_ = false;
    bool layoutDirty_ = false;
    double scrollY_ = 0;
    std::uint64_t pageRequest_ = 0;  // the HTTP request of the page being loaded
    std::uint64_t generation_ = 0;   // counts page loads, so late resources are ignored

    // Pictures and stylesheets of the current page, by absolute address (null: failed).
    std::map<std::string, BitmapDataRef> pictures_;
    std::map<std::string, std::string> stylesheets_;
    std::set<std::string> pendingStylesheets_, pendingPictures_;
    std::vector<std::uint64_t> resourceRequests_;

    // Dragging scrolls; a press and release without a drag is a click.
    bool pressed_ = false;
    bool dragging_ = false;
    double pressX_ = 0, pressY_ = 0, pressScroll_ = 0;
};

}  // namespace plat
