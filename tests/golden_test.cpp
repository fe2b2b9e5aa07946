// Golden tests: the command run on every examples/NAME.c must print exactly
// examples/NAME.expected and exit with status 0; with an option, it must
// print examples/NAME.OPTION.expected (on standard output, or on standard
// error for the options that write there, when the report stays as it was),
// or nothing at all for the runs of the table of quiet ones. The page is
// compared without its style and script.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <set>
#include <sstream>

#include "run_command.h"

namespace {

namespace fs = std::filesystem;

// A line-by-line comparison: '-' expected, '+' actual.
std::string lineDiff(const std::string& expected, const std::string& actual) {
  auto lines = [](const std::string& s) {
    std::vector<std::string> v;
    std::istringstream in(s);
    for (std::string l; std::getline(in, l);)
      v.push_back(l);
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

// The command run inside examples/, so that the file name it prints is the
// same wherever the sources are.
CommandResult runInExamples(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {"/bin/sh", "-c", "cd \"$0\" && exec \"$@\"",
                                   ALIASCLASSES_EXAMPLES, ALIASCLASSES_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  return runCommand(argv);
}

struct OptionCase {
  std::string example;
  std::vector<std::string> options;
  std::string expected;  // the file in examples/, or empty for a run that writes nothing
  bool onStderr;         // whether the option writes to standard error, beside the report
  std::string name;      // NAME.OPTION
};
void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.name; }

const std::pair<std::string, std::vector<std::string>> kOptions[] = {{"warnings", {"-W"}},
                                                                     {"trace", {"--trace"}},
                                                                     {"json", {"--json"}},
                                                                     {"dot", {"--dot"}},
                                                                     {"html", {"--html"}}};

// The runs that write nothing beside the report: -W on the examples with
// no warning, --trace on the one that records no assignment.
const std::pair<std::string, std::string> kQuiet[] = {
    {"direction", "warnings"},    {"direction_reversed", "warnings"},
    {"full_program", "warnings"}, {"overview", "warnings"},
    {"pointers", "warnings"},     {"structures", "warnings"},
    {"two_levels", "warnings"},   {"typical", "warnings"},
    {"comment_pitfall", "trace"},
};

bool hasFile(const std::string& name, const std::string& suffix) {
  return fs::exists(fs::path(ALIASCLASSES_EXAMPLES) / (name + "." + suffix + ".expected"));
}

// Every examples/NAME.OPTION.expected for the options with no argument, and
// the quiet runs; a quiet run with a file as well is the file's case, and
// GoldenFiles fails on it.
void addOptionCases(std::vector<OptionCase>& cases) {
  for (const std::string& name : exampleNames())
    for (const auto& [suffix, args] : kOptions)
      if (hasFile(name, suffix))
        cases.push_back({name, args, name + "." + suffix + ".expected",
                         suffix == "warnings" || suffix == "trace", name + "." + suffix});
  for (const auto& [name, suffix] : kQuiet)
    for (const auto& [option, args] : kOptions)
      if (option == suffix && !hasFile(name, suffix))
        cases.push_back({name, args, "", true, name + "." + suffix});
}

// The option runs, and the explanations of the table below.
std::vector<OptionCase> optionCases() {
  std::vector<OptionCase> cases;
  addOptionCases(cases);
  const std::pair<std::string, std::string> explanations[] = {
      {"x,y", "overview.explain-x-y.expected"},
      {"x", "overview.explain-x.expected"},
      {"p,t.b", "overview.explain-p-t.b.expected"},
      {"q,&x", "overview.explain-q-amp-x.expected"},
      {"zz,y", "overview.explain-zz-y.expected"},
      {"d,*a", "direction_reversed.explain-d-star-a.expected"},
      {"y", "two_levels.explain-y.expected"},
  };
  for (const auto& [arg, file] : explanations)
    cases.push_back({file.substr(0, file.find('.')),
                     {"--explain", arg},
                     file,
                     false,
                     file.substr(0, file.size() - std::string(".expected").size())});
  return cases;
}

// The text between the end of `open` and the next `close` replaced by
// `placeholder`, at every `open`.
void replaceInside(std::string& text, std::string_view open, std::string_view close,
                   std::string_view placeholder) {
  for (std::size_t at = text.find(open); at != std::string::npos;
       at = text.find(open, at + open.size() + placeholder.size())) {
    const std::size_t start = at + open.size(), end = text.find(close, start);
    if (end == std::string::npos) return;
    text.replace(start, end - start, placeholder);
  }
}

// The page with its style, its script and their hashes in the content policy
// as placeholders: those are src/outputs/html/ as it stands, and the golden
// page holds the markup and the data.
std::string withoutAssets(std::string page) {
  replaceInside(page, "<style>", "</style>", "@style@");
  replaceInside(page, "\n<script>", "</script>", "@script@");
  replaceInside(page, "'sha256-", "'", "@hash@");
  return page;
}

class GoldenOption : public ::testing::TestWithParam<OptionCase> {};

TEST_P(GoldenOption, MatchesExpectedOutput) {
  const OptionCase& c = GetParam();
  const fs::path dir = ALIASCLASSES_EXAMPLES;
  const bool page = c.expected.ends_with(".html.expected");
  const std::string expected = c.expected.empty() ? ""
                               : page             ? withoutAssets(readFile(dir / c.expected))
                                                  : readFile(dir / c.expected);
  std::vector<std::string> args = c.options;
  args.push_back(c.example + ".c");
  const auto result = runInExamples(args);
  EXPECT_EQ(result.status, 0);
  const std::string actual = page         ? withoutAssets(result.out)
                             : c.onStderr ? result.err
                                          : result.out;
  if (c.onStderr) {
    EXPECT_EQ(result.out, readFile(dir / (c.example + ".expected")));
  } else {
    EXPECT_EQ(result.err, "");
  }
  EXPECT_EQ(actual, expected) << "expected:\n"
                              << expected << "\nactual:\n"
                              << actual << "\ndiff:\n"
                              << lineDiff(expected, actual);
}

INSTANTIATE_TEST_SUITE_P(Examples, GoldenOption, ::testing::ValuesIn(optionCases()),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

// Every expected file beside the examples belongs to an example and an
// option the tests know, so that none is silently left unchecked; a run
// that writes nothing is a line of the table of quiet runs, not an empty file.
TEST(GoldenFiles, EveryExpectedFileIsChecked) {
  std::set<std::string> checked;
  for (const std::string& name : exampleNames())
    checked.insert(name + ".expected");
  for (const OptionCase& c : optionCases())
    checked.insert(c.expected);
  for (const auto& entry : fs::directory_iterator(ALIASCLASSES_EXAMPLES)) {
    const std::string file = entry.path().filename().string();
    if (!file.ends_with(".expected")) continue;
    EXPECT_TRUE(checked.contains(file)) << file << " is checked by no test";
    EXPECT_GT(fs::file_size(entry.path()), 0u) << file << " is empty: list it among the quiet runs";
  }
  for (const auto& [name, suffix] : kQuiet)
    EXPECT_FALSE(hasFile(name, suffix))
        << name << "." << suffix << " is a quiet run and has an expected file";
}

}  // namespace
