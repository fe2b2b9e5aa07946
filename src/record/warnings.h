// Warnings: what the analysis tolerates without a word, recorded for -W, the
// JSON document and the page. Each is a small record of fixed size: its kind,
// the byte offset it points at, and what its message quotes, as the place of
// an assignment read, a path or a count, and texts kept as offsets into the
// input (copied only when they do not stand in it). The wording is made only
// when a warning is written.
#pragma once

#include <cstdint>
#include <iterator>
#include <string_view>
#include <vector>

#include "aliasclasses/warning_kind.h"
#include "text/chunked_vector.h"
#include "text/text_store.h"

namespace aliasclasses {

struct Warning {
  // The kinds are the result's (aliasclasses/warning_kind.h), named here too.
  using Kind = WarningKind;
  using enum WarningKind;
  static constexpr std::size_t KindCount = kWarningKindCount;
  Kind kind;
  bool left = false;          // for a side: whether it is the left one; else whether it is
                              // about a structure
  std::uint32_t offset = 0;   // where it points in the input
  std::uint32_t subject = 0;  // the assignment read (its place in the recording), the path, or
                              // another place in the input that it names
  std::uint32_t count = 0;    // the tokens of a side, where it counts them, a third place, or
                              // the code point of a bidi control
  TextStore::Ref a, b;        // the texts it quotes beyond those of its subject
};

// What a warning points at in the input, for the extent an editor marks:
// a text it is about (the number that drops an assignment, a side, a path,
// the first or second text it keeps, a left side's path), found where it
// points; or a fixed token of one or two bytes, a character's UTF-8 bytes
// (a bidirectional control's, its code point in `count`), a word.
enum class Extent : std::uint8_t {
  Number, Side, Path, FirstText, SecondText, LeftPath, OneByte, TwoBytes, Character, Word
};

// Every kind of warning, with the name the outputs give it and what it
// points at: one line a kind, so that none is named or marked and another
// not. (The recorder below has a call for each, and the wording a case.)
struct KindOf {
  Warning::Kind kind;
  std::string_view name;
  Extent extent;
};
inline constexpr KindOf kKinds[] = {
    {Warning::NumberDropsAssignment, "number-drops-assignment", Extent::Number},
    {Warning::SideNotAPath, "side-not-a-path", Extent::Side},
    {Warning::RelationNotRecorded, "relation-not-recorded", Extent::Path},
    {Warning::UnterminatedComment, "unterminated-comment", Extent::TwoBytes},
    {Warning::UnterminatedDefinition, "unterminated-definition", Extent::Word},
    {Warning::UnterminatedDeclaration, "unterminated-declaration", Extent::Word},
    {Warning::UnterminatedAssignment, "unterminated-assignment", Extent::OneByte},
    {Warning::StrayCommentEnd, "stray-comment-end", Extent::TwoBytes},
    {Warning::LeftSideTakesTokens, "left-side-takes-tokens", Extent::SecondText},
    {Warning::SecondAssignInRightSide, "second-assign-in-right-side", Extent::OneByte},
    {Warning::StructureNotDefinedYet, "structure-not-defined-yet", Extent::FirstText},
    {Warning::DefinitionTakesDeclaration, "definition-takes-declaration", Extent::Word},
    {Warning::PathLeavesOutTokens, "path-leaves-out-tokens", Extent::LeftPath},
    {Warning::PathJoinsTokensApart, "path-joins-tokens-apart", Extent::FirstText},
    {Warning::SkippedBytes, "skipped-bytes", Extent::FirstText},
    {Warning::LineComment, "line-comment", Extent::TwoBytes},
    {Warning::NestedComment, "nested-comment", Extent::TwoBytes},
    {Warning::InitializerIgnored, "initializer-ignored", Extent::OneByte},
    {Warning::DeclarationRunsOn, "declaration-runs-on", Extent::OneByte},
    {Warning::SecondDeclaration, "second-declaration", Extent::FirstText},
    {Warning::NamesAfterDefinition, "names-after-definition", Extent::FirstText},
    {Warning::NamedBeforeDeclaration, "named-before-declaration", Extent::FirstText},
    {Warning::OperatorReadAsAssign, "operator-read-as-assign", Extent::FirstText},
    {Warning::QuotesSkipped, "quotes-skipped", Extent::FirstText},
    {Warning::UndeclaredName, "undeclared-name", Extent::FirstText},
    {Warning::StatementSkipped, "statement-skipped", Extent::FirstText},
    {Warning::BidiControl, "bidi-control", Extent::Character},
    {Warning::StructureNameAsField, "structure-name-as-field", Extent::FirstText},
    {Warning::PointerFieldNotAName, "pointer-field-not-a-name", Extent::FirstText},
    {Warning::UnionDeclaresVariables, "union-declares-variables", Extent::Word},
};
static_assert(std::size(kKinds) == Warning::KindCount, "a kind without its line in kKinds");
static_assert(
    [] {
      for (std::size_t k = 0; k < std::size(kKinds); ++k)
        if (static_cast<std::size_t>(kKinds[k].kind) != k || kKinds[k].name.empty()) return false;
      return true;
    }(),
    "kKinds in the order of Warning::Kind, each with its name");
inline const KindOf& kindOf(Warning::Kind kind) { return kKinds[static_cast<std::size_t>(kind)]; }

class Warnings {
 public:
  explicit Warnings(std::string_view source) : texts_(source) {}

  // Each records one warning; `assignment` is the place of an assignment
  // read in the recording, `path` an element of the set.
  void numberDropsAssignment(std::uint32_t number, std::uint32_t assignment);
  void sideNotAPath(std::uint32_t side, std::uint32_t assignment, bool left);
  void relationNotRecorded(std::uint32_t at, std::uint32_t path, std::string_view base,
                           std::string_view label);
  void unterminated(Warning::Kind kind, std::uint32_t opened);
  void unterminatedAssignment(std::uint32_t assign, std::uint32_t assignment);
  void strayCommentEnd(std::uint32_t at);
  void leftSideTakesTokens(std::uint32_t at, std::uint32_t assignment, std::string_view taken,
                           std::string_view proper);
  void secondAssignInRightSide(std::uint32_t at, std::uint32_t assignment);
  void structureNotDefinedYet(std::uint32_t variable, std::string_view name,
                              std::string_view structure);
  void definitionTakesDeclaration(std::uint32_t structWord, std::string_view name,
                                  std::string_view taken);
  void leftPathLeavesOutTokens(std::uint32_t at, std::uint32_t tokens, std::uint32_t assignment);
  void pathJoinsTokensApart(std::uint32_t at, std::uint32_t assignment, bool left,
                            std::string_view asRead);
  void skippedBytes(std::uint32_t at, std::string_view bytes, std::string_view word);
  // The habits of C that the language reads otherwise. A place that the
  // message names beside the one it points at is kNone for the end of
  // input.
  void lineComment(std::uint32_t at);
  void nestedComment(std::uint32_t inner, std::uint32_t outer, std::uint32_t end);
  void initializerIgnored(std::uint32_t assign);
  void declarationRunsOn(std::uint32_t at, std::string_view keyword, std::uint32_t keywordAt,
                         std::uint32_t end, std::string_view over);
  // `firstKind` is that of the first variable of the name, or 0 for a definition.
  void secondDeclaration(std::uint32_t at, std::uint32_t first, std::string_view name,
                         int firstKind);
  void namesAfterDefinition(std::uint32_t at, std::string_view name, std::string_view structure);
  // `asBase`: named as the base of a field, "s.f", rather than alone.
  void namedBeforeDeclaration(std::uint32_t at, std::uint32_t declared, std::string_view name,
                              bool asBase);
  void operatorReadAsAssign(std::uint32_t at, std::uint32_t assignment, std::string_view op);
  void quotesSkipped(std::uint32_t at, std::string_view literal);
  void undeclaredName(std::uint32_t at, std::string_view name);
  void statementSkipped(std::uint32_t at, std::string_view first);
  void bidiControl(std::uint32_t at, std::uint32_t code);
  // A field of definition `definition` named by a structure's name after
  // "struct" (`afterStruct`), or by a token after "*" that is no name.
  void fieldMisread(std::uint32_t at, std::string_view field, std::string_view definition,
                    bool afterStruct);
  void unionDeclaresVariables(std::uint32_t at);

  // Puts them in order of offset; those at one offset in the order they came.
  void sort();
  const ChunkedVector<Warning>& list() const { return list_; }
  std::string_view text(TextStore::Ref r) const { return texts_[r]; }

 private:
  Warning& add(Warning::Kind kind, std::uint32_t offset, std::uint32_t subject = 0);
  TextStore texts_;
  ChunkedVector<Warning> list_;
};

}  // namespace aliasclasses
