// The two readers of the server's line-based answers.

#include "app/GameMain.h"

namespace {

// Keeps empty pieces: n separators give n + 1 pieces, and an empty text gives one empty piece.
std::vector<std::string> split(const std::string& text, char at) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find(at, start);
        pieces.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) return pieces;
        start = end + 1;
    }
}

// A tab does not count as blank, so a line of tabs alone still makes a row of empty cells.
bool blankLine(const std::string& line) {
    return line.find_first_not_of(" \n\r") == std::string::npos;
}

}  // namespace

plat::ObjectRef GameMain::getLineEqMap(const std::string& text) const {
    plat::ObjectRef map = plat::record();
    for (const std::string& line : split(text, '\n')) {
        if (line.empty()) continue;
        // The value is all after the first "=": Base64 values end in "=" padding.
        const std::size_t eq = line.find('=');
        // "k=ab==" gives k and ab==. With no "=" the whole line becomes the key, with an empty
        // value; a repeated key keeps the last line's value.
        map->set(line.substr(0, eq),
                 eq == std::string::npos ? Value() : Value(line.substr(eq + 1)));
    }
    return map;
}

std::string GameMain::getBetweenStr(const std::string& text, const std::string& startTag,
                                    const std::string& endTag) const {
    if (text.empty() || startTag.empty() || endTag.empty()) return "";
    const std::size_t start = text.find(startTag);
    if (start == std::string::npos) return "";
    const std::size_t from = start + startTag.size();
    // Searching from behind the start tag skips an end tag that stands earlier: "]a[b]" with "["
    // and "]" gives b.
    const std::size_t end = text.find(endTag, from);
    if (end == std::string::npos) return "";
    return text.substr(from, end - from);
}

plat::ListRef GameMain::getLineTabArray(const std::string& text) const {
    plat::ListRef rows = plat::list();
    for (const std::string& line : split(text, '\n')) {
        if (blankLine(line)) continue;
        plat::ListRef cells = plat::list();
        // Empty cells stay in place, so a column keeps its index: cell 2 is the text after the
        // second tab.
        for (std::string& cell : split(line, '\t')) cells->push(Value(std::move(cell)));
        rows->push(Value(cells));
    }
    return rows;
}
