#pragma once

#include "platform/services/parent_voice.hpp"

namespace chitayka {

// A parent's recordings in the browser's IndexedDB (web/voices.js). The page reads
// them all before the game starts and hands them over (add); a recording kept or
// deleted is written through to the database, each in one transaction, so a
// recording is there whole or not at all.
class WebVoiceStore : public MemoryVoiceStore {
public:
    // A recording the page read from the database, before the game started.
    void add(const std::string& name, std::string wav) { MemoryVoiceStore::write(name, wav); }
    bool write(const std::string& name, const std::string& wav) override;
    bool remove(const std::string& name) override;
};

}  // namespace chitayka
