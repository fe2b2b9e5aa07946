// The command layer.
#include "command.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis.h"
#include "diagnostics.h"
#include "dot_report.h"
#include "html_report.h"
#include "json_report.h"
#include "out_of_memory.h"
#include "out_of_memory_answer.h"
#include "read_all.h"
#include "scanner.h"
#include "trace.h"
#include "warning_text.h"
#include "wording.h"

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

// One line per warning, in the form compilers use, written as it is made.
void writeWarnings(const Analysis& a, const Diagnostics& d, const std::string& file, Stream& err) {
  {
    TextOut out(err.file());
    const std::string name = shownName(file);
    const PutPiece put = [&out](std::string_view piece) { out.put(piece); };
    SayTo say(PutTo{&out});
    for (const Warning& w : d.warnings()) {
      const Position at = d.position(w.offset);
      say(name, ":", at.line, ":", at.column, ": warning: ");
      sayWarningMessage(a, d, w, put);
      out.put("\n");
    }
  }
  err.check();
}

// The output of an option other than the report, written as it is made.
// `paths` are those of an explanation, found once the scan was over.
void writeOption(const Options& o, const Analysis& a, const Diagnostics& d, ExplainedPaths paths,
                 Stream& out) {
  {
    TextOut text(out.file());
    switch (o.output) {
      case Options::Output::Json:
        writeJson(a, d, o.file, text);
        break;
      case Options::Output::Dot:
        writeDot(a, o.file, text);
        break;
      case Options::Output::Explain:
        writeExplanation(a, d, o.explain, paths, text);
        break;
      case Options::Output::Html:
        writeHtml(a, d, o.file, text);
        break;
      case Options::Output::Report:
        a.report(text);
        break;
    }
  }
  out.check();
}

// The default run records nothing beyond the report, which goes to `out` a
// chunk at a time. Each phase's tables are released once the last phase that
// reads them is over, so that the report needs no more memory than the
// merges did.
void writeReport(std::string bytes, Stream& out) {
  Analysis analysis(std::move(bytes));
  analysis.scan();
  analysis.releaseDeclarations();
  analysis.merge();
  analysis.releaseMergeTables();
  analysis.number();
  analysis.releaseClassTable();
  analysis.report(out.file());
  out.check();
}

// What the run records: only what the options write.
unsigned recordedParts(const Options& o) {
  unsigned parts = 0;
  if (o.warnings) parts |= Diagnostics::kWarnings;
  if (o.trace) parts |= Diagnostics::kPlaces | Diagnostics::kProvenance;
  if (o.output == Options::Output::Explain) parts |= Diagnostics::kPlaces | Diagnostics::kChains;
  // The document lists the joins, but asks for no chain between paths.
  if (o.output == Options::Output::Json) parts |= Diagnostics::kAll & ~Diagnostics::kChains;
  // The page's script finds the chains in the forest of joins it is given.
  if (o.output == Options::Output::Html) parts |= Diagnostics::kAll;
  return parts;
}

void withOptions(const Options& o, std::string bytes, Stream& out, Stream& err) {
  std::optional<TextOut> trace;
  if (o.trace) trace.emplace(err.file());
  Analysis analysis(std::move(bytes));
  Diagnostics diagnostics(analysis, recordedParts(o));
  std::optional<Trace> tracer;
  if (trace) tracer.emplace(analysis, diagnostics, *trace);
  analysis.scan();
  // The paths to explain are found while the set can still find them: it
  // frees its lookup tables once the relations are recorded.
  ExplainedPaths paths;
  if (o.output == Options::Output::Explain) paths = findPaths(analysis.setB(), o.explain);
  // Only the JSON document shows the declarations.
  if (o.output != Options::Output::Json) analysis.releaseDeclarations();
  analysis.merge();
  analysis.number();
  diagnostics.finish();
  if (trace) {
    trace->flush();
    err.check();
  }
  if (o.warnings) writeWarnings(analysis, diagnostics, o.file, err);
  writeOption(o, analysis, diagnostics, paths, out);
}

bool needsRecording(const Options& o) {
  return o.warnings || o.trace || o.output != Options::Output::Report;
}

// errno after a C library call failed; a failure for lack of memory takes
// the one out-of-memory path.
int failure() {
  const int error = errno;
  if (error == ENOMEM) outOfMemory();
  return error;
}

// The bytes of the file, or the errno of the call that could not open or read it.
struct Input {
  std::string bytes;
  bool opened = true;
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
  if (!readAll(in, input.bytes)) input.error = failure();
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
  if (!needsRecording(o)) {
    writeReport(std::move(input.bytes), out);
    return 0;
  }
  withOptions(o, std::move(input.bytes), out, err);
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
