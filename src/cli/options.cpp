// The command line, read with getopt_long.
#include "cli/options.h"

#include <getopt.h>

#include <charconv>
#include <string_view>

#include "outputs/wording.h"

#ifndef ALIASCLASSES_VERSION
#define ALIASCLASSES_VERSION "unknown"
#endif

namespace aliasclasses {

const char* const kUsage = "usage: aliasclasses [OPTIONS] FILE [IGNORED...]";

namespace {

// Every long option has a value of its own, above those of the short ones,
// so that getopt_long's optopt tells a long option from a short one.
enum : int {
  kFirstLong = 256,
  kHelp = kFirstLong,
  kVersion,
  kWarnings,
  kJson,
  kDot,
  kExplain,
  kTrace,
  kHtml,
  kLsp,
  kJobs
};

constexpr option kLongOptions[] = {
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {"warnings", no_argument, nullptr, kWarnings},
    {"json", no_argument, nullptr, kJson},
    {"dot", no_argument, nullptr, kDot},
    {"explain", required_argument, nullptr, kExplain},
    {"trace", no_argument, nullptr, kTrace},
    {"html", no_argument, nullptr, kHtml},
    {"lsp", no_argument, nullptr, kLsp},
    {"jobs", required_argument, nullptr, kJobs},
    {nullptr, 0, nullptr, 0},
};

// "+": stop at the first argument that is not an option; ":": report a
// missing argument apart from an unknown option; nothing printed by getopt.
constexpr const char* kShortOptions = "+:hWj:";

std::string longName(int value) {
  for (const option& o : kLongOptions)
    if (o.name && o.val == value) return cat("--", o.name);
  return cat("-", std::string(1, static_cast<char>(value)));
}

// A long option getopt_long found no one option for: an abbreviation of
// several ("--h": --help, --html), named without its argument with every
// option it may stand for, or a name of none, named as written.
std::string notOneLongOption(std::string_view arg) {
  const std::string_view written = arg.substr(0, arg.find('='));
  const std::string_view abbreviation = written.substr(2);
  std::string candidates;
  int count = 0;
  for (const option& o : kLongOptions) {
    if (!o.name || abbreviation.empty() || !std::string_view(o.name).starts_with(abbreviation))
      continue;
    candidates += cat(count++ ? ", --" : "--", o.name);
  }
  if (count > 1) return cat("option '", written, "' is ambiguous: ", candidates);
  return cat("unknown option '", arg, "'");
}

// The option getopt_long refused, named as the user wrote it.
std::string refused(int code, char** argv) {
  if (code == ':') return cat("option '", longName(optopt), "' needs an argument");
  if (optopt >= kFirstLong) return cat("option '", longName(optopt), "' takes no argument");
  if (optopt != 0) return cat("unknown option '", longName(optopt), "'");
  return notOneLongOption(argv[optind - 1]);
}

std::string_view trimmed(std::string_view s) {
  const std::size_t first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// "A,B" or "A": a comma never occurs in an access path.
bool parseExplain(std::string_view arg, ExplainQuery& query, std::string& error) {
  const std::size_t comma = arg.find(',');
  if (comma != std::string_view::npos && arg.find(',', comma + 1) != std::string_view::npos) {
    error = "--explain takes one path, or two separated by a comma";
    return false;
  }
  query.pair = comma != std::string_view::npos;
  query.a = trimmed(arg.substr(0, comma));
  query.b = query.pair ? trimmed(arg.substr(comma + 1)) : std::string_view{};
  if (query.a.empty() || (query.pair && query.b.empty())) {
    error = "--explain: a path is empty";
    return false;
  }
  return true;
}

// A number of threads: digits alone, from 1 to kMaxJobs.
constexpr unsigned kMaxJobs = 1024;

bool parseJobs(std::string_view arg, unsigned& jobs, std::string& error) {
  unsigned n = 0;
  const char* end = arg.data() + arg.size();
  const auto [stop, failed] = std::from_chars(arg.data(), end, n);
  if (failed != std::errc{} || stop != end || arg.empty() || n == 0 || n > kMaxJobs) {
    error = cat("--jobs takes a number of threads from 1 to ", kMaxJobs, ", not '", arg, "'");
    return false;
  }
  jobs = n;
  return true;
}

// Sets the output; one named already, other than the report, excludes
// any other.
bool setOutput(Options& o, Options::Output output, std::string& error,
               const OutputKind* written = &reportKind()) {
  const bool unset = o.output == Options::Output::Written && o.written == &reportKind();
  const bool same = o.output == output && o.written == written;
  const bool lsp = o.output == Options::Output::Lsp || output == Options::Output::Lsp;
  if (lsp && !unset && !same) {
    error = "--lsp excludes --json, --dot, --explain and --html";
    return false;
  }
  if (!unset && !same) {
    error = "--json, --dot, --explain and --html exclude one another";
    return false;
  }
  o.output = output;
  o.written = written;
  return true;
}

// --json, --dot and --html: the written output of the option's name.
bool setWritten(Options& o, int code, std::string& error) {
  return setOutput(o, Options::Output::Written, error, outputKind(longName(code).substr(2)));
}

// Applies one option; false on a usage error.
bool apply(int code, ParsedCommandLine& p, char** argv) {
  Options& o = p.options;
  switch (code) {
    case 'h':
    case kHelp:
      p.action = ParsedCommandLine::Action::Help;
      return true;
    case kVersion:
      p.action = ParsedCommandLine::Action::Version;
      return true;
    case 'W':
    case kWarnings:
      o.warnings = true;
      return true;
    case kTrace:
      o.trace = true;
      return true;
    case kJson:
    case kDot:
    case kHtml:
      return setWritten(o, code, p.error);
    case kLsp:
      return setOutput(o, Options::Output::Lsp, p.error);
    case kExplain:
      return setOutput(o, Options::Output::Explain, p.error) &&
             parseExplain(optarg, o.explain, p.error);
    case 'j':
    case kJobs:
      return parseJobs(optarg, o.jobs, p.error);
  }
  p.error = refused(code, argv);
  return false;
}

// --lsp serves the documents the editor sends: it reads no FILE, and
// writes no trace among its messages.
ParsedCommandLine& serverLine(ParsedCommandLine& p, int argc, char** argv) {
  if (p.options.trace) p.error = "--trace does not go with --lsp";
  if (optind < argc)
    p.error = cat("--lsp reads no FILE: the editor sends the documents ('", argv[optind], "')");
  if (!p.error.empty()) p.action = ParsedCommandLine::Action::UsageError;
  return p;
}

}  // namespace

ParsedCommandLine parseCommandLine(int argc, char** argv) {
  ParsedCommandLine p;
  optind = 0;  // a full restart of getopt's own state, so that it can parse again
  opterr = 0;
  for (int code; (code = getopt_long(argc, argv, kShortOptions, kLongOptions, nullptr)) != -1;) {
    if (!apply(code, p, argv)) {
      p.action = ParsedCommandLine::Action::UsageError;
      return p;
    }
  }
  if (p.action != ParsedCommandLine::Action::Run) return p;
  if (p.options.output == Options::Output::Lsp) return serverLine(p, argc, argv);
  if (optind >= argc) {
    p.action = ParsedCommandLine::Action::UsageError;
    p.error = "missing FILE (use - for standard input)";
    return p;
  }
  p.options.file = argv[optind];
  p.ignored.assign(argv + optind + 1, argv + argc);
  return p;
}

std::string helpText() {
  return cat(kUsage,
             "\n"
             "Prints the classes of access paths that the assignments in FILE force\n"
             "together. FILE '-' reads standard input; arguments after FILE are ignored,\n"
             "with a note on standard error.\n"
             "\n"
             "Options, before FILE ('--' ends them):\n"
             "  -W, --warnings     also write on standard error what the analysis takes in\n"
             "                     silently, one line each: FILE:LINE:COL: warning: ...\n"
             "      --json         print one JSON document instead of the report\n"
             "      --dot          print a Graphviz graph of the classes instead of the report\n"
             "      --explain A,B  tell whether paths A and B are in one class, and why\n"
             "      --explain A    list the class of A and how each member came into it\n"
             "      --trace        write every step of the merge loop on standard error\n"
             "      --html         print one self-contained HTML page of the source, its paths\n"
             "                     marked by class, instead of the report\n"
             "  -j, --jobs=N       use up to N threads (default: the cores available, at\n"
             "                     most 8, for a FILE of 1 MiB or more; 1 below)\n"
             "      --lsp          serve editors as a language server on standard input and\n"
             "                     output (no FILE): classes, warnings and why, as they type\n"
             "  -h, --help         print this help and exit\n"
             "      --version      print the version and exit\n"
             "\n"
             "Exit status: 0 when done; 1 for a usage error, a FILE that cannot be opened\n"
             "or output that cannot be written on either stream; 2 when FILE cannot be read\n"
             "or memory runs out.\n");
}

std::string versionText() { return cat("aliasclasses ", ALIASCLASSES_VERSION, "\n"); }

}  // namespace aliasclasses
