#include "platform/html_line_breaks.h"

#include <cstdint>
#include <string>

namespace plat {
namespace {

// Decodes one UTF-8 character at s[i]; returns its length (1 for a stray byte).
std::size_t decode(std::string_view s, std::size_t i, std::uint32_t& cp) {
    auto c = static_cast<unsigned char>(s[i]);
    std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    if (i + len > s.size() || (len > 1 && c < 0xC0)) {
        cp = c;
        return 1;
    }
    cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (std::size_t k = 1; k < len; ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
    return len;
}

bool isBlank(std::uint32_t cp) {
    return cp == ' ' || cp == '\t' || cp == '\n' || cp == '\r' || cp == '\f';
}

// Characters between which a line may break although there is no blank.
bool breaksAround(std::uint32_t cp) {
    return (cp >= 0x3000 && cp <= 0x30FF) ||  // CJK punctuation, hiragana, katakana
           (cp >= 0x3400 && cp <= 0x4DBF) ||  // CJK extension A
           (cp >= 0x4E00 && cp <= 0x9FFF) ||  // CJK unified ideographs
           (cp >= 0xF900 && cp <= 0xFAFF) ||  // CJK compatibility ideographs
           (cp >= 0xFF00 && cp <= 0xFFEF);    // full-width and half-width forms
}

// Characters a line must not start with.
bool noLineStart(std::uint32_t cp) {
    static const std::u32string chars =
        U"、。，．・：；？！゛゜ー―）〕］｝〉》」』】〙〗〟’”ゝゞヽヾ々"
        U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ"
        U"ｧｨｩｪｫｯｬｭｮｰ｡｣､･)]}!?,.:;%";
    return chars.find(char32_t(cp)) != std::u32string::npos;
}

// Characters a line must not end with.
bool noLineEnd(std::uint32_t cp) {
    static const std::u32string chars = U"（〔［｛〈《「『【〘〖〝‘“｢([{";
    return chars.find(char32_t(cp)) != std::u32string::npos;
}

}  // namespace

void splitTextForLineBreaks(std::string_view s, const std::function<void(std::string_view)>& onWord,
                            const std::function<void(std::string_view)>& onSpace) {
    std::string word;
    bool breakAfterLast = false;  // the last character of `word` allows a break after it
    bool holdToNext = false;      // the last character of `word` must not end a line
    auto flush = [&] {
        if (!word.empty()) onWord(word);
        word.clear();
        breakAfterLast = holdToNext = false;
    };
    std::size_t i = 0;
    while (i < s.size()) {
        std::uint32_t cp = 0;
        std::size_t len = decode(s, i, cp);
        std::string_view piece = s.substr(i, len);
        i += len;
        if (isBlank(cp)) {
            flush();
            onSpace(piece);
            continue;
        }
        bool cjk = breaksAround(cp);
        bool mayBreakBefore = (cjk || breakAfterLast) && !noLineStart(cp) && !holdToNext;
        if (mayBreakBefore) flush();
        word.append(piece);
        breakAfterLast = cjk || (breakAfterLast && noLineStart(cp));
        holdToNext = noLineEnd(cp);
    }
    flush();
}

}  // namespace plat
