// The short names of the kinds of warning.
#include "aliasclasses/warning_kind.h"

namespace aliasclasses {

std::string_view warningKindName(WarningKind kind) noexcept {
  switch (kind) {
    case WarningKind::NumberDropsAssignment:
      return "number-drops-assignment";
    case WarningKind::SideNotAPath:
      return "side-not-a-path";
    case WarningKind::RelationNotRecorded:
      return "relation-not-recorded";
    case WarningKind::UnterminatedComment:
      return "unterminated-comment";
    case WarningKind::UnterminatedDefinition:
      return "unterminated-definition";
    case WarningKind::UnterminatedDeclaration:
      return "unterminated-declaration";
    case WarningKind::UnterminatedAssignment:
      return "unterminated-assignment";
    case WarningKind::StrayCommentEnd:
      return "stray-comment-end";
    case WarningKind::LeftSideTakesTokens:
      return "left-side-takes-tokens";
    case WarningKind::SecondAssignInRightSide:
      return "second-assign-in-right-side";
    case WarningKind::StructureNotDefinedYet:
      return "structure-not-defined-yet";
    case WarningKind::DefinitionTakesDeclaration:
      return "definition-takes-declaration";
    case WarningKind::PathLeavesOutTokens:
      return "path-leaves-out-tokens";
    case WarningKind::PathJoinsTokensApart:
      return "path-joins-tokens-apart";
    case WarningKind::SkippedBytes:
      return "skipped-bytes";
    case WarningKind::LineComment:
      return "line-comment";
    case WarningKind::NestedComment:
      return "nested-comment";
    case WarningKind::InitializerIgnored:
      return "initializer-ignored";
    case WarningKind::DeclarationRunsOn:
      return "declaration-runs-on";
    case WarningKind::SecondDeclaration:
      return "second-declaration";
    case WarningKind::NamesAfterDefinition:
      return "names-after-definition";
    case WarningKind::NamedBeforeDeclaration:
      return "named-before-declaration";
    case WarningKind::OperatorReadAsAssign:
      return "operator-read-as-assign";
    case WarningKind::QuotesSkipped:
      return "quotes-skipped";
    case WarningKind::UndeclaredName:
      return "undeclared-name";
    case WarningKind::StatementSkipped:
      return "statement-skipped";
    case WarningKind::BidiControl:
      return "bidi-control";
    case WarningKind::StructureNameAsField:
      return "structure-name-as-field";
    case WarningKind::PointerFieldNotAName:
      return "pointer-field-not-a-name";
    case WarningKind::UnionDeclaresVariables:
      return "union-declares-variables";
  }
  return "unknown";
}

}  // namespace aliasclasses
