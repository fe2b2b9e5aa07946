// What the scanner hands the names it scans to: a numbering of their words,
// a batch of tokens at a time, possibly on the scanning thread, and a way to
// fetch ahead what the lookups of a batch will touch before it is handed out.
#pragma once

#include <cstddef>

#include "core/tokens.h"

namespace aliasclasses {

class WordNumbering {
 public:
  virtual ~WordNumbering() = default;
  // Sets the word of each token of the batch: its number, kWordNotLooked
  // for a name left to be looked up later, kNone for any other token.
  virtual void number(PackedToken* batch, std::size_t count) = 0;
  virtual void prefetch(const PackedToken* batch, std::size_t count) const = 0;
};

}  // namespace aliasclasses
