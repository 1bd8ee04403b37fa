#pragma once
// Small text helpers the online features share.

#include <string>
#include <vector>

#include "platform/value.h"

namespace online {

// Pieces between the separators (an empty text gives one empty piece).
inline std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find(separator, start);
        if (end == std::string::npos) {
            out.push_back(text.substr(start));
            return out;
        }
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// Whether the text holds nothing but tabs, line breaks, spaces and ideographic spaces (what
// RemBlank removes), found in one pass.
inline bool isBlank(const std::string& s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '\t' || c == '\n' || c == '\r' || c == ' ') continue;
        if (s.compare(i, 3, "\u3000") == 0) {
            i += 2;
            continue;
        }
        return false;
    }
    return true;
}

inline std::string withoutCarriageReturns(std::string s) {
    std::erase(s, '\r');
    return s;
}

inline std::string withoutLineBreaks(std::string s) {
    std::erase(s, '\r');
    std::erase(s, '\n');
    return s;
}

// Text from outside shown in a dialog as itself, never as markup. Only what could open a tag
// or an entity is escaped (quotes stay as typed, unlike plat::escapeMarkup, which also serves
// attribute values): shown text stays readable where the HTML is read back.
inline std::string escapeHtml(const std::string& s) {
    std::string out;
    for (char c : s) {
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
            default:
                out += c;
        }
    }
    return out;
}

// A stored value an amount may be added to: a finite number, or nothing yet.
inline bool holdsNumberOrNothing(const plat::Value& v) {
    if (v.isUndefined() || v.isNull()) return true;
    if (v.isBool()) return !v.toBool();
    return v.isNumber() && std::isfinite(v.number());
}

}  // namespace online
