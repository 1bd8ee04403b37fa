#pragma once
// Where a line of page text may break. Latin text breaks at blanks; Japanese text has no
// blanks, so every kana, kanji and full-width character is a word of its own, except that
// closing punctuation and small kana stay with the character before them and opening
// brackets stay with the character after them.

#include <functional>
#include <string_view>

namespace plat {

// Calls onWord for each unbreakable piece and onSpace for each blank (space, tab, line feed,
// carriage return, form feed), in text order.
void splitTextForLineBreaks(std::string_view utf8,
                            const std::function<void(std::string_view)>& onWord,
                            const std::function<void(std::string_view)>& onSpace);

}  // namespace plat
