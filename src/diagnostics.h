// What an analysis records for the options beyond the report: where each
// path first appeared, every assignment as it was read, the warnings, the
// provenance of every join and, when asked, the trace of the merge loop.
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
#include "provenance.h"
#include "statement_watch.h"
#include "text_out.h"
#include "trace.h"
#include "warnings.h"

namespace aliasclasses {

// Positions of pointers into the input.
class SourceMap {
 public:
  explicit SourceMap(std::string_view input);
  Position at(const char* p) const;

 private:
  std::string_view input_;
  std::vector<std::size_t> lineStarts_;
};

class Diagnostics {
 public:
  // With `trace`, the trace of the merge loop goes there as the loop runs.
  explicit Diagnostics(Analysis& analysis, TextOut* trace = nullptr);
  Diagnostics(const Diagnostics&) = delete;
  Diagnostics& operator=(const Diagnostics&) = delete;

  void finish();

  // Where each path of the set first appeared.
  const std::vector<Position>& pathPositions() const { return positions_; }
  const StatementWatch& statements() const { return statements_; }
  const Provenance& provenance() const { return provenance_; }
  // In order of position.
  const std::vector<Warning>& warnings() const { return sorted_; }

 private:
  void watchStatements();
  void watchClasses();
  void sideWarnings();

  Analysis& analysis_;
  SourceMap map_;
  Warnings warnings_;
  std::vector<Warning> sorted_;
  std::vector<Position> positions_;
  StatementWatch statements_;
  Provenance provenance_;
  std::optional<Trace> trace_;
  ClassWatch watch_;
};

}  // namespace aliasclasses
