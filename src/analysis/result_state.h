// What a Result holds: the analysis, what was recorded while it ran, and the
// paths looked up for the caller. Private to the analysis layer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "aliasclasses/analysis.h"
#include "core/lock.h"
#include "core/phases.h"
#include "record/diagnostics.h"

namespace aliasclasses {

struct Result::State {
  State(std::string input, unsigned keep) : analysis(std::move(input)), keep(keep) {}
  bool keeps(unsigned k) const { return (keep & k) != 0; }

  Analysis analysis;
  unsigned keep;
  // Made only when something beyond the classes is kept.
  std::optional<Diagnostics> diagnostics;
  std::vector<PathId> looked;
  // Where the sides name paths (kKeepPlaces), in order of position.
  std::vector<Result::Place> places;
  // The paths, counted once the scan is over: what every path id is
  // checked against.
  std::uint32_t paths = 0;
  // A lookup after the merges makes the set's lookup tables anew: one
  // thread at a time.
  mutable Lock findLock;
};

// Finds the places of a result whose assignments are kept, once the
// analysis is over.
std::vector<Result::Place> findPlaces(const Result& r);

}  // namespace aliasclasses
