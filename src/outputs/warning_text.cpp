// The wording of the warnings.
#include "warning_text.h"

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

std::string assignmentText(std::string_view lhs, std::string_view rhs) {
  return cat(lhs, lhs.empty() ? "" : " ", "=", rhs.empty() ? "" : " ", rhs);
}

namespace {

// The texts one warning quotes, from the analysis and the recording.
class Wording {
 public:
  Wording(const Analysis& a, const Diagnostics& d, const Warning& w) : a_(a), d_(d), w_(w) {}
  std::string message() const;

 private:
  const SeenAssignment& seen() const { return d_.assignments()[w_.subject]; }
  std::string assignment() const { return quoted(assignmentText(d_.text(seen().lhs), d_.text(seen().rhs))); }
  std::string_view side() const { return d_.text(w_.left ? seen().lhs : seen().rhs); }
  std::string_view a() const { return d_.warningText(w_.a); }
  std::string_view b() const { return d_.warningText(w_.b); }
  std::string assignmentWarning() const;
  std::string sideWarning() const;
  std::string relationWarning() const;
  std::string declarationWarning() const;

  const Analysis& a_;
  const Diagnostics& d_;
  const Warning& w_;
};

std::string Wording::assignmentWarning() const {
  switch (w_.kind) {
    case Warning::NumberDropsAssignment:
      return cat("assignment ", assignment(), " is dropped: its right side holds the number ", quoted(d_.numberText(w_.subject)));
    case Warning::UnterminatedAssignment:
      return cat("assignment ", assignment(), " not ended by ';' before the end of input; it ends there");
    case Warning::SecondAssignInRightSide:
      return cat("assignment ", assignment(), " has a second '=' in its right side; a ';' may be missing");
    case Warning::LeftSideTakesTokens:
      return cat("left side ", quoted(d_.text(seen().lhs)), " takes ", quoted(a()), " from before it; a ';' may be missing",
                 b().empty() ? "" : cat(" before ", quoted(b())));
    default:
      return "";
  }
}

std::string Wording::sideWarning() const {
  switch (w_.kind) {
    case Warning::SideNotAPath:
      return cat("assignment ", assignment(), " merges nothing: its ", w_.left ? "left" : "right", " side ",
                 side().empty() ? "is empty" : cat(quoted(side()), " is not an access path"));
    case Warning::PathLeavesOutTokens:
      return cat("left side of ", w_.count, " tokens merges the path of its last three only, ",
                 quoted(d_.text(seen().lhs)));
    case Warning::PathJoinsTokensApart:
      return cat("side ", quoted(a()), " makes the path ", quoted(side()), " of tokens that do not stand together");
    default:
      return "";
  }
}

std::string Wording::relationWarning() const {
  const std::string_view path = a_.setB()[w_.subject];
  if (b().empty()) return cat("no relation for ", quoted(path), ": it does not split into a base and a field");
  return cat("no relation ", quoted(b()), " from ", quoted(a()), " to ", quoted(path), ": ", quoted(a()),
             " is not an access path");
}

std::string Wording::declarationWarning() const {
  switch (w_.kind) {
    case Warning::UnterminatedComment:
      return "comment not closed before the end of input";
    case Warning::UnterminatedDefinition:
      return "structure definition not closed by '}' before the end of input; it keeps the fields read so far";
    case Warning::UnterminatedDeclaration:
      return "declaration list not ended by ';' before the end of input";
    case Warning::StrayCommentEnd:
      return "'*/' with no comment open; it is taken as a token";
    case Warning::StructureNotDefinedYet:
      return cat("structure variable ", quoted(a()), " is declared before any definition of ", quoted(b()),
                 "; it takes the fields of the next definition completed, whatever its name");
    case Warning::DefinitionTakesDeclaration:
      return cat("'struct ", a(), "' begins a structure definition, since a '{' comes later in the input, but ",
                 quoted(b()), " follows its name: the definition takes in what follows, up to its '}'");
    case Warning::SkippedBytes:
      if (a() == b()) return cat("no token takes ", quoted(a()), ": those bytes are skipped");
      return cat("no token takes ", quoted(a()), " in ", quoted(b()), ": those bytes are skipped, and ", quoted(b()),
                 " is not read as one name");
    default:
      return "";
  }
}

// The warnings about an assignment as read, about one of its sides, about a
// relation, and about the captures around the statements.
std::string Wording::message() const {
  switch (w_.kind) {
    case Warning::NumberDropsAssignment:
    case Warning::UnterminatedAssignment:
    case Warning::SecondAssignInRightSide:
    case Warning::LeftSideTakesTokens:
      return assignmentWarning();
    case Warning::SideNotAPath:
    case Warning::PathLeavesOutTokens:
    case Warning::PathJoinsTokensApart:
      return sideWarning();
    case Warning::RelationNotRecorded:
      return relationWarning();
    default:
      return declarationWarning();
  }
}

}  // namespace

std::string warningMessage(const Analysis& analysis, const Diagnostics& diagnostics, const Warning& w) {
  return Wording(analysis, diagnostics, w).message();
}

}  // namespace aliasclasses
