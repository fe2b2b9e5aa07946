// The table of two-word paths: a key is its two words and its separator, so
// `a.b`, `a->b` and `b.a` are three keys; an element set for a key is found
// again, before and after the table grows.
#include "core/pair_table.h"

#include <gtest/gtest.h>

namespace aliasclasses {
namespace {

TEST(PairTable, AKeyIsBothWordsAndTheSeparator) {
  PairTable pairs;
  const std::uint64_t dot = PairTable::key(1, false, 2);
  ASSERT_EQ(pairs.at(dot), kNone);
  pairs.at(dot) = 7;
  EXPECT_EQ(pairs.at(dot), 7u);
  EXPECT_EQ(pairs.find(dot), 7u);
  for (std::uint64_t other : {PairTable::key(1, true, 2), PairTable::key(2, false, 1),
                              PairTable::key(1, false, 3), PairTable::key(0, false, 2)})
    EXPECT_EQ(pairs.find(other), kNone) << other;
  // The largest word numbers stay apart in the key.
  const std::uint32_t top = UINT32_MAX - 1;
  EXPECT_NE(PairTable::key(top, false, top), PairTable::key(top, true, top));
  EXPECT_NE(PairTable::key(top, false, 0), PairTable::key(0, false, top));
}

// Many more keys than the first table holds, each looked up again while it
// grows, so that keys change places with the ones at their homes.
TEST(PairTable, GrowsAndKeepsEveryElement) {
  PairTable pairs;
  constexpr std::uint32_t kKeys = 60000;
  auto keyOf = [](std::uint32_t i) { return PairTable::key(i % 300, i % 2 == 0, i / 300); };
  for (std::uint32_t i = 0; i < kKeys; ++i) {
    std::uint32_t& element = pairs.at(keyOf(i));
    ASSERT_EQ(element, kNone) << i;
    element = i;
    ASSERT_EQ(pairs.at(keyOf(i / 3)), i / 3);
  }
  for (std::uint32_t i = 0; i < kKeys; ++i)
    ASSERT_EQ(pairs.find(keyOf(i)), i);
  EXPECT_EQ(pairs.find(PairTable::key(300, false, 0)), kNone);
}

TEST(PairTable, SwapExchangesTheTables) {
  PairTable a, b;
  a.at(PairTable::key(1, false, 2)) = 5;
  b.swap(a);
  EXPECT_EQ(a.find(PairTable::key(1, false, 2)), kNone);
  EXPECT_EQ(b.find(PairTable::key(1, false, 2)), 5u);
}

}  // namespace
}  // namespace aliasclasses
