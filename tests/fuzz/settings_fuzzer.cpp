// Feeds arbitrary text to the settings reader as the stored settings file, then
// reads, changes and writes them as the game does.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/services/settings.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    chitayka::MemorySettingsStore store;
    store.text = std::string(reinterpret_cast<const char*>(data), size);
    chitayka::Settings settings(store);
    (void)settings.getInt("openedTimes", -1);
    settings.setInt("isLetterSoundsOn", settings.getInt("isLetterSoundsOn", 1) == 1 ? 0 : 1);
    // What was written must read back whole.
    chitayka::Settings again(store);
    if (!again.loadProblem().empty() || again.getInt("isLetterSoundsOn", -1) == -1) __builtin_trap();
    return 0;
}
