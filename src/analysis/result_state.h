// What a Result holds: the analysis, what was recorded while it ran, and the
// paths looked up for the caller. Private to the analysis layer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "aliasclasses/analysis.h"
#include "core/analysis.h"
#include "record/diagnostics.h"

namespace aliasclasses {

struct Result::State {
  State(std::string input, unsigned keep) : analysis(std::move(input)), keep(keep) {}
  bool keeps(unsigned k) const { return (keep & k) != 0; }

  Analysis analysis;
  unsigned keep;
  // Made only when something beyond the classes is kept.
  std::optional<Diagnostics> diagnostics;
  std::vector<std::uint32_t> looked;
  // The assignment asked for last and its record: the outputs ask in order,
  // so the next one's record follows without a search.
  mutable std::size_t lastAssignment = SIZE_MAX;
  mutable std::uint32_t lastRecord = 0;
};

}  // namespace aliasclasses
