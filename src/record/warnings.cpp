// Recording the warnings.
#include "record/warnings.h"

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

void Warnings::leftSideTakesTokens(std::uint32_t at, std::uint32_t assignment,
                                   std::string_view taken, std::string_view proper) {
  Warning& w = add(Warning::LeftSideTakesTokens, at, assignment);
  w.a = texts_.keep(taken, false);
  w.b = texts_.keep(proper, false);
}

void Warnings::secondAssignInRightSide(std::uint32_t at, std::uint32_t assignment) {
  add(Warning::SecondAssignInRightSide, at, assignment);
}

void Warnings::structureNotDefinedYet(std::uint32_t variable, std::string_view name,
                                      std::string_view structure) {
  Warning& w = add(Warning::StructureNotDefinedYet, variable);
  w.a = texts_.keep(name);
  w.b = texts_.keep(structure);
}

void Warnings::definitionTakesDeclaration(std::uint32_t structWord, std::string_view name,
                                          std::string_view taken) {
  Warning& w = add(Warning::DefinitionTakesDeclaration, structWord);
  w.a = texts_.keep(name);
  w.b = texts_.keep(taken);
}

void Warnings::leftPathLeavesOutTokens(std::uint32_t at, std::uint32_t tokens,
                                       std::uint32_t assignment) {
  add(Warning::PathLeavesOutTokens, at, assignment).count = tokens;
}

void Warnings::pathJoinsTokensApart(std::uint32_t at, std::uint32_t assignment, bool left,
                                    std::string_view asRead) {
  Warning& w = add(Warning::PathJoinsTokensApart, at, assignment);
  w.left = left;
  w.a = texts_.keep(asRead);
}

void Warnings::skippedBytes(std::uint32_t at, std::string_view bytes, std::string_view word) {
  Warning& w = add(Warning::SkippedBytes, at);
  w.a = texts_.keep(bytes);
  w.b = texts_.keep(word);
}

void Warnings::lineComment(std::uint32_t at) { add(Warning::LineComment, at); }

void Warnings::nestedComment(std::uint32_t inner, std::uint32_t outer, std::uint32_t end) {
  add(Warning::NestedComment, inner, outer).count = end;
}

void Warnings::initializerIgnored(std::uint32_t assign) {
  add(Warning::InitializerIgnored, assign);
}

void Warnings::declarationRunsOn(std::uint32_t at, std::string_view keyword,
                                 std::uint32_t keywordAt, std::uint32_t end,
                                 std::string_view over) {
  Warning& w = add(Warning::DeclarationRunsOn, at, keywordAt);
  w.count = end;
  w.a = texts_.keep(keyword);
  w.b = texts_.keep(over);
}

void Warnings::secondDeclaration(std::uint32_t at, std::uint32_t first, std::string_view name,
                                 int firstKind) {
  Warning& w = add(Warning::SecondDeclaration, at, first);
  w.left = firstKind == 0;
  w.count = static_cast<std::uint32_t>(firstKind);
  w.a = texts_.keep(name);
}

void Warnings::namesAfterDefinition(std::uint32_t at, std::string_view name,
                                    std::string_view structure) {
  Warning& w = add(Warning::NamesAfterDefinition, at);
  w.a = texts_.keep(name);
  w.b = texts_.keep(structure);
}

void Warnings::namedBeforeDeclaration(std::uint32_t at, std::uint32_t declared,
                                      std::string_view name, bool asBase) {
  Warning& w = add(Warning::NamedBeforeDeclaration, at, declared);
  w.left = asBase;
  w.a = texts_.keep(name);
}

void Warnings::operatorReadAsAssign(std::uint32_t at, std::uint32_t assignment,
                                    std::string_view op) {
  add(Warning::OperatorReadAsAssign, at, assignment).a = texts_.keep(op);
}

void Warnings::quotesSkipped(std::uint32_t at, std::string_view literal) {
  add(Warning::QuotesSkipped, at).a = texts_.keep(literal);
}

void Warnings::undeclaredName(std::uint32_t at, std::string_view name) {
  add(Warning::UndeclaredName, at).a = texts_.keep(name);
}

void Warnings::statementSkipped(std::uint32_t at, std::string_view first) {
  add(Warning::StatementSkipped, at).a = texts_.keep(first);
}

void Warnings::bidiControl(std::uint32_t at, std::uint32_t code) {
  add(Warning::BidiControl, at).count = code;
}

void Warnings::fieldMisread(std::uint32_t at, std::string_view field,
                            std::string_view definition, bool afterStruct) {
  Warning& w =
      add(afterStruct ? Warning::StructureNameAsField : Warning::PointerFieldNotAName, at);
  w.a = texts_.keep(field);
  w.b = texts_.keep(definition);
}

void Warnings::unionDeclaresVariables(std::uint32_t at) {
  add(Warning::UnionDeclaresVariables, at);
}

namespace {

bool before(const Warning& a, const Warning& b) { return a.offset < b.offset; }

// Merges the sorted neighbours [first, middle) and [middle, last) of `list`,
// keeping the order of equals, a part at a time, so that the merge's buffer
// never holds more than kPart records: a merge too large is cut in two, the
// longer run at its half and the other where that half's first record goes,
// and the two pieces between the cuts swapped, which leaves two merges of
// about half the size.
void mergeRuns(ChunkedVector<Warning>& list, std::size_t first, std::size_t middle,
               std::size_t last) {
  constexpr std::size_t kPart = 1 << 16;
  struct Merge {
    std::size_t first, middle, last;
  };
  std::vector<Merge> todo = {{first, middle, last}};
  const auto at = [&](std::size_t i) { return list.begin() + static_cast<std::ptrdiff_t>(i); };
  while (!todo.empty()) {
    const Merge m = todo.back();
    todo.pop_back();
    const std::size_t left = m.middle - m.first, right = m.last - m.middle;
    if (left == 0 || right == 0) continue;
    if (std::min(left, right) <= kPart) {
      std::inplace_merge(at(m.first), at(m.middle), at(m.last), before);
      continue;
    }
    std::size_t cutLeft = m.first + left / 2, cutRight = m.middle + right / 2;
    if (left >= right) {
      cutRight = static_cast<std::size_t>(
          std::lower_bound(at(m.middle), at(m.last), list[cutLeft], before) - at(0));
    } else {
      cutLeft = static_cast<std::size_t>(
          std::upper_bound(at(m.first), at(m.middle), list[cutRight], before) - at(0));
    }
    const auto newMiddle =
        static_cast<std::size_t>(std::rotate(at(cutLeft), at(m.middle), at(cutRight)) - at(0));
    todo.push_back({m.first, cutLeft, newMiddle});
    todo.push_back({newMiddle, cutRight, m.last});
  }
}

}  // namespace

// The warnings come in a few runs, each in order of position: those told
// while reading, then each kind found after it; the captures that the end
// of input leaves open are told innermost first, a run in reverse. So the
// runs are found, those in reverse turned round (they hold no equal
// positions, so the turn keeps the order of equals), and the runs merged
// pairwise, neighbours with neighbours, which keeps that order too.
void Warnings::sort() {
  std::vector<std::size_t> runs;  // where each run begins, and the end
  for (std::size_t i = 0; i < list_.size();) {
    runs.push_back(i);
    std::size_t j = i + 1;
    if (j < list_.size() && before(list_[j], list_[i])) {
      while (j < list_.size() && before(list_[j], list_[j - 1]))
        ++j;
      std::reverse(list_.begin() + i, list_.begin() + j);
    } else {
      while (j < list_.size() && !before(list_[j], list_[j - 1]))
        ++j;
    }
    i = j;
  }
  runs.push_back(list_.size());
  while (runs.size() > 2) {
    std::vector<std::size_t> merged;
    for (std::size_t r = 0; r + 1 < runs.size(); r += 2) {
      merged.push_back(runs[r]);
      if (r + 2 < runs.size()) mergeRuns(list_, runs[r], runs[r + 1], runs[r + 2]);
    }
    merged.push_back(list_.size());
    runs.swap(merged);
  }
}

}  // namespace aliasclasses
