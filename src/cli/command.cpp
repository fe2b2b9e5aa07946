// The command layer.
#include "command.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <optional>
#include <string>

#include "diagnostics.h"
#include "dot_report.h"
#include "driver.h"
#include "html_report.h"
#include "json_report.h"
#include "scanner.h"
#include "trace.h"
#include "wording.h"

namespace aliasclasses {

namespace {

// How a file is named in warnings: as given, standard input as compilers name it.
std::string shownName(const std::string& file) { return file == "-" ? "<stdin>" : file; }

void writeWarnings(const Diagnostics& d, const std::string& file, std::FILE* err) {
  std::string text;
  for (const Warning& w : d.warnings())
    append(text, shownName(file), ":", w.pos.line, ":", w.pos.column, ": warning: ", w.message, "\n");
  std::fwrite(text.data(), 1, text.size(), err);
}

// The output of an option other than the report; the page is written as it is made.
void writeOption(const Options& o, Analysis& a, const Diagnostics& d, std::FILE* out) {
  std::string text;
  switch (o.output) {
    case Options::Output::Json:
      writeJson(a, d, o.file, text);
      break;
    case Options::Output::Dot:
      writeDot(a, o.file, text);
      break;
    case Options::Output::Explain:
      writeExplanation(a, d, o.explain, text);
      break;
    case Options::Output::Report:
      a.report(text);
      break;
    case Options::Output::Html: {
      TextOut page(out);
      writeHtml(a, d, o.file, page);
      return;
    }
  }
  std::fwrite(text.data(), 1, text.size(), out);
}

// The default run records nothing beyond the report, which goes to `out`
// a chunk at a time.
void writeReport(std::string bytes, std::FILE* out) {
  Analysis analysis(std::move(bytes));
  analysis.run();
  analysis.report(out);
}

void withOptions(const Options& o, std::string bytes, std::FILE* out, std::FILE* err) {
  std::optional<TextOut> trace;
  if (o.trace) trace.emplace(err);
  Analysis analysis(std::move(bytes));
  Diagnostics diagnostics(analysis);
  std::optional<TraceOf> traceOf;
  if (trace) traceOf.emplace(diagnostics, analysis, *trace);
  analysis.run();
  diagnostics.finish();
  if (trace) trace->flush();
  if (o.warnings) writeWarnings(diagnostics, o.file, err);
  writeOption(o, analysis, diagnostics, out);
}

bool needsRecording(const Options& o) { return o.warnings || o.trace || o.output != Options::Output::Report; }

// Reads the file, or standard input for "-"; false when it cannot be opened.
bool openAndRead(const std::string& file, std::string& bytes, bool& readFailed) {
  std::FILE* in = file == "-" ? stdin : std::fopen(file.c_str(), "r");
  if (!in) return false;
  readFailed = !readAll(in, bytes);
  if (in != stdin) std::fclose(in);
  return true;
}

int analyse(const Options& o, std::FILE* out, std::FILE* err) {
  std::string bytes;
  bool readFailed = false;
  if (!openAndRead(o.file, bytes, readFailed)) {
    std::fprintf(out, "Could not open file [%s] \n", o.file.c_str());
    std::fflush(out);
    return 1;
  }
  if (readFailed) {
    std::fputs("input in flex scanner failed\n", err);
    return 2;
  }
  if (!needsRecording(o)) {
    writeReport(std::move(bytes), out);
    return 0;
  }
  withOptions(o, std::move(bytes), out, err);
  return 0;
}

}  // namespace

int runCommand(const Options& options, std::FILE* out, std::FILE* err) {
  int status = 0;
  try {
    status = analyse(options, out, err);
    if (status != 0) return status;
  } catch (const ScanError& e) {
    std::fprintf(err, "%s\n", e.what());
    return 2;
  } catch (const std::bad_alloc&) {
    std::fputs("\n Failure : malloc at 240", out);
    std::fflush(out);
    return 2;
  }
  if (std::fflush(out) != 0 || std::ferror(out)) {
    std::fprintf(err, "aliasclasses: cannot write the report: %s\n", std::strerror(errno));
    return 1;
  }
  return 0;
}

int commandMain(int argc, char** argv, std::FILE* out, std::FILE* err) {
  const ParsedCommandLine p = parseCommandLine(argc, argv);
  switch (p.action) {
    case ParsedCommandLine::Action::Help:
      std::fputs(helpText().c_str(), out);
      return 0;
    case ParsedCommandLine::Action::Version:
      std::fputs(versionText().c_str(), out);
      return 0;
    case ParsedCommandLine::Action::UsageError:
      if (!p.error.empty()) std::fprintf(err, "aliasclasses: %s\n", p.error.c_str());
      std::fprintf(err, "%s\n", kUsage);
      return 1;
    case ParsedCommandLine::Action::Run:
      break;
  }
  return runCommand(p.options, out, err);
}

}  // namespace aliasclasses
