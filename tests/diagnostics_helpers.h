// An analysis run with everything the options record, and the writers of
// the picture and the page called on one, in the one place the tests call
// them.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "aliasclasses/analysis.h"
#include "analysis.h"
#include "diagnostics.h"
#include "dot_report.h"
#include "helpers.h"
#include "html_report.h"
#include "text_out.h"
#include "trace.h"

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

// The --dot picture of `source`, read from the file named `file`.
inline std::string dotOf(std::string_view source, std::string_view file = "input.c") {
  const Result r = analyse(std::string(source), {kDotKeeps, {}, nullptr});
  std::string text;
  TextOut out(text);
  writeDot(r, file, out);
  return text;
}

// The --html page of `source`, read from the file named `file`.
inline std::string htmlOf(std::string_view source, std::string_view file = "input.c") {
  const Result r = analyse(std::string(source), {kHtmlKeeps, {}, nullptr});
  std::string text;
  TextOut out(text);
  writeHtml(r, file, out);
  return text;
}

}  // namespace aliasclasses::testing
