#pragma once
// One HTML page laid out by litehtml and drawn with SDL's software renderer into pixels. It
// knows nothing of the network: pictures and stylesheets come through the Resources it is
// given, and a page asks again for what was not there yet.

#include <litehtml/litehtml.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/display.h"

struct _TTF_Font;
struct SDL_Renderer;

namespace plat {

class HtmlPage : public litehtml::document_container {
  public:
    struct Resources {
        // A picture by absolute address, null while it is not there (or failed).
        std::function<BitmapDataRef(const std::string& url)> picture;
        // A stylesheet by absolute address; nothing while it is still being fetched.
        std::function<std::optional<std::string>(const std::string& url)> stylesheet;
    };

    HtmlPage(std::string fontPath, Resources resources);
    ~HtmlPage();
    HtmlPage(const HtmlPage&) = delete;
    HtmlPage& operator=(const HtmlPage&) = delete;

    // What a page may be for this view to show it: within these a page is parsed, laid out
    // and drawn in a few tens of milliseconds; larger or deeper ones would take seconds (or
    // overflow the stack), so they are refused before parsing.
    static constexpr std::size_t kMaxPageBytes = 32u << 10;
    static constexpr std::size_t kMaxElements = 1000;
    static constexpr std::size_t kMaxNesting = 128;
    // Tables, inline blocks, floats and positioned boxes are laid out more than once to fit
    // their content, so each one inside another multiplies the time: a few levels only.
    static constexpr std::size_t kMaxFittedNesting = 5;

    // Parses a page; relative addresses in it resolve against baseUrl. A page beyond the
    // limits above is refused, refusal() tells why, and the page before it stays. A page the
    // game wrote itself (ownPage) is not held to the size and element limits: it may be long
    // (a history of thousands of rows), and nothing in it comes from outside unescaped.
    void setHtml(std::string html, std::string baseUrl, bool ownPage = false);
    // Parses the same page again (after a stylesheet arrived); refused, it leaves the page
    // empty. Both leave the page to be laid out.
    void rebuild();
    // Why the last page given was refused; empty when it was taken.
    const std::string& refusal() const { return refusal_; }
    bool empty() const { return !doc_; }
    // True when a stylesheet the page links was not there when it was parsed.
    bool waitingForStylesheets() const { return waitingForCss_; }

    // Lays the page out for a view of width x height pixels. A page whose viewport asks for
    // a width ("<meta name='viewport' content='width=320'>") is laid out that wide and drawn
    // scaled to the view, as a phone's browser does; scale() tells by how much. Everything
    // else here (content height, scroll, clicks) is in the view's pixels.
    void layout(int width, int height);
    int contentHeight() const;
    double scale() const { return scale_; }
    // The width the page's viewport asks for; 0 when it asks for none (or the device's).
    int viewportWidth() const { return viewportWidth_; }
    const std::string& title() const { return title_; }
    const std::string& baseUrl() const { return baseUrl_; }

    // Draws the page from document row scrollY into the pixels, on white.
    void draw(BitmapData& out, int scrollY);

    // A press and release at a document point; the link they hit, as written in the page
    // (unresolved), or nothing.
    std::optional<std::string> click(int docX, int docY, int clientX, int clientY);

    // Addresses of pictures and stylesheets the page referred to, absolute.
    std::vector<std::string> takeRequestedPictures();
    std::vector<std::string> takeRequestedStylesheets();

    // An address of the page made absolute against the page's own address.
    std::string resolveUrl(const std::string& href) const;

    // litehtml's container interface.
    litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                   litehtml::font_style italic, unsigned int decoration,
                                   litehtml::font_metrics* fm) override;
    void delete_font(litehtml::uint_ptr hFont) override;
    int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) override;
    void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                   litehtml::web_color color, const litehtml::position& pos) override;
    int pt_to_px(int pt) const override;
    int get_default_font_size() const override;
    const litehtml::tchar_t* get_default_font_name() const override;
    void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
    void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                    bool redraw_on_ready) override;
    void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                        litehtml::size& sz) override;
    void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override;
    void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                      const litehtml::position& draw_pos, bool root) override;
    void set_caption(const litehtml::tchar_t* caption) override;
    void set_base_url(const litehtml::tchar_t* base_url) override;
    void link(const std::shared_ptr<litehtml::document>& doc,
              const litehtml::element::ptr& el) override;
    void on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr& el) override;
    void set_cursor(const litehtml::tchar_t* cursor) override;
    void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override;
    void import_css(litehtml::tstring& text, const litehtml::tstring& url,
                    litehtml::tstring& baseurl) override;
    void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& bdr_radius,
                  bool valid_x, bool valid_y) override;
    void del_clip() override;
    void get_client_rect(litehtml::position& client) const override;
    std::shared_ptr<litehtml::element> create_element(
        const litehtml::tchar_t* tag_name, const litehtml::string_map& attributes,
        const std::shared_ptr<litehtml::document>& doc) override;
    void get_media_features(litehtml::media_features& media) const override;
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;
    void split_text(const char* text, const std::function<void(const litehtml::tchar_t*)>& on_word,
                    const std::function<void(const litehtml::tchar_t*)>& on_space) override;

  private:
    struct Font;
    std::string absoluteUrl(const std::string& href, const std::string& base) const;
    // Reads the width the page's viewport meta asks for (0 for none).
    int readViewportWidth() const;
    _TTF_Font* openFont(int size, bool bold, bool italic);
    void applyClip(SDL_Renderer* r);
    // The part of the drawing surface the clips leave open (empty when none is).
    litehtml::position openArea() const;

    std::string fontPath_;
    Resources resources_;
    std::string html_;
    std::string refusal_;
    std::string baseUrl_;
    std::string title_;
    std::shared_ptr<litehtml::document> doc_;
    int width_ = 0, height_ = 0;  // the layout's, in page pixels
    int viewportWidth_ = 0;
    double scale_ = 1;  // view pixels per page pixel
    bool waitingForCss_ = false;
    std::optional<std::string> clicked_;
    std::vector<std::string> requestedPictures_, requestedStylesheets_;
    std::map<std::tuple<int, bool, bool>, _TTF_Font*> fonts_;
    std::vector<litehtml::position> clips_;
    SDL_Renderer* drawing_ = nullptr;  // while draw() runs
    int drawWidth_ = 0, drawHeight_ = 0;
};

}  // namespace plat
