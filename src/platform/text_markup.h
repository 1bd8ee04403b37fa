#pragma once
// The HTML subset of the game's text fields: <font size='26' color='#FF0000'> (size in
// pixels), <b>, <br>, <p align='center'>, line feeds, the entities &lt; &gt; &amp; &quot;
// &apos; &nbsp; and numeric references (&#12354; &#x3042;). Server texts come through here, so
// any text is read as a browser reads it: a "<" opens a tag only when a letter (or "/" and a
// letter, or "!") follows and a ">" closes it, otherwise it is text; unknown tags are dropped;
// text is never interpreted beyond this.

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
