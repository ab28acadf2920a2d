#include "platform/kit/links.hpp"

#include <string_view>

namespace chitayka {

namespace {

constexpr std::string_view kStoreDetails = "market://details?";
constexpr std::string_view kStoreDetailsOnTheWeb = "https://play.google.com/store/apps/details?";

}  // namespace

bool isOpenableLink(const std::string& link)
{
    for (const char* scheme : {"https://", "http://", "market://"})
        if (link.rfind(scheme, 0) == 0) return true;
    return false;
}

std::string storePageOnTheWeb(const std::string& link)
{
    if (link.rfind(kStoreDetails, 0) != 0) return link;
    // The query goes over as it stands: the game percent-encodes the id, so it stays one parameter.
    return std::string(kStoreDetailsOnTheWeb) + link.substr(kStoreDetails.size());
}

}  // namespace chitayka
