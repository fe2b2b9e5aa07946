// Recording for the options.
#include "diagnostics.h"

namespace aliasclasses {

// Lines and columns count from 1, columns in bytes, as the scanner counts them.
Position Diagnostics::at(const char* p) const {
  const std::string_view input = analysis_.input();
  if (p < input.data() || p > input.data() + input.size()) return Position{0, 0};
  return lines_.at(input, static_cast<std::uint32_t>(p - input.data()));
}

Position Diagnostics::pathPosition(std::uint32_t element) const {
  const std::uint32_t offset = analysis_.setB().sourceOffset(element);
  if (offset != UINT32_MAX) return lines_.at(analysis_.input(), offset);
  return element < copied_.size() ? copied_[element] : Position{0, 0};
}

Diagnostics::Diagnostics(Analysis& analysis)
    : analysis_(analysis),
      statements_(warnings_),
      provenance_(analysis.setB(), analysis.classes().prefix, analysis.statements().assignTable()) {
  analysis_.warnings = &warnings_;
  watchStatements();
  watchClasses();
}

void Diagnostics::watchStatements() {
  analysis_.onToken = [this](const Token& t) { statements_.token(t); };
  Statements& s = analysis_.statements();
  s.onAssignment = [this](const AssignmentSeen& seen) { statements_.assignment(seen); };
  s.onNewPath = [this](std::uint32_t element, std::string_view from) {
    if (copied_.size() <= element) copied_.resize(std::size_t{element} + 1);
    copied_[element] = at(from.data());
  };
}

void Diagnostics::watchClasses() {
  watch_.unrecorded = [this](std::uint32_t path, std::string_view base, std::string_view label) {
    warnings_.relationNotRecorded(pathPosition(path), analysis_.setB()[path], base, label);
  };
  watch_.assignment = [this](std::size_t record, std::uint32_t j, std::uint32_t k) {
    provenance_.assignment(record, j, k);
    if (follow) follow->assignment(record, j, k);
  };
  watch_.pair = [this](std::uint32_t c, std::uint32_t n, std::uint32_t p, std::uint32_t q) {
    provenance_.pair(c, n);
    if (follow) follow->pair(c, n, p, q);
  };
  watch_.merging = [this](std::uint32_t x, std::uint32_t y) {
    provenance_.merging(x, y);
    if (follow) follow->merging(x, y);
  };
  analysis_.classes().watch = &watch_;
}

void Diagnostics::finish() {
  sideWarnings();
  sorted_ = warnings_.sorted();
}

// A recorded assignment a side of which is not a path merges nothing.
void Diagnostics::sideWarnings() {
  const std::vector<AssignRecord>& table = analysis_.statements().assignTable();
  for (std::size_t i = 0; i < table.size(); ++i) {
    const SeenAssignment& seen = statements_.ofRecord(i);
    const std::string text = Warnings::assignmentText(seen.lhs, seen.rhs);
    if (table[i].lhs == NONE) warnings_.sideNotAPath(seen.leftPos, text, true, seen.lhs);
    if (table[i].rhs == NONE) warnings_.sideNotAPath(seen.rightPos, text, false, seen.rhs);
  }
}

}  // namespace aliasclasses
