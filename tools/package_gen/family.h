#pragma once
// A character family: one package's look. Its frames are composed from templates whose slots are
// filled from the family's part lists, so every character of a family shares its shapes and
// motifs while no two are alike.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/packages/package_format.h"

namespace package_gen {

struct Card {
    plat::package_format::CardShape shape = plat::package_format::CardShape::RoundRect;
    int width = 250, height = 210, radius = 28;
    std::uint32_t fill = 0xFFFFFF, stroke = 0xCCCCCC;
    int strokeWidth = 3;
};

// Template syntax: lines separated by "\n". "{name}" takes one entry of the part list `name`.
// Pair lists hold entries "left|right": "{name<}" is the left half and "{name>}" the right half
// of the same choice. A list chosen twice in one template gives the same entry both times.
struct Family {
    std::string fileName;   // package file, without folder and extension
    std::string className;  // the character class it defines
    int frames = 0;
    std::uint32_t seed = 1;
    Card card;
    int textSize = 26;
    std::uint32_t textColor = 0x333333;
    std::vector<std::string> templates;
    std::map<std::string, std::vector<std::string>> parts;
};

std::vector<Family> mascotFamilies();  // MC_pomrin0 .. MC_pomrin29
std::vector<Family> namedFamilies();   // the four other packages
std::vector<Family> allFamilies();     // the 34, in load order

}  // namespace package_gen
