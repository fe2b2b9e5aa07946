// What an analysis records for the options beyond the report: where each
// copied path first appeared (a path that is a view of the input stands
// there), every assignment as it was read, the warnings, the provenance of
// every join and, when asked, the trace of the merge loop.
//
// Made before Analysis::run(), it installs the analysis's hooks and keeps
// what they tell; finish() after the run completes the warnings that need
// the whole run. A default run makes none of this, so it records nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "driver.h"
#include "line_index.h"
#include "provenance.h"
#include "statement_watch.h"
#include "text_out.h"
#include "warnings.h"

namespace aliasclasses {

class Diagnostics {
 public:
  explicit Diagnostics(Analysis& analysis);
  Diagnostics(const Diagnostics&) = delete;
  Diagnostics& operator=(const Diagnostics&) = delete;

  void finish();
  // Told of the merge loop's events after the provenance, when set (the trace).
  ClassWatch* follow = nullptr;

  // Where a path of the set first appeared.
  Position pathPosition(std::uint32_t element) const;
  const StatementWatch& statements() const { return statements_; }
  const Provenance& provenance() const { return provenance_; }
  // In order of position.
  const std::vector<Warning>& warnings() const { return sorted_; }

 private:
  void watchStatements();
  void watchClasses();
  void sideWarnings();

  Position at(const char* p) const;

  Analysis& analysis_;
  LineIndex lines_;
  Warnings warnings_;
  std::vector<Warning> sorted_;
  std::vector<Position> copied_;  // where each path that the set copied grew from
  StatementWatch statements_;
  Provenance provenance_;
  ClassWatch watch_;
};

}  // namespace aliasclasses
