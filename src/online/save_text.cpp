/*
 * Reads a save text into key and value lines, judges whether it is whole, and turns list lines
 * into store entries. The order is saveLinesOf, then isWholeSaveText before anything is written,
 * then storeListLine for each line. No state is kept here, and writing goes only through the
 * caller's save function.
 */
#include "online/save_text.h"

#include <cmath>

#include "online/online_text.h"
#include "platform/object.h"

namespace online {

using plat::Value;

std::vector<SaveLine> saveLinesOf(const std::string& text) {
    std::vector<SaveLine> lines;
    std::size_t start = 0;
    // The <= gives the text after the last line break its turn; when empty, it is skipped as
    // blank.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string raw = text.substr(start, end - start);
        start = end + 1;
        if (isBlank(raw)) continue;
        const std::size_t eq = raw.find('=');
        // Without "=", eq is npos and the whole line becomes the key.
        lines.push_back({withoutLineBreaks(raw.substr(0, eq)),
                         eq == std::string::npos ? "" : withoutLineBreaks(raw.substr(eq + 1))});
    }
    return lines;
}

bool isWholeSaveText(const std::vector<SaveLine>& lines) {
    bool hasDevRef = false, hasPartyPow = false, hasSkins = false;
    for (const SaveLine& line : lines) {
        hasDevRef = hasDevRef || line.key == "devRefID";
        hasPartyPow = hasPartyPow || line.key == "partyPow";
        // If the key repeats, its last line decides.
        if (line.key == "a2:skin") hasSkins = split(line.value, ',').size() == 33;
    }
    return hasDevRef && hasPartyPow && hasSkins;
}

Value restoredValue(const std::string& text) {
    const double n = Value(text).toNumber();
    if (std::isfinite(n)) return Value(n);
    return Value(text);
}

bool storeListLine(const SaveLine& line,
                   const std::function<void(const std::string&, Value)>& save) {
    if (line.key.starts_with("a:")) {
        plat::ListRef items = plat::list();
        for (std::string& item : split(line.value, ',')) items->push(Value(item));
        save(line.key.substr(2), Value(items));
    } else if (line.key.starts_with("a2:")) {
        const std::string base = line.key.substr(3);
        const auto items = split(line.value, ',');
        // Empty items are skipped but keep their number: "a2:x=5,,7" saves x0 and x2.
        for (std::size_t j = 0; j < items.size(); ++j)
            if (!items[j].empty()) save(base + std::to_string(j), restoredValue(items[j]));
    } else if (line.key == "favoMap") {
        plat::ObjectRef map = plat::record();
        for (const std::string& card : split(line.value, '\t'))
            if (!card.empty()) map->fields().emplace(card, Value(true));
        save("favoMap", Value(map));
    } else {
        return false;
    }
    return true;
}

}  // namespace online
