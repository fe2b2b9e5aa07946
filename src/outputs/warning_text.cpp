// The wording of the warnings.
#include "outputs/warning_text.h"

#include <functional>

#include "outputs/wording.h"
#include "text/text_join.h"

namespace aliasclasses {

// Words each warning as an English sentence, from the result and the texts the warning keeps.
// sayWarningMessage makes a short-lived Wording, whose message() picks a helper by the warning's
// kind; the helper says the sentence piece by piece through the caller's `put`, so no message is
// held whole. Sentences that name a position are said in several steps, with place() called
// between them, and so depend on the order of those steps. The functions that return strings stand
// apart from this path and build their text in memory.
std::string warningsLeftOut(std::size_t left, std::size_t shown) {
  return cat(left, left == 1 ? " more warning is" : " more warnings are",
             " not shown here (the first ", shown,
             " by position are): aliasclasses -W FILE lists them all");
}

// Uses the same AssignmentOf wording that the warnings stream, but with a sink that appends each
// piece to `text`, so an assignment reads the same in a string as in a message.
std::string assignmentText(std::string_view lhs, std::string_view rhs) {
  std::string text;
  Say([&text](std::string_view piece) { text += piece; })(AssignmentOf{lhs, rhs});
  return text;
}

namespace {

// The article is part of the words, for they follow "as " in namesWarning. A kind without a case
// of its own is worded as a simple variable.
std::string_view kindWords(Result::VariableKind kind) {
  switch (kind) {
    case Result::VariableKind::Pointer:
      return "a pointer";
    case Result::VariableKind::Structure:
      return "a structure variable";
    case Result::VariableKind::StructurePointer:
      return "a structure pointer";
    default:
      return "a simple variable";
  }
}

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
  // A code outside the list has no name; the message still identifies it by its number.
  return "";
}

// "U+202E": a code point of at most four hex digits.
struct CodePoint {
  explicit CodePoint(std::uint32_t code) {
    // Takes the digits from the highest down: the shift is 12, 8, 4, then 0, so 0x202E gives '2',
    // '0', '2', 'E' after the "U+". Bits above the lowest sixteen would be lost, hence the limit
    // of four digits.
    for (int k = 0; k < 4; ++k)
      chars[2 + k] = "0123456789ABCDEF"[(code >> (12 - 4 * k)) & 0xF];
  }
  // The array has no closing null, so its size of six is exactly the length of the text. The view
  // points into this object and must not outlive it.
  std::string_view text() const { return {chars, sizeof chars}; }
  char chars[6] = {'U', '+'};
};

// The texts one warning quotes, from the result, said piece by piece.
class Wording {
 public:
  // Keeps references only, so the result, the warning and `put` must outlive this object.
  // std::cref makes `say_` call the caller's `put` itself rather than a copy of it.
  Wording(const Result& r, const Result::WarningAt& w, const PutPiece& put)
      : r_(r), w_(w), put_(put), say_(std::cref(put)) {}
  void message();

 private:
  template <class... Parts>
  void say(const Parts&... parts) {
    say_(parts...);
  }
  std::string_view left() const { return r_.assignmentText(w_.assignment, false); }
  AssignmentOf assignment() const { return {left(), r_.assignmentText(w_.assignment, true)}; }
  // The flag asks for the right side, so `left` is negated: a warning about the left side passes
  // false, as left() does.
  std::string_view side() const { return r_.assignmentText(w_.assignment, !w_.left); }
  // The texts a warning keeps may hold any byte of the input.
  QuotedOnOneLine a() const { return {w_.a}; }
  QuotedOnOneLine b() const { return {w_.b}; }
  // "at LINE:COLUMN" for an offset, or "the end of input" for kNone.
  void place(std::uint32_t offset);
  void assignmentWarning();
  void sideWarning();
  void relationWarning();
  void declarationWarning();
  void cHabitWarning();
  void commentWarning();
  void namesWarning();
  void structureWarning();

  const Result& r_;
  const Result::WarningAt& w_;
  const PutPiece& put_;
  Say<std::reference_wrapper<const PutPiece>> say_;
};

void Wording::place(std::uint32_t offset) {
  if (offset == kNone) return say("the end of input");
  // The word "at" comes from here, so callers end their text just before it: "first declaration, "
  // followed by "at 2:5".
  const Position at = r_.position(offset);
  say("at ", at.line, ":", at.column);
}

void Wording::assignmentWarning() {
  switch (w_.kind) {
    case WarningKind::NumberDropsAssignment:
      return say("assignment '", assignment(), "' is dropped: its right side holds the number ",
                 Quoted{r_.assignmentNumber(w_.assignment)});
    case WarningKind::UnterminatedAssignment:
      return say("assignment '", assignment(),
                 "' not ended by ';' before the end of input; it ends there");
    case WarningKind::SecondAssignInRightSide:
      return say("assignment '", assignment(),
                 "' has a second '=' in its right side; a ';' may be missing");
    case WarningKind::LeftSideTakesTokens:
      say("left side ", Quoted{left()}, " takes ", a(), " from before it; a ';' may be missing");
      // The second text is optional and completes the sentence: with `b` of "y" it ends "a ';' may
      // be missing before 'y'", and with `b` empty it stops at "missing".
      if (!b().text.empty()) say(" before ", b());
      return;
    // Kinds that belong to another helper say nothing here. Because of this default, a compiler's
    // usual switch warning does not point out a kind that message() sends here but that has no
    // case; its message would come out empty.
    default:
      return;
  }
}

void Wording::sideWarning() {
  switch (w_.kind) {
    case WarningKind::SideNotAPath:
      say("assignment '", assignment(), "' merges nothing: its ", w_.left ? "left" : "right",
          " side ");
      // The sentence is finished by the words the trace also uses, as in "its left side is empty"
      // or "its right side '5' is not an access path".
      return saySideIsNoPath(side(), put_);
    case WarningKind::PathLeavesOutTokens:
      return say("left side of ", w_.tokens, " tokens merges the path of its last three only, ",
                 Quoted{left()});
    case WarningKind::PathJoinsTokensApart:
      return say("side ", a(), " makes the path ", Quoted{side()},
                 " of tokens that do not stand together");
    default:
      return;
  }
}

void Wording::relationWarning() {
  const Quoted path{r_.path(w_.path)};
  // An empty `b` tells the two causes apart: there is no relation to name, because the path does
  // not split. Otherwise `b` is the relation and `a` the base that is no access path.
  if (b().text.empty())
    return say("no relation for ", path, ": it does not split into a base and a field");
  say("no relation ", b(), " from ", a(), " to ", path, ": ", a(), " is not an access path");
}

void Wording::declarationWarning() {
  switch (w_.kind) {
    case WarningKind::UnterminatedComment:
      return say("comment not closed before the end of input");
    case WarningKind::UnterminatedDefinition:
      return say(
          "structure definition not closed by '}' before the end of input; it keeps the fields "
          "read so far");
    case WarningKind::UnterminatedDeclaration:
      return say("declaration list not ended by ';' before the end of input");
    case WarningKind::StrayCommentEnd:
      return say("'*/' with no comment open; it is taken as a token");
    case WarningKind::StructureNotDefinedYet:
      return say("structure variable ", a(), " is declared before any definition of ", b(),
                 "; it takes the fields of the next definition completed, whatever its name");
    case WarningKind::DefinitionTakesDeclaration:
      // The raw text is used because the quotes enclose 'struct' and the name together; a() would
      // put a second pair inside them.
      return say("'struct ", w_.a,
                 "' begins a structure definition, since a '{' comes later in the input, but ", b(),
                 " follows its name: the definition takes in what follows, up to its '}'");
    case WarningKind::SkippedBytes:
      // Equal texts mean that the skipped bytes are all there is to quote. With `a` of "$" and `b`
      // of "x$y" the longer sentence is said, which also explains that 'x$y' is not read as one
      // name.
      if (a().text == b().text) return say("no token takes ", a(), ": those bytes are skipped");
      return say("no token takes ", a(), " in ", b(), ": those bytes are skipped, and ", b(),
                 " is not read as one name");
    case WarningKind::BidiControl:
      // text() views a temporary CodePoint, which lives until the end of this full expression, so
      // it is still there while say() writes it. A view kept in a variable beforehand would
      // dangle.
      return say("bidirectional control character ", CodePoint(w_.codePoint).text(), " ",
                 bidiControlName(w_.codePoint),
                 ": the text after it may be shown in another order than it is read in");
    default:
      return;
  }
}

// The habits of C that the language reads otherwise.
void Wording::commentWarning() {
  // Whatever is not a LineComment is worded as a nested comment below, so NestedComment must stay
  // the only other kind that gets here.
  if (w_.kind == WarningKind::LineComment)
    return say(
        "'//' starts no comment here: only '/* */' comments are, so the rest of the line "
        "is read as tokens");
  say("'/*' inside a comment opens a nested one: comments nest here, so the comment begun ");
  place(w_.place);
  if (w_.end == kNone) return say(" runs on to the end of input, past every '*/' after this one");
  say(" ends only at the '*/' ");
  place(w_.end);
  say(", not at the first '*/' after this one");
}

void Wording::cHabitWarning() {
  switch (w_.kind) {
    case WarningKind::InitializerIgnored:
      return say(
          "'=' in a declaration initialises nothing: no paths are joined, and the names after it "
          "in the list are declared as variables; assign in a statement of its own");
    case WarningKind::DeclarationRunsOn:
      say("the declaration list begun by ", a(), " ");
      place(w_.place);
      say(" runs on over this ", b(), ": it takes in every token up to ");
      // Said only for a real offset, giving "up to the ';' at 9:4"; for kNone, place() alone
      // completes it as "up to the end of input".
      if (w_.end != kNone) say("the ';' ");
      place(w_.end);
      say(", declaring the names there and reading no statement in it");
      // Compares the kept text itself, since b() is a wrapper for quoting. The hint is added only
      // where the list runs over an '='.
      if (w_.b == "=") say("; a ';' may be missing before it");
      return;
    // The braces confine the two constants below: without them the later case labels would jump
    // past their initialisation, which C++ does not allow.
    case WarningKind::OperatorReadAsAssign: {
      const std::string_view op = w_.a;
      // Handled first, because it alone reads as two '='; the operators after it read as one.
      if (op == "==")
        return say(a(), " is no comparison here: it reads as two '=', the second in the right "
                   "side, and the assignment is '", assignment(), "'");
      // Chooses the wording only: "<=" is called no comparison, while any operator not listed,
      // such as "+=", is called no compound assignment.
      const bool comparison = op == "!=" || op == "<=" || op == ">=";
      return say(a(), comparison ? " is no comparison here" : " is no compound assignment here",
                 ": it reads as '=', and the assignment is '", assignment(), "'");
    }
    case WarningKind::QuotesSkipped:
      return say("quotes are skipped: the literal ", a(),
                 " is read as the tokens it holds, a name in it as a variable");
    default:
      // The two comment kinds arrive here: message() sends them to this helper, which has no case
      // for them and passes them on.
      return commentWarning();
  }
}

// The fields and declarations that C reads as a structure's.
void Wording::structureWarning() {
  switch (w_.kind) {
    case WarningKind::StructureNameAsField:
      return say(a(), " after 'struct' in the definition of ", b(),
                 " is taken as a field: no '{' comes later, so this 'struct' begins nothing, and "
                 "every name in a definition's body is a field");
    case WarningKind::PointerFieldNotAName:
      say("the definition of ", b(), " takes ", a(),
          " after a '*' as a pointer field's name: the token after a '*' names the field, "
          "whatever it is");
      // With "**p" the second '*' is itself taken as the pointer field's name, which leaves `p` a
      // plain field; the added words explain that outcome.
      if (w_.a == "*") say(", so only the first '*' counts and the name after this one is a plain field");
      return;
    case WarningKind::UnionDeclaresVariables:
      return say(
          "'union' begins no definition here: the declarations in its braces declare variables, "
          "and its fields are no fields of anything");
    default:
      return;
  }
}

void Wording::namesWarning() {
  switch (w_.kind) {
    case WarningKind::SecondDeclaration:
      // One kind covers two events: a structure defined twice, and a name declared twice. Only the
      // second wording uses `firstKind`.
      if (w_.redefinition) {
        say("structure ", a(), " is defined again, but its first definition, ");
        place(w_.place);
        return say(", stands: every 'struct ", w_.a,
                   "' variable declared later takes its fields, and this definition, like any "
                   "later one, is ignored");
      }
      say(a(), " is declared again, but its first declaration, ");
      place(w_.place);
      // Closes a sentence such as "'p' is declared again, but its first declaration, at 2:5, as a
      // pointer, stands".
      return say(", as ", kindWords(w_.firstKind),
                 ", stands: this one is ignored, and so is any later one");
    case WarningKind::NamesAfterDefinition:
      // The suggested statement puts `b`, the structure, before `a`, the name after the brace: for
      // "x" and "S" it reads 'struct S x;'. Both go in raw, since the quotes enclose the whole
      // statement.
      return say(a(), " after the '}' of the definition of ", b(),
                 " declares nothing: a definition declares no variable here, and what follows "
                 "it is read as a statement; write 'struct ",
                 w_.b, " ", w_.a, ";'");
    case WarningKind::NamedBeforeDeclaration:
      say("structure variable ", a(), " is named before its declaration ");
      place(w_.place);
      // Tells a name used as the base of a field path from one used alone, since the consequence
      // to explain differs.
      if (w_.asBase)
        return say(": the field path made here is a path of its own, and no relation joins it "
                   "to ", a(), ", which is no access path");
      return say(": the path ", a(),
                 " made here has no field paths, and naming it alone later adds none");
    case WarningKind::UndeclaredName:
      // Names that mean something in C are tested before the general sentence, which would not say
      // why they surprise. The match is exact, so "null" gets the general wording.
      if (w_.a == "NULL")
        return say(
            "'NULL' is no null pointer here but a name never declared: a variable of its "
            "own, so every pointer assigned 'NULL' joins one class");
      if (w_.a == "sizeof")
        return say("'sizeof' is no operator here but a name never declared: a variable of its own");
      return say(a(), " is never declared: it stands for a variable of its own");
    case WarningKind::StatementSkipped:
      return say("statement beginning with ", a(),
                 " is skipped whole: it has neither a type word nor an '=' (a name made by "
                 "typedef is no type word, and a call or a 'return' joins nothing)");
    default:
      return;
  }
}

// The warnings about an assignment as read, about one of its sides, about a
// relation, about the captures around the statements, and about the habits
// of C. Every kind has its case, and no default: a kind added without its
// wording is a compiler warning.
void Wording::message() {
  // A kind added here also needs a case in the helper it is sent to, for the sentence itself is
  // chosen there.
  switch (w_.kind) {
    case WarningKind::NumberDropsAssignment:
    case WarningKind::UnterminatedAssignment:
    case WarningKind::SecondAssignInRightSide:
    case WarningKind::LeftSideTakesTokens:
      return assignmentWarning();
    case WarningKind::SideNotAPath:
    case WarningKind::PathLeavesOutTokens:
    case WarningKind::PathJoinsTokensApart:
      return sideWarning();
    case WarningKind::RelationNotRecorded:
      return relationWarning();
    case WarningKind::LineComment:
    case WarningKind::NestedComment:
    case WarningKind::InitializerIgnored:
    case WarningKind::DeclarationRunsOn:
    case WarningKind::OperatorReadAsAssign:
    case WarningKind::QuotesSkipped:
      return cHabitWarning();
    case WarningKind::SecondDeclaration:
    case WarningKind::NamesAfterDefinition:
    case WarningKind::NamedBeforeDeclaration:
    case WarningKind::UndeclaredName:
    case WarningKind::StatementSkipped:
      return namesWarning();
    case WarningKind::StructureNameAsField:
    case WarningKind::PointerFieldNotAName:
    case WarningKind::UnionDeclaresVariables:
      return structureWarning();
    case WarningKind::UnterminatedComment:
    case WarningKind::UnterminatedDefinition:
    case WarningKind::UnterminatedDeclaration:
    case WarningKind::StrayCommentEnd:
    case WarningKind::StructureNotDefinedYet:
    case WarningKind::DefinitionTakesDeclaration:
    case WarningKind::SkippedBytes:
    case WarningKind::BidiControl:
      return declarationWarning();
  }
}

}  // namespace

// Says only the predicate, so the caller must already have said which side is meant, ending in
// "side ". An empty text gets words of its own, as quoting it would show nothing between the
// quotes.
void saySideIsNoPath(std::string_view text, const PutPiece& put) {
  Say<std::reference_wrapper<const PutPiece>> say(std::cref(put));
  if (text.empty()) return say("is empty");
  say(Quoted{text}, " is not an access path");
}

// Gives the message alone, with no position before it and no newline after it; writeWarnings adds
// both.
void sayWarningMessage(const Result& result, const Result::WarningAt& w, const PutPiece& put) {
  Wording(result, w, put).message();
}

}  // namespace aliasclasses
