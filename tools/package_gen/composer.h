#pragma once
// Composes the text art of a family's frames.

#include <set>
#include <string>
#include <vector>

#include "art_random.h"
#include "family.h"

namespace package_gen {

// Separates the halves of a pair entry ("left" kPairSeparator "right").
inline constexpr char kPairSeparator = '\x1F';
inline std::string pair(const std::string& left, const std::string& right) {
    return left + kPairSeparator + right;
}

// Fills one template with random parts. Empty lines (an optional part left out) are dropped.
std::string fillTemplate(const std::string& tmpl, const Family& family, ArtRandom& rng);

// The family's frames in order; every text is new to `used`, which collects them across
// families. Throws std::runtime_error when the family's parts cannot give enough distinct ones.
std::vector<std::string> composeFamily(const Family& family, std::set<std::string>& used);

}  // namespace package_gen
