#include "platform/short_run_memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void keep_memory_for_a_short_run() {
#if defined(__GLIBC__)
  // A command builds an editor's worth of pages (about 1.5 MB) more than once; with the
  // defaults each is mapped afresh and unmapped again, and each thread maps a pool of its own.
  // 32 MB is the most the allocator takes for the first; larger values are refused.
  constexpr int kNoMapBelow = 32 << 20, kNoTrimBelow = 512 << 20;
  mallopt(M_MMAP_THRESHOLD, kNoMapBelow);
  mallopt(M_TRIM_THRESHOLD, kNoTrimBelow);
  mallopt(M_ARENA_MAX, 1);
#endif
}
