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

PageData gather(const Result& r) {
  PageData page{r, r.labelCount(), 0};
  for (Places places(r); places.current(); places.advance())
    page.lastPlaceLine = places.current()->pos.line;
  return page;
}

}  // namespace aliasclasses::htmlpage
