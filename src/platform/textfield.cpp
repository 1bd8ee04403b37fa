/*
 * Holds a text field's content as styled paragraphs and lays it out in lines within its box. The
 * setters replace the paragraphs and call contentChanged, which drops the cached layout and, for a
 * field that sizes itself, fits the box to the text at once. Otherwise layout() runs when a
 * measure or the lines are next asked for: units() cuts each paragraph into pieces that may not be
 * broken, the text engine measures them, and layout() fills lines, sets their heights and aligns
 * them. Typing and deleting rebuild the whole text through setText and then dispatch a Change
 * event.
 */
#include <algorithm>
#include <atomic>
#include <cmath>
#include <iterator>

#include "platform/display.h"
#include "platform/http.h"
#include "platform/text_markup.h"

namespace plat {

namespace {

std::atomic<long> g_liveText{0};
constexpr double kGutter = 2;  // the blank edge inside a field's box

// Stands in while no engine is set: half the font size per UTF-16 unit, so "abc" at size 20 is 30
// wide. Bold makes no difference.
class FallbackEngine : public TextEngine {
  public:
    double measure(std::string_view text, double size, bool) override {
        return static_cast<double>(utf16Length(text)) * size * 0.5;
    }
    double lineHeight(double size) override { return size; }
};

// Not owned: the engine must outlive its use here, or be replaced through setTextEngine first.
// Null selects the fallback.
TextEngine* g_engine = nullptr;

// Length told by the lead byte alone. A stray continuation byte counts as 1, so loops that step by
// it always advance; a character cut off at the end can report more bytes than remain, which
// callers must allow for.
std::size_t utf8Len(unsigned char c) {
    return c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
}

// Gives 0 for one and two byte characters, which lie below U+0800 and so outside every range
// tested here. E3 81 82 gives 3 << 12 | 1 << 6 | 2 = 0x3042.
unsigned codePoint(std::string_view ch) {
    auto b = [&](std::size_t i) { return static_cast<unsigned char>(ch[i]); };
    if (ch.size() == 3) return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    if (ch.size() == 4)
        return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
    return 0;
}

// Characters that may break anywhere around them: CJK, kana, full-width forms.
bool breaksAnywhere(std::string_view ch) {
    if (ch.size() < 3) return false;
    const unsigned cp = codePoint(ch);
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || cp >= 0x20000;
}

// How a Japanese character takes part in line breaks.
enum class Cjk { Other, Kanji, Hiragana, Katakana, Closing, Opening };

// Never at the start of a line: closing marks, small kana, the long-vowel and repeat marks.
constexpr unsigned kClosing[] = {
    0x3001, 0x3002, 0xFF0C, 0xFF0E, 0xFF01, 0xFF1F, 0x300D, 0x300F, 0xFF09, 0x3011, 0x30FB, 0x30FC,
    0x301C, 0xFF5E, 0x2026, 0x3063, 0x30C3, 0x3083, 0x3085, 0x3087, 0x30E3, 0x30E5, 0x30E7, 0x3041,
    0x3043, 0x3045, 0x3047, 0x3049, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x309B, 0x309C, 0x3005};
// Never at the end of a line: opening brackets.
constexpr unsigned kOpening[] = {0x300C, 0x300E, 0xFF08, 0x3010};

Cjk cjkKind(std::string_view ch) {
    const unsigned cp = codePoint(ch);
    // The two lists come before the ranges because small kana and the long-vowel mark also lie
    // inside the kana blocks, where they would pass for ordinary kana.
    if (std::find(std::begin(kClosing), std::end(kClosing), cp) != std::end(kClosing))
        return Cjk::Closing;
    if (std::find(std::begin(kOpening), std::end(kOpening), cp) != std::end(kOpening))
        return Cjk::Opening;
    if (cp >= 0x3040 && cp <= 0x309F) return Cjk::Hiragana;
    if (cp >= 0x30A0 && cp <= 0x30FF) return Cjk::Katakana;
    if ((cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0x3400 && cp <= 0x4DBF) ||
        (cp >= 0xF900 && cp <= 0xFAFF) || cp >= 0x20000)
        return Cjk::Kanji;
    return Cjk::Other;
}

// Whether a line may break between two Japanese characters. A line keeps a word whole where
// a break a few characters earlier would do: kanji with the few kana that end their word
// (目指せ, 倒してね), a katakana word, a mark with what it closes or opens.
constexpr int kOkuriganaMax = 4;  // kana that may follow a kanji within its word
// kanaAfterKanji is the count before the character "after" is added. In 倒してね the three kana see 0,
// 1 and 2 and all join; a fifth kana would see 4 and may start a line. With -1 no kanji leads, and
// hiragana may break anywhere.
bool cjkBreakBetween(Cjk before, Cjk after, int kanaAfterKanji) {
    if (after == Cjk::Closing || before == Cjk::Opening) return false;
    if (before == after && (before == Cjk::Katakana || before == Cjk::Kanji)) return false;
    if ((before == Cjk::Kanji || before == Cjk::Hiragana) && after == Cjk::Hiragana)
        return kanaAfterKanji < 0 || kanaAfterKanji >= kOkuriganaMax;
    return true;
}

// A stretch of text that wrapping keeps whole unless it is wider than the box. run points into the
// paragraph passed to units(), which must stay unchanged while the unit is in use.
struct Unit {
    std::string text;
    const TextRun* run;
    bool space;
    double width;
};

// Splits runs into units that a line may break between.
std::vector<Unit> units(const TextParagraph& p, TextEngine& eng) {
    std::vector<Unit> out;
    Cjk lastCjk = Cjk::Other;  // the Japanese character before, across runs
    int kanaAfterKanji = -1;   // kana since the last kanji; -1 when no kanji leads them
    for (auto& r : p.runs) {
        std::size_t i = 0;
        const std::string& t = r.text;
        while (i < t.size()) {
            std::size_t len = utf8Len(static_cast<unsigned char>(t[i]));
            std::string_view ch(t.data() + i, std::min(len, t.size() - i));
            if (ch == " " || ch == "\t") {
                // Each blank is a unit of its own, so that layout() can drop it at a break. A
                // no-break space is not matched here and stays inside its word.
                out.push_back({std::string(ch), &r, true, 0});
                i += ch.size();
            } else if (breaksAnywhere(ch)) {
                // Japanese: characters that may not be parted from the one before join its
                // unit (within this run; a change of style is always a place to break).
                const Cjk kind = cjkKind(ch);
                if (!out.empty() && out.back().run == &r && lastCjk != Cjk::Other &&
                    !cjkBreakBetween(lastCjk, kind, kanaAfterKanji)) {
                    out.back().text += ch;
                } else {
                    out.push_back({std::string(ch), &r, false, 0});
                }
                // A closing mark leaves both the count and the kind before it as they were. In 作って
                // the small っ joins 作, and て still sees a kanji with count 0, so it joins too; in
                // the same way ー does not end a katakana word.
                if (kind == Cjk::Kanji)
                    kanaAfterKanji = 0;
                else if (kind == Cjk::Hiragana && kanaAfterKanji >= 0)
                    ++kanaAfterKanji;
                else if (kind != Cjk::Closing)
                    kanaAfterKanji = -1;
                if (kind != Cjk::Closing || lastCjk == Cjk::Other) lastCjk = kind;
                i += ch.size();
                // Skips the reset below, which is for blanks and other words: they end any
                // Japanese context.
                continue;
            } else {
                // The character at i is already known to be neither a blank nor Japanese, so j
                // moves at least once and the unit is never empty.
                std::size_t j = i;
                while (j < t.size()) {
                    std::size_t l = utf8Len(static_cast<unsigned char>(t[j]));
                    std::string_view c2(t.data() + j, std::min(l, t.size() - j));
                    if (c2 == " " || c2 == "\t" || breaksAnywhere(c2)) break;
                    j += c2.size();
                }
                out.push_back({t.substr(i, j - i), &r, false, 0});
                i = j;
            }
            lastCjk = Cjk::Other;
            kanaAfterKanji = -1;
        }
    }
    // Measured last, because units may still grow while characters join them.
    for (auto& u : out) u.width = eng.measure(u.text, u.run->size, u.run->bold);
    return out;
}

}  // namespace

TextEngine& textEngine() {
    static FallbackEngine fallback;
    return g_engine ? *g_engine : fallback;
}
// Does not touch layouts already cached: a field keeps its old measures until its own layout is
// next invalidated.
void setTextEngine(TextEngine* engine) {
    g_engine = engine;
}

TextField::TextField() {
    ++g_liveText;
}
TextField::~TextField() {
    --g_liveText;
}
long TextField::liveCount() {
    return g_liveText.load();
}

// Rebuilt from the paragraphs, so tags are gone and each paragraph break, a br tag included, reads
// as a line feed.
std::string TextField::text() const {
    std::string out;
    for (std::size_t i = 0; i < paragraphs_.size(); ++i) {
        if (i) out += '\n';
        for (auto& r : paragraphs_[i].runs) out += r.text;
    }
    return out;
}

// The markup is stored escaped, so reading htmlText back gives something that shows the same text.
// The paragraphs must be in place before contentChanged, which may lay them out immediately.
void TextField::setText(std::string_view plain) {
    isHtml_ = false;
    html_ = escapeMarkup(plain);
    paragraphs_ = plainParagraphs(plain, defaultTextFormat);
    contentChanged();
}

// Goes through plain text, so styles that came from markup are lost and the whole field returns to
// the default format.
void TextField::appendText(std::string_view plain) {
    std::string t = text();
    t += plain;
    setText(t);
}

void TextField::setHtmlText(std::string_view html) {
    isHtml_ = true;
    html_ = std::string(html);
    paragraphs_ = parseTextMarkup(html, defaultTextFormat);
    contentChanged();
}

// Overrides every run, including sizes and colours set by markup, and becomes the format for text
// set later. The stored markup stays as it was.
void TextField::setTextFormat(const TextFormat& f) {
    defaultTextFormat = f;
    for (auto& p : paragraphs_) {
        p.align = f.align;
        for (auto& r : p.runs) {
            r.size = f.size;
            r.color = f.color;
            r.bold = f.bold;
        }
    }
    contentChanged();
}

void TextField::insertText(std::string_view utf8) {
    // Pasted bytes may be no UTF-8: they become replacement characters first, and the line
    // breaks the field drops go before the count, so what is counted is what is kept.
    std::string t = text();
    t += Http::sanitizeUtf8(utf8);
    std::erase(t, '\r');
    // Applies to the whole text, not just the inserted part. The new text always goes at the end.
    if (!multiline) std::erase(t, '\n');
    if (maxChars > 0) {
        // Cut at maxChars UTF-16 units, on a character boundary.
        std::size_t units = 0, i = 0;
        while (i < t.size()) {
            std::size_t len = utf8Len(static_cast<unsigned char>(t[i]));
            // A four-byte character is a surrogate pair in UTF-16. With maxChars 3 and two letters
            // already counted it would make 4, so it is left out whole.
            std::size_t add = len == 4 ? 2 : 1;
            if (units + add > static_cast<std::size_t>(maxChars)) break;
            units += add;
            i += len;
        }
        t.resize(std::min(i, t.size()));
    }
    // The text is set before the event goes out, so that listeners read the new content.
    setText(t);
    Event e;
    e.type = std::string(events::Change);
    e.target = this;
    dispatchEvent(e);
}

void TextField::deleteBackward() {
    std::string t = text();
    if (t.empty()) return;
    // Steps back over continuation bytes (10xxxxxx) to the lead byte, removing one whole code
    // point: "aあ" is four bytes and is cut to one. An empty field returns earlier, without an
    // event.
    std::size_t i = t.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(t[i]) & 0xC0) == 0x80) --i;
    t.resize(i);
    setText(t);
    Event e;
    e.type = std::string(events::Change);
    e.target = this;
    dispatchEvent(e);
}

void TextField::setAutoSize(AutoSize mode) {
    autoSize = mode;
    // The mode takes part in layout: it decides whether lines align within the box or within the
    // widest line.
    layoutValid_ = false;
    touchContent();
    if (autoSize != AutoSize::None) reflow();
}

void TextField::contentChanged() {
    layoutValid_ = false;
    touchContent();
    if (autoSize != AutoSize::None) reflow();
}

// Fits the box to the text plus a gutter on both sides. With word wrap the width is given and only
// the height follows.
void TextField::reflow() {
    const TextLayout& l = layout();
    double newH = l.textHeight + 2 * kGutter;
    if (!wordWrap) {
        double newW = l.textWidth + 2 * kGutter;
        double oldW = boxWidth;
        // Keeps the middle in place, or the right edge in the next case: shrinking from 100 to 60
        // moves x by 20 for Center and by 40 for Right.
        if (autoSize == AutoSize::Center) x += (oldW - newW) / 2;
        if (autoSize == AutoSize::Right) x += oldW - newW;
        // The cached layout stays valid, since without wrapping a field that sizes itself aligns
        // within its text width and not its box.
        boxWidth = newW;
    }
    boxHeight = newH;
}

// Computes once and caches until layoutValid_ is cleared. The reference is to that cache, so its
// content changes with the next layout.
const TextLayout& TextField::layout() const {
    if (layoutValid_) return layout_;
    TextEngine& eng = textEngine();
    TextLayout out;
    const double maxW = std::max(0.0, boxWidth - 2 * kGutter);
    // A box with no room inside its gutters does not wrap at all, instead of putting every
    // character on its own line.
    const bool wrap = wordWrap && maxW > 0;
    double y = kGutter;
    std::vector<TextAlign> aligns;
    for (auto& para : paragraphs_) {
        auto us = units(para, eng);
        std::vector<TextLine> lines;
        auto newLine = [&] { lines.emplace_back(); };
        // Every paragraph starts with a line, so one without text still takes up height.
        newLine();
        double lineW = 0;
        double minSize = para.runs.empty() ? defaultTextFormat.size : para.runs.front().size;
        double lineSize = minSize;
        auto place = [&](const Unit& u) {
            auto& line = lines.back();
            // Neighbouring units of equal style merge into one piece; a new piece starts at the
            // line's current width. These x values count from the line's start until alignment is
            // added at the end.
            if (!line.pieces.empty() && line.pieces.back().size == u.run->size &&
                line.pieces.back().color == u.run->color &&
                line.pieces.back().bold == u.run->bold) {
                line.pieces.back().text += u.text;
                line.pieces.back().width += u.width;
            } else {
                line.pieces.push_back(
                    {u.text, lineW, u.run->size, u.run->color, u.run->bold, u.width});
            }
            lineW += u.width;
            line.width = lineW;
            line.height = std::max(line.height, eng.lineHeight(u.run->size));
        };
        for (auto& u : us) {
            // lineW > 0 keeps a unit that is too wide from leaving an empty line before it. With
            // 100 available, a word of 60, a blank of 10 and a word of 40 make 110, so the last
            // word moves down.
            if (wrap && lineW > 0 && lineW + u.width > maxW) {
                if (u.space) continue;  // a break swallows the blank
                newLine();
                lineW = 0;
            }
            if (wrap && lineW == 0 && u.space && !lines.back().pieces.empty()) continue;
            if (wrap && u.width > maxW && !u.space) {
                // A word wider than the box breaks between its characters.
                std::size_t i = 0;
                while (i < u.text.size()) {
                    std::size_t len = utf8Len(static_cast<unsigned char>(u.text[i]));
                    Unit c{u.text.substr(i, len), u.run, false,
                           eng.measure(u.text.substr(i, len), u.run->size, u.run->bold)};
                    // A single character wider than the box is still placed at the start of a
                    // line, so the loop always gets through the word.
                    if (lineW > 0 && lineW + c.width > maxW) {
                        newLine();
                        lineW = 0;
                    }
                    place(c);
                    i += len;
                }
                continue;
            }
            place(u);
        }
        for (auto& line : lines) {
            // Only a line without pieces has no height yet; it takes that of the paragraph's first
            // run, which for an empty line holds the style in force there.
            if (line.height <= 0) line.height = eng.lineHeight(lineSize);
            line.height += defaultTextFormat.leading;
            // Trailing blanks do not count for alignment.
            double w = line.width;
            if (!line.pieces.empty()) {
                auto& last = line.pieces.back();
                std::size_t n = last.text.size();
                while (n > 0 && last.text[n - 1] == ' ') --n;
                if (n != last.text.size()) {
                    // Only the last piece is measured again, and its x supplies the width of
                    // everything before it.
                    double trimmed = eng.measure(last.text.substr(0, n), last.size, last.bold);
                    w = last.x + trimmed;
                }
            }
            line.width = w;
            line.y = y;
            y += line.height;
            out.textWidth = std::max(out.textWidth, w);
            out.lines.push_back(std::move(line));
            // Kept in step with out.lines, one entry per line, since lines do not record their
            // paragraph's alignment.
            aligns.push_back(para.align);
        }
    }
    // Lines align within the box; a field that sizes itself to its text without wrapping
    // aligns them within the widest line, which is what its box becomes.
    const double inner = !wrap && autoSize != AutoSize::None ? out.textWidth : maxW;
    for (std::size_t i = 0; i < out.lines.size(); ++i) {
        auto& line = out.lines[i];
        double shift = 0;
        if (aligns[i] == TextAlign::Center) shift = (inner - line.width) / 2;
        if (aligns[i] == TextAlign::Right) shift = inner - line.width;
        // With 96 inside and a line of 40, Center shifts by 28 and the line starts at 30. A line
        // wider than the space is not shifted left but starts at the gutter.
        for (auto& p : line.pieces) p.x += kGutter + std::max(0.0, shift);
    }
    // y began at the gutter, so this is the height of the lines alone; reflow adds both gutters
    // back.
    out.textHeight = y - kGutter;
    layout_ = std::move(out);
    layoutValid_ = true;
    return layout_;
}

double TextField::textWidth() const {
    return layout().textWidth;
}
double TextField::textHeight() const {
    return layout().textHeight;
}
int TextField::numLines() const {
    return static_cast<int>(layout().lines.size());
}

Rect TextField::contentBounds() const {
    return {0, 0, boxWidth, boxHeight};
}

void TextField::setWidth(double w) {
    boxWidth = std::max(0.0, w);
    // Width affects wrapping and alignment, so the layout is dropped; setHeight keeps it, because
    // no line depends on the height.
    layoutValid_ = false;
    touchContent();
}
void TextField::setHeight(double h) {
    boxHeight = std::max(0.0, h);
    touchContent();
}

// The whole box counts as hit, blank areas included, not just the glyphs.
bool TextField::hitTestLocal(Point p) const {
    return contentBounds().contains(p);
}

Value TextField::get(std::string_view key) const {
    if (key == "text") return text();
    if (key == "htmlText") return html_;
    if (key == "textWidth") return textWidth();
    if (key == "textHeight") return textHeight();
    if (key == "numLines") return numLines();
    // Counted in UTF-16 units, as maxChars is, with the line feeds between paragraphs included.
    if (key == "length") return static_cast<double>(utf16Length(text()));
    return DisplayObject::get(key);
}

void TextField::set(std::string_view key, Value v) {
    if (key == "text")
        setText(v.toText());
    else if (key == "htmlText")
        setHtmlText(v.toText());
    else
        DisplayObject::set(key, std::move(v));
}

}  // namespace plat
