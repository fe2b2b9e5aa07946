// Recording the warnings.
#include "warnings.h"

#include <algorithm>

namespace aliasclasses {

Warning& Warnings::add(Warning::Kind kind, std::uint32_t offset, std::uint32_t subject) {
  Warning w{};
  w.kind = kind;
  w.offset = offset;
  w.subject = subject;
  list_.push_back(w);
  return list_.back();
}

void Warnings::numberDropsAssignment(std::uint32_t number, std::uint32_t assignment) {
  add(Warning::NumberDropsAssignment, number, assignment);
}

void Warnings::sideNotAPath(std::uint32_t side, std::uint32_t assignment, bool left) {
  add(Warning::SideNotAPath, side, assignment).left = left;
}

void Warnings::relationNotRecorded(std::uint32_t at, std::uint32_t path, std::string_view base,
                                   std::string_view label) {
  Warning& w = add(Warning::RelationNotRecorded, at, path);
  w.a = texts_.keep(base);
  w.b = texts_.keep(label);
}

void Warnings::unterminated(Warning::Kind kind, std::uint32_t opened) { add(kind, opened); }

void Warnings::unterminatedAssignment(std::uint32_t assign, std::uint32_t assignment) {
  add(Warning::UnterminatedAssignment, assign, assignment);
}

void Warnings::strayCommentEnd(std::uint32_t at) { add(Warning::StrayCommentEnd, at); }

void Warnings::leftSideTakesTokens(std::uint32_t at, std::uint32_t assignment, std::string_view taken,
                                   std::string_view proper) {
  Warning& w = add(Warning::LeftSideTakesTokens, at, assignment);
  w.a = texts_.keep(taken, false);
  w.b = texts_.keep(proper, false);
}

void Warnings::secondAssignInRightSide(std::uint32_t at, std::uint32_t assignment) {
  add(Warning::SecondAssignInRightSide, at, assignment);
}

void Warnings::structureNotDefinedYet(std::uint32_t variable, std::string_view name, std::string_view structure) {
  Warning& w = add(Warning::StructureNotDefinedYet, variable);
  w.a = texts_.keep(name);
  w.b = texts_.keep(structure);
}

void Warnings::definitionTakesDeclaration(std::uint32_t structWord, std::string_view name, std::string_view taken) {
  Warning& w = add(Warning::DefinitionTakesDeclaration, structWord);
  w.a = texts_.keep(name);
  w.b = texts_.keep(taken);
}

void Warnings::leftPathLeavesOutTokens(std::uint32_t at, std::uint32_t tokens, std::uint32_t assignment) {
  add(Warning::PathLeavesOutTokens, at, assignment).count = tokens;
}

void Warnings::pathJoinsTokensApart(std::uint32_t at, std::uint32_t assignment, bool left, std::string_view asRead) {
  Warning& w = add(Warning::PathJoinsTokensApart, at, assignment);
  w.left = left;
  w.a = texts_.keep(asRead);
}

void Warnings::skippedBytes(std::uint32_t at, std::string_view bytes, std::string_view word) {
  Warning& w = add(Warning::SkippedBytes, at);
  w.a = texts_.keep(bytes);
  w.b = texts_.keep(word);
}

void Warnings::sort() {
  std::stable_sort(list_.begin(), list_.end(), [](const Warning& a, const Warning& b) { return a.offset < b.offset; });
}

}  // namespace aliasclasses
