#pragma once

#include <string>

namespace chitayka {

// Opens a link with the desktop's opener. The link is handed over as one argument,
// with no shell in between, so no text in it can change the command.
// Only http(s) and market links are opened, a store link as the store's page on the
// web (see storePageOnTheWeb); false when refused or the opener did not start.
bool openLink(const std::string& link);

}  // namespace chitayka
