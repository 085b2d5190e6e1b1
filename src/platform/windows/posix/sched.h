// The system's sched.h, and the processors this process may run on, as sched_getaffinity
// tells them on Linux.
#pragma once
#include_next <sched.h>

struct cpu_set_t {
  unsigned long long mask;
};
int sched_getaffinity(int pid, size_t size, cpu_set_t* set);
#define CPU_COUNT(set) __builtin_popcountll((set)->mask)
