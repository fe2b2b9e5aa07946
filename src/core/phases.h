// The analysis of one input: runs the stages in order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/alias_classes.h"
#include "core/class_numbers.h"
#include "core/declarations.h"
#include "aliasclasses/input_limit.h"
#include "text/line_index.h"
#include "core/observer.h"
#include "core/path_set.h"
#include "core/scanner.h"
#include "core/statements.h"

namespace aliasclasses {

// One analysis of one input. It owns the input bytes, which every token
// text and most path texts are views of, so it stays where it was made.
class Analysis {
 public:
  // `input` holds at most kMaxInputBytes.
  explicit Analysis(std::string input);
  Analysis(const Analysis&) = delete;
  Analysis& operator=(const Analysis&) = delete;

  // Scans the whole input, sets up the classes, merges them and numbers
  // them: scan(), merge() and number() in turn.
  void run();
  // The phases of run(), for a caller that releases tables between them.
  void scan();
  void merge();
  void number();
  // What a later phase and the report need no more: the declarations, once
  // the scan is over; the assignment table and the relations, once the
  // merges are over (the set frees its lookup tables itself); the class
  // table, once the classes are numbered.
  void releaseDeclarations() { declarations_.release(); }
  void releaseMergeTables();
  void releaseClassTable() { classes_.equiv.release(); }

  // The input bytes, without the two NUL bytes the scanner ends on.
  std::string_view input() const { return {input_.data(), input_.size() - 2}; }
  // The line and column of a byte offset into the input (its end included),
  // once the scan is over; 0:0 for an offset outside it.
  Position position(std::uint32_t offset) const {
    return offset <= input().size() ? lines_.at(input(), offset) : Position{0, 0};
  }
  // The offset of a view of the input.
  std::uint32_t offsetOf(std::string_view text) const {
    return static_cast<std::uint32_t>(text.data() - input_.data());
  }

  // Has every stage tell `observer` what it takes in silently, and the
  // merges every step they make; before run(). A plain report has none.
  void observe(Observer* observer);
  Observer* observer() const { return observer_; }
  // The threads the analysis may use. From 2 on, all but one scan the
  // input in pieces and number their words, ahead of the rest of the
  // analysis, which runs on the calling thread; then the merges' prefix
  // pass looks up the paths' bases on all of them.
  unsigned threads = 1;
  // The bytes of a piece of the scan on threads; 0 for a size chosen from
  // the input. Any size gives the same analysis.
  std::size_t pieceBytes = 0;
  // With threads and no observer, the statements are captured in
  // stretches on the workers too; the tokens of a stretch, 0 for a size
  // of the tool's own. Any size gives the same analysis.
  std::size_t unitTokens = 0;

  // The structure definitions and the declared variables.
  const Declarations& declarations() const { return declarations_; }
  // The access-path set: every path, numbered in order of first appearance.
  const PathSet& setB() const { return setB_; }
  // The statement capture, with the assignment table.
  const Statements& statements() const { return statements_; }
  // The relations and the class table.
  const AliasClasses& classes() const { return classes_; }
  // The classes, numbered in the order of their first members.
  const ClassNumbers& numbers() const { return numbers_; }

 private:
  // The bytes, then the two NUL bytes the scanner ends on.
  static std::string terminated(std::string input);
  void capture(Scanner& scanner);
  void captureAhead(Scanner& scanner);

  // The phases run once each, in this order.
  enum class Phase : std::uint8_t { Made, Scanned, Merged, Numbered };
  Phase phase_ = Phase::Made;
  Observer* observer_ = nullptr;

  std::string input_;
  LineIndex lines_;
  Declarations declarations_;
  PathSet setB_;
  Statements statements_;
  AliasClasses classes_;
  ClassNumbers numbers_;
};

}  // namespace aliasclasses
