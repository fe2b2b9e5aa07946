// The parts of the page's marks, read from the result's places.
#include "outputs/page/places.h"

namespace aliasclasses::htmlpage {

void Parts::advance() {
  if (taken_ < pending_.size()) {
    const Result::Span s = pending_[taken_];
    current_ = Part{s.start, s.end, path_, taken_++ > 0};
    return;
  }
  if (next_ == r_.placeCount()) {
    current_.reset();
    return;
  }
  const PlaceId i = next_++;
  const Result::Place p = r_.place(i);
  if (!p.overLines) {
    current_ = Part{p.start, p.end, p.path, false};
    return;
  }
  // A place over lines: its parts one after another, the first at its start.
  pending_ = r_.placeParts(i);
  path_ = p.path;
  taken_ = 0;
  advance();
}

std::uint32_t lastPlaceLine(const Result& r) {
  const std::uint32_t n = r.placeCount();
  return n > 0 ? r.position(r.place(n - 1).start).line : 0;
}

PageData gather(const Result& r) { return PageData{r, r.labelCount(), lastPlaceLine(r)}; }

}  // namespace aliasclasses::htmlpage
