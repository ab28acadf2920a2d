#pragma once

namespace chitayka {

// Before any thread starts: the window's threads share the frame's memory pool of
// glibc's allocator (elsewhere this does nothing). Each thread that allocates would
// otherwise get a pool of its own that keeps what it freed (the record's writer, the
// audio device's, the picture decoders), for few allocations: some 0.6 MiB of the
// menu's peak.
void shareOneHeapAmongThreads();

}  // namespace chitayka
