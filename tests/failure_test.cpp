// The command when memory runs out at any one allocation, and when its
// output can be written only in part. In every run it gives either its
// normal output or exactly the documented answer, and never dies of a signal.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <set>
#include <thread>

#include "run_command.h"

namespace {

namespace fs = std::filesystem;

const std::string kBinary = ALIASCLASSES_BINARY;
const std::string kExamples = ALIASCLASSES_EXAMPLES;
const std::string kOutOfMemory = "\n Failure : malloc at 240";

struct Case {
  std::string example;
  std::vector<std::string> options;
  std::string name;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Small inputs, one with every warning and one with structures, under
// every option.
std::vector<Case> cases() {
  const std::pair<std::string, std::vector<std::string>> options[] = {
      {"Plain", {}},
      {"Warnings", {"-W"}},
      {"Json", {"--json"}},
      {"Dot", {"--dot"}},
      {"ExplainPair", {"--explain", "x,y"}},
      {"ExplainOne", {"--explain", "x"}},
      {"Trace", {"--trace"}},
  };
  std::vector<Case> all;
  for (const std::string example : {"overview", "warnings", "structures"})
    for (const auto& [name, args] : options)
      all.push_back({example, args, example + name});
  return all;
}

// The command with `options` on `file`.
Invocation commandOn(const std::vector<std::string>& options, const std::string& file) {
  Invocation run;
  run.argv = {kBinary};
  run.argv.insert(run.argv.end(), options.begin(), options.end());
  run.argv.push_back(file);
  return run;
}

Invocation runOf(const Case& c) { return commandOn(c.options, kExamples + "/" + c.example + ".c"); }

// Runs `count` runs, made by `make` from their indices, on every core.
std::vector<CommandResult> runAll(std::size_t count,
                                  const std::function<Invocation(std::size_t)>& make) {
  std::vector<CommandResult> results(count);
  std::atomic<std::size_t> next{0};
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < std::max(2u, std::thread::hardware_concurrency()); ++t)
    workers.emplace_back([&] {
      for (std::size_t i; (i = next++) < count;)
        results[i] = runCommand(make(i));
    });
  for (std::thread& w : workers)
    w.join();
  return results;
}

#ifdef ALIASCLASSES_ALLOC_FAIL
const std::string kInjector = ALIASCLASSES_ALLOC_FAIL;
#else
// Not built under the address sanitizer, whose allocator the injector
// cannot stand in front of, and which reserves more address space than the
// limit of the large run allows.
const std::string kInjector;
#endif
constexpr const char* kNoInjector =
    "the allocation-failure injector is not built under the address sanitizer";

// Either the run was not disturbed (a failure the C library makes up for,
// such as a stream's buffer it does without), or it ended with status 2 and
// the message after a prefix of the normal output, and no more on standard
// error than a prefix of what it would have written there.
void expectNormalOrAnswer(const CommandResult& r, const CommandResult& normal, std::size_t k) {
  EXPECT_EQ(r.signal, 0) << "allocation " << k;
  if (r.status == normal.status && r.out == normal.out) {
    EXPECT_EQ(r.err, normal.err) << "allocation " << k;
    return;
  }
  EXPECT_EQ(r.status, 2) << "allocation " << k << ": " << r.err;
  ASSERT_TRUE(r.out.ends_with(kOutOfMemory)) << "allocation " << k << ": " << r.out;
  EXPECT_TRUE(normal.out.starts_with(r.out.substr(0, r.out.size() - kOutOfMemory.size())))
      << "allocation " << k;
  EXPECT_TRUE(normal.err.starts_with(r.err)) << "allocation " << k << ": " << r.err;
}

// The run undisturbed, with the number of its allocations, then once with
// each allocation failing in turn; every result is checked as above.
struct EveryAllocation {
  CommandResult normal;
  std::vector<CommandResult> failing;  // [k - 1]: the k-th allocation failed
  std::size_t answered = 0;            // how many ended with the message
};

EveryAllocation failEveryAllocation(const Invocation& base) {
  EveryAllocation e;
  const TempFile countFile("count", "");
  Invocation counted = base;
  counted.env = {"LD_PRELOAD=" + kInjector, "ALLOC_FAIL_AT=0",
                 "ALLOC_COUNT_FILE=" + countFile.path().string()};
  e.normal = runCommand(counted);
  EXPECT_EQ(e.normal.out, runCommand(base).out) << "the injector changes the output";
  const std::string count = readFile(countFile.path());
  EXPECT_FALSE(count.empty()) << "the injector did not count";
  const std::size_t total = count.empty() ? 0 : std::stoul(count);
  e.failing = runAll(total, [&](std::size_t i) {
    Invocation run = base;
    run.env = {"LD_PRELOAD=" + kInjector, "ALLOC_FAIL_AT=" + std::to_string(i + 1)};
    return run;
  });
  for (std::size_t i = 0; i < total; ++i) {
    expectNormalOrAnswer(e.failing[i], e.normal, i + 1);
    e.answered += e.failing[i].status == 2 && e.failing[i].out.ends_with(kOutOfMemory);
  }
  return e;
}

class OutOfMemory : public ::testing::TestWithParam<Case> {};

TEST_P(OutOfMemory, AtEveryAllocation) {
  if (kInjector.empty()) GTEST_SKIP() << kNoInjector;
  const EveryAllocation e = failEveryAllocation(runOf(GetParam()));
  EXPECT_EQ(e.normal.status, 0) << e.normal.err;
  // Nearly every failure is answered: the injector did make them fail.
  EXPECT_GT(e.failing.size(), 10u);
  EXPECT_GT(e.answered, e.failing.size() / 2) << e.failing.size() << " allocations";
}

INSTANTIATE_TEST_SUITE_P(Examples, OutOfMemory, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return info.param.name; });

// The command's message for a file that cannot be opened is written before
// the reason on standard error is put together: memory that runs out then
// is answered after that message, which is not lost in a stream's buffer.
TEST(OutOfMemoryAfterOutput, FollowsWhatWasWritten) {
  if (kInjector.empty()) GTEST_SKIP() << kNoInjector;
  Invocation run;
  run.argv = {kBinary, "missing.c", "ignored.c"};
  const EveryAllocation e = failEveryAllocation(run);
  EXPECT_EQ(e.normal.status, 1);
  const std::string written = "Could not open file [missing.c] \n";
  EXPECT_EQ(e.normal.out, written);
  EXPECT_TRUE(std::any_of(e.failing.begin(), e.failing.end(),
                          [&](const CommandResult& r) { return r.out == written + kOutOfMemory; }));
}

// An input large enough for the scan to run on a thread of its own: a
// comment of 1 MiB of spaces, then a few statements.
std::string scannedAhead() {
  return "/*" + std::string(1 << 20, ' ') + "*/\nint x, *p, *q;\np = &x;\nq = p;\n";
}

// The same sweep on an input that starts the scanning thread, with the
// default report and with --dot, on the default threads and on 8: the
// thread's own allocations may fail too, and the answer is the same.
TEST(OutOfMemoryWhileScanningAhead, AtEveryAllocation) {
  if (kInjector.empty()) GTEST_SKIP() << kNoInjector;
  const TempFile file("ahead.c", scannedAhead());
  for (const std::vector<std::string>& options :
       {std::vector<std::string>{}, {"--dot"}, {"-j8"}, {"-j8", "--dot"}}) {
    const EveryAllocation e = failEveryAllocation(commandOn(options, file.path().string()));
    EXPECT_EQ(e.normal.status, 0) << e.normal.err;
    EXPECT_GT(e.answered, e.failing.size() / 2) << e.failing.size() << " allocations";
  }
}

#ifdef ALIASCLASSES_THREAD_FAIL
const std::string kThreadRefuser = ALIASCLASSES_THREAD_FAIL;
#else
const std::string kThreadRefuser;
#endif

// A thread that cannot be started is no failure: the scan stays on the
// calling thread and the output is the same, byte for byte. The refuser
// logs each refusal, so the run did ask for the thread.
TEST(ThreadRefused, ScansOnTheCallingThread) {
  if (kThreadRefuser.empty())
    GTEST_SKIP() << "the thread refuser is not built under the address sanitizer";
  std::string input = scannedAhead();
  for (int i = 0; i < 20000; ++i) {
    const std::string n = std::to_string(i);
    input += "p" + n + " = &x" + n + "; q" + n + " = p" + n + "; *q" + n + " = y;\n";
  }
  const TempFile file("ahead.c", input);
  for (const std::vector<std::string>& options :
       {std::vector<std::string>{}, {"--dot"}, {"--json"}}) {
    Invocation run = commandOn(options, file.path().string());
    const CommandResult normal = runCommand(run);
    ASSERT_EQ(normal.status, 0) << normal.err;
    const TempFile log("refusals", "");
    fs::remove(log.path());
    run.env = {"LD_PRELOAD=" + kThreadRefuser, "THREAD_FAIL_LOG=" + log.path().string()};
    const CommandResult refused = runCommand(run);
    EXPECT_TRUE(fs::exists(log.path())) << "no thread was asked for";
    EXPECT_EQ(refused.signal, 0);
    EXPECT_EQ(refused.status, 0) << refused.err;
    EXPECT_EQ(refused.err, "");
    EXPECT_TRUE(refused.out == normal.out) << refused.out.substr(0, 200);
  }
}

// The threads asked for decide whether the scan asks for threads of its
// own: one thread never does; two or more do on an input that is cut into
// more than one piece, in a run that records (-W, --json) too, and not on
// an input of one short piece, which the calling thread scans alone.
TEST(ThreadRefused, AskedForAsTheJobsSay) {
  if (kThreadRefuser.empty())
    GTEST_SKIP() << "the thread refuser is not built under the address sanitizer";
  const TempFile small("small.c", "int x, *p;\np = &x;\n");
  const TempFile large("large.c", scannedAhead());
  const struct {
    std::vector<std::string> options;
    const TempFile* file;
    bool asks;
  } cases[] = {
      {{"-j1"}, &large, false},
      {{"--jobs=1", "--dot"}, &large, false},
      {{"-j2"}, &large, true},
      {{"-j", "8", "--dot"}, &large, true},
      {{"-j2"}, &small, false},
      {{}, &small, false},
      {{"-j8", "-W"}, &large, true},
      {{"--jobs", "8", "--json"}, &large, true},
  };
  for (const auto& c : cases) {
    Invocation run = commandOn(c.options, c.file->path().string());
    const TempFile log("refusals", "");
    fs::remove(log.path());
    run.env = {"LD_PRELOAD=" + kThreadRefuser, "THREAD_FAIL_LOG=" + log.path().string()};
    const CommandResult r = runCommand(run);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(fs::exists(log.path()), c.asks)
        << testing::PrintToString(c.options) << " on " << c.file->path().filename();
  }
}

// Memory that really runs out, in a run large enough to need more than the
// address space it is given.
TEST(OutOfMemoryAtLarge, UnderAnAddressSpaceLimit) {
  if (kInjector.empty()) GTEST_SKIP() << kNoInjector;
  std::string input;
  for (int i = 0; i < 2000000; ++i)
    input.append("a")
        .append(std::to_string(i))
        .append(" = b")
        .append(std::to_string(i))
        .append(";\n");
  const TempFile file("many_names.c", input);
  const auto r = runCommand(
      {"/bin/sh", "-c", "ulimit -v 60000; exec \"$0\" \"$1\"", kBinary, file.path().string()});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, kOutOfMemory);
  EXPECT_EQ(r.err, "");
}

// Where a write stops: nothing, one byte, half, all but the last byte.
std::set<std::size_t> cutsOf(std::size_t size) {
  std::set<std::size_t> cuts;
  for (const std::size_t cut : {std::size_t{0}, std::size_t{1}, size / 2, size - 1})
    if (cut < size) cuts.insert(cut);
  return cuts;
}

const std::string kOutFailed = "aliasclasses: cannot write standard output: File too large\n";
const std::string kErrFailed = "aliasclasses: cannot write standard error: File too large\n";

class CutOutput : public ::testing::TestWithParam<Case> {};

// Standard output in a file that can take only `cut` bytes: it holds the
// first `cut` bytes of the output, standard error the message after all it
// would have held.
TEST_P(CutOutput, StandardOutput) {
  const Invocation base = runOf(GetParam());
  const CommandResult normal = runCommand(base);
  ASSERT_EQ(normal.status, 0);
  for (const std::size_t cut : cutsOf(normal.out.size())) {
    const TempFile file("out", "");
    Invocation run = base;
    run.stdoutTo = file.path().string();
    run.fileSizeLimit = static_cast<long long>(cut);
    const CommandResult r = runCommand(run);
    EXPECT_EQ(r.status, 1) << "cut at " << cut;
    EXPECT_EQ(r.signal, 0) << "cut at " << cut;
    EXPECT_EQ(readFile(file.path()), normal.out.substr(0, cut)) << "cut at " << cut;
    EXPECT_EQ(r.err, normal.err + kOutFailed) << "cut at " << cut;
  }
}

// The same for standard error, where there is something to cut; the
// message goes to standard output, after the output.
TEST_P(CutOutput, StandardError) {
  const Invocation base = runOf(GetParam());
  const CommandResult normal = runCommand(base);
  ASSERT_EQ(normal.status, 0);
  for (const std::size_t cut : cutsOf(normal.err.size())) {
    const TempFile file("err", "");
    Invocation run = base;
    run.stderrTo = file.path().string();
    run.fileSizeLimit = static_cast<long long>(cut);
    const CommandResult r = runCommand(run);
    EXPECT_EQ(r.status, 1) << "cut at " << cut;
    EXPECT_EQ(r.signal, 0) << "cut at " << cut;
    EXPECT_EQ(readFile(file.path()), normal.err.substr(0, cut)) << "cut at " << cut;
    EXPECT_EQ(r.out, normal.out + kErrFailed) << "cut at " << cut;
  }
}

// A stream whose reader has gone, as in `aliasclasses --json big.c | head
// -c 10` once head has ended: a failed write like the others, told on the
// other stream with status 1, and no end by SIGPIPE.
TEST_P(CutOutput, IntoAPipeWithNoReader) {
  const Invocation base = runOf(GetParam());
  const CommandResult normal = runCommand(base);
  ASSERT_EQ(normal.status, 0);
  Invocation noOut = base;
  noOut.stdoutClosed = true;
  const CommandResult r = runCommand(noOut);
  EXPECT_EQ(r.signal, 0);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, normal.err + "aliasclasses: cannot write standard output: Broken pipe\n");
  if (normal.err.empty()) return;
  Invocation noErr = base;
  noErr.stderrClosed = true;
  const CommandResult e = runCommand(noErr);
  EXPECT_EQ(e.signal, 0);
  EXPECT_EQ(e.status, 1);
  EXPECT_EQ(e.out, normal.out + "aliasclasses: cannot write standard error: Broken pipe\n");
}

INSTANTIATE_TEST_SUITE_P(Examples, CutOutput, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
