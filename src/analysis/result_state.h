// What a Result holds: the analysis, what was recorded while it ran, and the
// paths looked up for the caller. Private to the analysis layer.
#pragma once

#if !ALIASCLASSES_ONE_THREAD
#include <atomic>
#endif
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
  // The places of `r` (kKeepPlaces), found by whichever reader asks first.
  const std::vector<Result::Place>& placesOf(const Result& r) const;

  Analysis analysis;
  unsigned keep;
  // Made only when something beyond the classes is kept.
  std::optional<Diagnostics> diagnostics;
  std::vector<PathId> looked;
  // Where the sides name paths (kKeepPlaces), in order of position: found
  // on the first question about them rather than by the analysis, so that
  // a reader of the warnings alone (the server's diagnostics) does not
  // wait for them.
  mutable std::vector<Result::Place> places;
#if ALIASCLASSES_ONE_THREAD
  mutable bool placesFound = false;
#else
  mutable std::atomic<bool> placesFound{false};
  mutable Lock placesLock;
#endif
  // The paths, counted once the scan is over: what every path id is
  // checked against.
  std::uint32_t paths = 0;
  // A lookup after the merges makes the set's lookup tables anew: one
  // thread at a time.
  mutable Lock findLock;
};

// Finds the places of a result whose assignments are kept.
std::vector<Result::Place> findPlaces(const Result& r);

}  // namespace aliasclasses
