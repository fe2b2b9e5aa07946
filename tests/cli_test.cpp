// The command's arguments and its failures, each with its exit status.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "run_command.h"

namespace {

const std::string kBinary = ALIASCLASSES_BINARY;
const std::string kTypical = std::string(ALIASCLASSES_EXAMPLES) + "/typical.c";
const std::string kReportFrame = "\n The equivalence classes : \n";

TEST(Command, MissingArgumentIsAUsageError) {
  const auto r = runCommand({kBinary});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("usage:"), std::string::npos);
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
}

TEST(Command, FileThatCannotBeOpened) {
  const auto r = runCommand({kBinary, "missing.txt"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "Could not open file [missing.txt] \n");
}

TEST(Command, DirectoryCannotBeRead) {
  const auto r = runCommand({kBinary, "/"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "input in flex scanner failed\n");
}

TEST(Command, FurtherArgumentsAreIgnored) {
  const auto one = runCommand({kBinary, kTypical});
  const auto more = runCommand({kBinary, kTypical, "--json", "missing.txt"});
  EXPECT_EQ(more.status, 0);
  EXPECT_EQ(more.out, one.out);
}

TEST(Command, EmptyInputHasOnlyTheFrame) {
  const auto r = runCommand({kBinary, "/dev/null"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, kReportFrame + "\n");
}

TEST(Command, ReportThatCannotBeWrittenFails) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  const auto r = runCommand({kBinary, kTypical}, "/dev/full");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("cannot write"), std::string::npos);
}

#if defined(__SANITIZE_ADDRESS__)
#define ALIASCLASSES_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ALIASCLASSES_UNDER_ASAN 1
#endif
#endif

TEST(Command, RunningOutOfMemoryIsReported) {
#ifdef ALIASCLASSES_UNDER_ASAN
  GTEST_SKIP() << "the address sanitizer reserves more address space than the limit allows";
#endif
  const std::string input = testing::TempDir() + "many_names.c";
  {
    std::ofstream out(input);
    for (int i = 0; i < 2000000; ++i) out << 'a' << i << " = b" << i << ";\n";
  }
  const auto r = runCommand({"/bin/sh", "-c", "ulimit -v 60000; exec " + kBinary + " " + input});
  std::filesystem::remove(input);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "\n Failure : malloc at 240");
}

}  // namespace
