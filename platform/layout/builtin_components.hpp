#pragma once

namespace chitayka {

class ComponentRegistry;

// The engine's own component classes, by the names layouts give them: Canvas,
// PointerInput, Image, Text, Button, Toggle, PanelGroup, GridLayout, SoundSource, Animator.
void registerBuiltinComponents(ComponentRegistry& registry);

}  // namespace chitayka
