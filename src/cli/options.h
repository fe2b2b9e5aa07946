// The command line: aliasclasses [OPTIONS] FILE [IGNORED...]. Options come
// before FILE and "--" ends them; the first argument that is not an option
// is FILE, and everything after it is ignored (the command notes what).
#pragma once

#include <string>
#include <vector>

#include "outputs/explain.h"
#include "outputs/output_kinds.h"

namespace aliasclasses {

struct Options {
  // What goes to standard output: one of the written outputs (the report
  // unless --json, --dot or --html names another), an explanation, or the
  // language server's messages.
  enum class Output { Written, Explain, Lsp };
  Output output = Output::Written;
  const OutputKind* written = &reportKind();
  bool warnings = false;
  bool trace = false;
  unsigned jobs = 0;  // threads asked for with -j; 0 for the default
  ExplainQuery explain;
  std::string file;  // "-" for standard input
};

struct ParsedCommandLine {
  enum class Action { Run, Help, Version, UsageError };
  Action action = Action::Run;
  Options options;
  std::string error;                 // for a usage error: what was wrong, in one line
  std::vector<std::string> ignored;  // for a run: the arguments after FILE
};

ParsedCommandLine parseCommandLine(int argc, char** argv);

// The one-line usage, the whole help text, and the version line.
extern const char* const kUsage;
std::string helpText();
std::string versionText();

}  // namespace aliasclasses
