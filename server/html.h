#pragma once

#include <string>
#include <string_view>

namespace gameserver {

// The text as HTML text or attribute value: & < > " and ' become entities, all else is kept.
std::string escapeHtml(std::string_view text);

}  // namespace gameserver
