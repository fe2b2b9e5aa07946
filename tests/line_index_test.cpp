// Lines and columns of offsets: both from 1, a column counting the bytes
// before the offset on its line (a tab, a carriage return or a byte of a
// longer character counts as one), whatever order the questions come in.
#include "text/line_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace aliasclasses {
namespace {

std::string at(const LineIndex& lines, std::string_view text, std::uint32_t offset) {
  const Position p = lines.at(text, offset);
  return std::to_string(p.line) + ":" + std::to_string(p.column);
}

TEST(LineIndex, PlacesOffsetsAtTheirLineAndColumn) {
  const std::string text = "ab\n\tc\r\n\n\xC3\xA9x\nlast";
  const std::pair<std::uint32_t, std::string> cases[] = {
      {0, "1:1"},   // 'a'
      {2, "1:3"},   // the first line's end
      {3, "2:1"},   // the tab
      {4, "2:2"},   // 'c', after the tab
      {5, "2:3"},   // the carriage return is a byte of its line
      {7, "3:1"},   // an empty line
      {10, "4:3"},  // 'x', after the two bytes of an 'é'
      {12, "5:1"},  // a last line without its newline
      {16, "5:5"},  // the end of the text
  };
  LineIndex lines;
  for (const auto& [offset, place] : cases)
    EXPECT_EQ(at(lines, text, offset), place) << offset;
}

// Every offset gets the line and column that counting from the start gives,
// whatever order the questions come in: forward, backward, by twos, or
// jumping about (the index first tries the line it answered last).
TEST(LineIndex, AnswersInAnyOrder) {
  const std::string text = "ab\n\n\ncd\ne\nfgh";
  std::vector<Position> counted;
  Position p{1, 1};
  for (char c : text) {
    counted.push_back(p);
    p = c == '\n' ? Position{p.line + 1, 1} : Position{p.line, p.column + 1};
  }
  const auto size = static_cast<std::uint32_t>(text.size());
  std::vector<std::vector<std::uint32_t>> orders(4);
  for (std::uint32_t o = 0; o < size; ++o)
    orders[0].push_back(o);
  for (std::uint32_t o = size; o-- > 0;)
    orders[1].push_back(o);
  for (std::uint32_t o = 0; o < size; o += 2)
    orders[2].push_back(o);
  for (std::uint32_t o = 0; o < size; ++o)
    orders[3].push_back((o * 7) % size);
  for (const auto& order : orders) {
    LineIndex lines;
    for (std::uint32_t o : order) {
      const Position got = lines.at(text, o);
      EXPECT_EQ(std::make_pair(got.line, got.column),
                std::make_pair(counted[o].line, counted[o].column))
          << "offset " << o;
    }
  }
}

TEST(LineIndex, AnEmptyTextHasOnePlace) {
  LineIndex lines;
  EXPECT_EQ(at(lines, "", 0), "1:1");
}

}  // namespace
}  // namespace aliasclasses
