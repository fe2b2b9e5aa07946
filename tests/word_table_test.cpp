// The word table numbers each word once, in order of first appearance,
// whether the word is a view of the source (read a few bytes past its end
// and masked) or a copy, short (kept whole in its slot) or long (kept by
// its hash and text), before and after the table grows.
#include "core/word_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace aliasclasses {
namespace {

// A source with the two bytes a table may read past its end.
std::string sourceOf(std::string text) { return text.append(2, '\0'); }

TEST(WordTable, NumbersWordsInOrderOfFirstAppearance) {
  WordTable words;
  EXPECT_EQ(words.intern("p", false), 0u);
  EXPECT_EQ(words.intern("q", false), 1u);
  EXPECT_EQ(words.intern("p", false), 0u);
  EXPECT_EQ(words.intern("pq", false), 2u);
  EXPECT_EQ(words.size(), 3u);
  EXPECT_EQ(words.find("q"), 1u);
}

// Words that share their first bytes, or differ only in their last, and
// the lengths where the key's layout changes: 8, 11 and 12 bytes.
TEST(WordTable, WordsThatDifferLateAreApart) {
  const std::vector<std::string> list = {"a",
                                         "ab",
                                         "abcdefg",
                                         "abcdefgh",
                                         "abcdefgi",
                                         "abcdefghijk",
                                         "abcdefghijl",
                                         "abcdefghijkl",
                                         "abcdefghijkm",
                                         "abcdefghijklmnopqrstuvwxyz0",
                                         "abcdefghijklmnopqrstuvwxyz1"};
  WordTable words;
  for (std::uint32_t i = 0; i < list.size(); ++i)
    ASSERT_EQ(words.intern(list[i], false), i) << list[i];
  for (std::uint32_t i = 0; i < list.size(); ++i)
    EXPECT_EQ(words.find(list[i]), i) << list[i];
  for (const char* missing : {"", "b", "abc", "abcdefghij", "abcdefghijklmnopqrstuvwxyz"})
    EXPECT_EQ(words.find(missing), kNone) << missing;
}

// A word read in the source, with the bytes after it, is the same word as
// its copy: a short one's key is masked to its length.
TEST(WordTable, AViewOfTheSourceIsTheWordItSpells) {
  const std::string source = sourceOf("abc abcdefghi xyzxyzxyzxyzxyz tail");
  const std::string_view s = source;
  WordTable words(std::string_view(source).substr(0, source.size() - 2));
  const std::uint32_t abc = words.intern(s.substr(0, 3), true);
  const std::uint32_t nine = words.intern(s.substr(4, 9), true);
  const std::uint32_t longWord = words.intern(s.substr(14, 15), true);
  EXPECT_EQ(words.find(std::string("abc")), abc);
  EXPECT_EQ(words.find(std::string("abcdefghi")), nine);
  EXPECT_EQ(words.find(std::string("xyzxyzxyzxyzxyz")), longWord);
  EXPECT_EQ(words.intern(std::string("abc"), false), abc);
  EXPECT_EQ(words.find(s.substr(0, 2)), kNone);  // "ab", read in "abc"
  EXPECT_EQ(words.size(), 3u);
}

// A long word that is not stable is copied: the table finds it after the
// text it was given is gone.
TEST(WordTable, AnUnstableLongWordIsCopied) {
  WordTable words;
  {
    std::string gone = "averyveryverylongname";
    EXPECT_EQ(words.intern(gone, false), 0u);
    gone.assign(gone.size(), 'x');
  }
  EXPECT_EQ(words.find("averyveryverylongname"), 0u);
  EXPECT_EQ(words.find(std::string(21, 'x')), kNone);
}

// Far more words than the first table holds, found again after every growth;
// the batch form gives the same numbers as one word at a time.
TEST(WordTable, GrowsAndKeepsEveryNumber) {
  std::vector<std::string> list;
  for (int i = 0; i < 50000; ++i)
    list.push_back((i % 3 ? "w" : "alongwordnumber") + std::to_string(i));
  WordTable words;
  for (std::uint32_t i = 0; i < list.size(); ++i) {
    ASSERT_EQ(words.intern(list[i], true), i);
    ASSERT_EQ(words.intern(list[i / 2], true), i / 2);  // earlier words, found while it grows
  }
  for (std::uint32_t i = 0; i < list.size(); ++i)
    ASSERT_EQ(words.find(list[i]), i) << list[i];
  std::vector<std::string_view> batch(list.rbegin(), list.rend());
  batch.push_back("new");
  std::vector<std::uint32_t> numbers(batch.size());
  words.internAll(batch, numbers.data());
  for (std::size_t i = 0; i + 1 < batch.size(); ++i)
    ASSERT_EQ(numbers[i], list.size() - 1 - i);
  EXPECT_EQ(numbers.back(), list.size());
}

TEST(WordTable, SwapExchangesTheTables) {
  WordTable a, b;
  a.intern("x", false);
  a.intern("averyveryverylongname", false);
  b.swap(a);
  EXPECT_EQ(a.size(), 0u);
  EXPECT_EQ(a.find("x"), kNone);
  EXPECT_EQ(b.find("averyveryverylongname"), 1u);
}

}  // namespace
}  // namespace aliasclasses
