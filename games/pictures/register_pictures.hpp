#pragma once

namespace chitayka {

class ComponentRegistry;

// The classes of the find-image and odd-word-out games that their layouts name.
void registerPicturesClasses(ComponentRegistry& registry);

}  // namespace chitayka
