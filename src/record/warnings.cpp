// Warnings and their wording.
#include "warnings.h"

#include <algorithm>

#include "text_join.h"

namespace aliasclasses {

std::string_view kindName(Warning::Kind kind) {
  switch (kind) {
    case Warning::NumberDropsAssignment:
      return "number-drops-assignment";
    case Warning::SideNotAPath:
      return "side-not-a-path";
    case Warning::RelationNotRecorded:
      return "relation-not-recorded";
    case Warning::UnterminatedComment:
      return "unterminated-comment";
    case Warning::UnterminatedDefinition:
      return "unterminated-definition";
    case Warning::UnterminatedDeclaration:
      return "unterminated-declaration";
    case Warning::UnterminatedAssignment:
      return "unterminated-assignment";
    case Warning::StrayCommentEnd:
      return "stray-comment-end";
    case Warning::LeftSideTakesTokens:
      return "left-side-takes-tokens";
    case Warning::SecondAssignInRightSide:
      return "second-assign-in-right-side";
    case Warning::StructureNotDefinedYet:
      return "structure-not-defined-yet";
    case Warning::DefinitionTakesDeclaration:
      return "definition-takes-declaration";
    case Warning::PathLeavesOutTokens:
      return "path-leaves-out-tokens";
    case Warning::PathJoinsTokensApart:
      return "path-joins-tokens-apart";
    case Warning::SkippedBytes:
      return "skipped-bytes";
  }
  return "unknown";
}

std::string Warnings::assignmentText(std::string_view lhs, std::string_view rhs) {
  return cat(lhs, lhs.empty() ? "" : " ", "=", rhs.empty() ? "" : " ", rhs);
}

void Warnings::add(Warning::Kind kind, std::uint32_t offset, std::string message) {
  list_.push_back(Warning{kind, offset, std::move(message)});
}

void Warnings::numberDropsAssignment(std::uint32_t number, std::string_view assignment, std::string_view numberText) {
  add(Warning::NumberDropsAssignment, number,
      cat("assignment ", quoted(assignment), " is dropped: its right side holds the number ", quoted(numberText)));
}

void Warnings::sideNotAPath(std::uint32_t side, std::string_view assignment, bool left, std::string_view sideText) {
  add(Warning::SideNotAPath, side,
      cat("assignment ", quoted(assignment), " merges nothing: its ", left ? "left" : "right", " side ",
          sideText.empty() ? "is empty" : cat(quoted(sideText), " is not an access path")));
}

void Warnings::relationNotRecorded(std::uint32_t path, std::string_view pathText, std::string_view base,
                                   std::string_view label) {
  if (label.empty()) {
    add(Warning::RelationNotRecorded, path,
        cat("no relation for ", quoted(pathText), ": it does not split into a base and a field"));
    return;
  }
  add(Warning::RelationNotRecorded, path,
      cat("no relation ", quoted(label), " from ", quoted(base), " to ", quoted(pathText), ": ", quoted(base),
          " is not an access path"));
}

void Warnings::unterminatedComment(std::uint32_t opened) {
  add(Warning::UnterminatedComment, opened, "comment not closed before the end of input");
}

void Warnings::unterminatedDefinition(std::uint32_t opened) {
  add(Warning::UnterminatedDefinition, opened,
      "structure definition not closed by '}' before the end of input; it keeps the fields read so far");
}

void Warnings::unterminatedDeclaration(std::uint32_t opened) {
  add(Warning::UnterminatedDeclaration, opened, "declaration list not ended by ';' before the end of input");
}

void Warnings::unterminatedAssignment(std::uint32_t assign, std::string_view assignment) {
  add(Warning::UnterminatedAssignment, assign,
      cat("assignment ", quoted(assignment), " not ended by ';' before the end of input; it ends there"));
}

void Warnings::strayCommentEnd(std::uint32_t at) {
  add(Warning::StrayCommentEnd, at, "'*/' with no comment open; it is taken as a token");
}

void Warnings::leftSideTakesTokens(std::uint32_t at, std::string_view sideText, std::string_view taken,
                                   std::string_view proper) {
  add(Warning::LeftSideTakesTokens, at,
      cat("left side ", quoted(sideText), " takes ", quoted(taken), " from before it; a ';' may be missing",
          proper.empty() ? "" : cat(" before ", quoted(proper))));
}

void Warnings::secondAssignInRightSide(std::uint32_t at, std::string_view assignment) {
  add(Warning::SecondAssignInRightSide, at,
      cat("assignment ", quoted(assignment), " has a second '=' in its right side; a ';' may be missing"));
}

void Warnings::structureNotDefinedYet(std::uint32_t variable, std::string_view name, std::string_view structure) {
  add(Warning::StructureNotDefinedYet, variable,
      cat("structure variable ", quoted(name), " is declared before any definition of ", quoted(structure),
          "; it takes the fields of the next definition completed, whatever its name"));
}

void Warnings::definitionTakesDeclaration(std::uint32_t structWord, std::string_view name, std::string_view taken) {
  add(Warning::DefinitionTakesDeclaration, structWord,
      cat("'struct ", name, "' begins a structure definition, since a '{' comes later in the input, but ",
          quoted(taken), " follows its name: the definition takes in what follows, up to its '}'"));
}

void Warnings::leftPathLeavesOutTokens(std::uint32_t path, std::uint64_t tokens, std::string_view pathText) {
  add(Warning::PathLeavesOutTokens, path,
      cat("left side of ", tokens, " tokens merges the path of its last three only, ", quoted(pathText)));
}

void Warnings::pathJoinsTokensApart(std::uint32_t side, std::string_view asRead, std::string_view path) {
  add(Warning::PathJoinsTokensApart, side,
      cat("side ", quoted(asRead), " makes the path ", quoted(path), " of tokens that do not stand together"));
}

void Warnings::skippedBytes(std::uint32_t at, std::string_view bytes, std::string_view word) {
  if (word == bytes) {
    add(Warning::SkippedBytes, at, cat("no token takes ", quoted(bytes), ": those bytes are skipped"));
    return;
  }
  add(Warning::SkippedBytes, at,
      cat("no token takes ", quoted(bytes), " in ", quoted(word), ": those bytes are skipped, and ", quoted(word),
          " is not read as one name"));
}

std::vector<Warning> Warnings::sorted() const {
  std::vector<Warning> out = list_;
  std::stable_sort(out.begin(), out.end(), [](const Warning& a, const Warning& b) { return a.offset < b.offset; });
  return out;
}

}  // namespace aliasclasses
