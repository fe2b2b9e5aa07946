// How the texts for people are written: as pieces, one after another, so
// that a long text quoted in a line is never copied to be joined; relations
// as label and target, ("*", 'x') for a dereference and ('f', 's.f') for a
// field.
#pragma once

#include <charconv>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "aliasclasses/analysis.h"
#include "text/text_escape.h"
#include "text/text_join.h"
#include "text/text_out.h"

namespace aliasclasses {

// The words of the texts that the --html page's script puts together too: a
// class as a report line shows it, and the lines of an explanation. Each is
// a pattern whose holes %1, %2, ... take the parts given in that order. The
// page's data carries the table (by name), so that the script words a class,
// a chain and a join from these words, never its own.
enum class Words : std::uint8_t {
  Quoted,
  ClassOpen,
  MemberEnd,
  MemberSeparator,
  ClassClose,
  ClassCut,
  ClassCutNote,
  Relation,
  Dereference,
  SamePath,
  DifferentClasses,
  OneClass,
  ChainFrom,
  Step,
  Join,
  ByAssignment,
  AssignmentText,
  Carried,
  EarlierHeading,
  Earlier,
};

struct Phrase {
  Words words;
  std::string_view name, pattern;
};

inline constexpr Phrase kPhrases[] = {
    {Words::Quoted, "quoted", "'%1'"},
    // A class: "{ p  , &x  , q }", each member followed by a space; one cut
    // short ends " , ... }", and a note may follow it.
    {Words::ClassOpen, "classOpen", "{ "},
    {Words::MemberEnd, "memberEnd", " "},
    {Words::MemberSeparator, "memberSeparator", " , "},
    {Words::ClassClose, "classClose", "}"},
    {Words::ClassCut, "classCut", " , ... }"},
    {Words::ClassCutNote, "classCutNote", " (%1 paths, the first %2 shown; the report lists them all)"},
    // A relation as label and target, the label "*" (a dereference) written as it stands here.
    {Words::Relation, "relation", "(%1, %2)"},
    {Words::Dereference, "dereference", "\"*\""},
    {Words::SamePath, "samePath", "%1 and %2 are the same path, in the class %3"},
    {Words::DifferentClasses, "differentClasses", "%1 and %2 are in different classes: %3 and %4"},
    {Words::OneClass, "oneClass", "%1 and %2 are in one class: %3"},
    {Words::ChainFrom, "chainFrom", "Chain of joins from %1 to %2:"},
    // A step of a chain: its two paths, its join, its cause.
    {Words::Step, "step", "%1 - %2: %3, %4"},
    {Words::Join, "join", "join %1"},
    {Words::ByAssignment, "byAssignment", "assignment '%1' at line %2"},
    {Words::AssignmentText, "assignmentText", "%1 = %2"},
    // A join carried from an earlier one, along two relations and their owners.
    {Words::Carried, "carried", "carried from join %1 along %2 of %3 and %4 of %5"},
    {Words::EarlierHeading, "earlierHeading", "Earlier joins they were carried from:"},
    // An earlier join: it, its two paths, its cause, the two paths whose classes it joined.
    {Words::Earlier, "earlier", "%1: %2 - %3, %4, which joined the classes of %5 and %6"},
};

constexpr bool phrasesInOrder() {
  std::size_t i = 0;
  for (const Phrase& p : kPhrases)
    if (static_cast<std::size_t>(p.words) != i++) return false;
  return i == static_cast<std::size_t>(Words::Earlier) + 1;
}
static_assert(phrasesInOrder(), "kPhrases holds one line a Words, in the enum's order");

// Whether every "%" of each pattern is a hole %1 to %9, and the holes of a
// pattern are %1 to %N, each once: the parts given fill them all.
constexpr bool holesNumbered() {
  for (const Phrase& p : kPhrases) {
    unsigned seen = 0, count = 0;
    for (std::size_t i = 0; i < p.pattern.size(); ++i) {
      if (p.pattern[i] != '%') continue;
      if (i + 1 == p.pattern.size() || p.pattern[i + 1] < '1' || p.pattern[i + 1] > '9') return false;
      const unsigned bit = 1u << (p.pattern[i + 1] - '1');
      if (seen & bit) return false;
      seen |= bit;
      ++count;
    }
    if (seen != (1u << count) - 1) return false;
  }
  return true;
}
static_assert(holesNumbered(), "each pattern's holes are %1 to %N, each once");

constexpr std::string_view words(Words w) { return kPhrases[static_cast<std::size_t>(w)].pattern; }

// A text between single quotes: 'p'.
struct Quoted {
  std::string_view text;
};
// A text of the input between single quotes, its control bytes written as
// \xHH so that the line it stands in stays one line: 'q\x0At'.
struct QuotedOnOneLine {
  std::string_view text;
};
// An assignment's text, "LEFT = RIGHT", a space left out beside an empty side.
struct AssignmentOf {
  std::string_view lhs, rhs;
};
// An element and its path: 3 'q'.
struct NumberedPath {
  const Result& result;
  PathId element;
};
// Relation r of a result, as label and target.
struct RelationOf {
  const Result& result;
  RelationId r;
};
// Class c as a report line shows it, "{ p  , &x  , q }": its members in set
// order, or only the first `shown` of them, then " , ... }".
struct ClassLine {
  const Result& result;
  ClassId c;
  std::uint32_t shown = kNone;
};

// Sends the pieces of a text to `put`, a callable taking a string_view:
// texts as they are, numbers in decimal, and the parts above.
template <class Put>
class Say {
 public:
  explicit Say(Put put) : put_(std::move(put)) {}
  template <class... Parts>
  void operator()(const Parts&... parts) {
    (one(parts), ...);
  }
  // The pattern of `w`, each hole %N filled by the Nth of `parts`.
  template <class... Parts>
  void operator()(Words w, const Parts&... parts) {
    std::string_view pattern = words(w);
    for (std::size_t hole; !pattern.empty(); pattern.remove_prefix(hole + 2)) {
      hole = pattern.find('%');
      if (hole == std::string_view::npos) return put_(pattern);
      if (hole > 0) put_(pattern.substr(0, hole));
      const std::size_t n = static_cast<std::size_t>(pattern[hole + 1] - '1');
      std::size_t k = 0;
      ((k++ == n ? one(parts) : void()), ...);
    }
  }

 private:
  void one(std::string_view s) { put_(s); }
  // A part said by a call, for one that is itself put together.
  template <std::invocable F>
  void one(const F& f) {
    f();
  }
  template <class Tag>
  void one(Id<Tag> id) {
    one(id.value());
  }
  template <std::integral N>
  void one(N n) {
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    put_(std::string_view(digits, static_cast<std::size_t>(end - digits)));
  }
  void one(const Quoted& q) { (*this)(Words::Quoted, q.text); }
  void one(const QuotedOnOneLine& q) {
    put_("'");
    forEachOneLinePiece(q.text, put_);
    put_("'");
  }
  void one(const AssignmentOf& a) {
    if (!a.lhs.empty() && !a.rhs.empty()) return (*this)(Words::AssignmentText, a.lhs, a.rhs);
    (*this)(a.lhs, a.lhs.empty() ? "" : " ", "=", a.rhs.empty() ? "" : " ", a.rhs);
  }
  void one(const ClassLine& line) {
    const Result& r = line.result;
    put_(words(Words::ClassOpen));
    std::uint32_t i = 0;
    PathId m = r.firstMember(line.c);
    for (; m != kNone && i < line.shown; ++i, m = r.nextMember(m)) {
      if (i > 0) put_(words(Words::MemberSeparator));
      put_(r.path(m));
      put_(words(Words::MemberEnd));
    }
    put_(words(m == kNone ? Words::ClassClose : Words::ClassCut));
  }
  void one(const NumberedPath& p) { (*this)(p.element, " ", Quoted{p.result.path(p.element)}); }
  void one(const RelationOf& rel) {
    const Result::Relation relation = rel.result.relation(rel.r);
    const std::string_view label = relation.label;
    const auto labelled = [&] {
      if (label == "*") return put_(words(Words::Dereference));
      one(Quoted{label});
    };
    (*this)(Words::Relation, labelled, Quoted{rel.result.path(relation.target)});
  }

  Put put_;
};

// Pieces sent to a TextOut.
struct PutTo {
  TextOut* out;
  void operator()(std::string_view s) const { out->put(s); }
};
using SayTo = Say<PutTo>;

}  // namespace aliasclasses
