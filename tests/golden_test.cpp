// Golden tests: the command run on every examples/NAME.c must print exactly
// examples/NAME.expected and exit with status 0.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "run_command.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A line-by-line comparison: '-' expected, '+' actual.
std::string lineDiff(const std::string& expected, const std::string& actual) {
  auto lines = [](const std::string& s) {
    std::vector<std::string> v;
    std::istringstream in(s);
    for (std::string l; std::getline(in, l);) v.push_back(l);
    return v;
  };
  const auto e = lines(expected), a = lines(actual);
  std::string diff;
  for (std::size_t i = 0; i < std::max(e.size(), a.size()); ++i) {
    if (i < e.size() && i < a.size() && e[i] == a[i]) continue;
    if (i < e.size()) diff += "-" + e[i] + "\n";
    if (i < a.size()) diff += "+" + a[i] + "\n";
  }
  return diff;
}

std::vector<std::string> exampleNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(ALIASCLASSES_EXAMPLES))
    if (entry.path().extension() == ".c") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

class Golden : public ::testing::TestWithParam<std::string> {};

TEST_P(Golden, MatchesExpectedOutput) {
  const fs::path dir = ALIASCLASSES_EXAMPLES;
  const fs::path input = dir / (GetParam() + ".c");
  const std::string expected = readFile(dir / (GetParam() + ".expected"));
  const auto result = runCommand({ALIASCLASSES_BINARY, input.string()});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, expected) << "input:\n"
                                  << readFile(input) << "\nexpected:\n"
                                  << expected << "\nactual:\n"
                                  << result.out << "\ndiff:\n"
                                  << lineDiff(expected, result.out);
}

INSTANTIATE_TEST_SUITE_P(Examples, Golden, ::testing::ValuesIn(exampleNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
