// Walks the source as the page shows it: the shown text, its width, and
// where on it each place's mark stands.
#include "outputs/page/shown_source.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

#include "outputs/page/escape.h"

namespace aliasclasses::htmlpage {

namespace {

// The source as the page shows it, a piece at a time: bytes that do not form
// UTF-8 and the control characters but the tab as \xHH, the bidirectional
// controls as \uHHHH. Each piece is counted in the UTF-16 units that the
// script's strings count, written (when there is a string to write to)
// inside a JSON string, and measured in columns, a tab going on to the next
// multiple of 8, for the width of the widest line.
class ShownSource {
 public:
  explicit ShownSource(ScriptData* text, Units units = Units::Shown)
      : text_(text), unitsOf_(units) {}
  // Runs of plain bytes (most of any source) are counted and written as
  // they are; the bytes between them go through the escaping below.
  void put(std::string_view bytes) {
    if (unitsOf_ == Units::Own) return addOwn(bytes);
    forEachPlainRun(
        bytes, [this](std::string_view run) { addPlain(run); },
        [this](std::string_view run) {
          forEachValidUtf8Piece(run, [this](std::string_view piece) { putValid(piece); });
        });
  }
  // The line end; `dropped` the carriage return before it, which the
  // page shows as nothing but which is a unit of the text as it is.
  void newline(bool dropped) {
    if (dropped && unitsOf_ == Units::Own) ++units_;
    add("\n");
    column_ = 0;
  }
  std::uint64_t units() const { return units_; }
  std::uint64_t widest() const { return widest_; }

 private:
  void putValid(std::string_view piece) {
    HexByte hex;
    const auto escape = [&hex](std::string_view s) -> std::string_view {
      const auto b = static_cast<std::uint8_t>(s[0]);
      if (s[0] == '\t' || (b >= 0x20 && b != 0x7F)) return {};
      hex = HexByte(b);
      return hex.text();
    };
    const auto add = [this](std::string_view shown) { this->add(shown); };
    putShown(piece, false, escape, add, add);
  }
  // The UTF-16 units of valid UTF-8: one for each byte that starts a
  // character, two for a character beyond the first plane. Nothing is
  // written and no width is measured: the host has the text.
  void addOwn(std::string_view bytes) {
    for (const char ch : bytes) {
      const auto b = static_cast<std::uint8_t>(ch);
      units_ += (b & 0xC0) == 0x80 ? 0 : b >= 0xF0 ? 2 : 1;
    }
  }
  void addPlain(std::string_view run) {
    units_ += run.size();
    column_ += run.size();
    widest_ = std::max(widest_, column_);
    if (text_) text_->rawPiece(run);
  }
  void add(std::string_view shown) {
    for (const char ch : shown) {
      const auto b = static_cast<std::uint8_t>(ch);
      if ((b & 0xC0) == 0x80) continue;  // a continuation byte: no unit of its own
      units_ += b >= 0xF0 ? 2 : 1;       // beyond the first plane: a surrogate pair
      column_ = ch == '\t' ? (column_ / 8 + 1) * 8 : column_ + 1;
    }
    widest_ = std::max(widest_, column_);
    if (text_) text_->stringPiece(shown);
  }

  ScriptData* text_;
  Units unitsOf_;
  std::uint64_t units_ = 0, column_ = 0, widest_ = 0;
};

// Walks the source a line at a time, as the page shows it, with the text
// of every mark on it: the result's places, a place that goes on over
// lines a part on each. It runs twice: once to write the shown source as
// one string, once to write the marks as offsets into it, for neither is
// held whole.
class SourceWalk {
 public:
  // `text` receives the shown source, `places` the marks, three numbers
  // each: the gap in UTF-16 units from the end of the mark before, the
  // length less that of its path's text, and the path's difference from
  // the mark before's; a part of a place on a line after its first has
  // the gap as -1 - gap.
  SourceWalk(const PageData& page, ScriptData* text, NumberString* places, Units units = Units::Shown)
      : r_(page.r), shown_(text, units), placesOut_(places), parts_(page.r) {}
  // The places alone, each as three 32-bit little-endian numbers: its
  // start, its end and its path (-1 - path for a part), in the text's own
  // units.
  SourceWalk(const PageData& page, TextOut& places)
      : r_(page.r), shown_(nullptr, Units::Own), placesOut_(nullptr), binaryOut_(&places), parts_(page.r) {}
  // Returns the width of the widest line, in columns.
  std::uint64_t walk(std::string_view source, std::uint32_t lines);
  std::uint64_t placeCount() const { return placeCount_; }

 private:
  void line(std::size_t from, std::size_t next, std::string_view text);
  void place(std::uint32_t path, std::string_view text, bool part);
  void putBinary(std::uint64_t start, std::uint32_t path, bool part);

  const Result& r_;
  ShownSource shown_;
  NumberString* placesOut_;
  TextOut* binaryOut_ = nullptr;
  Parts parts_;
  std::uint64_t lastEnd_ = 0, placeCount_ = 0;
  std::int64_t lastPath_ = 0;
};

std::uint64_t SourceWalk::walk(std::string_view source, std::uint32_t lines) {
  std::size_t start = 0;
  for (std::uint32_t n = 1; n <= lines; ++n) {
    const std::size_t from = std::min(start, source.size());
    const std::size_t end = std::min(source.find('\n', from), source.size());
    std::string_view text = source.substr(from, end - from);
    // A carriage return before the newline is part of the line end, shown as nothing.
    const bool dropped = end < source.size() && !text.empty() && text.back() == '\r';
    if (dropped) text.remove_suffix(1);
    line(from, end + 1, text);
    shown_.newline(dropped);
    start = end + 1;
  }
  return shown_.widest();
}

// The line of `text` from offset `from`, the next line starting at `next`:
// the marks that start before it, each as far as the line's shown text.
void SourceWalk::line(std::size_t from, std::size_t next, std::string_view text) {
  std::size_t column = 0;
  while (parts_.current() && parts_.current()->start < next) {
    const Part p = *parts_.current();
    parts_.advance();
    const auto onLine = [&](std::size_t at, std::size_t least) {
      return std::clamp<std::size_t>(at < from ? 0 : at - from, least, text.size());
    };
    const std::size_t start = onLine(p.start, column), end = onLine(p.end, start);
    shown_.put(text.substr(column, start - column));
    place(p.path, text.substr(start, end - start), p.goingOn);
    column = end;
  }
  shown_.put(text.substr(column));
}

void SourceWalk::place(std::uint32_t path, std::string_view text, bool part) {
  const std::uint64_t start = shown_.units();
  shown_.put(text);
  if (binaryOut_) return putBinary(start, path, part);
  if (!placesOut_) return;
  const auto gap = static_cast<std::int64_t>(start - lastEnd_);
  const auto length = static_cast<std::int64_t>(shown_.units() - start);
  // Path texts are ASCII: a byte of one is a unit.
  const auto pathLength = static_cast<std::int64_t>(r_.path(path).size());
  placesOut_->put({part ? -1 - gap : gap, length - pathLength, std::int64_t{path} - lastPath_});
  lastPath_ = path;
  lastEnd_ = shown_.units();
  ++placeCount_;
}

// Numbers as 32-bit little-endian bytes, in one piece.
template <std::size_t N>
void putLittleEndian(const std::array<std::uint32_t, N>& numbers, TextOut& out) {
  char bytes[4 * N];
  for (std::size_t k = 0; k < N; ++k) {
    for (std::size_t b = 0; b < 4; ++b)
      bytes[4 * k + b] = static_cast<char>((numbers[k] >> (8 * b)) & 0xFF);
  }
  out.put(std::string_view(bytes, sizeof bytes));
}

void SourceWalk::putBinary(std::uint64_t start, std::uint32_t path, bool part) {
  const std::array<std::uint32_t, 3> numbers = {static_cast<std::uint32_t>(start),
                                                static_cast<std::uint32_t>(shown_.units()),
                                                part ? ~path : path};  // ~path is -1 - path
  putLittleEndian(numbers, *binaryOut_);
  ++placeCount_;
}

// The lines of the source (a last one without its newline counts; nothing
// after a final newline does), and any further line that a warning or a
// place names.
std::uint32_t lineCount(const PageData& page) {
  const std::string_view source = page.r.input();
  std::uint32_t lines = static_cast<std::uint32_t>(std::count(source.begin(), source.end(), '\n'));
  if (!source.empty() && source.back() != '\n') ++lines;
  const Result& r = page.r;
  if (r.warningCount() > 0)
    lines = std::max(lines, r.position(r.warning(r.warningCount() - 1).at).line);
  return std::max(lines, page.lastPlaceLine);
}

}  // namespace

void writeSource(ScriptData& out, const PageData& page) {
  const std::uint32_t lines = lineCount(page);
  out.key("lines");
  out.number(lines);
  out.key("source");
  out.openString();
  const std::uint64_t widest = SourceWalk(page, &out, nullptr).walk(page.r.input(), lines);
  out.closeString();
  out.key("places");
  NumberString numbers(out);
  SourceWalk places(page, nullptr, &numbers);
  places.walk(page.r.input(), lines);
  numbers.close();
  out.key("placeCount");
  out.number(static_cast<std::int64_t>(places.placeCount()));
  out.key("columns");
  out.number(static_cast<std::int64_t>(widest));
}

void writeLineCount(ScriptData& out, const PageData& page) {
  out.key("lines");
  out.number(lineCount(page));
}

void writeBinaryPlaces(const PageData& page, TextOut& out) {
  SourceWalk places(page, out);
  places.walk(page.r.input(), lineCount(page));
  putLittleEndian(std::array{static_cast<std::uint32_t>(places.placeCount())}, out);
}

}  // namespace aliasclasses::htmlpage
