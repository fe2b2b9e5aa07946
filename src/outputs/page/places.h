// Where the page's marks stand: the parts of the result's places, a line
// at a time, and what the page needs beyond what the result holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "aliasclasses/analysis.h"

namespace aliasclasses::htmlpage {

// One mark of the page: a place on one line, or its part on one line of
// those it goes on over (`goingOn` for each part after its first).
struct Part {
  std::uint32_t start, end;
  std::uint32_t path;
  bool goingOn;
};

// The parts of the result's places in order of position, read as the
// writer reaches them.
class Parts {
 public:
  explicit Parts(const Result& r) : r_(r) { advance(); }
  const std::optional<Part>& current() const { return current_; }
  void advance();

 private:
  const Result& r_;
  std::uint32_t next_ = 0;             // the place after those read
  std::vector<Result::Span> pending_;  // the parts of a place over lines
  std::size_t taken_ = 0;              // those of them read
  std::uint32_t path_ = kNone;         // their path
  std::optional<Part> current_;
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
