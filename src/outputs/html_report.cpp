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

// The markup characters of a well-formed piece as entities, the control
// characters but the tab as \xHH, every other byte as it is.
void putHtmlPiece(std::string_view piece, TextOut& out) {
  HexByte hex;
  putEscaped(piece, out, [&hex](char ch) -> std::string_view {
    const auto b = static_cast<std::uint8_t>(ch);
    switch (ch) {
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
  });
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
// JSON string mean the same characters; the rest escaped as the JSON
// library's dump() escapes it.
void putScriptSafe(std::string_view piece, TextOut& out) {
  std::size_t done = 0;
  auto replace = [&](std::size_t at, std::size_t length, std::string_view escape) {
    putJsonEscaped(piece.substr(done, at - done), out);
    out.put(escape);
    done = at + length;
  };
  for (std::size_t i = 0; i < piece.size(); ++i) {
    const char ch = piece[i];
    if (ch == '<') replace(i, 1, "\\u003c");
    if (ch == '>') replace(i, 1, "\\u003e");
    if (ch == '&') replace(i, 1, "\\u0026");
    if (ch == '\xE2' && piece.substr(i + 1, 2) == "\x80\xA8") replace(i, 3, "\\u2028");
    if (ch == '\xE2' && piece.substr(i + 1, 2) == "\x80\xA9") replace(i, 3, "\\u2029");
  }
  putJsonEscaped(piece.substr(done), out);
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
  // An assignment that joins is one of two paths, whose texts are its sides':
  // the page makes each assignment's text from them, and no text is sent.
  out.key("assignmentTexts");
  out.open('{');
  out.close('}');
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
  void place(const Place& p, std::string_view text);

  const PageData& page_;
  TextOut& out_;
  Places places_;
  std::size_t nextWarning_ = 0;  // the warnings are in order of position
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
  std::string gutter = "<div class=\"chunk\"><pre class=\"gutter\" aria-hidden=\"true\">\n";
  for (std::uint32_t n = first; n <= last; ++n)
    append(gutter, n, "\n");
  gutter += "</pre><pre class=\"code\">\n";
  out_.put(gutter);
  for (std::uint32_t n = first; n <= last; ++n) {
    const std::size_t end = std::min(source.find('\n', start), source.size());
    line(n, source.substr(std::min(start, source.size()), end - std::min(start, source.size())));
    start = end + 1;
  }
  out_.put("</pre></div>\n");
}

void SourceWriter::line(std::uint32_t number, std::string_view text) {
  warningsOf(number);
  std::size_t column = 0;  // from 0 here
  while (places_.current() && places_.current()->pos.line == number) {
    const Place p = *places_.current();
    places_.advance();
    const std::size_t start = std::clamp<std::size_t>(p.pos.column - 1, column, text.size());
    // A place ends where the next one on the line starts.
    std::size_t limit = text.size();
    if (places_.current() && places_.current()->pos.line == number)
      limit = std::clamp<std::size_t>(places_.current()->pos.column - 1, start, text.size());
    putHtmlEscaped(text.substr(column, start - column), out_);
    const std::size_t length = sideLength(text.substr(0, limit), start, page_.r.path(p.path));
    place(p, text.substr(start, length));
    column = start + length;
  }
  putHtmlEscaped(text.substr(column), out_);
  out_.put("\n");
}

void SourceWriter::place(const Place& p, std::string_view text) {
  out_.put("<span");
  const std::uint8_t mark = page_.marks[page_.r.classOf(p.path)];
  if (mark != kNoMark) out_.put(cat(" class=\"c", mark, "\""));
  out_.put(" data-path=\"");
  putHtmlEscaped(page_.r.path(p.path), out_);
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
