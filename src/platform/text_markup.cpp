/*
 * Turns markup or plain text into paragraphs of styled runs, and escapes plain text for use in
 * markup. parseTextMarkup walks its input once: characters and decoded entities gather in a
 * pending string, and a tag first flushes that string into a Builder, then changes the Builder's
 * style stack or paragraph. The Builder keeps the style in force on top of its stack and the
 * paragraph being filled at the end of its list. Text therefore takes the style that holds at the
 * moment it is flushed. Malformed input raises no error: an unknown entity or a "<" that opens no
 * tag stays as text.
 */
#include "platform/text_markup.h"

#include <cctype>
#include <charconv>
#include <string>

namespace plat {

namespace {

// A complete style, not a difference from the one around it, so popping an entry of the Builder's
// stack is enough to restore the outer style.
struct Style {
    double size;
    std::uint32_t color;
    bool bold;
};

std::string lower(std::string_view s) {
    std::string out(s);
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Reads attributes of a tag body such as: font size='26' color="#FFFFFF".
std::vector<std::pair<std::string, std::string>> attributes(std::string_view body) {
    // The first word is the tag name and is skipped. The body font size='26' color=red gives
    // (size, 26) and (color, red); a key without "=" gets an empty value.
    std::vector<std::pair<std::string, std::string>> out;
    std::size_t i = 0;
    while (i < body.size() && !std::isspace(static_cast<unsigned char>(body[i]))) ++i;
    while (i < body.size()) {
        while (i < body.size() && std::isspace(static_cast<unsigned char>(body[i]))) ++i;
        std::size_t ks = i;
        while (i < body.size() && body[i] != '=' &&
               !std::isspace(static_cast<unsigned char>(body[i])))
            ++i;
        std::string key = lower(body.substr(ks, i - ks));
        while (i < body.size() && std::isspace(static_cast<unsigned char>(body[i]))) ++i;
        std::string val;
        if (i < body.size() && body[i] == '=') {
            ++i;
            while (i < body.size() && std::isspace(static_cast<unsigned char>(body[i]))) ++i;
            if (i < body.size() && (body[i] == '\'' || body[i] == '"')) {
                char q = body[i++];
                std::size_t vs = i;
                while (i < body.size() && body[i] != q) ++i;
                val = std::string(body.substr(vs, i - vs));
                // An unclosed quote takes the rest of the body, and then no quote is left to step
                // over.
                if (i < body.size()) ++i;
            } else {
                std::size_t vs = i;
                while (i < body.size() && !std::isspace(static_cast<unsigned char>(body[i]))) ++i;
                val = std::string(body.substr(vs, i - vs));
            }
        }
        // A "=" with no key before it is read together with its value and dropped here; reading it
        // is what keeps the outer loop moving forward.
        if (!key.empty()) out.emplace_back(key, val);
    }
    return out;
}

// Does not check cp; decodeNumericReference has already replaced what is no character. U+3042
// takes the three-byte branch: 0xE0 | 3, 0x80 | 1, 0x80 | 2, which is E3 81 82.
void appendUtf8(std::uint32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// "&#12354;" or "&#x3042;" (the ";" may be left off, as browsers allow) at i. A number that
// names no character (0, a surrogate, past U+10FFFF) becomes U+FFFD, as in a browser.
bool decodeNumericReference(std::string_view html, std::size_t& i, std::string& out) {
    std::size_t j = i + 2;
    const bool hex = j < html.size() && (html[j] == 'x' || html[j] == 'X');
    if (hex) ++j;
    const std::size_t digits = j;
    std::uint32_t cp = 0;
    bool tooBig = false;
    while (j < html.size() && (hex ? std::isxdigit(static_cast<unsigned char>(html[j]))
                                   : std::isdigit(static_cast<unsigned char>(html[j])))) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(html[j])));
        const std::uint32_t d = c <= '9' ? static_cast<std::uint32_t>(c - '0')
                                         : static_cast<std::uint32_t>(c - 'a' + 10);
        // Past U+10FFFF the value stops growing, so a long row of digits cannot wrap round to a
        // valid character, yet the digits are still consumed. The largest step, 0x10FFFF * 16 +
        // 15, fits in 32 bits.
        if (cp > 0x10FFFF)
            tooBig = true;
        else
            cp = cp * (hex ? 16 : 10) + d;
        ++j;
    }
    if (j == digits) return false;  // "&#" with no digits is text
    if (j < html.size() && html[j] == ';') ++j;
    if (tooBig || cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    appendUtf8(cp, out);
    // i moves only on success; after a false return decodeEntity still stands at the "&" and can
    // take it as text.
    i = j;
    return true;
}

// Expects "&" at i and moves i by at least one byte. Its output is not decoded again, so
// "&amp;lt;" gives the text "&lt;" and not a bracket. Names match only in lower case and with
// their ";".
void decodeEntity(std::string_view html, std::size_t& i, std::string& out) {
    static const std::pair<std::string_view, std::string_view> table[] = {
        {"&lt;", "<"},    {"&gt;", ">"},   {"&amp;", "&"},
        {"&quot;", "\""}, {"&apos;", "'"}, {"&nbsp;", "\xC2\xA0"}};
    if (html.substr(i, 2) == "&#" && decodeNumericReference(html, i, out)) return;
    for (auto& [k, v] : table) {
        if (html.substr(i, k.size()) == k) {
            out += v;
            i += k.size();
            return;
        }
    }
    out += '&';
    ++i;
}

// Whether the "<" at i opens a tag, as a browser reads it: a letter (or "/" and a letter, or
// "!" for a comment) follows, and a ">" closes it. Any other "<" is text.
bool opensTag(std::string_view html, std::size_t i) {
    auto letter = [&](std::size_t k) {
        return k < html.size() && std::isalpha(static_cast<unsigned char>(html[k]));
    };
    const bool start = letter(i + 1) || (i + 1 < html.size() && html[i + 1] == '!') ||
                       (i + 1 < html.size() && html[i + 1] == '/' && letter(i + 2));
    // Because a ">" is required here, parseTextMarkup can use the result of its own search without
    // testing for npos.
    return start && html.find('>', i) != std::string_view::npos;
}

// Neither the stack nor the paragraph list is empty from construction until done(), so top() and
// paras_.back() need no check. The base style at the bottom of the stack is never popped.
class Builder {
  public:
    explicit Builder(const TextFormat& base) {
        stack_.push_back({base.size, base.color, base.bold});
        paras_.push_back({{}, base.align});
    }
    // The reference points into the stack and may dangle after a push, so callers copy the style,
    // change the copy and push that.
    Style& top() { return stack_.back(); }
    void push(Style s) { stack_.push_back(s); }
    void pop() {
        if (stack_.size() > 1) stack_.pop_back();
    }
    // Works byte by byte, which cannot split a UTF-8 character between runs: the style stays the
    // same throughout the call, and line feed and carriage return bytes never occur inside a
    // longer sequence. Dropping '\r' makes CRLF one break.
    void text(std::string_view t) {
        for (char c : t) {
            if (c == '\r') continue;
            if (c == '\n') {
                newParagraph(paras_.back().align);
                continue;
            }
            append(std::string_view(&c, 1));
        }
    }
    void append(std::string_view t) {
        auto& runs = paras_.back().runs;
        const Style& s = top();
        // Compares values, not stack depth, so a tag pair that changes nothing, or encloses
        // nothing, does not split a run.
        if (runs.empty() || runs.back().size != s.size || runs.back().color != s.color ||
            runs.back().bold != s.bold) {
            runs.push_back({std::string(), s.size, s.color, s.bold});
        }
        runs.back().text += t;
    }
    void newParagraph(TextAlign align) {
        // An empty line still has the height of the style in force.
        auto& cur = paras_.back();
        if (cur.runs.empty())
            cur.runs.push_back({std::string(), top().size, top().color, top().bold});
        // cur refers into paras_ and may dangle once this push reallocates, so the empty run has
        // to be added first.
        paras_.push_back({{}, align});
    }
    void setAlign(TextAlign a) { paras_.back().align = a; }
    bool paragraphEmpty() const {
        for (auto& r : paras_.back().runs)
            if (!r.text.empty()) return false;
        return true;
    }
    // Moves the list out, so the Builder is finished after this. Empty input still yields one
    // paragraph, without runs.
    std::vector<TextParagraph> done() { return std::move(paras_); }

  private:
    std::vector<Style> stack_;
    std::vector<TextParagraph> paras_;
};

TextAlign alignOf(std::string_view v, TextAlign fallback) {
    std::string a = lower(v);
    if (a == "center") return TextAlign::Center;
    if (a == "right") return TextAlign::Right;
    if (a == "left") return TextAlign::Left;
    return fallback;
}

}  // namespace

// out is written only on success. A lone "#" or "0x" fails, as does a number too large for 32
// bits.
bool parseColor(std::string_view s, std::uint32_t& out) {
    if (s.empty()) return false;
    int base = 10;
    if (s[0] == '#') {
        s.remove_prefix(1);
        base = 16;
    } else if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        s.remove_prefix(2);
        base = 16;
    }
    std::uint32_t v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v, base);
    // The whole string must be used up, so "12px" is refused and not read as 12.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
    out = v & 0xFFFFFF;
    return true;
}

std::vector<TextParagraph> parseTextMarkup(std::string_view html, const TextFormat& base) {
    Builder b(base);
    std::size_t i = 0;
    std::string pending;
    auto flush = [&] {
        if (!pending.empty()) b.text(pending);
        pending.clear();
    };
    std::vector<bool> fontPushed;
    int boldDepth = 0;
    while (i < html.size()) {
        char c = html[i];
        if (c == '&') {
            decodeEntity(html, i, pending);
            continue;
        }
        if (c != '<' || !opensTag(html, i)) {
            pending += c;
            ++i;
            continue;
        }
        std::size_t close = html.find('>', i);
        // Text before the tag has to reach the Builder while the old style and paragraph are still
        // in force.
        flush();
        std::string_view body = html.substr(i + 1, close - i - 1);
        i = close + 1;
        bool closing = !body.empty() && body[0] == '/';
        if (closing) body.remove_prefix(1);
        std::size_t nameEnd = 0;
        // Stopping at "/" as well lets "br/" be read as "br".
        while (nameEnd < body.size() && !std::isspace(static_cast<unsigned char>(body[nameEnd])) &&
               body[nameEnd] != '/')
            ++nameEnd;
        std::string tag = lower(body.substr(0, nameEnd));
        if (tag == "br") {
            b.newParagraph(TextAlign(base.align));
        } else if (tag == "b" || tag == "strong") {
            if (closing) {
                if (boldDepth > 0) {
                    --boldDepth;
                    b.pop();
                }
            } else {
                Style s = b.top();
                s.bold = true;
                b.push(s);
                ++boldDepth;
            }
        } else if (tag == "font") {
            if (closing) {
                // A closing font tag counts only while a font is open, so a stray one leaves the
                // stack alone.
                if (!fontPushed.empty()) {
                    fontPushed.pop_back();
                    b.pop();
                }
            } else {
                Style s = b.top();
                for (auto& [k, v] : attributes(body)) {
                    if (k == "size") {
                        double sz = textToNumber(v);
                        // A signed size is relative to the style around it: "+4" inside size 26
                        // gives 30. A result that is not finite and positive is ignored.
                        if (!v.empty() && (v[0] == '+' || v[0] == '-')) sz = s.size + sz;
                        if (std::isfinite(sz) && sz > 0) s.size = sz;
                    } else if (k == "color") {
                        std::uint32_t col;
                        if (parseColor(v, col)) s.color = col;
                    }
                }
                // Pushed even when no attribute was understood, so that the closing tag has an
                // entry of its own to pop.
                b.push(s);
                fontPushed.push_back(true);
            }
        } else if (tag == "p") {
            if (closing) {
                if (!b.paragraphEmpty()) b.newParagraph(base.align);
            } else {
                // Breaks only after text, so a closing p followed by an opening one makes a single
                // break. The alignment is set afterwards and so lands on the new paragraph.
                if (!b.paragraphEmpty()) b.newParagraph(base.align);
                for (auto& [k, v] : attributes(body))
                    if (k == "align") b.setAlign(alignOf(v, base.align));
            }
        }
        // Any other tag is dropped.
    }
    flush();
    return b.done();
}

// Skips the tag and entity handling, so "<" and "&" are ordinary characters. "a\n\nb" gives three
// paragraphs, the middle one holding an empty run in the base style.
std::vector<TextParagraph> plainParagraphs(std::string_view text, const TextFormat& base) {
    Builder b(base);
    b.text(text);
    return b.done();
}

// Each input character is replaced once and the output is not scanned again, so the "&" of an
// added entity is not escaped a second time.
std::string escapeMarkup(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace plat
