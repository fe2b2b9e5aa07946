// The command layer.
#include "cli/command.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "aliasclasses/analysis.h"
#include "outputs/explain.h"
#include "text/out_of_memory.h"
#include "cli/out_of_memory_answer.h"
#include "text/read_all.h"
#include "lsp/serve.h"
#include "text/text_join.h"
#include "outputs/trace.h"
#include "outputs/warning_lines.h"

namespace aliasclasses {

namespace {

// One of the command's two streams, and why writing to it failed: the errno
// of its first failed write, taken as soon as the failure is seen.
class Stream {
 public:
  explicit Stream(std::FILE* file) : file_(file) {}
  std::FILE* file() const { return file_; }
  void put(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), file_);
    check();
  }
  // Takes note of a failure of what was written through file() directly.
  void check() {
    if (error_ == 0 && (std::fflush(file_) != 0 || std::ferror(file_)))
      error_ = errno != 0 ? errno : EIO;
  }
  bool failed() const { return error_ != 0; }
  int error() const { return error_; }

 private:
  std::FILE* file_;
  int error_ = 0;
};

// How a file is named in messages: as given, standard input as compilers name it.
std::string shownName(const std::string& file) { return file == "-" ? "<stdin>" : file; }

// What the options ask the analysis to keep: what each of their outputs
// reads, and nothing beyond the classes for the plain report.
Request requestFor(const Options& o, Trace* trace) {
  Request what;
  what.threads = o.jobs;
  if (o.warnings) what.keep |= kWarningKeeps;
  if (trace) {
    what.keep |= kTraceKeeps;
    what.watcher = trace;
  }
  switch (o.output) {
    case Options::Output::Written:
      what.keep |= o.written->keep;
      break;
    case Options::Output::Explain:
      what.keep |= kExplainKeeps;
      what.lookups = lookupsOf(o.explain);
      break;
    case Options::Output::Lsp:
      break;
  }
  return what;
}

// The one output on standard output, written as it is made.
void writeOutput(const Options& o, const Result& r, Stream& out) {
  {
    TextOut text(out.file());
    if (o.output == Options::Output::Explain) {
      writeExplanation(r, o.explain, lookedUp(r, o.explain), text);
    } else {
      o.written->write(r, o.file, text);
    }
  }
  out.check();
}

// The trace goes to standard error as the merges run; the warnings follow
// once the analysis is over, then the output.
void analyseAndWrite(const Options& o, std::string bytes, Stream& out, Stream& err) {
  std::optional<TextOut> traceOut;
  std::optional<Trace> trace;
  if (o.trace) {
    traceOut.emplace(err.file());
    trace.emplace(*traceOut);
  }
  const Result result = analyse(std::move(bytes), requestFor(o, trace ? &*trace : nullptr));
  if (traceOut) {
    traceOut->flush();
    err.check();
  }
  if (o.warnings) {
    {
      TextOut text(err.file());
      writeWarnings(result, shownName(o.file), text);
    }
    err.check();
  }
  writeOutput(o, result, out);
}

// errno after a C library call failed; a failure for lack of memory takes
// the one out-of-memory path.
int failure() {
  const int error = errno;
  if (error == ENOMEM) outOfMemory();
  return error;
}

// The bytes of the file, or the errno of the call that could not open or
// read it, or that it holds more than an analysis can.
struct Input {
  std::string bytes;
  bool opened = true;
  bool tooLarge = false;
  int error = 0;
};

// Reads the file, or standard input for "-".
Input readInput(const std::string& file) {
  Input input;
  std::FILE* in = file == "-" ? stdin : std::fopen(file.c_str(), "r");
  if (!in) {
    input.opened = false;
    input.error = failure();
    return input;
  }
  switch (readAll(in, input.bytes, kMaxInputBytes)) {
    case ReadAll::Whole:
      break;
    case ReadAll::Failed:
      input.error = failure();
      break;
    case ReadAll::TooLarge:
      input.tooLarge = true;
      input.bytes = std::string();
      break;
  }
  if (in != stdin) std::fclose(in);
  return input;
}

void tellReason(const std::string& file, int error, Stream& err) {
  err.put(cat("aliasclasses: ", shownName(file), ": ", std::strerror(error), "\n"));
}

int analyse(const Options& o, Stream& out, Stream& err) {
  Input input = readInput(o.file);
  if (!input.opened) {
    out.put(cat("Could not open file [", o.file, "] \n"));
    tellReason(o.file, input.error, err);
    return 1;
  }
  if (input.error != 0) {
    err.put("input in flex scanner failed\n");
    tellReason(o.file, input.error, err);
    return 2;
  }
  if (input.tooLarge) {
    err.put(cat("aliasclasses: ", shownName(o.file), ": larger than ", kMaxInputBytes,
                " bytes, the most an input may hold\n"));
    return 2;
  }
  analyseAndWrite(o, std::move(input.bytes), out, err);
  return 0;
}

int run(const Options& o, Stream& out, Stream& err) {
  try {
    return analyse(o, out, err);
  } catch (const ScanError& e) {
    err.put(cat(e.what(), "\n"));
    return 2;
  }
}

// Callers may pass arguments after FILE; they are ignored, but not silently.
void noteIgnored(const std::vector<std::string>& ignored, Stream& err) {
  if (ignored.empty()) return;
  std::string line = "aliasclasses: note: ignored after FILE:";
  for (const std::string& argument : ignored)
    append(line, " ", quoted(argument));
  line += "\n";
  err.put(line);
}

// --lsp: standard output carries the protocol's messages alone, so the
// answer to memory running out goes to standard error there.
int serveEditor(Stream& out, Stream& err) {
  const OutOfMemoryAnswer answer(err.file());
  return lsp::serve(STDIN_FILENO, out.file(), err.file());
}

int dispatch(int argc, char** argv, Stream& out, Stream& err) {
  const ParsedCommandLine p = parseCommandLine(argc, argv);
  switch (p.action) {
    case ParsedCommandLine::Action::Help:
      out.put(helpText());
      return 0;
    case ParsedCommandLine::Action::Version:
      out.put(versionText());
      return 0;
    case ParsedCommandLine::Action::UsageError:
      err.put(cat("aliasclasses: ", p.error, "\n", kUsage, "\n"));
      return 1;
    case ParsedCommandLine::Action::Run:
      break;
  }
  if (p.options.output == Options::Output::Lsp) return serveEditor(out, err);
  noteIgnored(p.ignored, err);
  return run(p.options, out, err);
}

// Output that could not be written makes the status 1, and is told on the
// other stream when that one still takes it.
int withWriteFailures(int status, Stream& out, Stream& err) {
  out.check();
  err.check();
  if (!out.failed() && !err.failed()) return status;
  if (!err.failed())
    err.put(cat("aliasclasses: cannot write standard output: ", std::strerror(out.error()), "\n"));
  if (!out.failed())
    out.put(cat("aliasclasses: cannot write standard error: ", std::strerror(err.error()), "\n"));
  return 1;
}

}  // namespace

int commandMain(int argc, char** argv, std::FILE* out, std::FILE* err) {
  const OutOfMemoryAnswer answer(out);
  Stream o(out), e(err);
  return withWriteFailures(dispatch(argc, argv, o, e), o, e);
}

}  // namespace aliasclasses
