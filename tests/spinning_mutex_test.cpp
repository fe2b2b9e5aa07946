// The word table's lock: held by one thread at a time, also when the other
// spins out and sleeps on it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "core/lock.h"

namespace aliasclasses {
namespace {

// Threads that take the lock many times each, some holding it long enough
// that the others sleep, count under it; a count that is lost or a holder
// that finds another inside shows the lock letting two in.
TEST(SpinningMutex, LetsOneThreadInAtATime) {
  SpinningMutex lock;
  std::uint64_t count = 0;
  int inside = 0;
  bool together = false;
  constexpr int kThreads = 4, kRounds = 20000;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < kRounds; ++i) {
        const std::lock_guard<SpinningMutex> hold(lock);
        together = together || ++inside != 1;
        ++count;
        // Now and then a hold longer than the spin, so that the others sleep.
        if (t == 0 && i % 2000 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        --inside;
      }
    });
  for (std::thread& t : threads)
    t.join();
  EXPECT_FALSE(together);
  EXPECT_EQ(count, std::uint64_t{kThreads} * kRounds);
}

}  // namespace
}  // namespace aliasclasses
