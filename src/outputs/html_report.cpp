// The HTML page. What it shows is gathered from the analysis and its records
// by one function, gather(); everything after it works on that gathering
// alone. The page is a frame, one JSON block of data and the script: the
// data holds the source once, as the page shows it, with each place where
// an assignment side names a path as offsets into it, and the script draws
// only the lines on screen.
#include "outputs/html_report.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "outputs/explain.h"
#include "outputs/extent.h"
#include "outputs/json_stream.h"
#include "page_assets.h"
#include "text/text_escape.h"
#include "text/text_join.h"
#include "core/tokens.h"
#include "outputs/warning_text.h"
#include "outputs/wording.h"

namespace aliasclasses {

namespace {

// ---- What the page shows ----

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

// Each recorded assignment gives the places of its sides that are paths,
// its left one first.
std::optional<Place> Places::following() {
  while (seen_ < r_.assignmentCount()) {
    // Each assignment is read once, for its left side and then its right.
    if (!right_) assignment_ = r_.assignment(static_cast<std::uint32_t>(seen_), cursor_);
    const Result::Assignment& a = *assignment_;
    if (!a.recorded) {
      ++seen_;
      continue;
    }
    const bool right = right_;
    right_ = !right_;
    if (right) ++seen_;
    const Result::Side& side = right ? a.right : a.left;
    if (side.path != kNone) return Place{r_.position(side.at), side.path};
  }
  return std::nullopt;
}

// What the page shows beyond what the analysis and its records hold: the
// last line a place stands on. The places are read as they are written,
// the warnings worded as they are written.
struct PageData {
  const Result& r;
  std::uint32_t labels = 0;  // label numbers the relations use run from 0 to this
  std::uint32_t lastPlaceLine = 0;
};

// The one place that reads the result beyond what is written as it is read.
PageData gather(const Result& r) {
  PageData page{r, r.labelCount(), 0};
  for (Places places(r); places.current(); places.advance())
    page.lastPlaceLine = places.current()->pos.line;
  return page;
}

// ---- Escaping ----

// Writes a well-formed piece: the characters ShownControl replaces as it
// shows them (their backslash doubled for a JSON string) and any character
// that `escape` gives a text for as that text, both by `put`, and the runs
// between them by `plain`.
template <class Escape, class Plain, class Put>
void putShown(std::string_view piece, bool doubled, Escape&& escape, Plain&& plain, Put&& put) {
  std::size_t done = 0;
  for (std::size_t i = 0; i < piece.size();) {
    std::string_view with = escape(piece.substr(i));
    // What `escape` gives stands for one whole character.
    std::size_t length =
        static_cast<std::uint8_t>(piece[i]) < 0x80 ? 1 : utf8SequenceLength(piece.substr(i));
    std::optional<ShownControl> control;
    if (with.empty() && ShownControl::mayStart(piece[i])) {
      control.emplace(piece.substr(i), doubled);
      with = control->text();
      length = control->length();
    }
    if (with.empty()) {
      ++i;
      continue;
    }
    plain(piece.substr(done, i - done));
    put(with);
    i += length;
    done = i;
  }
  plain(piece.substr(done));
}

// The markup characters of a well-formed piece as entities, the control
// characters but the tab as \xHH, the bidirectional controls as \uHHHH,
// every other byte as it is.
void putHtmlPiece(std::string_view piece, TextOut& out) {
  HexByte hex;
  const auto escape = [&hex](std::string_view s) -> std::string_view {
    const auto b = static_cast<std::uint8_t>(s[0]);
    switch (s[0]) {
      case '&':
        return "&amp;";
      case '<':
        return "&lt;";
      case '>':
        return "&gt;";
      case '"':
        return "&quot;";
      case '\'':
        return "&#39;";
      case '\t':
        return {};
    }
    if (b >= 0x20 && b != 0x7F) return {};
    hex = HexByte(b);
    return hex.text();
  };
  const auto put = [&out](std::string_view run) { out.put(run); };
  putShown(piece, false, escape, put, put);
}

// `text` for HTML text or a double-quoted attribute: bytes that do not form
// UTF-8 shown as \xHH, then each piece escaped as above. It is written as it
// is read, for a line or a path may be as long as the input.
void putHtmlEscaped(std::string_view text, TextOut& out) {
  forEachValidUtf8Piece(text, [&out](std::string_view piece) { putHtmlPiece(piece, out); });
}

std::string htmlEscaped(std::string_view text) {
  std::string escaped;
  {
    TextOut out(escaped);
    putHtmlEscaped(text, out);
  }
  return escaped;
}

// The inside of a JSON string that can stand inside a <script> element, for
// a well-formed piece: "<", ">" and "&", and the two line separators that
// older script parsers take for line ends, written as \u escapes, which in a
// JSON string mean the same characters; the C1 and bidirectional controls
// as text that shows them as the source view does; the rest escaped as the
// JSON library's dump() escapes it.
void putScriptSafe(std::string_view piece, TextOut& out) {
  const auto escape = [](std::string_view s) -> std::string_view {
    switch (s[0]) {
      case '<':
        return "\\u003c";
      case '>':
        return "\\u003e";
      case '&':
        return "\\u0026";
    }
    if (s.substr(0, 3) == "\xE2\x80\xA8") return "\\u2028";
    if (s.substr(0, 3) == "\xE2\x80\xA9") return "\\u2029";
    return {};
  };
  putShown(
      piece, true, escape, [&out](std::string_view run) { putJsonEscaped(run, out); },
      [&out](std::string_view with) { out.put(with); });
}

// ---- The data for the script ----

// A printable ASCII byte that neither the page's view nor a JSON string in
// a <script> element writes otherwise: one unit, one column. A run of them
// ends at any byte of a UTF-8 sequence, so it never cuts one.
bool isPlainByte(char ch) {
  return ch >= 0x20 && ch < 0x7F && ch != '<' && ch != '>' && ch != '&' && ch != '"' && ch != '\\';
}

// Calls plain(run) for the runs of plain bytes of `text` and other(run) for
// the runs between them.
template <class Plain, class Other>
void forEachPlainRun(std::string_view text, Plain&& plain, Other&& other) {
  while (!text.empty()) {
    std::size_t n = 0;
    while (n < text.size() && isPlainByte(text[n])) ++n;
    if (n > 0) {
      plain(text.substr(0, n));
    } else {
      while (n < text.size() && !isPlainByte(text[n])) ++n;
      other(text.substr(0, n));
    }
    text.remove_prefix(n);
  }
}

// The data as one compact JSON object, in the bytes the JSON library's
// dump() gives, written a value at a time so that none is held whole.
class ScriptData {
 public:
  explicit ScriptData(TextOut& out) : out_(out) {}
  void open(char bracket) {
    separate();
    out_.put(std::string_view(&bracket, 1));
    first_ = true;
  }
  void close(char bracket) {
    out_.put(std::string_view(&bracket, 1));
    first_ = false;
  }
  void key(std::string_view name) {
    string(name);
    out_.put(":");
    first_ = true;
  }
  void number(std::int64_t n) {
    separate();
    out_.put(std::to_string(n));
  }
  void index(std::uint32_t i) { number(i == kNone ? -1 : std::int64_t{i}); }
  // Texts from the input may hold any bytes: those that do not form UTF-8 are
  // shown as \xHH. A string may be made of pieces, each written as it comes.
  void string(std::string_view text) {
    openString();
    stringPiece(text);
    closeString();
  }
  void openString() {
    separate();
    out_.put("\"");
  }
  void stringPiece(std::string_view text) {
    forEachPlainRun(
        text, [this](std::string_view run) { out_.put(run); },
        [this](std::string_view run) {
          forEachValidUtf8Piece(run, [this](std::string_view piece) { putScriptSafe(piece, out_); });
        });
  }
  void closeString() { out_.put("\""); }
  // Bytes that need no escaping inside a string (digits, signs and commas).
  void plain(std::string_view bytes) { out_.put(bytes); }

 private:
  void separate() {
    if (!first_) out_.put(",");
    first_ = false;
  }
  TextOut& out_;
  bool first_ = true;
};

void classes(ScriptData& out, const Result& r) {
  out.key("classes");
  out.open('[');
  for (std::uint32_t c = 0; c < r.classCount(); ++c) {
    out.open('[');
    for (PathId m : r.members(c))
      out.number(m);
    out.close(']');
  }
  out.close(']');
  out.key("representatives");
  out.open('[');
  for (std::uint32_t c = 0; c < r.classCount(); ++c)
    out.number(r.representative(c));
  out.close(']');
}

// Relations as one flat array of triples: element, label number, target (-1 for none).
void relations(ScriptData& out, const PageData& page) {
  const Result& r = page.r;
  out.key("labels");
  out.open('[');
  for (std::uint32_t l = 0; l < page.labels; ++l)
    out.string(r.label(l));
  out.close(']');
  out.key("relations");
  out.open('[');
  for (std::uint32_t e = 0; e < r.pathCount(); ++e) {
    for (std::uint32_t k = r.firstRelation(e); k < r.firstRelation(e + 1); ++k) {
      const Result::Relation rel = r.relation(k);
      out.number(e);
      out.number(rel.labelNumber);
      out.index(rel.target);
    }
  }
  out.close(']');
}

// Joins as one flat array of seven numbers each: a, b, x, y, then -1, line
// and column for an assignment's join (a and b its sides), and from, c and
// n for a carried one.
void joins(ScriptData& out, const PageData& page) {
  out.key("joins");
  out.open('[');
  for (std::size_t i = 0; i < page.r.joinCount(); ++i) {
    const Result::Join j = page.r.join(i);
    for (std::uint32_t v : {j.a, j.b, j.x, j.y})
      out.number(v);
    if (j.record != kNone) {
      const Position at = page.r.position(page.r.recordAt(j.record));
      out.number(-1);
      out.number(at.line);
      out.number(at.column);
    } else {
      for (std::uint32_t v : {j.from.value(), j.c.value(), j.n.value()})
        out.number(v);
    }
  }
  out.close(']');
}

// The forest of joins as one array by path: the join that links it to its
// parent (whose other path the parent is), -1 for a root. The script finds
// a chain by climbing it.
void forest(ScriptData& out, const PageData& page) {
  out.key("parentJoin");
  out.open('[');
  for (std::uint32_t p = 0; p < page.r.pathCount(); ++p)
    out.index(page.r.joinToParent(p));
  out.close(']');
}

// Writes warning i; returns about the bytes it took: those of its message
// before escaping, of its kind, and as many as its numbers and quotes may.
std::uint64_t warning(ScriptData& out, const PageData& page, std::size_t i) {
  const Result::WarningAt w = page.r.warning(i);
  const Position at = page.r.position(w.at);
  std::uint64_t bytes = 32 + warningKindName(w.kind).size();
  out.open('[');
  out.number(at.line);
  out.number(at.column);
  out.openString();
  sayWarningMessage(page.r, w, [&out, &bytes](std::string_view piece) {
    bytes += piece.size();
    out.stringPiece(piece);
  });
  out.closeString();
  out.string(warningKindName(w.kind));
  out.close(']');
  return bytes;
}

// A browser reads each block of data as one string, and holds none longer
// than about 512 MiB: a block of warnings ends after the one that brings
// it past kBlockBytes (escaping a byte of a message takes at most six).
constexpr std::uint64_t kBlockBytes = 16u << 20;

// The warnings, as arrays of [line, column, message, kind] in blocks of
// about kBlockBytes each, at least one; start(k) is called before block k.
template <class Start>
void writeWarningBlocks(const PageData& page, TextOut& text, Start&& start) {
  const std::size_t count = page.r.warningCount();
  std::size_t i = 0, block = 0;
  do {
    start(block++);
    ScriptData out(text);
    out.open('[');
    for (std::uint64_t bytes = 0; i < count && bytes < kBlockBytes; ++i)
      bytes += warning(out, page, i);
    out.close(']');
  } while (i < count);
}

void source(ScriptData& out, const PageData& page);

// The words the script puts a class and an explanation together from, by
// name, and the sizes at which an explanation shortens a class.
void wording(ScriptData& out) {
  out.key("wording");
  out.open('{');
  for (const Phrase& phrase : kPhrases) {
    out.key(phrase.name);
    out.string(phrase.pattern);
  }
  out.key("classListed");
  out.number(kClassListed);
  out.key("classShown");
  out.number(kClassShown);
  out.close('}');
}

// What the page draws from: the file name, the source and its places, the
// paths and the classes (the warnings come in blocks of their own).
void writeViewData(const PageData& page, std::string_view file, TextOut& text) {
  ScriptData out(text);
  out.open('{');
  out.key("file");
  out.string(file);
  out.key("paths");
  out.open('[');
  for (std::uint32_t e = 0; e < page.r.pathCount(); ++e)
    out.string(page.r.path(e));
  out.close(']');
  source(out, page);
  classes(out, page.r);
  wording(out);
  out.close('}');
}

// What the panel reads, once a class is pinned: the labels and relations.
void writeRelationData(const PageData& page, TextOut& text) {
  ScriptData out(text);
  out.open('{');
  relations(out, page);
  out.close('}');
}

// What the chains read, once one is asked for: the joins and their forest.
void writeJoinData(const PageData& page, TextOut& text) {
  ScriptData out(text);
  out.open('{');
  joins(out, page);
  forest(out, page);
  out.close('}');
}

// ---- The source ----

// The source as the page shows it, a piece at a time: bytes that do not form
// UTF-8 and the control characters but the tab as \xHH, the bidirectional
// controls as \uHHHH. Each piece is counted in the UTF-16 units that the
// script's strings count, written (when there is a string to write to)
// inside a JSON string, and measured in columns, a tab going on to the next
// multiple of 8, for the width of the widest line.
class ShownSource {
 public:
  explicit ShownSource(ScriptData* text) : text_(text) {}
  // Runs of plain bytes (most of any source) are counted and written as
  // they are; the bytes between them go through the escaping below.
  void put(std::string_view bytes) {
    forEachPlainRun(
        bytes, [this](std::string_view run) { addPlain(run); },
        [this](std::string_view run) {
          forEachValidUtf8Piece(run, [this](std::string_view piece) { putValid(piece); });
        });
  }
  void newline() {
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
  void addPlain(std::string_view run) {
    units_ += run.size();
    column_ += run.size();
    widest_ = std::max(widest_, column_);
    if (text_) text_->plain(run);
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
  std::uint64_t units_ = 0, column_ = 0, widest_ = 0;
};

// Walks the source a line at a time, as the page shows it, and finds the
// text of every place on it: where an assignment side that names a path
// stands, and each part of a side split over lines on the lines after its
// first. It runs twice: once to write the shown source as one string, once
// to write the places as offsets into it, for neither is held whole.
class SourceWalk {
 public:
  // `text` receives the shown source, `places` the places, inside a string
  // as numbers each followed by a comma (the script reads them faster so
  // than as an array): gap, length and path of each, the gap in UTF-16
  // units from the end of the place before, a part's path as -1 - path.
  SourceWalk(const PageData& page, ScriptData* text, ScriptData* places)
      : page_(page), shown_(text), placesOut_(places), places_(page.r) {}
  // Returns the width of the widest line, in columns.
  std::uint64_t walk(std::string_view source, std::uint32_t lines);
  std::uint64_t placeCount() const { return placeCount_; }

 private:
  void line(std::uint32_t number, std::string_view text);
  std::size_t goOn(std::string_view text, std::size_t limit);
  void place(std::uint32_t path, std::string_view text, bool part = false);

  const PageData& page_;
  ShownSource shown_;
  ScriptData* placesOut_;
  Places places_;
  std::uint64_t lastEnd_ = 0, placeCount_ = 0;
  // A side that the end of its line cut: its path and the characters of it
  // matched so far, to be marked where it goes on.
  std::optional<std::pair<std::uint32_t, std::size_t>> cut_;
};

std::uint64_t SourceWalk::walk(std::string_view source, std::uint32_t lines) {
  std::size_t start = 0;
  for (std::uint32_t n = 1; n <= lines; ++n) {
    const std::size_t from = std::min(start, source.size());
    const std::size_t end = std::min(source.find('\n', from), source.size());
    std::string_view text = source.substr(from, end - from);
    // A carriage return before the newline is part of the line end, shown as nothing.
    if (end < source.size() && !text.empty() && text.back() == '\r') text.remove_suffix(1);
    line(n, text);
    shown_.newline();
    start = end + 1;
  }
  return shown_.widest();
}

void SourceWalk::line(std::uint32_t number, std::string_view text) {
  // A place ends where the next one on the line starts.
  const auto limitOfNext = [&](std::size_t from) {
    if (!places_.current() || places_.current()->pos.line != number) return text.size();
    return std::clamp<std::size_t>(places_.current()->pos.column - 1, from, text.size());
  };
  std::size_t column = cut_ ? goOn(text, limitOfNext(0)) : 0;  // from 0 here
  while (places_.current() && places_.current()->pos.line == number) {
    const Place p = *places_.current();
    places_.advance();
    const std::size_t start = std::clamp<std::size_t>(p.pos.column - 1, column, text.size());
    const std::size_t limit = limitOfNext(start);
    shown_.put(text.substr(column, start - column));
    const std::string_view side = page_.r.path(p.path);
    const SideCover c = coverSide(text.substr(0, limit), start, side, false);
    place(p.path, text.substr(start, c.end - start));
    column = c.end;
    if (c.toLineEnd && limit == text.size() && c.matched > 0) cut_.emplace(p.path, c.matched);
  }
  shown_.put(text.substr(column));
}

// Marks where a side cut at the end of an earlier line goes on, before
// `limit` (the next place); returns where the text after the mark starts.
// A line of skipped bytes alone leaves the side to go on after it.
std::size_t SourceWalk::goOn(std::string_view text, std::size_t limit) {
  const auto [path, matched] = *cut_;
  const std::string_view rest = page_.r.path(path).substr(matched);
  const SideCover c = coverSide(text.substr(0, limit), 0, rest, true);
  if (!c.toLineEnd || c.matched == rest.size() || limit < text.size()) cut_.reset();
  if (c.matched == 0) return 0;
  if (cut_) cut_->second += c.matched;
  shown_.put(text.substr(0, c.begin));
  place(path, text.substr(c.begin, c.end - c.begin), true);
  return c.end;
}

void SourceWalk::place(std::uint32_t path, std::string_view text, bool part) {
  const std::uint64_t start = shown_.units();
  shown_.put(text);
  if (!placesOut_) return;
  const std::int64_t numbers[] = {static_cast<std::int64_t>(start - lastEnd_),
                                  static_cast<std::int64_t>(shown_.units() - start),
                                  part ? -1 - std::int64_t{path} : std::int64_t{path}};
  for (const std::int64_t n : numbers) {
    char digits[24];
    char* end = std::to_chars(digits, digits + sizeof digits - 1, n).ptr;
    *end++ = ',';
    placesOut_->plain(std::string_view(digits, static_cast<std::size_t>(end - digits)));
  }
  lastEnd_ = shown_.units();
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

// The source as the page shows it, each line ended by a newline; its
// places and their number; the number of lines and the width of the
// widest, in columns.
void source(ScriptData& out, const PageData& page) {
  const std::uint32_t lines = lineCount(page);
  out.key("lines");
  out.number(lines);
  out.key("source");
  out.openString();
  const std::uint64_t widest = SourceWalk(page, &out, nullptr).walk(page.r.input(), lines);
  out.closeString();
  out.key("places");
  out.openString();
  SourceWalk places(page, nullptr, &out);
  places.walk(page.r.input(), lines);
  out.closeString();
  out.key("placeCount");
  out.number(static_cast<std::int64_t>(places.placeCount()));
  out.key("columns");
  out.number(static_cast<std::int64_t>(widest));
}

// ---- The page ----

// "12 paths in 5 classes, 3 of more than one path; 2 warnings".
std::string summary(const PageData& page) {
  std::size_t shared = 0;
  const Result& r = page.r;
  for (std::uint32_t c = 0; c < r.classCount(); ++c)
    shared += r.classSize(c) > 1;
  auto count = [](std::size_t n, std::string_view one, std::string_view many) {
    return cat(n, " ", n == 1 ? one : many);
  };
  return cat(count(r.pathCount(), "path", "paths"), " in ",
             count(r.classCount(), "class", "classes"), ", ", shared, " of more than one path; ",
             count(r.warningCount(), "warning", "warnings"));
}

// What the marks of the page mean, under the header: open until the reader
// folds it, which the page remembers (panel.js).
constexpr std::string_view kLegend =
    "<details id=\"legend\" open><summary>Legend</summary><ul>\n"
    "<li>A <b>class</b> is a set of access paths that may name the same storage, for the "
    "assignments join them. <b>Pin</b> a class (click one of its places) to list its members and "
    "the steps from it; <b>why</b> (shift-click a second place) shows the chain of joins that put "
    "the two in one class.</li>\n"
    "<li><span class=\"sample c0\" data-path=\"\">p</span> <span class=\"sample c8\" "
    "data-path=\"\">q</span> A hue with an underline style marks the places of one class: the "
    "paths that may name the same storage. Forty classes have a pair of their own; hover a place "
    "for its class's number, which tells apart those that share one. A path alone in its class "
    "is not coloured.</li>\n"
    "<li>\xE2\x96\xB2 in the margin: a warning on that line; hover it for the message.</li>\n"
    "<li><b>Representative</b>: the member that stands for the class in the report.</li>\n"
    "<li><b>join N</b>: the Nth time two classes became one, by an assignment or carried "
    "along.</li>\n"
    "<li><b>Carried along</b>: a join that follows from an earlier one, for when two paths are "
    "joined, what they point to or hold under one field is joined too.</li>\n"
    "<li>Boxed numbers in the source: the steps of the chain asked for, at the assignments they "
    "go back to.</li>\n"
    "<li>Click a place to pin its class, shift-click another for why the two alias; Tab and "
    "Enter do the same by keyboard, <kbd>n</kbd> and <kbd>p</kbd> go to the next and previous "
    "place of the class, Escape unpins, Ctrl+F finds a path. The address keeps the selection "
    "(#path=&hellip;&amp;with=&hellip;) and each line has one (#L12).</li>\n"
    "</ul></details>\n";

// The source, which the script draws from the data a screen at a time.
constexpr std::string_view kSource =
    "<div class=\"source\" id=\"source\"><noscript><p>The page needs JavaScript to show the "
    "source.</p></noscript></div>\n";

void writeHead(const PageData& page, std::string_view file, TextOut& out) {
  const std::string name = htmlEscaped(file);
  out.put(
      "<!DOCTYPE html>\n"
      "<html lang=\"en\">\n"
      "<head>\n"
      "<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<meta name=\"color-scheme\" content=\"light dark\">\n"
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; script-src '");
  out.put(kPageScriptHash);
  out.put("'; style-src '");
  out.put(kPageStyleHash);
  out.put("'; base-uri 'none'; form-action 'none'\">\n<title>");
  out.put(name);
  out.put(" \xE2\x80\x94 aliasclasses</title>\n<style>");
  out.put(kPageStyle);
  out.put("</style>\n</head>\n<body>\n<header><h1>aliasclasses <span id=\"file\">");
  out.put(name);
  out.put("</span></h1><p id=\"summary\">");
  out.put(summary(page));
  out.put("</p>\n");
  out.put(kLegend);
  out.put("</header>\n<div class=\"layout\">\n<main>\n");
  out.put(kSource);
}

// The panel the script fills; without the script it says so.
constexpr std::string_view kPanel =
    "<aside id=\"panel\">\n"
    "<section id=\"selection\" aria-live=\"polite\"><h2>Class</h2><div id=\"class\"><p "
    "class=\"hint\">Click a path, "
    "or Tab to it and press Enter, to pin its class; shift-click a second path to see why the two "
    "alias. Escape "
    "unpins.</p><noscript><p>The page needs JavaScript for this.</p></noscript></div></section>\n"
    "<section id=\"why\" aria-live=\"polite\" hidden><h2>Why</h2><div "
    "id=\"chain\"></div></section>\n"
    "<section id=\"warnings\"><h2>Warnings</h2><ul id=\"warning-list\"></ul></section>\n"
    "<section id=\"classes\"><h2>Classes</h2><input id=\"filter\" type=\"search\" "
    "placeholder=\"Find a path\" "
    "aria-label=\"Find a path\" autocomplete=\"off\"><ol id=\"class-list\"></ol></section>\n"
    "</aside>\n";

void writeTail(const PageData& page, std::string_view file, TextOut& out) {
  out.put("</main>\n");
  out.put(kPanel);
  out.put("</div>\n<script type=\"application/json\" id=\"aliasclasses-data\">");
  writeViewData(page, file, out);
  out.put("</script>\n<script type=\"application/json\" id=\"aliasclasses-relations\">");
  writeRelationData(page, out);
  out.put("</script>\n<script type=\"application/json\" id=\"aliasclasses-joins\">");
  writeJoinData(page, out);
  writeWarningBlocks(page, out, [&out](std::size_t k) {
    out.put("</script>\n<script type=\"application/json\" id=\"aliasclasses-warnings-");
    out.put(std::to_string(k));
    out.put("\">");
  });
  out.put("</script>\n<script>");
  out.put(kPageScript);
  out.put("</script>\n</body>\n</html>\n");
}

}  // namespace

void writeHtmlData(const Result& result, std::string_view file, TextOut& out) {
  const PageData page = gather(result);
  ScriptData(out).string(summary(page));
  out.put("\n");
  writeViewData(page, file, out);
  out.put("\n");
  writeRelationData(page, out);
  out.put("\n");
  writeJoinData(page, out);
  out.put("\n");
  writeWarningBlocks(page, out, [&out](std::size_t k) {
    if (k > 0) out.put("\n");
  });
  out.put("\n");
}

void writeHtml(const Result& result, std::string_view file, TextOut& out) {
  const PageData page = gather(result);
  writeHead(page, file, out);
  writeTail(page, file, out);
}

}  // namespace aliasclasses
