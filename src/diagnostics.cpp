// Recording for the options.
#include "diagnostics.h"

#include <algorithm>
#include <cstring>

namespace aliasclasses {

// Translates pointers into the input to lines and columns, and hooks recorders onto an analysis.
// While the analysis runs, token and assignment callbacks feed the statement watch, new paths get
// a position, and class callbacks feed the provenance and the optional trace. The callbacks
// capture `this`, so the object must stay in place and alive until the run ends. finish() comes
// after the run, since the sorted warnings stay empty until then.
SourceMap::SourceMap(std::string_view input) : input_(input) {
  lineStarts_.push_back(0);
  // Each newline opens a line at the byte after it, even a final one: "a\n" gives the starts 0 and
  // 2.
  for (const char *p = input.data(), *end = input.data() + input.size();
       (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)))) != nullptr;)
    lineStarts_.push_back(static_cast<std::size_t>(++p - input.data()));
}

// Lines and columns count from 1, columns in bytes, as the scanner counts them.
Position SourceMap::at(const char* p) const {
  if (p < input_.data() || p > input_.data() + input_.size()) return Position{0, 0};
  const auto offset = static_cast<std::size_t>(p - input_.data());
  const auto line = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset) - lineStarts_.begin();
  return Position{static_cast<std::uint32_t>(line),
                  static_cast<std::uint32_t>(offset - lineStarts_[static_cast<std::size_t>(line) - 1] + 1)};
}

Diagnostics::Diagnostics(Analysis& analysis, TextOut* trace)
    : analysis_(analysis),
      map_(analysis.input()),
      statements_(warnings_),
      provenance_(analysis.setB(), analysis.classes().prefix, analysis.statements().assignTable()) {
  if (trace)
    trace_.emplace(analysis.setB(), analysis.classes().prefix, analysis.statements().assignTable(), statements_,
                   provenance_, *trace);
  analysis_.warnings = &warnings_;
  watchStatements();
  watchClasses();
}

void Diagnostics::watchStatements() {
  analysis_.onToken = [this](const Token& t) { statements_.token(t); };
  Statements& s = analysis_.statements();
  s.onAssignment = [this](const AssignmentSeen& seen) { statements_.assignment(seen); };
  s.onNewPath = [this](std::uint32_t element, std::string_view from) {
    // Elements index this vector directly, so it grows to cover the new one; the sum is taken in
    // size_t so that it cannot wrap at 32 bits.
    if (positions_.size() <= element) positions_.resize(std::size_t{element} + 1);
    positions_[element] = map_.at(from.data());
  };
}

void Diagnostics::watchClasses() {
  watch_.unrecorded = [this](std::uint32_t path, std::string_view base, std::string_view label) {
    warnings_.relationNotRecorded(positions_[path], analysis_.setB()[path], base, label);
  };
  watch_.assignment = [this](std::size_t record, std::uint32_t j, std::uint32_t k) {
    // Here and in the two hooks below, the provenance is updated before the trace, which was built
    // with a reference to it.
    provenance_.assignment(record, j, k);
    if (trace_) trace_->assignment(record, j, k);
  };
  watch_.pair = [this](std::uint32_t c, std::uint32_t n, std::uint32_t p, std::uint32_t q) {
    provenance_.pair(c, n);
    if (trace_) trace_->pair(c, n, p, q);
  };
  watch_.merging = [this](std::uint32_t x, std::uint32_t y) {
    provenance_.merging(x, y);
    if (trace_) trace_->merging(x, y);
  };
  analysis_.classes().watch = &watch_;
}

void Diagnostics::finish() {
  // Side warnings are added before sorting so that they take their place by position. A second
  // call would add them again.
  sideWarnings();
  sorted_ = warnings_.sorted();
}

// A recorded assignment a side of which is not a path merges nothing.
void Diagnostics::sideWarnings() {
  const std::vector<AssignRecord>& table = analysis_.statements().assignTable();
  for (std::size_t i = 0; i < table.size(); ++i) {
    // Record i of the assignment table pairs with the i-th recorded assignment of the watch; both
    // sides may warn.
    const SeenAssignment& seen = statements_.ofRecord(i);
    const std::string text = Warnings::assignmentText(seen.lhs, seen.rhs);
    if (table[i].lhs == NONE) warnings_.sideNotAPath(seen.leftPos, text, true, seen.lhs);
    if (table[i].rhs == NONE) warnings_.sideNotAPath(seen.rightPos, text, false, seen.rhs);
  }
}

}  // namespace aliasclasses
