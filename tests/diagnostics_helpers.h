// An analysis run with everything the options record, and the writers of
// the picture and the page called on one, in the one place the tests call
// them.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "aliasclasses/analysis.h"
#include "core/phases.h"
#include "record/diagnostics.h"
#include "outputs/dot_report.h"
#include "helpers.h"
#include "outputs/html_report.h"
#include "text/text_out.h"
#include "outputs/trace.h"

namespace aliasclasses::testing {

// The record layer on its own: an analysis observed by a recording of
// everything the options use.
struct Recorded {
  explicit Recorded(std::string input) : analysis(std::move(input)), diagnostics(analysis) {
    analysis.observe(&diagnostics);
    analysis.run();
    diagnostics.finish();
  }
  Recorded(const Recorded&) = delete;

  Analysis analysis;
  Diagnostics diagnostics;
};

// The result of an input with everything kept, and its trace when asked for.
struct Analysed {
  explicit Analysed(std::string input, bool withTrace = false)
      : result(run(std::move(input), withTrace, trace)) {}

  static Result run(std::string input, bool withTrace, std::string& trace) {
    TextOut out(trace);
    Trace tracer(out);
    return analyse(std::move(input), {kKeepAll, {}, withTrace ? &tracer : nullptr});
  }

  std::string trace;
  Result result;
};

// What `write` writes for the result of `source`, keeping `keeps`, read
// from the file named `file`.
template <class Write>
std::string writtenFor(std::string_view source, std::string_view file, unsigned keeps,
                       Write write) {
  const Result r = analyse(std::string(source), {keeps, {}, nullptr});
  std::string text;
  TextOut out(text);
  write(r, file, out);
  return text;
}

// The --dot picture and the --html page of `source`.
inline std::string dotOf(std::string_view source, std::string_view file = "input.c") {
  return writtenFor(source, file, kDotKeeps, writeDot);
}
inline std::string htmlOf(std::string_view source, std::string_view file = "input.c") {
  return writtenFor(source, file, kHtmlKeeps, writeHtml);
}

}  // namespace aliasclasses::testing
