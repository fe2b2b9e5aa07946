// The HTML page. What it shows is gathered from the analysis and its records
// by one function, gather(); everything after it works on that gathering
// alone. The source is written a line at a time, each place where an
// assignment side names a path wrapped in an element that carries the path;
// the data the script needs follows as one JSON block, then the script.
#include "html_report.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "extent.h"
#include "json_stream.h"
#include "page_assets.h"
#include "text_escape.h"
#include "text_join.h"
#include "tokens.h"
#include "warning_text.h"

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
// position. The place after the current one is known too.
class Places {
 public:
  explicit Places(const Result& r) : r_(r) {
    for (int k = 0; k < 2; ++k)
      ahead_[k] = following();
  }
  const std::optional<Place>& current() const { return ahead_[0]; }
  const std::optional<Place>& next() const { return ahead_[1]; }
  void advance() {
    ahead_[0] = ahead_[1];
    ahead_[1] = following();
  }

 private:
  std::optional<Place> following();

  const Result& r_;
  std::size_t seen_ = 0;
  bool right_ = false;  // whether the right side of seen_ comes next
  std::optional<Place> ahead_[2];
};

// Each recorded assignment gives the places of its sides that are paths,
// its left one first.
std::optional<Place> Places::following() {
  while (seen_ < r_.assignmentCount()) {
    const Result::Assignment a = r_.assignment(seen_);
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
// mark of each class and the last line a place stands on. The places are
// read as they are written, the warnings worded as they are written.
struct PageData {
  const Result& r;
  std::vector<std::uint8_t> marks;  // by class: its mark, or kNoMark
  std::uint32_t labels = 0;         // label numbers the relations use run from 0 to this
  std::uint32_t lastPlaceLine = 0;
};

std::vector<std::uint8_t> marksOfClasses(const Result& r);

// The one place that reads the result beyond what is written as it is read.
PageData gather(const Result& r) {
  PageData page{r, marksOfClasses(r), r.labelCount(), 0};
  for (Places places(r); places.current(); places.advance())
    page.lastPlaceLine = places.current()->pos.line;
  return page;
}

// ---- Escaping ----

// What the page shows in place of a character that would hide or reorder
// the text around it: a C1 control (U+0080 to U+009F) as \xHH with its
// code, as the C0 ones are shown, and a bidirectional control as \uHHHH.
// Empty for any other character; `length` is the bytes it takes at the
// start of `s`, a well-formed piece, not empty.
class ShownControl {
 public:
  ShownControl(std::string_view s, bool doubled) {
    const auto b = static_cast<std::uint8_t>(s[0]);
    if (b == 0xC2 && s.size() > 1 && static_cast<std::uint8_t>(s[1]) < 0xA0) {
      hex_ = HexByte(static_cast<std::uint8_t>(s[1]), doubled);
      text_ = hex_.text();
      length_ = 2;
    } else if (const std::uint32_t code = bidiControlAt(s)) {
      std::size_t n = 0;
      chars_[n++] = '\\';
      if (doubled) chars_[n++] = '\\';
      chars_[n++] = 'u';
      for (int k = 0; k < 4; ++k)
        chars_[n++] = "0123456789ABCDEF"[(code >> (12 - 4 * k)) & 0xF];
      text_ = std::string_view(chars_, n);
      length_ = bidiControlLength(code);
    }
  }
  std::string_view text() const { return text_; }
  std::size_t length() const { return length_; }

 private:
  HexByte hex_;
  char chars_[7] = {};
  std::string_view text_;
  std::size_t length_ = 1;
};

// Writes a well-formed piece: the characters ShownControl replaces as it
// shows them (their backslash doubled for a JSON string), any character
// that `escape` gives a text for as that text (`escape` sets how many bytes
// it replaces, one unless it says otherwise), and the runs between them by
// `plain`.
template <class Escape, class Plain>
void putShown(std::string_view piece, TextOut& out, bool doubled, Escape&& escape, Plain&& plain) {
  std::size_t done = 0;
  for (std::size_t i = 0; i < piece.size();) {
    std::size_t length = 1;
    std::string_view with = escape(piece.substr(i), length);
    std::optional<ShownControl> control;
    if (with.empty() && (piece[i] == '\xC2' || piece[i] == '\xD8' || piece[i] == '\xE2')) {
      control.emplace(piece.substr(i), doubled);
      with = control->text();
      length = control->length();
    }
    if (with.empty()) {
      ++i;
      continue;
    }
    plain(piece.substr(done, i - done));
    out.put(with);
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
  const auto escape = [&hex](std::string_view s, std::size_t&) -> std::string_view {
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
  putShown(piece, out, false, escape, [&out](std::string_view run) { out.put(run); });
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
  const auto escape = [](std::string_view s, std::size_t& length) -> std::string_view {
    switch (s[0]) {
      case '<':
        return "\\u003c";
      case '>':
        return "\\u003e";
      case '&':
        return "\\u0026";
    }
    if (s.starts_with("\xE2\x80\xA8") || s.starts_with("\xE2\x80\xA9")) {
      length = 3;
      return s[2] == '\xA8' ? "\\u2028" : "\\u2029";
    }
    return {};
  };
  putShown(piece, out, true, escape, [&out](std::string_view run) { putJsonEscaped(run, out); });
}

// ---- The data for the script ----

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
    forEachValidUtf8Piece(text, [this](std::string_view piece) { putScriptSafe(piece, out_); });
  }
  void closeString() { out_.put("\""); }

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
    for (std::uint32_t m = r.firstMember(c); m != kNone; m = r.nextMember(m))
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

// Joins as arrays: [a, b, x, y, line, column] for an assignment's join
// (a and b its sides), [a, b, x, y, from, c, n] for a carried one.
void joins(ScriptData& out, const PageData& page) {
  out.key("joins");
  out.open('[');
  for (std::size_t i = 0; i < page.r.joinCount(); ++i) {
    const Result::Join j = page.r.join(i);
    out.open('[');
    for (std::uint32_t v : {j.a, j.b, j.x, j.y})
      out.number(v);
    if (j.record != kNone) {
      const Position at = page.r.position(page.r.recordAt(j.record));
      out.number(at.line);
      out.number(at.column);
    } else {
      for (std::uint32_t v : {j.from, j.c, j.n})
        out.number(v);
    }
    out.close(']');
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

void warnings(ScriptData& out, const PageData& page) {
  out.key("warnings");
  out.open('[');
  for (std::size_t i = 0; i < page.r.warningCount(); ++i) {
    const Result::WarningAt w = page.r.warning(i);
    const Position at = page.r.position(w.at);
    out.open('[');
    out.number(at.line);
    out.number(at.column);
    out.openString();
    sayWarningMessage(page.r, w, [&out](std::string_view piece) { out.stringPiece(piece); });
    out.closeString();
    out.close(']');
  }
  out.close(']');
}

void writeData(const PageData& page, std::string_view file, TextOut& text) {
  ScriptData out(text);
  out.open('{');
  out.key("file");
  out.string(file);
  out.key("paths");
  out.open('[');
  for (std::uint32_t e = 0; e < page.r.pathCount(); ++e)
    out.string(page.r.path(e));
  out.close(']');
  classes(out, page.r);
  relations(out, page);
  joins(out, page);
  forest(out, page);
  warnings(out, page);
  out.close('}');
}

// ---- Colours ----

// 8 hues and 5 underline styles make 40 marks (page.css: mark k has hue
// k % 8 and underline k / 8); the classes of more than one member take them
// in order of size, largest first, so that the largest forty are told apart
// by both. A class of one member takes none.
constexpr std::uint32_t kMarks = 40;
constexpr std::uint8_t kNoMark = 255;

std::vector<std::uint8_t> marksOfClasses(const Result& r) {
  std::vector<std::uint32_t> order;
  for (std::uint32_t c = 0; c < r.classCount(); ++c)
    if (r.classSize(c) > 1) order.push_back(c);
  std::stable_sort(order.begin(), order.end(), [&](std::uint32_t x, std::uint32_t y) {
    return r.classSize(x) > r.classSize(y);
  });
  std::vector<std::uint8_t> marks(r.classCount(), kNoMark);
  for (std::uint32_t k = 0; k < order.size(); ++k)
    marks[order[k]] = static_cast<std::uint8_t>(k % kMarks);
  return marks;
}

// ---- The source ----

// Whether one of `lines` lines from `start` is longer than kWideLine bytes.
// A block that holds such a line is marked "wide": it lays out each place
// as a box of its own, for the browser's cost of one line of many marked
// runs grows with the square of their number, and in print it wraps its
// lines, which cannot then stand beside line numbers.
constexpr std::size_t kWideLine = 100;

bool hasWideLine(std::string_view source, std::size_t start, std::uint32_t lines) {
  for (; lines > 0 && start < source.size(); --lines) {
    const std::size_t end = std::min(source.find('\n', start), source.size());
    if (end - start > kWideLine) return true;
    start = end + 1;
  }
  return false;
}

// The source as blocks of kChunkLines lines, each a gutter of line numbers
// beside the lines themselves, both <pre>: the browser lays out and paints
// only the blocks on screen (content-visibility in page.css), and lays out
// each as one run of text rather than one box a line.
constexpr std::uint32_t kChunkLines = 1000;

class SourceWriter {
 public:
  SourceWriter(const PageData& page, TextOut& out) : page_(page), out_(out), places_(page.r) {}
  void write(std::string_view source);

 private:
  std::uint32_t lineCount(std::string_view source) const;
  void chunk(std::uint32_t first, std::uint32_t last, std::string_view source, std::size_t& start);
  void line(std::uint32_t number, std::string_view text);
  void warningsOf(std::uint32_t number);
  std::size_t goOn(std::string_view text, std::size_t limit);
  void place(std::uint32_t path, std::string_view text, bool part = false);

  const PageData& page_;
  TextOut& out_;
  Places places_;
  std::size_t nextWarning_ = 0;  // the warnings are in order of position
  // A side that the end of its line cut: its path and the characters of it
  // matched so far, to be marked where it goes on.
  std::optional<std::pair<std::uint32_t, std::size_t>> cut_;
};

// The lines of the source (a last one without its newline counts; nothing
// after a final newline does), and any further line that a warning or a
// place names.
std::uint32_t SourceWriter::lineCount(std::string_view source) const {
  std::uint32_t lines = static_cast<std::uint32_t>(std::count(source.begin(), source.end(), '\n'));
  if (!source.empty() && source.back() != '\n') ++lines;
  const Result& r = page_.r;
  if (r.warningCount() > 0)
    lines = std::max(lines, r.position(r.warning(r.warningCount() - 1).at).line);
  lines = std::max(lines, page_.lastPlaceLine);
  return lines;
}

void SourceWriter::write(std::string_view source) {
  const std::uint32_t lines = lineCount(source);
  out_.put(cat("<div class=\"source\" id=\"source\" data-lines=\"", lines, "\" data-chunk=\"",
               kChunkLines, "\">\n"));
  std::size_t start = 0;
  for (std::uint32_t first = 1; first <= lines; first += kChunkLines)
    chunk(first, std::min(lines, first + kChunkLines - 1), source, start);
  out_.put("</div>\n");
}

// Lines first to last; `start` is where line `first` begins in the source.
// A <pre> drops a newline that comes right after its start tag, so each
// begins with one that it may drop.
void SourceWriter::chunk(std::uint32_t first, std::uint32_t last, std::string_view source,
                         std::size_t& start) {
  std::string gutter = hasWideLine(source, start, last - first + 1) ? "<div class=\"chunk wide\">"
                                                                    : "<div class=\"chunk\">";
  gutter += "<pre class=\"gutter\" aria-hidden=\"true\">\n";
  for (std::uint32_t n = first; n <= last; ++n)
    append(gutter, n, "\n");
  gutter += "</pre><pre class=\"code\">\n";
  out_.put(gutter);
  for (std::uint32_t n = first; n <= last; ++n) {
    const std::size_t end = std::min(source.find('\n', start), source.size());
    std::string_view text =
        source.substr(std::min(start, source.size()), end - std::min(start, source.size()));
    // A carriage return before the newline is part of the line end, shown as nothing.
    if (end < source.size() && !text.empty() && text.back() == '\r') text.remove_suffix(1);
    line(n, text);
    start = end + 1;
  }
  out_.put("</pre></div>\n");
}

void SourceWriter::line(std::uint32_t number, std::string_view text) {
  warningsOf(number);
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
    putHtmlEscaped(text.substr(column, start - column), out_);
    const std::string_view side = page_.r.path(p.path);
    const SideCover c = coverSide(text.substr(0, limit), start, side, false);
    place(p.path, text.substr(start, c.end - start));
    column = c.end;
    if (c.toLineEnd && limit == text.size() && c.matched > 0) cut_.emplace(p.path, c.matched);
  }
  putHtmlEscaped(text.substr(column), out_);
  out_.put("\n");
}

// Marks where a side cut at the end of an earlier line goes on, before
// `limit` (the next place); returns where the text after the mark starts.
// A line of skipped bytes alone leaves the side to go on after it.
std::size_t SourceWriter::goOn(std::string_view text, std::size_t limit) {
  const auto [path, matched] = *cut_;
  const std::string_view rest = page_.r.path(path).substr(matched);
  const SideCover c = coverSide(text.substr(0, limit), 0, rest, true);
  if (!c.toLineEnd || c.matched == rest.size() || limit < text.size()) cut_.reset();
  if (c.matched == 0) return 0;
  if (cut_) cut_->second += c.matched;
  putHtmlEscaped(text.substr(0, c.begin), out_);
  place(path, text.substr(c.begin, c.end - c.begin), true);
  return c.end;
}

// A place, or a part of one on a later line, which carries its path as
// data-part-of so that each place has one element with data-path.
void SourceWriter::place(std::uint32_t path, std::string_view text, bool part) {
  out_.put("<span");
  const std::uint8_t mark = page_.marks[page_.r.classOf(path)];
  if (mark != kNoMark) out_.put(cat(" class=\"c", mark, "\""));
  out_.put(part ? " data-part-of=\"" : " data-path=\"");
  putHtmlEscaped(page_.r.path(path), out_);
  out_.put("\">");
  putHtmlEscaped(text, out_);
  out_.put("</span>");
}

// A mark in the margin for the warnings at this line, their messages as its title.
void SourceWriter::warningsOf(std::uint32_t number) {
  const Result& r = page_.r;
  bool marked = false;
  for (; nextWarning_ < r.warningCount() && r.position(r.warning(nextWarning_).at).line <= number;
       ++nextWarning_) {
    const Result::WarningAt w = r.warning(nextWarning_);
    const Position at = r.position(w.at);
    // The title is written as it is made: one line may hold every warning.
    out_.put(marked ? "&#10;" : cat("<span class=\"warn\" data-line=\"", number, "\" title=\""));
    marked = true;
    putHtmlEscaped(cat(at.line, ":", at.column, ": warning: "), out_);
    sayWarningMessage(r, w, [this](std::string_view piece) { putHtmlEscaped(piece, out_); });
  }
  if (marked) out_.put("\"></span>");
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
  out.put("</p></header>\n<div class=\"layout\">\n<main>\n");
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
  writeData(page, file, out);
  out.put("</script>\n<script>");
  out.put(kPageScript);
  out.put("</script>\n</body>\n</html>\n");
}

}  // namespace

void writeHtml(const Result& result, std::string_view file, TextOut& out) {
  const PageData page = gather(result);
  writeHead(page, file, out);
  SourceWriter(page, out).write(result.input());
  writeTail(page, file, out);
}

}  // namespace aliasclasses
