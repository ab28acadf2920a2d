/*
 * Limits glibc's malloc to a single arena for all threads.
 */
#include "platform/sdl/heap_tuning.hpp"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace chitayka {

void shareOneHeapAmongThreads()
{
#ifdef __GLIBC__
    mallopt(M_ARENA_MAX, 1);
#endif
}

}  // namespace chitayka
