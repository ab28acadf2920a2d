#include "shell/screen_list.hpp"

namespace chitayka {

std::vector<std::string> screenListNames()
{
    std::vector<std::string> names;
    for (const ScreenListEntry& screen : kScreenList) names.emplace_back(screen.name);
    return names;
}

std::string russianScreenTitle(int position)
{
    if (position < 0 || position >= static_cast<int>(kScreenList.size())) return {};
    return kScreenList[static_cast<size_t>(position)].title;
}

}  // namespace chitayka
