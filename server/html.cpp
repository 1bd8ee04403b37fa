/*
 * Escapes in a single pass over the input, so the ampersands it writes are not escaped again.
 */
#include "html.h"

namespace gameserver {

std::string escapeHtml(std::string_view text) {
    std::string out;
    // Only a starting size: "a&b" grows from 3 characters to 7.
    out.reserve(text.size());
    for (char ch : text) {
        switch (ch) {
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
                out += "&#39;";
                break;
            default:
                // Bytes of multi-byte UTF-8 characters land here unchanged.
                out += ch;
        }
    }
    return out;
}

}  // namespace gameserver
