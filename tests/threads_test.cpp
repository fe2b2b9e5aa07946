// The outputs do not depend on the threads: the command on the corpus (the
// examples and the fuzz seeds) and on every benchmark shape, with 1, 2, 3,
// 4, 8 and 16 threads and with the default, gives the same bytes on both
// streams and the same status, for the report, --dot and the outputs that
// record (-W, --json), which all scan on the threads they are given.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "generator.h"
#include "run_command.h"

namespace aliasclasses::bench {
// A shape is named by its name in the test's messages.
void PrintTo(const ShapeInfo& s, std::ostream* os) { *os << s.name; }
}  // namespace aliasclasses::bench

namespace {

namespace fs = std::filesystem;
namespace bench = aliasclasses::bench;

const std::string kBinary = ALIASCLASSES_BINARY;
const std::vector<std::vector<std::string>> kModes = {{}, {"--dot"}, {"-W"}, {"--json"}};
const std::vector<std::vector<std::string>> kThreads = {{"-j1"}, {"-j2"}, {"-j3"}, {"-j4"},
                                                        {"-j8"}, {"-j16"}, {}};

std::string named(const std::vector<std::string>& args) {
  std::string s;
  for (const std::string& a : args)
    s += a + " ";
  return s;
}

// Every mode of the command on `file` gives on every number of threads what
// it gives on one.
void sameOnEveryThreadCount(const std::string& file) {
  for (const auto& mode : kModes) {
    CommandResult first;
    for (const auto& threads : kThreads) {
      std::vector<std::string> argv = {kBinary};
      argv.insert(argv.end(), threads.begin(), threads.end());
      argv.insert(argv.end(), mode.begin(), mode.end());
      argv.push_back(file);
      const CommandResult r = runCommand(argv);
      ASSERT_EQ(r.status, 0) << named(argv) << r.err;
      if (&threads == &kThreads.front()) {
        first = r;
        continue;
      }
      // Compared whole, not through EXPECT_EQ, which would print megabytes.
      EXPECT_TRUE(r.out == first.out) << named(argv) << ": standard output differs";
      EXPECT_TRUE(r.err == first.err) << named(argv) << ": standard error differs";
    }
  }
}

TEST(Threads, CorpusIsTheSameOnEveryCount) {
  std::size_t files = 0;
  for (const char* dir : {ALIASCLASSES_EXAMPLES, ALIASCLASSES_SEEDS})
    for (const fs::directory_entry& e : fs::directory_iterator(dir)) {
      if (!e.is_regular_file() || e.path().extension() != ".c") continue;
      SCOPED_TRACE(e.path().string());
      sameOnEveryThreadCount(e.path().string());
      ++files;
    }
  EXPECT_GT(files, 20u) << "the corpus was not found";
}

class ThreadsOnShape : public ::testing::TestWithParam<bench::ShapeInfo> {};

// 256 KiB is four pieces of the least size; 1 MiB is where the default
// starts to scan on threads.
TEST_P(ThreadsOnShape, IsTheSameOnEveryCount) {
  for (const std::uint64_t bytes : {std::uint64_t{256} << 10, std::uint64_t{1} << 20}) {
    SCOPED_TRACE(bytes);
    const std::string text = bench::generated(GetParam().shape, bytes);
    ASSERT_FALSE(text.empty());
    ASSERT_GE(text.size(), bytes - 1024);
    const TempFile file(std::string(GetParam().name) + ".c", text);
    sameOnEveryThreadCount(file.path().string());
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ThreadsOnShape,
                         ::testing::ValuesIn(bench::shapes().begin(), bench::shapes().end()),
                         [](const auto& info) {
                           std::string name(info.param.name);
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

}  // namespace
