#pragma once
// Part lists that many families share: eyes, mouths, cheeks and the face line they make.

#include <map>
#include <string>
#include <vector>

#include "composer.h"

namespace package_gen {

using Parts = std::map<std::string, std::vector<std::string>>;

// The face line most families use: arms, outline, cheeks, eyes and mouth, built symmetric
// around the mouth so that a centred line keeps its balance in a proportional font.
inline const std::string kFace = "{a<}{o<}{c<}{e<}{m}{e>}{c>}{o>}{a>}";

inline std::vector<std::string> pairs(
    std::initializer_list<std::pair<const char*, const char*>> ps) {
    std::vector<std::string> out;
    for (auto& [l, r] : ps) out.push_back(pair(l, r));
    return out;
}

// `list` with `blanks` empty entries added, so that the part is left out that often.
inline std::vector<std::string> opt(std::vector<std::string> list, int blanks) {
    for (int i = 0; i < blanks; ++i) list.emplace_back();
    return list;
}

// Speech lines in corner brackets, left out `blanks` times in so many.
inline std::vector<std::string> say(std::vector<std::string> words, int blanks) {
    for (auto& w : words) w = "「" + w + "」";
    return opt(std::move(words), blanks);
}

inline std::vector<std::string> sharedEyes() {
    return pairs({{"´", "｀"},  {"・", "・"}, {"^", "^"}, {"＾", "＾"}, {"ﾟ", "ﾟ"},   {"°", "°"},
                  {"｡•", "•｡"}, {"⌒", "⌒"},   {"≧", "≦"}, {"＞", "＜"}, {"｀", "´"},  {"＊", "＊"},
                  {"○", "○"},   {"◎", "◎"},   {"●", "●"}, {"ー", "ー"}, {"Θ", "Θ"},   {"ｏ", "ｏ"},
                  {"◉", "◉"},   {"☆", "☆"},   {"♡", "♡"}, {"×", "×"},   {"Ｔ", "Ｔ"}, {"¬", "¬"},
                  {"ﾟ･", "･ﾟ"}, {"•", "•"},   {"･", "･"}, {"≡", "≡"}});
}

inline std::vector<std::string> sharedMouths() {
    return {"ω", "∀",  "▽", "ε", "Д",  "ー", "∇",  "з", "◇",  "△", "ｪ",
            "ο", "〜", "‿", "⊿", "口", "ワ", "ヮ", "∪", "ｖ", "_", "□"};
}

inline std::vector<std::string> sharedCheeks() {
    return pairs({{"", ""},
                  {"", ""},
                  {"", ""},
                  {"*", "*"},
                  {"｡", "｡"},
                  {"#", "#"},
                  {"〃", "〃"},
                  {"", "；"},
                  {"ﾟ", "ﾟ"},
                  {" ", " "}});
}

// Parts with the shared lists filled in where the family gives none of its own.
inline Parts withShared(Parts parts) {
    parts.try_emplace("e", sharedEyes());
    parts.try_emplace("m", sharedMouths());
    parts.try_emplace("c", sharedCheeks());
    parts.try_emplace("a", pairs({{"", ""}, {"", ""}, {"ヽ", "ノ"}, {"⊂", "⊃"}}));
    return parts;
}

}  // namespace package_gen
