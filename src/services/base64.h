#pragma once
// Base64 with the standard alphabet and "=" padding, no line breaks.

#include <string>
#include <string_view>

namespace services {

std::string base64Encode(std::string_view bytes);
// Reads what it can: characters outside the alphabet are skipped and decoding ends at the
// first "=", so damaged text gives some bytes (possibly none), never an error.
std::string base64Decode(std::string_view text);

}  // namespace services
