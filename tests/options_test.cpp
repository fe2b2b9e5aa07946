// The command line, as getopt_long reads it with this program's options.
#include "cli/options.h"

#include <gtest/gtest.h>

namespace aliasclasses {
namespace {

// What a command line comes to, in one line: the action, then for a run
// the output, the flags, the query, the file and what is ignored after it;
// for a usage error its message.
std::string parsed(std::vector<std::string> args) {
  args.insert(args.begin(), "aliasclasses");
  std::vector<char*> argv;
  for (std::string& a : args)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  const ParsedCommandLine p = parseCommandLine(static_cast<int>(args.size()), argv.data());
  switch (p.action) {
    case ParsedCommandLine::Action::Help:
      return "help";
    case ParsedCommandLine::Action::Version:
      return "version";
    case ParsedCommandLine::Action::UsageError:
      return "usage: " + p.error;
    case ParsedCommandLine::Action::Run:
      break;
  }
  const Options& o = p.options;
  const bool explain = o.output == Options::Output::Explain;
  std::string s = "run " + std::string(explain ? "explain" : o.written->name);
  if (o.warnings) s += " -W";
  if (o.trace) s += " --trace";
  if (o.jobs != 0) s += " -j" + std::to_string(o.jobs);
  if (o.output == Options::Output::Explain)
    s += " [" + o.explain.a + (o.explain.pair ? "|" + o.explain.b : "") + "]";
  s += " " + o.file;
  for (const std::string& ignored : p.ignored)
    s += " (ignored " + ignored + ")";
  return s;
}

TEST(CommandLine, Cases) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"f.c"}, "run report f.c"},
      {{"-W", "f.c"}, "run report -W f.c"},
      {{"--warnings", "--trace", "f.c"}, "run report -W --trace f.c"},
      {{"--json", "f.c"}, "run json f.c"},
      {{"--dot", "f.c"}, "run dot f.c"},
      {{"--js", "f.c"}, "run json f.c"},  // getopt_long takes an unambiguous abbreviation
      // The first argument that is not an option is FILE; the rest is ignored.
      {{"f.c", "--json", "-x"}, "run report f.c (ignored --json) (ignored -x)"},
      {{"--", "-W"}, "run report -W"},
      {{"-"}, "run report -"},
      {{""}, "run report "},
      // --explain A,B or --explain A; spaces around the paths are dropped.
      {{"--explain", "x,*q", "f.c"}, "run explain [x|*q] f.c"},
      {{"--explain=p->f", "f.c"}, "run explain [p->f] f.c"},
      {{"--explain", " x , y ", "f.c"}, "run explain [x|y] f.c"},
      {{"--explain", "a,b,c", "f.c"},
       "usage: --explain takes one path, or two separated by a comma"},
      {{"--explain", ",b", "f.c"}, "usage: --explain: a path is empty"},
      {{"--explain", "a,", "f.c"}, "usage: --explain: a path is empty"},
      {{"--explain"}, "usage: option '--explain' needs an argument"},
      // One output at a time; the same one twice is fine.
      {{"--html", "-W", "--trace", "f.c"}, "run html -W --trace f.c"},
      {{"--json", "--dot", "f.c"},
       "usage: --json, --dot, --explain and --html exclude one another"},
      {{"--dot", "--explain", "x", "f.c"},
       "usage: --json, --dot, --explain and --html exclude one another"},
      {{"--html", "--json", "f.c"},
       "usage: --json, --dot, --explain and --html exclude one another"},
      {{"--explain", "x", "--html", "f.c"},
       "usage: --json, --dot, --explain and --html exclude one another"},
      {{"--json", "--json", "f.c"}, "run json f.c"},
      // Threads: a number from 1 to 1024, as its own argument or joined to the option.
      {{"-j", "4", "f.c"}, "run report -j4 f.c"},
      {{"-j8", "-W", "f.c"}, "run report -W -j8 f.c"},
      {{"--jobs=1", "f.c"}, "run report -j1 f.c"},
      {{"--jobs", "1024", "--json", "f.c"}, "run json -j1024 f.c"},
      {{"-j2", "-j3", "f.c"}, "run report -j3 f.c"},
      {{"-j0", "f.c"}, "usage: --jobs takes a number of threads from 1 to 1024, not '0'"},
      {{"-j", "-1", "f.c"}, "usage: --jobs takes a number of threads from 1 to 1024, not '-1'"},
      {{"--jobs=four", "f.c"},
       "usage: --jobs takes a number of threads from 1 to 1024, not 'four'"},
      {{"--jobs=", "f.c"}, "usage: --jobs takes a number of threads from 1 to 1024, not ''"},
      {{"-j", "2x", "f.c"}, "usage: --jobs takes a number of threads from 1 to 1024, not '2x'"},
      {{"-j1025", "f.c"}, "usage: --jobs takes a number of threads from 1 to 1024, not '1025'"},
      {{"-j", "99999999999", "f.c"},
       "usage: --jobs takes a number of threads from 1 to 1024, not '99999999999'"},
      {{"-j"}, "usage: option '-j' needs an argument"},
      {{"--jobs"}, "usage: option '--jobs' needs an argument"},
      // Unknown options are named as written.
      {{"--frobnicate", "f.c"}, "usage: unknown option '--frobnicate'"},
      {{"--frobnicate=3", "f.c"}, "usage: unknown option '--frobnicate=3'"},
      {{"-x", "f.c"}, "usage: unknown option '-x'"},
      {{"-Wx", "f.c"}, "usage: unknown option '-x'"},
      // An abbreviation of several options names them all; its argument is left out.
      {{"--h", "f.c"}, "usage: option '--h' is ambiguous: --help, --html"},
      {{"--h=x", "f.c"}, "usage: option '--h' is ambiguous: --help, --html"},
      {{"--=x", "f.c"}, "usage: unknown option '--=x'"},
      // Every long option is told from the short ones, also where one shares its letter.
      {{"--json=yes", "f.c"}, "usage: option '--json' takes no argument"},
      {{"--help=yes"}, "usage: option '--help' takes no argument"},
      {{"--warnings=1", "f.c"}, "usage: option '--warnings' takes no argument"},
      {{"--trace=", "f.c"}, "usage: option '--trace' takes no argument"},
      {{"-hW"}, "help"},
      {{}, "usage: missing FILE (use - for standard input)"},
      {{"-W"}, "usage: missing FILE (use - for standard input)"},
      {{"-h"}, "help"},
      {{"--help", "f.c"}, "help"},
      {{"--version"}, "version"},
  };
  for (const auto& [args, expected] : cases)
    EXPECT_EQ(parsed(args), expected);
}

// The help fits a terminal of 80 columns: printable ASCII, so that a byte is
// a column, and no line longer.
TEST(CommandLine, HelpLinesFitEightyColumns) {
  const std::string help = helpText();
  for (const char c : help)
    ASSERT_TRUE(c == '\n' || (c >= ' ' && c <= '~')) << "byte " << int(c) << " in the help";
  int line = 1;
  for (std::size_t start = 0, end; start < help.size(); start = end + 1, ++line) {
    end = help.find('\n', start);
    ASSERT_NE(end, std::string::npos) << "the help does not end with a newline";
    EXPECT_LE(end - start, 80u) << "line " << line << ": " << help.substr(start, end - start);
  }
}

}  // namespace
}  // namespace aliasclasses
