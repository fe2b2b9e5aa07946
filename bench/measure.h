// Runs a command as a child process and measures it as a whole: wall time
// from start to exit, and the peak resident memory the kernel recorded.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace aliasclasses::bench {

struct Measurement {
  double seconds = 0;
  double peakMB = 0;  // 2^20 bytes
  bool ok = false;    // every run exited with status 0
};

// Runs `argv` `repeat` times with standard output sent to `out` (by default
// /dev/null) and, when `quiet`, standard error too; the time is that of the
// fastest run, the least disturbed by the rest of the machine, and the
// memory the highest peak of all runs.
Measurement measure(const std::vector<std::string>& argv, std::uint64_t repeat, bool quiet = false,
                    const char* out = "/dev/null");

}  // namespace aliasclasses::bench
