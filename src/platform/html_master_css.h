#pragma once
// The web view's own master stylesheet: how each HTML element shows before a page styles it.
// The HTML engine has no built-in defaults, so without it nothing would be a block or a table.

namespace plat {

const char* htmlMasterStylesheet();

}  // namespace plat
