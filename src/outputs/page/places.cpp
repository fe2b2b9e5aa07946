// The places of the page's marks, read from the recorded assignments.
#include "outputs/page/places.h"

namespace aliasclasses::htmlpage {

// Each recorded assignment gives the places of its sides that are paths,
// its left one first.
std::optional<Place> Places::following() {
  while (seen_ < r_.assignmentCount()) {
    // Each assignment is read once, for its left side and then its right.
    if (!right_) assignment_ = r_.assignment(static_cast<std::uint32_t>(seen_), cursor_);
    const Result::Assignment& a = *assignment_;
    if (!a.recorded) {
      ++seen_;
      continue;
    }
    const bool right = right_;
    right_ = !right_;
    if (right) ++seen_;
    const Result::Side& side = right ? a.right : a.left;
    if (side.path != kNone) return Place{r_.position(side.at), side.path};
  }
  return std::nullopt;
}

// The places come in order of position, a right side after its left: the
// last is the last side that names a path of the last recorded assignment
// that has one, found from the end.
std::uint32_t lastPlaceLine(const Result& r) {
  Result::Cursor cursor;
  for (std::uint32_t i = r.assignmentCount(); i-- > 0;) {
    const Result::Assignment a = r.assignment(i, cursor);
    if (!a.recorded) continue;
    const Result::Side& side = a.right.path != kNone ? a.right : a.left;
    if (side.path != kNone) return r.position(side.at).line;
  }
  return 0;
}

PageData gather(const Result& r) { return PageData{r, r.labelCount(), lastPlaceLine(r)}; }

}  // namespace aliasclasses::htmlpage
