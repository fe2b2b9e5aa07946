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

#include "alias_classes.h"
#include "path_set.h"
#include "text_escape.h"
#include "text_join.h"
#include "text_out.h"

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
  const PathSet& setB;
  std::uint32_t element;
};
// Relation r of the prefix relations, as label and target.
struct RelationOf {
  const PathSet& setB;
  const PrefixRelations& prefix;
  std::uint32_t r;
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
  void one(const NumberedPath& p) { (*this)(p.element, " ", Quoted{p.setB[p.element]}); }
  void one(const RelationOf& rel) {
    const std::string_view label = rel.prefix.labelText(rel.prefix[rel.r].label);
    put_("(");
    if (label == "*") {
      put_("\"*\"");
    } else {
      one(Quoted{label});
    }
    put_(", ");
    one(Quoted{rel.setB[rel.prefix[rel.r].target]});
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

std::string relationText(const PathSet& setB, const PrefixRelations& prefix, std::uint32_t r);

}  // namespace aliasclasses
