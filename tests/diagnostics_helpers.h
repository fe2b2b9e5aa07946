// An analysis run with everything the options record, and the writers of
// the picture and the page called on one, in the one place the tests call
// them.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "analysis.h"
#include "diagnostics.h"
#include "dot_report.h"
#include "helpers.h"
#include "html_report.h"
#include "text_out.h"
#include "trace.h"

namespace aliasclasses::testing {

struct Recorded {
  explicit Recorded(std::string input, bool withTrace = false)
      : analysis(std::move(input)), out(trace), diagnostics(analysis) {
    if (withTrace) tracer.emplace(analysis, diagnostics, out);
    analysis.run();
    diagnostics.finish();
    out.flush();
  }
  Recorded(const Recorded&) = delete;

  Analysis analysis;
  std::string trace;
  TextOut out;
  Diagnostics diagnostics;
  std::optional<Trace> tracer;
};

// The --dot picture of `source`, read from the file named `file`.
inline std::string dotOf(std::string_view source, std::string_view file = "input.c") {
  Analysis a{std::string(source)};
  a.run();
  std::string text;
  TextOut out(text);
  writeDot(a, file, out);
  return text;
}

// The --html page of `source`, read from the file named `file`.
inline std::string htmlOf(std::string_view source, std::string_view file = "input.c") {
  Recorded r{std::string(source)};
  std::string text;
  TextOut out(text);
  writeHtml(r.analysis, r.diagnostics, file, out);
  return text;
}

}  // namespace aliasclasses::testing
