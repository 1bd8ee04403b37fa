#pragma once
// Writes character package files in our format (assets/packages/FORMAT.md).

#include <cstdint>
#include <string>
#include <vector>

#include "family.h"

namespace package_gen {

struct ClassData {
    std::string name;
    Card card;
    int textSize = 26;
    std::uint32_t textColor = 0x333333;
    std::vector<std::string> frames;  // text art, one per frame
};

std::vector<std::uint8_t> writePackage(const std::vector<ClassData>& classes);

struct PackageFile {
    std::string fileName;  // e.g. "MC_pomrin0.zpk"
    std::vector<std::uint8_t> bytes;
};

// All 34 packages, in load order. The same bytes on every run and machine.
std::vector<PackageFile> generateAll();

// FNV-1a 64 over the files' names and bytes in order: one number that tells whether the
// generator's output changed.
std::uint64_t digestOf(const std::vector<PackageFile>& files);

}  // namespace package_gen
