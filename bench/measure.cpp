// Measuring child processes.
#include "measure.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <limits>

// Runs a command through posix_spawn and wait4 and folds its repeated runs into one result.
// measure calls runOnce for one run after another, so they never overlap. The child inherits this
// process's environment through environ.
extern char** environ;

namespace aliasclasses::bench {

namespace {

// One run: its wall time, its peak resident memory, and whether it exited with 0.
Measurement runOnce(const std::vector<std::string>& argv, bool quiet, const char* out) {
  std::vector<char*> args;
  for (const std::string& a : argv)
    args.push_back(const_cast<char*>(a.c_str()));
  // posix_spawn needs a null-terminated array; args[0] must exist and be a path, since PATH is not
  // searched.
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (quiet) posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

  Measurement m;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // A run that cannot start keeps the defaults, 0 seconds and ok false, so the time counts only
  // when ok is true.
  if (spawned != 0) return m;
  int status = 0;
  rusage usage{};
  // wait4 gives the usage of this child alone, so earlier runs do not raise its peak.
  if (wait4(pid, &status, 0, &usage) != pid) return m;
  m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  m.peakMB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // the kernel counts in KiB
  m.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return m;
}

}  // namespace

Measurement measure(const std::vector<std::string>& argv, std::uint64_t repeat, bool quiet,
                    const char* out) {
  // Neutral starting values: the first run replaces infinity, and one failure turns ok false for
  // good.
  Measurement best{std::numeric_limits<double>::infinity(), 0, true};
  for (std::uint64_t i = 0; i < std::max<std::uint64_t>(repeat, 1); ++i) {
    const Measurement m = runOnce(argv, quiet, out);
    best.seconds = std::min(best.seconds, m.seconds);
    best.peakMB = std::max(best.peakMB, m.peakMB);
    best.ok = best.ok && m.ok;
  }
  return best;
}

}  // namespace aliasclasses::bench
