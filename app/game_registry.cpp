#include "app/game_registry.hpp"

#include <algorithm>
#include <vector>

#include "shell/game_catalogue.hpp"
#include "shell/register_shell.hpp"

namespace chitayka {

void registerGameClasses(ComponentRegistry& registry)
{
    registerShellClasses(registry);
    // Two screens of one folder share its function: each is called once.
    std::vector<void (*)(ComponentRegistry&)> called;
    for (const CatalogueEntry& entry : gameCatalogue()) {
        if (!entry.registerClasses || std::find(called.begin(), called.end(), entry.registerClasses) != called.end()) continue;
        entry.registerClasses(registry);
        called.push_back(entry.registerClasses);
    }
}

}  // namespace chitayka
