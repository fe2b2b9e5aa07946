// The command line through the built command: every case with the exact
// status and the exact bytes on both streams. Usage errors, help and
// version, arguments after FILE, files that cannot be opened or read, and
// output that cannot be written, with every option where it matters.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "cli/options.h"
#include "run_command.h"

namespace {

namespace fs = std::filesystem;

// The paths come from build macros. These constants are initialised from top to bottom, so
// kExamples has to stand before kTypical, which is built from it.
const std::string kBinary = ALIASCLASSES_BINARY;
const std::string kExamples = ALIASCLASSES_EXAMPLES;
const std::string kTypical = kExamples + "/typical.c";
// Built from the command's own usage text, so a change of its wording does not break the cases;
// only where it is printed and the newline after it are pinned here.
const std::string kUsage = std::string(aliasclasses::kUsage) + "\n";
const std::string kFull = "/dev/full";
// A write to /dev/full fails with ENOSPC, and the end of this line is the system's text for that
// error.
const std::string kOutFailed =
    "aliasclasses: cannot write standard output: No space left on device\n";
const std::string kErrFailed =
    "aliasclasses: cannot write standard error: No space left on device\n";
// The scanner's own line when a read fails. The cases expect it before the command's message,
// which gives the file and the reason.
const std::string kUnreadable = "input in flex scanner failed\n";

// One row of the tables below. `args` leaves out the program's name, which the test puts in front.
// For a stream sent to a device, the expected text is empty, since nothing of it comes back to
// compare.
struct CommandCase {
  std::string name;
  std::vector<std::string> args;
  int status;
  std::string out, err;
  Invocation surroundings = {};  // where the streams go; its argv is not used
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CommandCase; without it a failing case would be shown as raw bytes.
void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

std::string expected(const std::string& name) { return readFile(kExamples + "/" + name); }

// Each usage error is one message line followed by the whole usage text: for "unknown option '-x'"
// that is "aliasclasses: unknown option '-x'", a newline, then kUsage.
std::string usageError(const std::string& what) { return "aliasclasses: " + what + "\n" + kUsage; }

// An empty name means no redirection, so streams("", kFull) sends only standard error away and
// standard output can still be compared.
Invocation streams(const std::string& stdoutTo, const std::string& stderrTo = "",
                   const std::string& stdinFrom = "") {
  Invocation i;
  i.stdoutTo = stdoutTo;
  i.stderrTo = stderrTo;
  i.stdinFrom = stdinFrom;
  return i;
}

// The -W lines of examples/tolerated.c as standard input gives them.
std::string toleratedWarningsOnStdin() {
  std::string lines = expected("tolerated.warnings.expected");
  // The colon is searched for but not replaced, so "tolerated.c:3:" would become "<stdin>:3:". The
  // search resumes at the start of the replacement, which does not contain the searched text, so
  // the loop ends.
  for (std::size_t at = 0; (at = lines.find("tolerated.c:", at)) != std::string::npos;)
    lines.replace(at, std::string("tolerated.c").size(), "<stdin>");
  return lines;
}

// The errors expect status 1 and an empty standard output even where a readable FILE is given, so
// no report may slip out. The abbreviation `--warn=1` is reported under its full name. The last
// three rows succeed, and -h wins over a file that does not exist.
std::vector<CommandCase> usageCases() {
  return {
      {"NoFile", {}, 1, "", usageError("missing FILE (use - for standard input)")},
      {"NoFileAfterAnOption", {"-W"}, 1, "", usageError("missing FILE (use - for standard input)")},
      {"HelpTakesNoArgument",
       {"--help=yes"},
       1,
       "",
       usageError("option '--help' takes no argument")},
      {"VersionTakesNoArgument",
       {"--version=2"},
       1,
       "",
       usageError("option '--version' takes no argument")},
      {"WarningsTakesNoArgument",
       {"--warnings=1", kTypical},
       1,
       "",
       usageError("option '--warnings' takes no argument")},
      {"AbbreviationTakesNoArgument",
       {"--warn=1", kTypical},
       1,
       "",
       usageError("option '--warnings' takes no argument")},
      {"JsonTakesNoArgument",
       {"--json=1", kTypical},
       1,
       "",
       usageError("option '--json' takes no argument")},
      {"ExplainNeedsAnArgument",
       {"--explain"},
       1,
       "",
       usageError("option '--explain' needs an argument")},
      {"NoThreads",
       {"-j0", kTypical},
       1,
       "",
       usageError("--jobs takes a number of threads from 1 to 1024, not '0'")},
      {"ThreadsNotANumber",
       {"--jobs=many", kTypical},
       1,
       "",
       usageError("--jobs takes a number of threads from 1 to 1024, not 'many'")},
      {"UnknownLongOption",
       {"--frobnicate", kTypical},
       1,
       "",
       usageError("unknown option '--frobnicate'")},
      {"UnknownShortOption", {"-x", kTypical}, 1, "", usageError("unknown option '-x'")},
      {"AmbiguousAbbreviation",
       {"--h", kTypical},
       1,
       "",
       usageError("option '--h' is ambiguous: --help, --html")},
      {"TwoOutputs",
       {"--json", "--dot", kTypical},
       1,
       "",
       usageError("--json, --dot, --explain and --html exclude one another")},
      {"Help", {"--help"}, 0, aliasclasses::helpText(), ""},
      {"ShortHelpBeforeAMissingFile", {"-h", "missing.c"}, 0, aliasclasses::helpText(), ""},
      {"Version", {"--version"}, 0, "aliasclasses 1.0.0\n", ""},
  };
}

// What follows FILE changes neither report nor status and is only noted on standard error. After
// `--`, "-W" is a file name, so it fails to open like any other.
std::vector<CommandCase> argumentCases() {
  const std::string report = expected("typical.expected");
  return {
      {"ThreadsLeaveTheReport", {"-j", "8", kTypical}, 0, report, ""},
      {"EmptyInputHasOnlyTheFrame", {"/dev/null"}, 0, "\n The equivalence classes : \n\n", ""},
      {"ArgumentAfterFileIsNoted",
       {kTypical, "b.c"},
       0,
       report,
       "aliasclasses: note: ignored after FILE: 'b.c'\n"},
      {"OptionsAfterFileAreNoted",
       {kTypical, "--json", "missing.txt"},
       0,
       report,
       "aliasclasses: note: ignored after FILE: '--json' 'missing.txt'\n"},
      {"DashDashEndsTheOptions",
       {"--", "-W"},
       1,
       "Could not open file [-W] \n",
       "aliasclasses: -W: No such file or directory\n"},
      {"DashReadsStandardInput",
       {"-W", "-"},
       0,
       expected("tolerated.expected"),
       toleratedWarningsOnStdin(),
       streams("", "", kExamples + "/tolerated.c")},
  };
}

// A name that cannot be opened is taken as it is: no format, no special meaning.
std::vector<CommandCase> inputCases() {
  // Two kinds of failure are told apart. A file that cannot be opened gives status 1 and a line on
  // standard output; a directory opens but cannot be read, which gives status 2 and nothing on
  // standard output.
  std::vector<CommandCase> cases = {
      {"EmptyName",
       {""},
       1,
       "Could not open file [] \n",
       "aliasclasses: : No such file or directory\n"},
      {"NameWithFormatDirectives",
       {"missing%s%n.txt"},
       1,
       "Could not open file [missing%s%n.txt] \n",
       "aliasclasses: missing%s%n.txt: No such file or directory\n"},
      {"MissingDirectory",
       {"no/such/dir/x.c"},
       1,
       "Could not open file [no/such/dir/x.c] \n",
       "aliasclasses: no/such/dir/x.c: No such file or directory\n"},
      {"FileAsADirectory",
       {kTypical + "/x.c"},
       1,
       "Could not open file [" + kTypical + "/x.c] \n",
       "aliasclasses: " + kTypical + "/x.c: Not a directory\n"},
      {"StandardInputIsADirectory",
       {"-"},
       2,
       "",
       kUnreadable + "aliasclasses: <stdin>: Is a directory\n",
       streams("", "", "/")},
  };
  // Failures come out as without an option, and nothing as if it had worked.
  const std::pair<std::string, std::string> options[] = {
      {"", ""},           {"Json", "--json"},   {"Dot", "--dot"},
      {"Warnings", "-W"}, {"Trace", "--trace"}, {"Explain", "--explain=x"}};
  // Each option gives two rows, named by its suffix: "Json" makes MissingFileJson and
  // DirectoryJson, and the empty pair makes the plain MissingFile and Directory.
  for (const auto& [name, option] : options) {
    std::vector<std::string> missing = {"missing.txt"}, directory = {"/"};
    // The option goes before the file, because after it it would be ignored with a note. The empty
    // option is left out, since an empty argument would itself be taken as the file name.
    if (!option.empty())
      missing.insert(missing.begin(), option), directory.insert(directory.begin(), option);
    cases.push_back({"MissingFile" + name, missing, 1, "Could not open file [missing.txt] \n",
                     "aliasclasses: missing.txt: No such file or directory\n"});
    cases.push_back(
        {"Directory" + name, directory, 2, "", kUnreadable + "aliasclasses: /: Is a directory\n"});
  }
  return cases;
}

// Output that cannot be written, on either stream, is status 1 with a
// message on the other stream.
std::vector<CommandCase> outputCases() {
  // Standard error can only fail if something is written to it, so those rows use warnings, a
  // trace, a note or a usage error. The message follows whatever the other stream already holds;
  // with both streams full, only the status is left to tell.
  const std::string tolerated = kExamples + "/tolerated.c", pointers = kExamples + "/pointers.c";
  return {
      {"ReportIntoAFullDevice", {kTypical}, 1, "", kOutFailed, streams(kFull)},
      {"JsonIntoAFullDevice", {"--json", kTypical}, 1, "", kOutFailed, streams(kFull)},
      {"HelpIntoAFullDevice", {"--help"}, 1, "", kOutFailed, streams(kFull)},
      {"VersionIntoAFullDevice", {"--version"}, 1, "", kOutFailed, streams(kFull)},
      {"CouldNotOpenIntoAFullDevice",
       {"missing.txt"},
       1,
       "",
       "aliasclasses: missing.txt: No such file or directory\n" + kOutFailed,
       streams(kFull)},
      {"WarningsIntoAFullDevice",
       {"-W", tolerated},
       1,
       expected("tolerated.expected") + kErrFailed,
       "",
       streams("", kFull)},
      {"TraceIntoAFullDevice",
       {"--trace", pointers},
       1,
       expected("pointers.expected") + kErrFailed,
       "",
       streams("", kFull)},
      {"NoteIntoAFullDevice",
       {kTypical, "b.c"},
       1,
       expected("typical.expected") + kErrFailed,
       "",
       streams("", kFull)},
      {"UsageErrorIntoAFullDevice", {"--frobnicate"}, 1, kErrFailed, "", streams("", kFull)},
      {"BothIntoAFullDevice", {"-W", tolerated}, 1, "", "", streams(kFull, kFull)},
  };
}

std::vector<CommandCase> allCases() {
  std::vector<CommandCase> all;
  // The parts become one suite, so a name may not occur twice, not even in different tables.
  for (auto part : {usageCases(), argumentCases(), inputCases(), outputCases()})
    all.insert(all.end(), part.begin(), part.end());
  return all;
}

class Command : public ::testing::TestWithParam<CommandCase> {};

TEST_P(Command, StatusAndBothStreams) {
  const CommandCase& c = GetParam();
  // The parameter is const and shared, so the run is a copy of its surroundings with argv filled
  // in.
  Invocation run = c.surroundings;
  run.argv = {kBinary};
  run.argv.insert(run.argv.end(), c.args.begin(), c.args.end());
  // Only the rows that write to the device are skipped where it does not exist; the others still
  // run.
  if ((run.stdoutTo == kFull || run.stderrTo == kFull) && !fs::exists(kFull))
    GTEST_SKIP() << "no /dev/full here";
  const CommandResult r = runCommand(run);
  EXPECT_EQ(r.status, c.status);
  EXPECT_EQ(r.out, c.out);
  EXPECT_EQ(r.err, c.err);
}

// The row's name becomes the end of the test's name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, Command, ::testing::ValuesIn(allCases()),
                         [](const auto& info) { return info.param.name; });

// The system's reason for a file that cannot be opened; root opens any
// file, so the case is only run for others.
TEST(CommandInput, FileWithoutReadPermission) {
  if (geteuid() == 0) GTEST_SKIP() << "root may read any file";
  const TempFile file("unreadable.c", "x = y;\n");
  // The permissions go only after the file has been written. Standard output then reads as for a
  // missing file, and only the reason on standard error differs.
  fs::permissions(file.path(), fs::perms::none);
  const CommandResult r = runCommand({kBinary, file.path().string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "Could not open file [" + file.path().string() + "] \n");
  EXPECT_EQ(r.err, "aliasclasses: " + file.path().string() + ": Permission denied\n");
}

// An input larger than the most an analysis holds is refused before it is
// read: a sparse file of 4 GiB takes no room on the disk and is never read,
// whether it is FILE or standard input.
TEST(CommandInput, LargerThanTheLimit) {
  const TempFile file("large.c", "");
  // 2^32 is 4294967296, one byte more than the limit in the message, so this is the smallest size
  // to be refused. The shift needs the wide type, as it would overflow an int.
  fs::resize_file(file.path(), std::uintmax_t{1} << 32);
  const std::string path = file.path().string();
  const std::string tail = ": larger than 4294967295 bytes, the most an input may hold\n";
  // `shown` is the name the message must give: the path for FILE, "<stdin>" when the same file
  // comes through standard input.
  const struct {
    std::vector<std::string> args;
    std::string stdinFrom, shown;
  } runs[] = {
      {{path}, "", path},
      {{"--json", path}, "", path},
      {{"-"}, path, "<stdin>"},
  };
  for (const auto& [args, stdinFrom, shown] : runs) {
    Invocation run = streams("", "", stdinFrom);
    run.argv = {kBinary};
    run.argv.insert(run.argv.end(), args.begin(), args.end());
    const CommandResult r = runCommand(run);
    // The status is that of an input that cannot be read, and with --json too standard output
    // stays empty rather than holding a started document.
    EXPECT_EQ(r.status, 2) << shown;
    EXPECT_EQ(r.out, "") << shown;
    EXPECT_EQ(r.err, "aliasclasses: " + shown + tail);
  }
}

}  // namespace
