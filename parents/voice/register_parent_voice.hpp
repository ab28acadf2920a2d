#pragma once

namespace chitayka {

class ComponentRegistry;

// The classes that the «Мой голос» screen's layout names.
void registerParentVoiceClasses(ComponentRegistry& registry);

}  // namespace chitayka
