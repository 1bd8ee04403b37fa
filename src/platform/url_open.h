#pragma once
// Opening an address outside the game. Addresses can come from the server (news and icon
// links), so only web pages and mail are opened: http, https and mailto, nothing with control
// characters in it, and never through a shell.

#include <string>
#include <string_view>

namespace plat {

// True for an http or https address with a host, or a mailto address; the scheme in any case.
bool isOpenableUrl(std::string_view url);

// Starts the desktop's handler (xdg-open) with the address as its one argument, without a
// shell, and reaps it when it ends. False when it could not be started.
bool launchUrlHandler(const std::string& url);

}  // namespace plat
