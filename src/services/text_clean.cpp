// Cleaning of typed texts and server answers.

#include "app/GameMain.h"

namespace {

void replaceAll(std::string& text, const std::string& what, const std::string& with) {
    if (what.empty()) return;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

}  // namespace

std::string GameMain::trim(const std::string& text) const {
    static constexpr const char* blanks = " \n\r";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string GameMain::RemStr(std::string text, const std::vector<std::string>& remove) const {
    for (const auto& r : remove) replaceAll(text, r, "");
    return text;
}

std::string GameMain::RemBlank(const std::string& text) const {
    return RemStr(text, {_TAB, _LINE, _LINE2, _SPACE, "\u3000"});
}

std::string GameMain::getValidName(const std::string& text) const {
    std::string name = RemStr(text, {_LINE, _LINE2, _TAB});
    replaceAll(name, "<", "\uFF1C");
    replaceAll(name, ">", "\uFF1E");
    replaceAll(name, ":", "\uFF1A");
    return name;
}
