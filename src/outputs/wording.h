// How the texts for people are written: as pieces, one after another, so
// that a long text quoted in a line is never copied to be joined; relations
// as label and target, ("*", 'x') for a dereference and ('f', 's.f') for a
// field.
#pragma once

#include <charconv>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "aliasclasses/analysis.h"
#include "text/text_escape.h"
#include "text/text_join.h"
#include "text/text_out.h"

namespace aliasclasses {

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

 private:
  void one(std::string_view s) { put_(s); }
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
  void one(const Quoted& q) {
    put_("'");
    put_(q.text);
    put_("'");
  }
  void one(const QuotedOnOneLine& q) {
    put_("'");
    forEachOneLinePiece(q.text, put_);
    put_("'");
  }
  void one(const AssignmentOf& a) {
    (*this)(a.lhs, a.lhs.empty() ? "" : " ", "=", a.rhs.empty() ? "" : " ", a.rhs);
  }
  void one(const ClassLine& line) {
    const Result& r = line.result;
    put_("{ ");
    std::uint32_t i = 0;
    PathId m = r.firstMember(line.c);
    for (; m != kNone && i < line.shown; ++i, m = r.nextMember(m))
      (*this)(i > 0 ? " , " : "", r.path(m), " ");
    put_(m == kNone ? "}" : " , ... }");
  }
  void one(const NumberedPath& p) { (*this)(p.element, " ", Quoted{p.result.path(p.element)}); }
  void one(const RelationOf& rel) {
    const Result::Relation relation = rel.result.relation(rel.r);
    const std::string_view label = relation.label;
    put_("(");
    if (label == "*") {
      put_("\"*\"");
    } else {
      one(Quoted{label});
    }
    put_(", ");
    one(Quoted{rel.result.path(relation.target)});
    put_(")");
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
