// The table that grows in chunks: what is appended stays where it is read,
// across chunk ends, and a stable sort in place keeps equal keys in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "text/chunked_vector.h"

namespace aliasclasses {
namespace {

// Chunks of four, so that a few dozen values cross many chunk ends.
using Small = ChunkedVector<std::pair<int, int>, 2>;

TEST(ChunkedVector, ReadsBackWhatWasAppendedAcrossChunks) {
  Small v;
  std::vector<std::pair<int, int>> plain;
  for (int i = 0; i < 37; ++i) {
    v.push_back({i * 7 % 5, i});
    plain.push_back({i * 7 % 5, i});
    ASSERT_EQ(v.back(), plain.back());
  }
  ASSERT_EQ(v.size(), plain.size());
  EXPECT_TRUE(std::equal(v.begin(), v.end(), plain.begin(), plain.end()));
  EXPECT_EQ(v.end() - v.begin(), 37);
  EXPECT_EQ(v.begin()[17], plain[17]);
}

TEST(ChunkedVector, SortsStablyInPlace) {
  Small v;
  std::vector<std::pair<int, int>> plain;
  for (int i = 0; i < 101; ++i) {
    v.push_back({(i * 37) % 9, i});
    plain.push_back({(i * 37) % 9, i});
  }
  const auto byKey = [](const auto& a, const auto& b) { return a.first < b.first; };
  std::stable_sort(v.begin(), v.end(), byKey);
  std::stable_sort(plain.begin(), plain.end(), byKey);
  EXPECT_TRUE(std::equal(v.begin(), v.end(), plain.begin(), plain.end()));
}

}  // namespace
}  // namespace aliasclasses
