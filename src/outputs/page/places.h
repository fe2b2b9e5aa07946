// Where the page's marks stand: the places where an assignment side names
// a path, read from the result in input order, and what the page needs
// beyond what the result holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "aliasclasses/analysis.h"

namespace aliasclasses::htmlpage {

// Where an assignment side names a path.
struct Place {
  Position pos;
  std::uint32_t path;
};

// The places, read from the seen assignments as the writer reaches them: a
// left side's first token comes after the end of the assignment before, and
// its right side's after its "=", so in input order they are in order of
// position.
class Places {
 public:
  explicit Places(const Result& r) : r_(r), current_(following()) {}
  const std::optional<Place>& current() const { return current_; }
  void advance() { current_ = following(); }

 private:
  std::optional<Place> following();

  const Result& r_;
  std::size_t seen_ = 0;
  bool right_ = false;  // whether the right side of seen_ comes next
  std::optional<Result::Assignment> assignment_;  // seen_, once read
  Result::Cursor cursor_;                         // where the reading of the assignments is
  std::optional<Place> current_;
};

// What the page shows beyond what the analysis and its records hold: the
// last line a place stands on. The places are read as they are written,
// the warnings worded as they are written.
struct PageData {
  const Result& r;
  std::uint32_t labels = 0;  // label numbers the relations use run from 0 to this
  std::uint32_t lastPlaceLine = 0;
};

// The one place that reads the result beyond what is written as it is read.
PageData gather(const Result& r);

// The line of the last place, 0 for none.
std::uint32_t lastPlaceLine(const Result& r);

}  // namespace aliasclasses::htmlpage
