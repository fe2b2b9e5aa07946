// The lock of what a scanning thread and the analysis share. A build with
// ALIASCLASSES_ONE_THREAD (the WebAssembly module, which never scans ahead)
// has no threads and no standard mutex: its lock does nothing.
#pragma once

#if !ALIASCLASSES_ONE_THREAD
#include <mutex>
#endif

namespace aliasclasses {

#if ALIASCLASSES_ONE_THREAD
struct Lock {};
struct Hold {
  explicit Hold(Lock&) {}
};
#else
using Lock = std::mutex;
using Hold = std::lock_guard<std::mutex>;
#endif

}  // namespace aliasclasses
