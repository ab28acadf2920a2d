// Feeds arbitrary bytes to the WAV reader as a packaged sound. What it gives must
// be safe to mix: finite samples, and no more of them than the slowest rate it
// takes (8000 Hz, one byte a sample) makes of the file at 44100 Hz.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/services/resources.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    chitayka::SoundClip clip = chitayka::decodeWav("Fuzz", std::string(reinterpret_cast<const char*>(data), size));
    if (!clip) return 0;
    if (clip->samples.size() > size * 6) __builtin_trap();
    for (float sample : clip->samples)
        if (!std::isfinite(sample)) __builtin_trap();
    return 0;
}
