// An analysis run with everything the options record.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "analysis.h"
#include "diagnostics.h"
#include "helpers.h"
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

}  // namespace aliasclasses::testing
