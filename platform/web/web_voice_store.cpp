/*
 * Both overrides call the page first and the in-memory store second, and a write the page refuses
 * leaves memory unchanged.
 */
#include "platform/web/web_voice_store.hpp"

#include "platform/web/browser.hpp"

namespace chitayka {

bool WebVoiceStore::write(const std::string& name, const std::string& wav)
{
    if (!browser::keepVoice(name, wav)) return false;
    return MemoryVoiceStore::write(name, wav);
}

bool WebVoiceStore::remove(const std::string& name)
{
    browser::forgetVoice(name);
    return MemoryVoiceStore::remove(name);
}

}  // namespace chitayka
