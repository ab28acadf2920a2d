/*
 * Ties the class ParentVoiceScript to the name "ParentVoiceScript" in the registry it is given.
 */
#include "parents/voice/register_parent_voice.hpp"

#include "parents/voice/parent_voice_script.hpp"
#include "platform/scene/component_registry.hpp"

namespace chitayka {

void registerParentVoiceClasses(ComponentRegistry& registry) { registry.add<ParentVoiceScript>("ParentVoiceScript"); }

}  // namespace chitayka
