// Cleaning of typed texts and server answers.

#include "app/GameMain.h"
#include "platform/http.h"

namespace {

void replaceAll(std::string& text, const std::string& what, const std::string& with) {
    // An empty search text matches at every position, so the loop below would not end.
    if (what.empty()) return;
    // The search goes on after the inserted text, so a replacement is not scanned again. Removing
    // "ab" from "aabb" therefore leaves "ab", because the joined pair starts before the search
    // position.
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
    std::string name = plat::Http::sanitizeUtf8(text);
    // Bytes of multi-byte UTF-8 characters are 0x80 or higher, so this test cannot break one
    // apart.
    std::erase_if(name, [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
    replaceAll(name, "<", "\uFF1C");
    replaceAll(name, ">", "\uFF1E");
    replaceAll(name, ":", "\uFF1A");
    std::size_t units = 0, at = 0;
    while (at < name.size()) {
        const auto lead = static_cast<unsigned char>(name[at]);
        const std::size_t len = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The limit counts UTF-16 units: a four-byte character takes two. With one unit left such
        // a character is dropped whole, not split.
        const std::size_t add = len == 4 ? 2 : 1;
        if (units + add > static_cast<std::size_t>(kNameMaxChars)) break;
        units += add;
        at += len;
    }
    // The min covers a last character whose lead byte promises more bytes than remain; resize
    // would otherwise lengthen the name.
    name.resize(std::min(at, name.size()));
    return name;
}
