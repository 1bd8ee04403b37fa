// table_gen: writes the two large game tables that are content rather than rules, once, with a
// fixed seed, as C++ initialiser lists the build compiles in:
//   - the mascot character order (src/catalogue/enemy_data_table.inc), every frame of every
//     mascot package exactly once, with the rows the game's design fixes in their places;
//   - the lucky bag's power-up pictures (src/app/gacha_kyara_table.inc), with the given counts
//     per package, rows and repeated pictures.
// Usage: table_gen <source root>. The output is committed; the tests check its rules.

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "art_random.h"

namespace {

using Row = std::pair<int, int>;  // package, frame

constexpr std::array<int, 30> kMascotFrames = {280, 557, 528, 390, 247, 432, 359, 261, 344, 191,
                                               240, 228, 194, 224, 157, 212, 191, 152, 211, 213,
                                               169, 215, 138, 119, 115, 140, 111, 122, 116, 272};

template <class T>
void shuffle(std::vector<T>& v, package_gen::ArtRandom& rng) {
    for (std::size_t i = v.size(); i > 1; --i)
        std::swap(v[i - 1], v[rng.below(static_cast<std::uint32_t>(i))]);
}

std::vector<Row> placeAround(const std::map<int, Row>& fixed, std::vector<Row> rest,
                             std::size_t total) {
    std::vector<Row> table(total);
    std::size_t next = 0;
    for (std::size_t i = 0; i < total; ++i) {
        auto it = fixed.find(static_cast<int>(i));
        table[i] = it != fixed.end() ? it->second : rest.at(next++);
    }
    if (next != rest.size()) throw std::runtime_error("rows left over");
    return table;
}

std::vector<Row> enemyTable() {
    const std::map<int, Row> fixed = {
        {0, {2, 206}},  {1, {20, 69}},   {2, {2, 170}},    {3, {2, 224}},    {4, {0, 180}},
        {5, {2, 389}},  {6, {2, 207}},   {7, {2, 193}},    {8, {15, 102}},   {9, {19, 51}},
        {10, {2, 231}}, {11, {14, 110}}, {7125, {12, 33}}, {7126, {1, 413}}, {7127, {3, 286}}};
    std::set<Row> taken;
    for (auto& [i, r] : fixed) taken.insert(r);
    std::vector<Row> rest;
    for (int p = 0; p < 30; ++p)
        for (int f = 1; f <= kMascotFrames[p]; ++f)
            if (!taken.count({p, f})) rest.push_back({p, f});
    package_gen::ArtRandom rng(20260101u);
    shuffle(rest, rng);
    return placeAround(fixed, rest, 7128);
}

std::vector<Row> gachaTable() {
    constexpr std::array<int, 30> kCounts = {50, 39, 40, 58, 34, 35, 62, 33, 41, 20,
                                             72, 35, 43, 38, 35, 56, 40, 55, 58, 55,
                                             48, 37, 28, 14, 38, 30, 30, 37, 32, 33};
    const std::map<int, Row> fixed = {
        {0, {7, 221}},  {1, {13, 223}}, {2, {12, 113}}, {3, {9, 116}},    {4, {6, 198}},
        {14, {14, 91}}, {15, {29, 48}}, {16, {23, 28}}, {1224, {1, 549}}, {1225, {1, 556}}};
    const std::vector<Row> twice = {{10, 22}, {17, 89}, {18, 34}};
    package_gen::ArtRandom rng(20260202u);
    // Each package's pictures: the fixed ones, the repeated ones (two rows each), then new
    // frames drawn at random until the package's count is reached.
    std::vector<Row> all;
    for (int p = 0; p < 30; ++p) {
        std::vector<Row> rows;
        std::set<int> frames;
        for (auto& [i, r] : fixed)
            if (r.first == p) rows.push_back(r), frames.insert(r.second);
        for (auto& r : twice)
            if (r.first == p) rows.push_back(r), rows.push_back(r), frames.insert(r.second);
        while (static_cast<int>(rows.size()) < kCounts[p]) {
            int f = 1 + static_cast<int>(rng.below(kMascotFrames[p]));
            if (frames.insert(f).second) rows.push_back({p, f});
        }
        all.insert(all.end(), rows.begin(), rows.end());
    }
    // The fixed rows go to their places; the others are mixed over the rest.
    std::vector<Row> rest;
    std::multiset<Row> toPlace(all.begin(), all.end());
    for (auto& [i, r] : fixed) toPlace.erase(toPlace.find(r));
    rest.assign(toPlace.begin(), toPlace.end());
    shuffle(rest, rng);
    return placeAround(fixed, rest, 1226);
}

void write(const std::string& path, const std::string& what, const std::vector<Row>& rows) {
    std::ofstream out(path, std::ios::trunc);
    out << "// " << what
        << "\n// Written once by tools/table_gen with a fixed seed; do not edit by hand.\n";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        out << "{" << rows[i].first << ", " << rows[i].second << "},";
        out << ((i % 10 == 9 || i + 1 == rows.size()) ? "\n" : " ");
    }
    if (!out) throw std::runtime_error(path + ": cannot be written");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: table_gen <source root>\n";
        return 2;
    }
    try {
        std::string root = argv[1];
        write(root + "/src/catalogue/enemy_data_table.inc",
              "The mascot characters in catalogue order: {package, frame} for indexes 0 to 7,127.",
              enemyTable());
        write(root + "/src/app/gacha_kyara_table.inc",
              "The lucky bag's power-up character pictures: {package, frame}, 1,226 rows.",
              gachaTable());
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "table_gen: " << e.what() << "\n";
        return 1;
    }
}
