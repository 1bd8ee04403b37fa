#pragma once
// Which characters the art font can draw, so that no character shows an empty box.

namespace package_gen {

bool fontHasGlyph(char32_t codePoint);

}  // namespace package_gen
