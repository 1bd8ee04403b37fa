/*
 * Turns a family's templates and part lists into frame texts that differ from one another.
 * composeFamily seeds one ArtRandom from the family, then for each frame draws a template, has
 * fillTemplate resolve its slots through pick, and lets checkGlyphs reject text the font cannot
 * draw. Accepted texts go into the caller's `used` set, so the result depends on the families
 * composed before as well as on the seed. A changed number or order of draws shifts the frames
 * that follow.
 */
#include "composer.h"

#include <map>
#include <sstream>
#include <stdexcept>

#include "font_coverage.h"

namespace package_gen {
namespace {

// `chosen` holds the index drawn for each list name within one template, so "{o<}" and "{o>}" use
// the same entry and only the first of them asks the generator. A missing or empty list throws.
const std::string& pick(const Family& family, const std::string& name, ArtRandom& rng,
                        std::map<std::string, std::size_t>& chosen) {
    auto it = family.parts.find(name);
    if (it == family.parts.end() || it->second.empty())
        throw std::runtime_error(family.className + ": no part list \"" + name + "\"");
    auto [pos, fresh] = chosen.try_emplace(name, 0);
    if (fresh) pos->second = rng.below(static_cast<std::uint32_t>(it->second.size()));
    return it->second[pos->second];
}

// An entry without a separator serves whole as both halves.
std::string half(const std::string& entry, bool left) {
    auto cut = entry.find(kPairSeparator);
    if (cut == std::string::npos) return entry;
    return left ? entry.substr(0, cut) : entry.substr(cut + 1);
}

// A line of nothing but ASCII and ideographic spaces.
bool blank(const std::string& line) {
    static const std::string ideographicSpace = "\xE3\x80\x80";
    for (std::size_t i = 0; i < line.size();) {
        if (line[i] == ' ') {
            ++i;
        } else if (line.compare(i, ideographicSpace.size(), ideographicSpace) == 0) {
            i += ideographicSpace.size();
        } else {
            return false;
        }
    }
    return true;
}

// Throws when the art holds a character the art font cannot draw (it would show as a box).
void checkGlyphs(const std::string& art, const Family& family) {
    for (std::size_t i = 0; i < art.size();) {
        unsigned char b = static_cast<unsigned char>(art[i]);
        int len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        // The mask keeps the lead byte's payload bits. For E3 81 82 the length is 3 and the start
        // value 3; the two following bytes make it 0xC1, then 0x3042.
        char32_t cp = len == 1 ? b : b & (0x7F >> len);
        for (int k = 1; k < len && i + k < art.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(art[i + k]) & 0x3F);
        if (!fontHasGlyph(cp))
            throw std::runtime_error(family.className + ": the art font has no \"" +
                                     art.substr(i, len) + "\" in:\n" + art);
        i += len;
    }
}

}  // namespace

std::string fillTemplate(const std::string& tmpl, const Family& family, ArtRandom& rng) {
    std::map<std::string, std::size_t> chosen;
    std::string filled;
    for (std::size_t i = 0; i < tmpl.size();) {
        if (tmpl[i] != '{') {
            filled += tmpl[i++];
            continue;
        }
        auto close = tmpl.find('}', i);
        if (close == std::string::npos) throw std::runtime_error("unclosed slot in " + tmpl);
        std::string name = tmpl.substr(i + 1, close - i - 1);
        i = close + 1;
        char side = name.empty() ? 0 : name.back();
        if (side == '<' || side == '>') {
            name.pop_back();
            filled += half(pick(family, name, rng, chosen), side == '<');
        } else {
            filled += pick(family, name, rng, chosen);
        }
    }
    // Drop the lines that an optional part left empty.
    std::istringstream lines(filled);
    std::string line, art;
    while (std::getline(lines, line)) {
        if (blank(line)) continue;
        // The break goes in front of each kept line but the first, so the art has no trailing
        // newline. If all lines were blank, it is empty.
        if (!art.empty()) art += '\n';
        art += line;
    }
    return art;
}

std::vector<std::string> composeFamily(const Family& family, std::set<std::string>& used) {
    ArtRandom rng(family.seed);
    std::vector<std::string> frames;
    frames.reserve(family.frames);
    // The limit counts for one frame and starts again with the next, so it ends the search once
    // new texts have become too rare.
    const int maxAttempts = 20000;
    while (static_cast<int>(frames.size()) < family.frames) {
        int attempts = 0;
        for (;;) {
            if (++attempts > maxAttempts)
                throw std::runtime_error(family.className + ": parts too few for " +
                                         std::to_string(family.frames) + " distinct frames");
            const auto& tmpl =
                family.templates[rng.below(static_cast<std::uint32_t>(family.templates.size()))];
            std::string art = fillTemplate(tmpl, family, rng);
            checkGlyphs(art, family);
            // The empty test comes first to keep an empty text out of `used`. A repeat draws again
            // from the advanced generator.
            if (art.empty() || !used.insert(art).second) continue;
            frames.push_back(std::move(art));
            break;
        }
    }
    return frames;
}

}  // namespace package_gen
