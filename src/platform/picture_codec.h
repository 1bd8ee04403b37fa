#pragma once
// PNG and JPEG bytes to pixels and pixels back to PNG bytes, with SDL_image. Pictures come from
// addresses the server gives, so the declared size is checked before anything is decoded.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/display.h"

namespace plat {

inline constexpr int kMaxPictureSide = 4096;

// Null when the bytes are not a PNG or JPEG, are damaged, or declare a side above
// kMaxPictureSide.
BitmapDataRef decodePictureBytes(const void* data, std::size_t size);

// False when the pixels cannot be encoded.
bool encodePictureAsPng(const BitmapData& pixels, std::vector<std::uint8_t>& out);

}  // namespace plat
