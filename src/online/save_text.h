#pragma once
// The save text that a backup and a transfer both answer with: one "key=value" line a stored
// entry, where "a:" lines hold a list, "a2:" lines one entry a numbered key and "favoMap" the
// favourite cards. A restore and a transfer read it by the same rules.

#include <functional>
#include <string>
#include <vector>

#include "platform/value.h"

namespace online {

struct SaveLine {
    std::string key, value;
};

// The text's lines that are not blank, split at the first "=" (line breaks removed).
std::vector<SaveLine> saveLinesOf(const std::string& text);

// Whether the lines are a whole save text: a text cut short lacks its closing lines (the
// device reference, the party power and all 33 skins) and must write nothing.
bool isWholeSaveText(const std::vector<SaveLine>& lines);

// A stored value from a save line: a number when it reads as one ("" is 0), else the text.
plat::Value restoredValue(const std::string& text);

// Stores an "a:", "a2:" or "favoMap" line through save and says true; any other line is left
// to the caller (false).
bool storeListLine(const SaveLine& line,
                   const std::function<void(const std::string&, plat::Value)>& save);

}  // namespace online
