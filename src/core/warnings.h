// Warnings: what the analysis tolerates without a word, collected for the
// -W option and the JSON document. The stages that notice something hold a
// pointer to a Warnings object, null unless an option asked for warnings, and
// call the method that names what they noticed; the wording lives here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tokens.h"

namespace aliasclasses {

struct Warning {
  enum Kind : std::uint8_t {
    NumberDropsAssignment,
    SideNotAPath,
    RelationNotRecorded,
    UnterminatedComment,
    UnterminatedDefinition,
    UnterminatedDeclaration,
    UnterminatedAssignment,
    StrayCommentEnd,
    LeftSideTakesTokens,
    SecondAssignInRightSide,
    StructureNotDefinedYet,
  };
  Kind kind;
  Position pos;
  std::string message;
};

// The short name of a kind, as the JSON document gives it.
std::string_view kindName(Warning::Kind kind);

class Warnings {
 public:
  // An assignment as the warnings quote it: "LEFT = RIGHT".
  static std::string assignmentText(std::string_view lhs, std::string_view rhs);

  void numberDropsAssignment(Position number, std::string_view assignment, std::string_view numberText);
  void sideNotAPath(Position side, std::string_view assignment, bool left, std::string_view sideText);
  void relationNotRecorded(Position path, std::string_view pathText, std::string_view base, std::string_view label);
  void unterminatedComment(Position opened);
  void unterminatedDefinition(Position opened);
  void unterminatedDeclaration(Position opened);
  void unterminatedAssignment(Position assign, std::string_view assignment);
  void strayCommentEnd(Position at);
  void leftSideTakesTokens(Position at, std::string_view sideText, std::string_view taken, std::string_view proper);
  void secondAssignInRightSide(Position at, std::string_view assignment);
  void structureNotDefinedYet(Position variable, std::string_view name, std::string_view structure);

  // In order of position; those at one position in the order they came.
  std::vector<Warning> sorted() const;
  bool empty() const { return list_.empty(); }

 private:
  void add(Warning::Kind kind, Position pos, std::string message);
  std::vector<Warning> list_;
};

}  // namespace aliasclasses
