#pragma once

namespace chitayka {

// SDL, SDL_image and SDL_ttf started for as long as this object lives.
// Throws std::runtime_error when video cannot start; sound is started apart
// (see AudioOutput), since a machine without a speaker still plays silently.
class SdlRuntime {
public:
    SdlRuntime();
    ~SdlRuntime();
    SdlRuntime(const SdlRuntime&) = delete;
    SdlRuntime& operator=(const SdlRuntime&) = delete;
};

}  // namespace chitayka
