// Warnings: what the analysis tolerates without a word, collected for the
// -W option and the JSON document. The recording calls the method that names
// what the analysis noticed; the wording lives here. Each warning points at
// a byte offset of the input.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>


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
    DefinitionTakesDeclaration,
    PathLeavesOutTokens,
    PathJoinsTokensApart,
    SkippedBytes,
  };
  Kind kind;
  std::uint32_t offset;  // where it points in the input
  std::string message;
};

// The short name of a kind, as the JSON document gives it.
std::string_view kindName(Warning::Kind kind);

class Warnings {
 public:
  // An assignment as the warnings quote it: "LEFT = RIGHT".
  static std::string assignmentText(std::string_view lhs, std::string_view rhs);

  void numberDropsAssignment(std::uint32_t number, std::string_view assignment, std::string_view numberText);
  void sideNotAPath(std::uint32_t side, std::string_view assignment, bool left, std::string_view sideText);
  void relationNotRecorded(std::uint32_t path, std::string_view pathText, std::string_view base, std::string_view label);
  void unterminatedComment(std::uint32_t opened);
  void unterminatedDefinition(std::uint32_t opened);
  void unterminatedDeclaration(std::uint32_t opened);
  void unterminatedAssignment(std::uint32_t assign, std::string_view assignment);
  void strayCommentEnd(std::uint32_t at);
  void leftSideTakesTokens(std::uint32_t at, std::string_view sideText, std::string_view taken, std::string_view proper);
  void secondAssignInRightSide(std::uint32_t at, std::string_view assignment);
  void structureNotDefinedYet(std::uint32_t variable, std::string_view name, std::string_view structure);
  void definitionTakesDeclaration(std::uint32_t structWord, std::string_view name, std::string_view taken);
  void leftPathLeavesOutTokens(std::uint32_t path, std::uint64_t tokens, std::string_view pathText);
  void pathJoinsTokensApart(std::uint32_t side, std::string_view asRead, std::string_view path);
  void skippedBytes(std::uint32_t at, std::string_view bytes, std::string_view word);

  // In order of offset; those at one offset in the order they came.
  std::vector<Warning> sorted() const;
  bool empty() const { return list_.empty(); }

 private:
  void add(Warning::Kind kind, std::uint32_t offset, std::string message);
  std::vector<Warning> list_;
};

}  // namespace aliasclasses
