#pragma once
// Opens character package files (assets/packages/FORMAT.md): each class becomes a clip class
// whose frames each show one text-art character on its background card.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/library.h"

namespace plat {

// The classes a package defines. Throws LoadError naming `file` when the bytes are empty,
// short, damaged or out of bounds. The package is data only; nothing in it runs.
std::vector<std::shared_ptr<const ClipClass>> openCharacterPackage(
    std::span<const std::uint8_t> bytes, const std::string& file);

// Reads a whole file. False, with the reason in `error`, when it cannot be read.
bool readFileBytes(const std::string& path, std::vector<std::uint8_t>& out, std::string& error);

}  // namespace plat
