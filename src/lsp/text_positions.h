// Lines and characters of a document as the protocol counts them: lines
// end at "\n", "\r\n" or "\r"; a character is a byte in UTF-8, a code
// unit of UTF-16, in which a character beyond U+FFFF counts two, or a code
// point in UTF-32; in the last two every byte that is not part of
// well-formed UTF-8 counts one, as the page shows each such byte on its own.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace aliasclasses::lsp {

enum class Encoding { Utf8, Utf16, Utf32 };

struct LineCharacter {
  std::uint32_t line = 0;       // from 0
  std::uint32_t character = 0;  // from 0, in code units of the encoding
};

class TextPositions {
 public:
  TextPositions(std::string_view text, Encoding encoding);

  // The position of a byte offset (the end of the text for one beyond it,
  // the end of a line's text for one between its "\r" and "\n").
  LineCharacter at(std::size_t offset) const;
  // The byte offset of a position: a character beyond its line's end is
  // the line's end, a line beyond the last is the end of the text, and a
  // position inside a character is that character's first byte.
  std::size_t offset(LineCharacter p) const;

 private:
  // The line starts are found as far as a question needs them, so that
  // the first thousand diagnostics of a long document cost what their
  // lines are long.
  void indexTo(std::size_t offset) const;
  void indexLines(std::uint32_t line) const;
  // The line a line's text is read from: its start and the next one's known.
  std::string_view lineText(std::uint32_t line) const;

  // How far a look for the next line's start goes at once.
  static constexpr std::size_t kIndexStep = 4096;

  std::string_view text_;
  Encoding encoding_;
  mutable std::vector<std::uint32_t> starts_;  // the offset where each line starts, so far
  mutable std::size_t indexed_ = 0;            // the bytes read for them
  // The last count of code units made: a count further on the same line goes on
  // from it, so that positions asked for in order (the diagnostics, the
  // places of a class) cost what the text is long, however long its lines.
  mutable std::size_t countedTo_ = 0;
  mutable std::uint32_t countedLine_ = 0, countedUnits_ = 0;
};

// The length of the well-formed UTF-8 sequence at text[i], or 0 when the
// byte there does not begin one.
std::size_t utf8Sequence(std::string_view text, std::size_t i);

}  // namespace aliasclasses::lsp
