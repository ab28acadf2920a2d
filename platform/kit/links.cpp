#include "platform/kit/links.hpp"

namespace chitayka {

bool isOpenableLink(const std::string& link)
{
    for (const char* scheme : {"https://", "http://", "market://"})
        if (link.rfind(scheme, 0) == 0) return true;
    return false;
}

}  // namespace chitayka
