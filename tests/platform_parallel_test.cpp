// Work spread over threads: every item worked once, results handed back in order even when the
// items finish out of order, and the same on one thread as on many.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/parallel.h"

TEST(PlatformParallel, EveryItemOnceAndReportedInOrder) {
  for (const unsigned workers : {0u, 1u, 3u, 8u, 20u}) {
    for (const size_t count : {size_t{0}, size_t{1}, size_t{2}, size_t{37}}) {
      std::vector<std::atomic<int>> times_worked(count);
      std::vector<size_t> reported;
      std::vector<int> seen_when_reported;
      run_in_parallel(
          count, workers,
          [&](size_t i) {
            // The early items take longest, so later ones tend to finish first.
            std::this_thread::sleep_for(std::chrono::microseconds(50 * (count - i)));
            ++times_worked[i];
          },
          [&](size_t i) {
            reported.push_back(i);
            seen_when_reported.push_back(times_worked[i].load());
          });
      ASSERT_EQ(reported.size(), count) << workers;
      for (size_t i = 0; i < count; ++i) {
        EXPECT_EQ(reported[i], i) << workers;
        EXPECT_EQ(seen_when_reported[i], 1) << workers;  // reported only once it was worked
        EXPECT_EQ(times_worked[i].load(), 1) << workers;
      }
    }
  }
}

TEST(PlatformParallel, UsableCoresIsAtLeastOne) { EXPECT_GE(usable_cores(), 1u); }
