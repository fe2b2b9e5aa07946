// The lock of what a scanning thread and the analysis share. A build with
// ALIASCLASSES_ONE_THREAD (the WebAssembly module, which never scans ahead)
// has no threads and no standard mutex: its lock does nothing.
#pragma once

#if !ALIASCLASSES_ONE_THREAD
#include <atomic>
#include <mutex>
#endif

namespace aliasclasses {

#if ALIASCLASSES_ONE_THREAD
struct Lock {};
struct Hold {
  explicit Hold(Lock&) {}
};
#else
// A mutex that spins a while before it sleeps: the scanning thread holds
// the word table for a batch of names at a time, which takes less than the
// sleep and the wake that the other thread would pay for waiting on it.
// Free is 0, held 1, held with a thread asleep on it 2 (which unlock wakes).
class SpinningMutex {
 public:
  void lock() {
    int free = 0;
    if (!state_.compare_exchange_strong(free, 1, std::memory_order_acquire,
                                        std::memory_order_relaxed)) [[unlikely]]
      wait();
  }
  void unlock() {
    if (state_.exchange(0, std::memory_order_release) == 2) [[unlikely]]
      state_.notify_one();
  }

 private:
  static constexpr int kSpins = 1000;
  static void pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
  }
  void wait() {
    for (int i = 0; i < kSpins; ++i) {
      pause();
      int free = 0;
      if (state_.load(std::memory_order_relaxed) == 0 &&
          state_.compare_exchange_strong(free, 1, std::memory_order_acquire,
                                         std::memory_order_relaxed))
        return;
    }
    while (state_.exchange(2, std::memory_order_acquire) != 0)
      state_.wait(2, std::memory_order_relaxed);
  }
  std::atomic<int> state_{0};
};

using Lock = SpinningMutex;
using Hold = std::lock_guard<SpinningMutex>;
#endif

}  // namespace aliasclasses
