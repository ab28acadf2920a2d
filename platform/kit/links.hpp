#pragma once

#include <string>

namespace chitayka {

// Only web and store links leave the game: a link of any other kind (a file, a
// program, a script) is never opened, whatever a layout says.
bool isOpenableLink(const std::string& link);

// A store link as the store's page on the web: "market://details?id=ID" becomes
// "https://play.google.com/store/apps/details?id=ID", the same app's page, which any
// browser opens (a market link only opens where the store app is installed: a phone,
// never a desktop's or an iPad's browser). Any other link is given back as it is.
std::string storePageOnTheWeb(const std::string& link);

}  // namespace chitayka
