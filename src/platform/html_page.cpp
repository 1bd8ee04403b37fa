/*
 * Turns HTML text into pixels: litehtml parses and lays out the page, and HtmlPage is the
 * container it calls back for fonts, text, pictures, stylesheets and clipping. setHtml checks and
 * parses, layout sets the scale and places the boxes, and draw paints into a caller's bitmap
 * through a temporary SDL software renderer. Pictures and stylesheets that the resource callbacks
 * cannot give yet are queued for the caller to take. Layout works in page pixels, while sizes,
 * scroll offsets and clicks from outside are in view pixels; scale_ converts between them.
 */
#include "platform/html_page.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <litehtml/url.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/html_line_breaks.h"
#include "platform/html_master_css.h"

namespace plat {

// What the engine's opaque font handle points to. create_font allocates one and delete_font frees
// it, but the TTF_Font inside belongs to the fonts_ cache and is shared by handles of the same
// size and style.
struct HtmlPage::Font {
    TTF_Font* ttf = nullptr;  // at the page's size, for measuring
    int size = 0;
    bool bold = false, italic = false;
    bool underline = false;
    bool strike = false;
    // Ascent and xHeight place the underline and the strike line in draw_text. They stay 0 if the
    // font did not open, and draw_text then returns before using them.
    int ascent = 0;
    int xHeight = 0;
};

namespace {

// Built on first use and kept until the process ends, so the master stylesheet is parsed once and
// no document can outlive the context it was made with.
litehtml::context& sharedContext() {
    static litehtml::context* context = [] {
        auto* c = new litehtml::context;
        c->load_master_stylesheet(htmlMasterStylesheet());
        return c;
    }();
    return *context;
}

// The engine only passes the handle through: it is the renderer pointer that draw() casts to an
// integer, so it is valid only during that call.
SDL_Renderer* asRenderer(litehtml::uint_ptr hdc) {
    return reinterpret_cast<SDL_Renderer*>(hdc);
}

SDL_Rect toRect(const litehtml::position& p) {
    return {p.x, p.y, p.width, p.height};
}

// Sets blend mode and colour on each call, so it does not depend on what was drawn before. Fully
// transparent colours and empty boxes cost nothing.
void fill(SDL_Renderer* r, const SDL_Rect& rect, const litehtml::web_color& c) {
    if (c.alpha == 0 || rect.w <= 0 || rect.h <= 0) return;
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, c.red, c.green, c.blue, c.alpha);
    SDL_RenderFillRect(r, &rect);
}

// Bytes from 0x80 up as %XX: litehtml's address parser indexes a table with each char, which
// is negative for them.
std::string asciiAddress(std::string_view address) {
    // The two bytes C3 A9 become %C3%A9. Existing percent signs are ASCII and pass unchanged, so
    // encoding an address a second time does not alter it.
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(address.size());
    for (char ch : address) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// The most boxes that fit their content (tables, inline blocks, floats, positioned boxes) on
// one line of descent, with a stack of its own. A table's cells are laid out in its passes.
std::size_t fittedNesting(const litehtml::element::ptr& root) {
    if (!root) return 0;
    auto fits = [](const litehtml::element& e) {
        const litehtml::style_display d = e.get_display();
        const litehtml::element_position p = e.get_element_position();
        return d == litehtml::display_table || d == litehtml::display_inline_table ||
               d == litehtml::display_inline_block || e.get_float() != litehtml::float_none ||
               p == litehtml::element_position_absolute || p == litehtml::element_position_fixed;
    };
    std::size_t most = 0;
    // An explicit stack instead of recursion, so a deep tree uses heap and not the call stack.
    // Each entry carries the count on its own path: a table inside a float inside a plain div
    // gives 2, and two tables side by side give 1.
    std::vector<std::pair<litehtml::element::ptr, std::size_t>> stack{{root, fits(*root) ? 1 : 0}};
    while (!stack.empty()) {
        auto [e, depth] = std::move(stack.back());
        stack.pop_back();
        most = std::max(most, depth);
        for (std::size_t i = 0; i < e->get_children_count(); ++i) {
            litehtml::element::ptr child = e->get_child(int(i));
            if (child) stack.push_back({child, depth + (fits(*child) ? 1 : 0)});
        }
    }
    return most;
}

bool isOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    for (std::string_view n : names)
        if (name == n) return true;
    return false;
}

// Why a page is beyond what the view lays out, or empty. Counts elements and follows their
// nesting the way an HTML parser builds it, closely enough to bound it from above: void
// elements and comments open nothing, script and style bodies are skipped, and the elements
// whose end tag may be left out (p, li, td...) close where the next one of their kind opens.
std::string pageShapeProblem(std::string_view html) {
    // Tested first, because it bounds the work of the scan below. A page of exactly the limit
    // still passes.
    if (html.size() > HtmlPage::kMaxPageBytes)
        return "the page is larger than " + std::to_string(HtmlPage::kMaxPageBytes) + " bytes";
    // Names of the elements open at this point, outermost first; its length is the nesting depth.
    std::vector<std::string> open;
    std::size_t elements = 0;
    const std::size_t n = html.size();
    auto lower = [](char c) { return char(std::tolower(static_cast<unsigned char>(c))); };
    // Reads a lower-case name and moves i past it. It gives an empty name, with i unmoved, when no
    // name character is there.
    auto nameAt = [&](std::size_t& i) {
        std::string name;
        while (i < n && (std::isalnum(static_cast<unsigned char>(html[i])) || html[i] == '-' ||
                         html[i] == ':'))
            name += lower(html[i++]);
        return name;
    };
    // Past the '>' that ends a tag, quoted attribute values skipped.
    auto skipTag = [&](std::size_t i) {
        // A '>' inside quotes does not end the tag: in <a title="x>y"> the scan goes on to the
        // last one. A tag that never ends takes the rest of the page.
        char quote = 0;
        for (; i < n; ++i) {
            if (quote) {
                if (html[i] == quote) quote = 0;
            } else if (html[i] == '"' || html[i] == '\'') {
                quote = html[i];
            } else if (html[i] == '>') {
                return i + 1;
            }
        }
        return n;
    };
    // Looks at the innermost open element only. An element buried under another stays open, which
    // can make the count too deep but not too shallow.
    auto popIf = [&](std::initializer_list<std::string_view> names) {
        if (!open.empty() && isOneOf(open.back(), names)) open.pop_back();
    };
    std::size_t i = 0;
    while (i < n) {
        const std::size_t lt = html.find('<', i);
        if (lt == std::string_view::npos) break;
        i = lt + 1;
        if (html.substr(lt, 4) == "<!--") {
            const std::size_t end = html.find("-->", lt + 4);
            // An unclosed comment swallows the rest of the page, so no element after it is
            // counted.
            i = end == std::string_view::npos ? n : end + 3;
            continue;
        }
        if (i < n && (html[i] == '!' || html[i] == '?')) {
            i = skipTag(i);
            continue;
        }
        const bool closing = i < n && html[i] == '/';
        if (closing) ++i;
        // A '<' without a letter after it is text, as in "a < b". The scan goes on from there, so
        // a real tag that follows is still found.
        if (i >= n || !std::isalpha(static_cast<unsigned char>(html[i]))) continue;  // text
        const std::string name = nameAt(i);
        i = skipTag(i);
        if (closing) {
            // The search runs from the innermost element outwards, and the match is closed with
            // all that is open inside it. With div, p, b open, </p> leaves div. An end tag that
            // matches nothing is ignored.
            auto it = std::find(open.rbegin(), open.rend(), name);
            if (it != open.rend()) open.erase(std::next(it).base(), open.end());
            continue;
        }
        // Counted before the void and raw-text cases branch off, so a br or a script counts as an
        // element although it adds no depth.
        if (++elements > HtmlPage::kMaxElements)
            return "the page has more than " + std::to_string(HtmlPage::kMaxElements) + " elements";
        if (isOneOf(name, {"area", "base", "br", "col", "embed", "hr", "img", "input", "keygen",
                           "link", "meta", "param", "source", "track", "wbr"}))
            continue;
        if (isOneOf(name, {"script", "style", "textarea", "title", "xmp", "iframe", "noembed",
                           "noframes", "noscript", "plaintext"})) {
            // Text up to the element's own end tag.
            std::size_t end = i;
            for (;;) {
                end = html.find("</", end);
                if (end == std::string_view::npos) break;
                std::size_t k = end + 2;
                // nameAt compares the whole name, so </b> inside a script does not end it. The
                // scan then resumes at the end tag itself, which finds no open element of its own,
                // since these are never pushed.
                if (nameAt(k) == name) break;
                end += 2;
            }
            i = end == std::string_view::npos ? n : end;
            continue;
        }
        if (isOneOf(
                name,
                {"address", "article",  "aside",   "blockquote", "center", "details", "dir", "div",
                 "dl",      "fieldset", "figure",  "footer",     "form",   "h1",      "h2",  "h3",
                 "h4",      "h5",       "h6",      "header",     "main",   "menu",    "nav", "ol",
                 "p",       "pre",      "section", "table",      "ul",     "li",      "dd",  "dt"}))
            popIf({"p"});
        // In "<ul><li>a<li>b" the second li replaces the first, so the depth stays 2 however many
        // items follow.
        if (name == "li") popIf({"li"});
        if (name == "dd" || name == "dt") popIf({"dd", "dt"});
        if (name == "option" || name == "optgroup") popIf({"option"});
        // Works from the inside out: cell, then row, then group. With table, tbody, tr, td open, a
        // new tbody pops td, tr and tbody in turn. In another order the cell on top would hide the
        // row from popIf.
        if (name == "td" || name == "th" || name == "tr" || name == "tbody" || name == "thead" ||
            name == "tfoot")
            popIf({"td", "th"});
        if (name == "tr" || name == "tbody" || name == "thead" || name == "tfoot") popIf({"tr"});
        if (name == "tbody" || name == "thead" || name == "tfoot")
            popIf({"tbody", "thead", "tfoot"});
        open.push_back(name);
        if (open.size() > HtmlPage::kMaxNesting)
            return "the page nests elements deeper than " + std::to_string(HtmlPage::kMaxNesting) +
                   " levels";
    }
    return {};
}

}  // namespace

// Opens no font yet: openFont reads the file at fontPath_ when a size is first needed.
HtmlPage::HtmlPage(std::string fontPath, Resources resources)
    : fontPath_(std::move(fontPath)), resources_(std::move(resources)) {
    TTF_Init();  // counted: every page balances it with TTF_Quit
}

HtmlPage::~HtmlPage() {
    // The document goes first, because destroying it calls delete_font on this object. The fonts
    // must be closed before TTF_Quit, which may shut the library down.
    doc_.reset();
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    TTF_Quit();
}

// A page marked as own skips the scan of its text, but the nesting check in rebuild() applies to
// it too.
void HtmlPage::setHtml(std::string html, std::string baseUrl, bool ownPage) {
    // A refused page leaves the page before it as it was.
    refusal_ = ownPage ? std::string() : pageShapeProblem(html);
    if (!refusal_.empty()) return;
    // The old document is moved aside rather than destroyed, because rebuild() resets doc_ and the
    // second check can refuse the new page only after it is parsed. On success the old one is
    // destroyed when this function returns.
    auto keptDoc = std::move(doc_);
    std::string keptHtml = std::exchange(html_, std::move(html));
    std::string keptBase = std::exchange(baseUrl_, std::move(baseUrl));
    std::string keptTitle = title_;
    const bool keptWaiting = waitingForCss_;
    rebuild();
    if (refusal_.empty()) return;
    doc_ = std::move(keptDoc);
    html_ = std::move(keptHtml);
    baseUrl_ = std::move(keptBase);
    title_ = std::move(keptTitle);
    waitingForCss_ = keptWaiting;
    // Parsing may have queued addresses for the refused page. They are dropped so that the caller
    // does not fetch them for a page that is not shown.
    requestedPictures_.clear();
    requestedStylesheets_.clear();
}

// Parses html_ from the start and leaves the result without a layout: layout() has to run before
// the new document is drawn.
void HtmlPage::rebuild() {
    refusal_.clear();
    waitingForCss_ = false;
    title_.clear();
    clips_.clear();
    doc_.reset();
    // The engine calls back into this object while it parses, for instance set_caption,
    // set_base_url and import_css. The state those write must therefore be cleared before this
    // line, not after it.
    doc_ = litehtml::document::createFromUTF8(html_.c_str(), this, &sharedContext());
    // Which boxes fit their content is known once the styles are in: checked before layout.
    if (doc_ && fittedNesting(doc_->root()) > kMaxFittedNesting) {
        doc_.reset();
        refusal_ = "the page nests tables, inline blocks or floats deeper than " +
                   std::to_string(kMaxFittedNesting) + " levels";
    }
    viewportWidth_ = readViewportWidth();
}

// The page width asked for by the first viewport meta element, or 0 when there is none or it names
// no number. That first element decides, even if a later one has a usable width.
int HtmlPage::readViewportWidth() const {
    if (!doc_ || !doc_->root()) return 0;
    auto lower = [](std::string t) {
        for (auto& c : t) c = char(std::tolower(static_cast<unsigned char>(c)));
        return t;
    };
    for (const auto& meta : doc_->root()->select_all("meta")) {
        const char* name = meta->get_attr("name");
        const char* content = meta->get_attr("content");
        if (!name || !content || lower(name) != "viewport") continue;
        // "width=320; minimum-scale=1.0", with commas or semicolons between the settings.
        const std::string text = lower(content);
        std::size_t at = 0;
        while (at < text.size()) {
            std::size_t end = text.find_first_of(",;", at);
            if (end == std::string::npos) end = text.size();
            std::string item = text.substr(at, end - at);
            // Blanks are removed inside the setting as well, so "width = 320" reads as
            // "width=320".
            item.erase(std::remove_if(item.begin(), item.end(),
                                      [](char c) { return std::isspace((unsigned char)c); }),
                       item.end());
            // A match at position 0 only, so a setting that merely contains "width=" further on
            // does not count.
            if (item.rfind("width=", 0) == 0) {
                const std::string value = item.substr(6);
                if (value.empty() || !std::isdigit(static_cast<unsigned char>(value[0])))
                    return 0;  // device-width and the like: the view's own width
                // atoi stops at the first character that is not a digit, so "320px" gives 320. The
                // lower bound of 1 matters because layout() divides by this width.
                return std::clamp(std::atoi(value.c_str()), 1, 10000);
            }
            at = end + 1;
        }
        return 0;
    }
    return 0;
}

// Has to run again when the view's size changes. A view 640 wide and 960 high with a viewport of
// 320 gets scale 2, and the page is laid out as 320 by 480. At a limit the page width gives way:
// 100 for a viewport of 1000 is held at 0.25, so the page becomes 400 wide.
void HtmlPage::layout(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    // Between a quarter and four times: beyond that the page would not be readable anyway.
    scale_ = viewportWidth_ > 0 ? std::clamp(double(width) / viewportWidth_, 0.25, 4.0) : 1.0;
    width_ = std::max(1, int(std::lround(width / scale_)));
    height_ = std::max(1, int(std::lround(height / scale_)));
    if (doc_) doc_->render(width_);
}

// In view pixels, so it can be compared with the view's height and with scrollY.
int HtmlPage::contentHeight() const {
    return doc_ ? int(std::lround(doc_->height() * scale_)) : 0;
}

void HtmlPage::draw(BitmapData& out, int scrollY) {
    // Like a browser, a page that paints no background shows on white.
    std::fill(out.pixels.begin(), out.pixels.end(), 0xFFFFFFFFu);
    if (!doc_ || out.width <= 0 || out.height <= 0) return;
    // The surface borrows the bitmap's pixels and does not copy them, so drawing lands directly in
    // out. The pixels must not move until the surface is freed, and rows must be packed at four
    // bytes a pixel.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        out.pixels.data(), out.width, out.height, 32, out.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (r) {
        // The page draws in its own pixels; the renderer scales them to the view's.
        if (scale_ != 1) SDL_RenderSetScale(r, float(scale_), float(scale_));
        // Only set while the page is being drawn. The engine may also set clips at other times;
        // set_clip and del_clip then just keep the stack.
        drawing_ = r;
        // Rounded up so that a partly covered last pixel is drawn: 101 view pixels at scale 2 make
        // 51 page pixels, not 50.
        drawWidth_ = int(std::ceil(out.width / scale_));
        drawHeight_ = int(std::ceil(out.height / scale_));
        clips_.clear();
        litehtml::position clip(0, 0, drawWidth_, drawHeight_);
        // Scrolling moves the page up, hence the minus. scrollY comes in view pixels and is
        // converted first.
        doc_->draw(reinterpret_cast<litehtml::uint_ptr>(r), 0, -int(std::lround(scrollY / scale_)),
                   &clip);
        // SDL may hold drawing commands back in a queue; this makes them reach the pixels before
        // the renderer is destroyed.
        SDL_RenderFlush(r);
        drawing_ = nullptr;
        SDL_DestroyRenderer(r);
    }
    SDL_FreeSurface(surface);
}

// Plays a whole click to the engine: move, press, release. If it lands on a link, the engine calls
// on_anchor_click, which leaves the address in clicked_. The result is the address as the page
// wrote it; resolveUrl makes it absolute.
std::optional<std::string> HtmlPage::click(int docX, int docY, int clientX, int clientY) {
    if (!doc_) return std::nullopt;
    clicked_.reset();
    // Rounds down for negative values too: at scale 2, 101 becomes 50 and -1 becomes -1, where a
    // cast alone would give 0.
    auto page = [this](int v) { return int(std::floor(v / scale_)); };
    docX = page(docX), docY = page(docY), clientX = page(clientX), clientY = page(clientY);
    litehtml::position::vector redraw;
    doc_->on_mouse_over(docX, docY, clientX, clientY, redraw);
    doc_->on_lbutton_down(docX, docY, clientX, clientY, redraw);
    doc_->on_lbutton_up(docX, docY, clientX, clientY, redraw);
    auto out = std::move(clicked_);
    // A moved-from optional still counts as holding a value, so it has to be emptied explicitly.
    clicked_.reset();
    return out;
}

// Hands the list over and leaves an empty one, so each request is given out once. An address can
// occur several times in it, because load_image does not look for duplicates.
std::vector<std::string> HtmlPage::takeRequestedPictures() {
    return std::exchange(requestedPictures_, {});
}
std::vector<std::string> HtmlPage::takeRequestedStylesheets() {
    return std::exchange(requestedStylesheets_, {});
}

std::string HtmlPage::resolveUrl(const std::string& href) const {
    return absoluteUrl(href, "");
}

// The base given by the caller, such as a stylesheet's address, goes before the page's own. With
// neither there is nothing to resolve against, and href comes back with only its non-ASCII bytes
// encoded.
std::string HtmlPage::absoluteUrl(const std::string& href, const std::string& base) const {
    const std::string& against = base.empty() ? baseUrl_ : base;
    if (against.empty()) return asciiAddress(href);
    return litehtml::resolve(litehtml::url(asciiAddress(against)),
                             litehtml::url(asciiAddress(href)))
        .string();
}

TTF_Font* HtmlPage::openFont(int size, bool bold, bool italic) {
    // Clamped before the key is made, so sizes 2 and 4 share one entry.
    size = std::clamp(size, 4, 200);
    auto key = std::make_tuple(size, bold, italic);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(fontPath_.c_str(), size);
    if (f) TTF_SetFontStyle(f, (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0));
    // A failed open is stored as null too, so the file is not tried again for each piece of text.
    // Callers must therefore check for null.
    fonts_[key] = f;
    return f;
}

// The family name is ignored: text of every family uses the one font file. Weights from 600 up are
// bold, so 700 is and 500 is not.
litehtml::uint_ptr HtmlPage::create_font(const litehtml::tchar_t*, int size, int weight,
                                         litehtml::font_style italic, unsigned int decoration,
                                         litehtml::font_metrics* fm) {
    auto* font = new Font;
    font->size = size;
    font->bold = weight >= 600;
    font->italic = italic == litehtml::fontStyleItalic;
    font->ttf = openFont(size, font->bold, font->italic);
    font->underline = decoration & litehtml::font_decoration_underline;
    font->strike = decoration & litehtml::font_decoration_linethrough;
    if (font->ttf) {
        font->ascent = TTF_FontAscent(font->ttf);
        int minx, maxx, miny, maxy, advance;
        // The top of the glyph 'x' above the baseline is the x-height; half the ascent stands in
        // if the glyph cannot be measured.
        font->xHeight = TTF_GlyphMetrics(font->ttf, 'x', &minx, &maxx, &miny, &maxy, &advance) == 0
                            ? maxy
                            : font->ascent / 2;
    }
    if (fm) {
        fm->ascent = font->ttf ? TTF_FontAscent(font->ttf) : size;
        // SDL_ttf reports the descent as a negative number below the baseline, and the engine
        // wants a positive distance. Without a font the size serves as line height, so layout can
        // still go on.
        fm->descent = font->ttf ? -TTF_FontDescent(font->ttf) : 0;
        fm->height = font->ttf ? TTF_FontLineSkip(font->ttf) : size;
        fm->x_height = font->xHeight;
        // Spaces must be drawn when the text has a line through or under it, or the line would
        // have gaps between words.
        fm->draw_spaces = font->underline || font->strike;
    }
    return reinterpret_cast<litehtml::uint_ptr>(font);
}

void HtmlPage::delete_font(litehtml::uint_ptr hFont) {
    delete reinterpret_cast<Font*>(hFont);
}

// Measures with the font at the page's size, in page pixels, even when draw_text will use a larger
// one. Null or empty text and a missing font give 0.
int HtmlPage::text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) {
    auto* font = reinterpret_cast<Font*>(hFont);
    int w = 0, h = 0;
    if (!font || !font->ttf || !text || !*text) return 0;
    if (TTF_SizeUTF8(font->ttf, text, &w, &h) != 0) return 0;
    return w;
}

void HtmlPage::draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text,
                         litehtml::uint_ptr hFont, litehtml::web_color color,
                         const litehtml::position& pos) {
    auto* font = reinterpret_cast<Font*>(hFont);
    SDL_Renderer* r = asRenderer(hdc);
    if (!font || !font->ttf || !text || !*text) return;
    SDL_Color c{color.red, color.green, color.blue, color.alpha};
    // A scaled page gets its text drawn at the view's size, not enlarged from the page's.
    TTF_Font* drawn = font->ttf;
    if (scale_ != 1)
        if (TTF_Font* big =
                openFont(int(std::lround(font->size * scale_)), font->bold, font->italic))
            drawn = big;
    // Brings the larger picture back to page pixels, because the renderer enlarges it again. At
    // scale 2 a 16 pixel font is rendered at 32; a text 100 pixels wide gets a target of 50, which
    // the renderer turns into 100. If the same font is used after all, nothing is divided.
    const float shrink = drawn == font->ttf ? 1.0f : float(scale_);
    SDL_Surface* s = TTF_RenderUTF8_Blended(drawn, text, c);
    int textW = 0;
    if (s) {
        textW = int(std::lround(s->w / shrink));
        if (SDL_Texture* t = SDL_CreateTextureFromSurface(r, s)) {
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_FRect dst{float(pos.x), float(pos.y), s->w / shrink, s->h / shrink};
            SDL_RenderCopyF(r, t, nullptr, &dst);
            SDL_DestroyTexture(t);
        }
        SDL_FreeSurface(s);
    } else {
        // If rendering fails, the measured width still lets the underline and the strike line be
        // drawn.
        textW = text_width(text, hFont);
    }
    // pos.y plus the ascent is the baseline. The underline lies one pixel below it, and the strike
    // line half an x-height above it.
    if (font->underline) fill(r, {pos.x, pos.y + font->ascent + 1, textW, 1}, color);
    if (font->strike) fill(r, {pos.x, pos.y + font->ascent - font->xHeight / 2, textW, 1}, color);
}

int HtmlPage::pt_to_px(int pt) const {
    // 96 pixels and 72 points to the inch: 12pt is 16px. The division drops the fraction, so 10pt
    // is 13px.
    return pt * 96 / 72;
}
int HtmlPage::get_default_font_size() const {
    return 16;
}
const litehtml::tchar_t* HtmlPage::get_default_font_name() const {
    return "IPAPGothic";
}

void HtmlPage::draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) {
    SDL_Renderer* r = asRenderer(hdc);
    const auto& p = marker.pos;
    switch (marker.marker_type) {
        case litehtml::list_style_type_none:
            return;
        // Disc, circle and square are all drawn as a filled square, at least 2 pixels wide so that
        // it stays visible in small text.
        case litehtml::list_style_type_disc:
        case litehtml::list_style_type_circle:
        case litehtml::list_style_type_square: {
            int side = std::max(2, std::min(p.width, p.height));
            fill(r, {p.x, p.y, side, side}, marker.color);
            return;
        }
        // The remaining marker types are shown as a decimal number with a full stop. The label
        // ends at the right edge of the marker's box, so numbers of different length line up; one
        // wider than the box sticks out to the left.
        default: {
            std::string label = std::to_string(marker.index) + ".";
            int w = text_width(label.c_str(), marker.font);
            litehtml::position at(p.x + p.width - w, p.y, w, p.height);
            if (marker.font) draw_text(hdc, label.c_str(), marker.font, marker.color, at);
        }
    }
}

// Draws and stores nothing itself: it asks the resource callback whether the picture is there and
// otherwise queues its absolute address for takeRequestedPictures.
void HtmlPage::load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool) {
    if (!src || !*src) return;
    std::string absolute = absoluteUrl(src, baseurl ? baseurl : "");
    if (!resources_.picture || !resources_.picture(absolute))
        requestedPictures_.push_back(absolute);
}

void HtmlPage::get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                              litehtml::size& sz) {
    // An unknown picture is 0 by 0, so the page needs a new layout once the picture has arrived.
    sz.width = sz.height = 0;
    if (!src || !*src || !resources_.picture) return;
    std::string absolute = absoluteUrl(src, baseurl ? baseurl : "");
    if (BitmapDataRef picture = resources_.picture(absolute)) {
        sz.width = picture->width;
        sz.height = picture->height;
    }
}

void HtmlPage::draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) {
    SDL_Renderer* r = asRenderer(hdc);
    // The colour goes down first, so it shows through transparent pixels of the picture and where
    // no tile lies.
    fill(r, toRect(bg.clip_box), bg.color);
    if (bg.image.empty() || !resources_.picture) return;
    std::string absolute = absoluteUrl(bg.image, bg.baseurl);
    BitmapDataRef picture = resources_.picture(absolute);
    if (!picture || picture->width <= 0 || picture->height <= 0) return;
    // Falls back to the picture's own size unless a positive one is given. With the check above
    // this keeps w and h over 0, which the divisions by the tile size below rely on.
    const int w = bg.image_size.width > 0 ? bg.image_size.width : picture->width;
    const int h = bg.image_size.height > 0 ? bg.image_size.height : picture->height;

    // The tiles are laid into one picture of the part of the box that shows, and that is
    // drawn once: a box may be far taller than the view, its tiles tiny or huge, and only
    // the pixels on the surface cost anything.
    clips_.push_back(bg.clip_box);
    const litehtml::position area = openArea();
    clips_.pop_back();
    if (area.width <= 0 || area.height <= 0) return;
    const bool repeatX = bg.repeat == litehtml::background_repeat_repeat ||
                         bg.repeat == litehtml::background_repeat_repeat_x;
    const bool repeatY = bg.repeat == litehtml::background_repeat_repeat ||
                         bg.repeat == litehtml::background_repeat_repeat_y;
    // For each column (row) of the area, the picture's column (row) there, or -1 for none.
    auto sourceIndexes = [](int from, int count, std::int64_t origin, int tile, bool repeat,
                            int pictureSize) {
        std::vector<int> out(static_cast<std::size_t>(count), -1);
        for (int i = 0; i < count; ++i) {
            std::int64_t d = from + i - origin;
            // In C++ the remainder of a negative number is negative, so the tile size is added and
            // the remainder taken again: -3 with a tile of 10 gives 7, the column 3 before the
            // tile's end.
            if (repeat) d = ((d % tile) + tile) % tile;
            // Scales from the tile to the picture by picking the nearest lower pixel: with a tile
            // of 20 and a picture of 10, offset 15 reads column 7. Without repeat, offsets outside
            // the one tile stay -1.
            if (d >= 0 && d < tile) out[std::size_t(i)] = int(d * pictureSize / tile);
        }
        return out;
    };
    const std::vector<int> columns =
        sourceIndexes(area.x, area.width, std::int64_t(bg.origin_box.x) + bg.position_x, w, repeatX,
                      picture->width);
    const std::vector<int> rows =
        sourceIndexes(area.y, area.height, std::int64_t(bg.origin_box.y) + bg.position_y, h,
                      repeatY, picture->height);
    SDL_Surface* laid =
        SDL_CreateRGBSurfaceWithFormat(0, area.width, area.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!laid) return;
    for (int y = 0; y < area.height; ++y) {
        // Rows are reached through the pitch, since SDL may pad them beyond four bytes a pixel.
        auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(laid->pixels) +
                                                     std::ptrdiff_t(y) * laid->pitch);
        const int row = rows[std::size_t(y)];
        if (row < 0) {
            std::fill(out, out + area.width, 0u);
            continue;
        }
        const std::uint32_t* in = picture->pixels.data() + std::size_t(row) * picture->width;
        for (int x = 0; x < area.width; ++x) {
            const int column = columns[std::size_t(x)];
            // 0 is a fully transparent pixel, so the blending below leaves the background colour
            // visible there.
            out[x] = column < 0 ? 0u : in[column];
        }
    }
    if (SDL_Texture* texture = SDL_CreateTextureFromSurface(r, laid)) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_Rect dst = toRect(area);
        // The target is in page pixels like all other drawing, and the renderer applies the scale.
        SDL_RenderCopy(r, texture, nullptr, &dst);
        SDL_DestroyTexture(texture);
    }
    SDL_FreeSurface(laid);
}

// Each side is a filled strip inside the box, whatever its style, and rounded corners are ignored.
// Left and right are painted after top and bottom, so they win where colours differ at a corner.
void HtmlPage::draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                            const litehtml::position& p, bool) {
    SDL_Renderer* r = asRenderer(hdc);
    auto visible = [](const litehtml::border& b) {
        return b.width > 0 && b.style != litehtml::border_style_none &&
               b.style != litehtml::border_style_hidden;
    };
    if (visible(borders.top)) fill(r, {p.x, p.y, p.width, borders.top.width}, borders.top.color);
    if (visible(borders.bottom))
        fill(r, {p.x, p.y + p.height - borders.bottom.width, p.width, borders.bottom.width},
             borders.bottom.color);
    if (visible(borders.left))
        fill(r, {p.x, p.y, borders.left.width, p.height}, borders.left.color);
    if (visible(borders.right))
        fill(r, {p.x + p.width - borders.right.width, p.y, borders.right.width, p.height},
             borders.right.color);
}

// Called by the engine during parsing, which is why rebuild() clears the title beforehand.
void HtmlPage::set_caption(const litehtml::tchar_t* caption) {
    title_ = caption ? caption : "";
}

void HtmlPage::set_base_url(const litehtml::tchar_t* base_url) {
    // A <base href> in the page: relative links resolve against it.
    if (base_url && *base_url) baseUrl_ = resolveUrl(base_url);
}

void HtmlPage::link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) {}

void HtmlPage::on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr&) {
    // Copied, so that the address no longer depends on the engine's buffer when click() returns
    // it.
    if (url) clicked_ = std::string(url);
}

void HtmlPage::set_cursor(const litehtml::tchar_t*) {}

// Works byte by byte and so changes ASCII letters; in the default C locale the bytes of longer
// UTF-8 characters stay as they are. Capitalizing touches the first byte only.
void HtmlPage::transform_text(litehtml::tstring& text, litehtml::text_transform tt) {
    if (tt == litehtml::text_transform_uppercase)
        for (auto& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    else if (tt == litehtml::text_transform_lowercase)
        for (auto& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    else if (tt == litehtml::text_transform_capitalize && !text.empty())
        text[0] = char(std::toupper(static_cast<unsigned char>(text[0])));
}

void HtmlPage::import_css(litehtml::tstring& text, const litehtml::tstring& url,
                          litehtml::tstring& baseurl) {
    std::string absolute = absoluteUrl(url, baseurl);
    std::optional<std::string> css =
        resources_.stylesheet ? resources_.stylesheet(absolute) : std::nullopt;
    // An empty stylesheet that is present counts as found; only a missing value queues a request.
    // The page is then parsed without those rules, and waitingForCss_ records that.
    if (css) {
        text = *css;
        baseurl = absolute;  // addresses inside the stylesheet are relative to it
    } else {
        waitingForCss_ = true;
        requestedStylesheets_.push_back(absolute);
    }
}

// The part of the drawing surface that all clips on the stack leave open, in page pixels. Clips
// that do not overlap give an empty area, on which draw_background stops.
litehtml::position HtmlPage::openArea() const {
    SDL_Rect rect{0, 0, drawWidth_, drawHeight_};
    for (const litehtml::position& c : clips_) {
        SDL_Rect next = toRect(c), both;
        if (!SDL_IntersectRect(&rect, &next, &both)) return litehtml::position(0, 0, 0, 0);
        rect = both;
    }
    return litehtml::position(rect.x, rect.y, rect.w, rect.h);
}

// SDL keeps a single clip rectangle, so nested clips are intersected anew from the whole stack. An
// empty stack switches clipping off.
void HtmlPage::applyClip(SDL_Renderer* r) {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(r, nullptr);
        return;
    }
    SDL_Rect rect = toRect(clips_.front());
    for (std::size_t i = 1; i < clips_.size(); ++i) {
        SDL_Rect next = toRect(clips_[i]), both;
        if (!SDL_IntersectRect(&rect, &next, &both)) both = {0, 0, 0, 0};
        rect = both;
    }
    // One pixel outside the top left corner stands for an empty intersection, so the clip
    // rectangle handed to SDL is never empty.
    if (rect.w <= 0 || rect.h <= 0) rect = {-1, -1, 1, 1};  // nothing visible
    SDL_RenderSetClipRect(r, &rect);
}

void HtmlPage::set_clip(const litehtml::position& pos, const litehtml::border_radiuses&,
                        bool valid_x, bool valid_y) {
    litehtml::position p = pos;
    // An axis that is not valid is left open by a range far wider than a view, from -100000 up to
    // 100000, so the intersection leaves that axis as it was.
    if (!valid_x) p.x = -100000, p.width = 200000;
    if (!valid_y) p.y = -100000, p.height = 200000;
    clips_.push_back(p);
    if (drawing_) applyClip(drawing_);
}

void HtmlPage::del_clip() {
    // Removes the newest clip, so the engine's calls must be nested like brackets. The renderer
    // then gets the clip of those that remain.
    if (!clips_.empty()) clips_.pop_back();
    if (drawing_) applyClip(drawing_);
}

void HtmlPage::get_client_rect(litehtml::position& client) const {
    // The size in page pixels after scaling: a page with a viewport of 320 is told 320 even in a
    // view 640 wide.
    client = litehtml::position(0, 0, width_, height_);
}

std::shared_ptr<litehtml::element> HtmlPage::create_element(
    const litehtml::tchar_t*, const litehtml::string_map&,
    const std::shared_ptr<litehtml::document>&) {
    // Null tells litehtml to create its own element for the tag.
    return nullptr;
}

// Answers the page's media queries. Width and height follow the layout, while the device's size is
// fixed, so queries on the device do not change with the view. The resolution of 96 agrees with
// pt_to_px.
void HtmlPage::get_media_features(litehtml::media_features& media) const {
    media.type = litehtml::media_type_screen;
    media.width = width_;
    media.height = height_;
    media.device_width = 640;
    media.device_height = 960;
    media.color = 8;
    media.monochrome = 0;
    media.color_index = 256;
    media.resolution = 96;
}

void HtmlPage::get_language(litehtml::tstring& language, litehtml::tstring& culture) const {
    language = "ja";
    culture = "";
}

void HtmlPage::split_text(const char* text,
                          const std::function<void(const litehtml::tchar_t*)>& on_word,
                          const std::function<void(const litehtml::tchar_t*)>& on_space) {
    if (!text) return;
    // The pieces arrive as views without a terminating zero, and the engine's callbacks take C
    // strings, so each is copied here first. The buffer is reused: a pointer passed on holds good
    // only until the next piece.
    std::string piece;
    splitTextForLineBreaks(
        text,
        [&](std::string_view w) {
            piece.assign(w);
            on_word(piece.c_str());
        },
        [&](std::string_view s) {
            piece.assign(s);
            on_space(piece.c_str());
        });
}

}  // namespace plat
