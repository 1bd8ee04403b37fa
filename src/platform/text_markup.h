#pragma once
// The HTML subset of the game's text fields: <font size='26' color='#FF0000'> (size in
// pixels), <b>, <br>, <p align='center'>, line feeds, and the entities &lt; &gt; &amp; &quot;
// &apos; &nbsp;. Unknown tags are dropped; text is never interpreted beyond this.

#include <string_view>
#include <vector>

#include "platform/display.h"

namespace plat {

std::vector<TextParagraph> parseTextMarkup(std::string_view html, const TextFormat& base);
// Plain text as one paragraph per line feed, in the base format.
std::vector<TextParagraph> plainParagraphs(std::string_view text, const TextFormat& base);
// Escapes text so that it shows as itself inside markup.
std::string escapeMarkup(std::string_view text);
// Parses "#RRGGBB", "0xRRGGBB" or a decimal number.
bool parseColor(std::string_view s, std::uint32_t& out);

}  // namespace plat
