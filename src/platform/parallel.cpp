/*
 * Hands out item numbers from one shared counter to a few threads, and lets the calling thread
 * report finished items in ascending order. Each worker marks its item under a mutex, and the
 * caller waits for the marks one by one before calling done. With one worker, or no helper thread
 * for ordered reporting, the same items run in a plain loop.
 */
#include "platform/parallel.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

constexpr unsigned kMostWorkers = 8;

void work_in_order(size_t count, const std::function<void(size_t)>& work,
                   const std::function<void(size_t)>& done) {
  for (size_t i = 0; i < count; ++i) {
    work(i);
    if (done) done(i);
  }
}

}  // namespace

unsigned usable_cores() {
#if defined(__EMSCRIPTEN__)
  return 1;  // the browser build starts no threads
#else
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  return std::max(1u, std::thread::hardware_concurrency());
#endif
}

void run_in_parallel(size_t count, unsigned workers, const std::function<void(size_t)>& work,
                     const std::function<void(size_t)>& done) {
  if (workers == 0) workers = usable_cores();
  // 16 cores and 3 items give 3 workers; no items give 0, and the plain loop then does nothing.
  workers = static_cast<unsigned>(std::min<size_t>({workers, kMostWorkers, count}));
  if (workers <= 1) return work_in_order(count, work, done);

  std::atomic<size_t> next{0};
  std::mutex guard;
  std::condition_variable finished_one;
  std::vector<bool> finished(count, false);
  auto take_items = [&] {
    for (size_t i; (i = next.fetch_add(1)) < count;) {
      work(i);
      // vector<bool> packs its flags into shared words, so even marks for different items need the
      // lock.
      const std::lock_guard<std::mutex> lock(guard);
      finished[i] = true;
      finished_one.notify_one();
    }
  };
  // With nothing to report in order, this thread works as one of them.
  const size_t wanted = done ? workers : workers - 1;
  std::vector<std::thread> helpers;
  try {
    while (helpers.size() < wanted) helpers.emplace_back(take_items);
  } catch (const std::system_error&) {
  }
  if (!done) {
    take_items();
    for (std::thread& t : helpers) t.join();
    return;
  }
  if (helpers.empty()) return work_in_order(count, work, done);
  for (size_t i = 0; i < count; ++i) {
    std::unique_lock<std::mutex> lock(guard);
    finished_one.wait(lock, [&] { return finished[i]; });
    // Unlocked before done, so that workers can mark items while a slow report runs.
    lock.unlock();
    done(i);
  }
  for (std::thread& t : helpers) t.join();
}
