// The wording of the warnings.
#include "warning_text.h"

#include <functional>

#include "wording.h"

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
    case Warning::BidiControl:
      return "bidi-control";
  }
  return "unknown";
}

namespace {

// The Unicode name of a bidirectional control character.
std::string_view bidiControlName(std::uint32_t code) {
  switch (code) {
    case 0x061C:
      return "ARABIC LETTER MARK";
    case 0x200E:
      return "LEFT-TO-RIGHT MARK";
    case 0x200F:
      return "RIGHT-TO-LEFT MARK";
    case 0x202A:
      return "LEFT-TO-RIGHT EMBEDDING";
    case 0x202B:
      return "RIGHT-TO-LEFT EMBEDDING";
    case 0x202C:
      return "POP DIRECTIONAL FORMATTING";
    case 0x202D:
      return "LEFT-TO-RIGHT OVERRIDE";
    case 0x202E:
      return "RIGHT-TO-LEFT OVERRIDE";
    case 0x2066:
      return "LEFT-TO-RIGHT ISOLATE";
    case 0x2067:
      return "RIGHT-TO-LEFT ISOLATE";
    case 0x2068:
      return "FIRST STRONG ISOLATE";
    case 0x2069:
      return "POP DIRECTIONAL ISOLATE";
  }
  return "";
}

// "U+202E": a code point of at most four hex digits.
struct CodePoint {
  explicit CodePoint(std::uint32_t code) {
    for (int k = 0; k < 4; ++k)
      chars[2 + k] = "0123456789ABCDEF"[(code >> (12 - 4 * k)) & 0xF];
  }
  std::string_view text() const { return {chars, sizeof chars}; }
  char chars[6] = {'U', '+'};
};

// The texts one warning quotes, from the result, said piece by piece.
class Wording {
 public:
  Wording(const Result& r, const Result::WarningAt& w, const PutPiece& put)
      : r_(r), w_(w), say_(std::cref(put)) {}
  void message();

 private:
  template <class... Parts>
  void say(const Parts&... parts) {
    say_(parts...);
  }
  std::string_view left() const { return r_.assignmentText(w_.assignment, false); }
  AssignmentOf assignment() const { return {left(), r_.assignmentText(w_.assignment, true)}; }
  std::string_view side() const { return r_.assignmentText(w_.assignment, !w_.left); }
  Quoted a() const { return {w_.a}; }
  Quoted b() const { return {w_.b}; }
  void assignmentWarning();
  void sideWarning();
  void relationWarning();
  void declarationWarning();

  const Result& r_;
  const Result::WarningAt& w_;
  Say<std::reference_wrapper<const PutPiece>> say_;
};

void Wording::assignmentWarning() {
  switch (w_.kind) {
    case Warning::NumberDropsAssignment:
      return say("assignment '", assignment(), "' is dropped: its right side holds the number ",
                 Quoted{r_.assignmentNumber(w_.assignment)});
    case Warning::UnterminatedAssignment:
      return say("assignment '", assignment(),
                 "' not ended by ';' before the end of input; it ends there");
    case Warning::SecondAssignInRightSide:
      return say("assignment '", assignment(),
                 "' has a second '=' in its right side; a ';' may be missing");
    case Warning::LeftSideTakesTokens:
      say("left side ", Quoted{left()}, " takes ", a(), " from before it; a ';' may be missing");
      if (!b().text.empty()) say(" before ", b());
      return;
    default:
      return;
  }
}

void Wording::sideWarning() {
  switch (w_.kind) {
    case Warning::SideNotAPath:
      say("assignment '", assignment(), "' merges nothing: its ", w_.left ? "left" : "right",
          " side ");
      if (side().empty()) return say("is empty");
      return say(Quoted{side()}, " is not an access path");
    case Warning::PathLeavesOutTokens:
      return say("left side of ", w_.count, " tokens merges the path of its last three only, ",
                 Quoted{left()});
    case Warning::PathJoinsTokensApart:
      return say("side ", a(), " makes the path ", Quoted{side()},
                 " of tokens that do not stand together");
    default:
      return;
  }
}

void Wording::relationWarning() {
  const Quoted path{r_.path(w_.path)};
  if (b().text.empty())
    return say("no relation for ", path, ": it does not split into a base and a field");
  say("no relation ", b(), " from ", a(), " to ", path, ": ", a(), " is not an access path");
}

void Wording::declarationWarning() {
  switch (w_.kind) {
    case Warning::UnterminatedComment:
      return say("comment not closed before the end of input");
    case Warning::UnterminatedDefinition:
      return say(
          "structure definition not closed by '}' before the end of input; it keeps the fields "
          "read so far");
    case Warning::UnterminatedDeclaration:
      return say("declaration list not ended by ';' before the end of input");
    case Warning::StrayCommentEnd:
      return say("'*/' with no comment open; it is taken as a token");
    case Warning::StructureNotDefinedYet:
      return say("structure variable ", a(), " is declared before any definition of ", b(),
                 "; it takes the fields of the next definition completed, whatever its name");
    case Warning::DefinitionTakesDeclaration:
      return say("'struct ", a().text,
                 "' begins a structure definition, since a '{' comes later in the input, but ", b(),
                 " follows its name: the definition takes in what follows, up to its '}'");
    case Warning::SkippedBytes:
      if (a().text == b().text) return say("no token takes ", a(), ": those bytes are skipped");
      return say("no token takes ", a(), " in ", b(), ": those bytes are skipped, and ", b(),
                 " is not read as one name");
    case Warning::BidiControl:
      return say("bidirectional control character ", CodePoint(w_.count).text(), " ",
                 bidiControlName(w_.count),
                 ": the text after it may be shown in another order than it is read in");
    default:
      return;
  }
}

// The warnings about an assignment as read, about one of its sides, about a
// relation, and about the captures around the statements.
void Wording::message() {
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

void sayWarningMessage(const Result& result, const Result::WarningAt& w, const PutPiece& put) {
  Wording(result, w, put).message();
}

}  // namespace aliasclasses
