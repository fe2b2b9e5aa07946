// Positions in the protocol's units.
#include "lsp/text_positions.h"

#include <algorithm>

#include "text/text_escape.h"

namespace aliasclasses::lsp {

std::size_t utf8Sequence(std::string_view text, std::size_t i) {
  if (static_cast<unsigned char>(text[i]) < 0x80) return 1;
  return utf8SequenceLength(text.substr(i));
}

namespace {

// The code units and bytes of the character at text[i].
struct Character {
  std::size_t bytes;
  std::uint32_t units;
};
Character characterAt(std::string_view text, std::size_t i, Encoding encoding) {
  const std::size_t n = utf8Sequence(text, i);
  if (n == 0) return {1, 1};
  return {n, n == 4 && encoding == Encoding::Utf16 ? 2u : 1u};
}

}  // namespace

TextPositions::TextPositions(std::string_view text, Encoding encoding)
    : text_(text), encoding_(encoding) {
  starts_.push_back(0);
}

// Finds the line starts up to `offset`: a line's end is read whole, so
// that "\r\n" is never read as two.
void TextPositions::indexTo(std::size_t offset) const {
  std::size_t i = indexed_;
  const std::size_t last = std::min(offset + 1, text_.size());
  for (; i < last; ++i) {
    if (text_[i] == '\r' && i + 1 < text_.size() && text_[i + 1] == '\n') ++i;
    if (text_[i] == '\n' || text_[i] == '\r') starts_.push_back(static_cast<std::uint32_t>(i + 1));
  }
  indexed_ = std::max(indexed_, i);
}

// Finds the line starts until the one after `line`, or to the end.
void TextPositions::indexLines(std::uint32_t line) const {
  while (starts_.size() <= std::size_t{line} + 1 && indexed_ < text_.size())
    indexTo(indexed_ + kIndexStep);
}

std::string_view TextPositions::lineText(std::uint32_t line) const {
  const std::size_t start = starts_[line];
  std::size_t end = line + 1 < starts_.size() ? starts_[line + 1] : text_.size();
  while (end > start && (text_[end - 1] == '\n' || text_[end - 1] == '\r'))
    --end;
  return text_.substr(start, end - start);
}

LineCharacter TextPositions::at(std::size_t offset) const {
  offset = std::min(offset, text_.size());
  indexTo(offset);
  const auto after = std::upper_bound(starts_.begin(), starts_.end(), offset);
  const auto line = static_cast<std::uint32_t>(after - starts_.begin() - 1);
  indexLines(line);
  const std::size_t start = starts_[line];
  // An offset inside a line's end ("\r|\n") is no place of the protocol:
  // it stands for the end of the line's text.
  offset = std::min(offset, start + lineText(line).size());
  if (encoding_ == Encoding::Utf8) return {line, static_cast<std::uint32_t>(offset - start)};
  std::size_t i = start;
  std::uint32_t units = 0;
  if (countedLine_ == line && countedTo_ >= start && countedTo_ <= offset) {
    i = countedTo_;
    units = countedUnits_;
  }
  const std::string_view text = text_.substr(0, offset);
  while (i < offset) {
    const Character c = characterAt(text, i, encoding_);
    i += c.bytes;
    units += c.units;
  }
  countedLine_ = line;
  countedTo_ = i;
  countedUnits_ = units;
  return {line, units};
}

std::size_t TextPositions::offset(LineCharacter p) const {
  indexLines(p.line);
  if (p.line >= starts_.size()) return text_.size();
  const std::string_view text = lineText(p.line);
  const std::size_t start = starts_[p.line];
  if (encoding_ == Encoding::Utf8) return start + std::min<std::size_t>(p.character, text.size());
  std::size_t i = 0;
  for (std::uint32_t units = 0; i < text.size();) {
    const Character c = characterAt(text, i, encoding_);
    if (units + c.units > p.character) break;
    units += c.units;
    i += c.bytes;
  }
  return start + i;
}

}  // namespace aliasclasses::lsp
