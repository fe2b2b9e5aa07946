// The kinds of warning: what the analysis takes in silently, each with the
// short name the JSON document, the page and the language server give it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "aliasclasses/export.h"

namespace aliasclasses {

enum class WarningKind : std::uint8_t {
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
  LineComment,
  NestedComment,
  InitializerIgnored,
  DeclarationRunsOn,
  SecondDeclaration,
  NamesAfterDefinition,
  NamedBeforeDeclaration,
  OperatorReadAsAssign,
  QuotesSkipped,
  UndeclaredName,
  StatementSkipped,
  BidiControl,
  StructureNameAsField,
  PointerFieldNotAName,
  UnionDeclaresVariables,
};
// How many kinds there are: they are the numbers 0 to kWarningKindCount - 1.
inline constexpr std::size_t kWarningKindCount = 30;

// "number-drops-assignment" and so on; "unknown" for a value that is no kind.
ALIASCLASSES_API std::string_view warningKindName(WarningKind kind) noexcept;

}  // namespace aliasclasses
