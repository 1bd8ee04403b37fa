// The two readers of the server's line-based answers.

#include "app/GameMain.h"

namespace {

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

bool blankLine(const std::string& line) {
    return line.find_first_not_of(" \n\r") == std::string::npos;
}

}  // namespace

plat::ObjectRef GameMain::getLineEqMap(const std::string& text) const {
    plat::ObjectRef map = plat::record();
    for (const std::string& line : split(text, '\n')) {
        if (line.empty()) continue;
        std::vector<std::string> parts = split(line, '=');
        // Text after a second "=" is dropped, as the server's format has it.
        map->set(parts[0], parts.size() > 1 ? Value(parts[1]) : Value());
    }
    return map;
}

plat::ListRef GameMain::getLineTabArray(const std::string& text) const {
    plat::ListRef rows = plat::list();
    for (const std::string& line : split(text, '\n')) {
        if (blankLine(line)) continue;
        plat::ListRef cells = plat::list();
        for (std::string& cell : split(line, '\t')) cells->push(Value(std::move(cell)));
        rows->push(Value(cells));
    }
    return rows;
}
