// Watches the assignments as the statement capture reads them. It sees the
// same tokens as the capture, in the same order, and follows its two states
// (gathering a left side, reading a right side up to its ";"), so that it
// knows where each side starts, where a number stands, and what the capture
// takes in silently: a left side that runs on from something that did not
// end in ";", a second "=", the end of input inside a right side.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "path_set.h"
#include "statements.h"
#include "tokens.h"
#include "warnings.h"

namespace aliasclasses {

// One assignment as it was read, recorded or dropped.
struct SeenAssignment {
  std::string lhs, rhs;        // the side texts, as the capture made them
  Position pos;                // of its "="
  Position leftPos, rightPos;  // of each side's first token, or of the "=" for an empty side
  bool recorded = false;
  bool unterminated = false;  // its right side ran to the end of input
  std::string number;         // the first number of its right side, if any
  Position numberPos;
  std::uint32_t record = NONE;  // its place in the assignment table, when recorded
};

class StatementWatch {
 public:
  explicit StatementWatch(Warnings& warnings) : warnings_(warnings) {}

  // Every token that reaches the capture, just before the capture takes it.
  void token(const Token& t);
  // The capture's own account of an assignment, once its right side ended.
  void assignment(const AssignmentSeen& s);

  const std::vector<SeenAssignment>& seen() const { return seen_; }
  // The seen assignment behind each record of the assignment table, and its place in seen().
  const SeenAssignment& ofRecord(std::size_t record) const { return seen_[records_[record]]; }
  std::size_t seenIndexOfRecord(std::size_t record) const { return records_[record]; }

 private:
  struct Current {
    Position assign;
    std::array<Token, 3> left{};  // the last tokens of the left side, oldest first
    std::size_t leftTokens = 0;   // how many of them are filled
    bool rightStarted = false;
    Position rightPos;
    bool numberSeen = false;
    Token number;
    bool secondAssign = false;
    Position secondAssignPos;
    bool unterminated = false;
  };

  void takeRight(const Token& t);
  void startRight(const Token& assign);
  void checkLeftSide(const SeenAssignment& a) const;
  void warn(const SeenAssignment& a) const;

  Warnings& warnings_;
  std::array<Token, 3> window_{};
  std::uint64_t count_ = 0;
  bool inRight_ = false;
  Current current_;
  std::vector<SeenAssignment> seen_;
  std::vector<std::size_t> records_;
};

}  // namespace aliasclasses
