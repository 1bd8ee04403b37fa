#pragma once
// The store's file form: one CBOR map {"format", "version", "crc32", "entries"}, where
// "entries" is a byte string holding the CBOR map of the store's entries and "crc32" its
// checksum, so damage anywhere in the entries is found instead of read as other values.
//
// Kinds: numbers are written as 64-bit floats, byte blocks as CBOR byte strings, undefined (and
// functions, which cannot be kept) as an empty byte string tagged 247. A list or map that holds
// itself is written as null where it comes round again.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/object.h"

namespace plat {

// `sizeHint`: the size of the last encoding, to reserve the buffer once.
std::vector<std::uint8_t> encodeStoreFile(const Object& entries, std::size_t sizeHint = 0);

// The entries of a store file, or null with `error` telling why the bytes are no store file.
ObjectRef decodeStoreFile(std::span<const std::uint8_t> bytes, std::string& error);

std::uint32_t crc32(std::span<const std::uint8_t> bytes);

}  // namespace plat
