// The answers of one analysed document.
#include "lsp/document_analysis.h"

#include <algorithm>

#include "outputs/explain.h"
#include "outputs/extent.h"
#include "outputs/json_stream.h"
#include "text/text_join.h"
#include "outputs/warning_text.h"
#include "outputs/wording.h"

namespace aliasclasses::lsp {

namespace {

// Symbol kinds and highlight kinds of the protocol.
constexpr int kStructSymbol = 23, kFieldSymbol = 8, kVariableSymbol = 13;
constexpr int kReadHighlight = 2, kWriteHighlight = 3;
constexpr int kWarningSeverity = 2;
// The lines of an explanation that a hover shows.
constexpr std::size_t kHoverLines = 12;
// The members a hover lists of a larger class.
constexpr std::uint32_t kHoverMembers = 20;

bool isLetterOrDigit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// A JSON string: escaped as it is when it is UTF-8, as nlohmann-json
// replaces what is not otherwise.
void putString(std::string_view text, std::string& out) {
  bool wellFormed = true;
  for (std::size_t i = 0; i < text.size() && wellFormed;) {
    const std::size_t n = utf8Sequence(text, i);
    wellFormed = n > 0;
    i += n;
  }
  if (!wellFormed) {
    out += json(text).dump(-1, ' ', false, json::error_handler_t::replace);
    return;
  }
  out += '"';
  TextOut escaped(out);
  putJsonEscaped(text, escaped);
  out += '"';
}

Request requestAll() {
  Request what;
  what.keep = kServerKeeps;
  return what;
}

// The first letters and digits of a path after its "*" and "&": the name
// of the variable it starts from.
std::string_view baseName(std::string_view path) {
  std::size_t i = 0;
  while (i < path.size() && !isLetterOrDigit(path[i]))
    ++i;
  std::size_t end = i;
  while (end < path.size() && isLetterOrDigit(path[end]))
    ++end;
  return path.substr(i, end - i);
}

// The field a path names last ("f" of "s.f" and "p->f"), or none.
std::string_view lastField(std::string_view path) {
  const std::size_t dot = path.rfind('.'), arrow = path.rfind("->");
  std::size_t at = std::string_view::npos;
  if (dot != std::string_view::npos) at = dot + 1;
  if (arrow != std::string_view::npos && (at == std::string_view::npos || arrow + 2 > at))
    at = arrow + 2;
  if (at == std::string_view::npos) return {};
  return baseName(path.substr(at));
}

}  // namespace

DocumentAnalysis::DocumentAnalysis(std::string text, std::int64_t version, Encoding encoding)
    : result_(analyse(std::move(text), requestAll())),
      version_(version),
      positions_(result_.input(), encoding) {
  findPlaces();
}

// The sides of the recorded assignments that are paths, in input order
// (a left side starts after the assignment before, a right side after its
// "="), each as far as its path's text reaches, short of the next place:
// the places the page marks, but that a place may go on over a line's end
// (a path of tokens on two lines).
void DocumentAnalysis::findPlaces() {
  const std::string_view input = result_.input();
  Result::Cursor cursor;
  for (std::uint32_t i = 0; i < result_.assignmentCount(); ++i) {
    const Result::Assignment a = result_.assignment(i, cursor);
    if (!a.recorded) continue;
    for (const Result::Side* side : {&a.left, &a.right})
      if (side->path != kNone) places_.push_back({side->at, 0, side->path, side == &a.left});
  }
  for (std::size_t k = 0; k < places_.size(); ++k) {
    Place& p = places_[k];
    const std::size_t limit = k + 1 < places_.size() ? places_[k + 1].start : input.size();
    const std::string_view before = input.substr(0, std::max<std::size_t>(limit, p.start));
    p.end = p.start + static_cast<std::uint32_t>(sideLength(before, p.start, result_.path(p.path)));
  }
}

std::optional<DocumentAnalysis::Place> DocumentAnalysis::placeAt(LineCharacter at) const {
  const std::size_t offset = positions_.offset(at);
  auto after = std::upper_bound(places_.begin(), places_.end(), offset,
                                [](std::size_t o, const Place& p) { return o < p.start; });
  if (after == places_.begin()) return std::nullopt;
  const Place& p = *(after - 1);
  if (offset <= p.end) return p;
  return std::nullopt;
}

json DocumentAnalysis::range(std::uint32_t start, std::uint32_t end) const {
  const LineCharacter s = positions_.at(start), e = positions_.at(end);
  return {{"start", {{"line", s.line}, {"character", s.character}}},
          {"end", {{"line", e.line}, {"character", e.character}}}};
}

// The diagnostics are written as they are made, as one JSON array: a
// document may have a warning every few bytes, and a tree of values for
// each would cost more than the analysis.
void DocumentAnalysis::writeDiagnostics(std::string& out) const {
  std::string message;
  out += '[';
  for (std::size_t i = 0; i < result_.warningCount(); ++i) {
    const Result::WarningAt w = result_.warning(i);
    message.clear();
    sayWarningMessage(result_, w, [&message](std::string_view s) { message += s; });
    const LineCharacter s = positions_.at(w.at);
    const LineCharacter e =
        positions_.at(w.at + static_cast<std::uint32_t>(warningLength(result_, w)));
    append(out, i > 0 ? "," : "", "{\"range\":{\"start\":{\"line\":", s.line,
           ",\"character\":", s.character, "},\"end\":{\"line\":", e.line,
           ",\"character\":", e.character, "}},\"severity\":", kWarningSeverity, ",\"code\":\"",
           warningKindName(w.kind), "\",\"source\":\"aliasclasses\",\"message\":");
    putString(message, out);
    out += '}';
  }
  out += ']';
}

std::string DocumentAnalysis::explanation(std::uint32_t a, std::uint32_t b,
                                          std::size_t lines) const {
  ExplainQuery query;
  query.a = result_.path(a);
  query.pair = b != kNone;
  if (query.pair) query.b = result_.path(b);
  std::string text;
  {
    TextOut out(text);
    writeExplanation(result_, query, {a, query.pair ? b : a}, out, lines);
  }
  return text;
}

// The class as the report writes its line, with its number, size and
// representative, then the first lines of --explain for the path.
json DocumentAnalysis::hover(const Place& place) const {
  const std::uint32_t c = result_.classOf(place.path);
  std::string line;
  Say say([&line](std::string_view s) { line += s; });
  say(ClassLine{result_, c, result_.classSize(c) <= kHoverMembers ? kNone : kHoverMembers});
  std::string text =
      cat("**`", result_.path(place.path), "`**: class ", c + 1, " of ", result_.classSize(c),
          result_.classSize(c) == 1 ? " path" : " paths", ", representative `",
          result_.path(result_.representative(c)), "`\n\n```\n", line, "\n```\n");
  // One line more than is shown tells whether there are more.
  std::string why = explanation(place.path, kNone, kHoverLines + 1);
  std::size_t end = 0;
  for (std::size_t n = 0; n < kHoverLines && end < why.size(); ++n) {
    const std::size_t eol = why.find('\n', end);
    end = eol == std::string::npos ? why.size() : eol + 1;
  }
  if (end < why.size()) {
    why.resize(end);
    why += "...\n";
  }
  append(text, "\nWhy it joined (`--explain`):\n\n```\n", why, "```\n");
  return {{"contents", {{"kind", "markdown"}, {"value", std::move(text)}}},
          {"range", range(place.start, place.end)}};
}

json DocumentAnalysis::highlights(const Place& place) const {
  const std::uint32_t c = result_.classOf(place.path);
  json list = json::array();
  for (const Place& p : places_)
    if (result_.classOf(p.path) == c)
      list.push_back(
          {{"range", range(p.start, p.end)}, {"kind", p.left ? kWriteHighlight : kReadHighlight}});
  return list;
}

json DocumentAnalysis::references(const std::string& uri, const Place& place) const {
  const std::uint32_t c = result_.classOf(place.path);
  json list = json::array();
  for (const Place& p : places_)
    if (result_.classOf(p.path) == c)
      list.push_back({{"uri", uri}, {"range", range(p.start, p.end)}});
  return list;
}

std::optional<std::size_t> DocumentAnalysis::variableNamed(std::string_view name) const {
  for (std::size_t i = 0; i < result_.variableCount(); ++i)
    if (result_.variable(i).name == name) return i;
  return std::nullopt;
}

// The field in the structure definition for a field path whose variable
// has a structure, else the variable's declaration; null when the base is
// declared nowhere.
json DocumentAnalysis::definition(const std::string& uri, const Place& place) const {
  const std::string_view path = result_.path(place.path);
  const std::optional<std::size_t> v = variableNamed(baseName(path));
  if (!v) return nullptr;
  Result::Variable target = result_.variable(*v);
  const std::string_view field = lastField(path);
  if (!field.empty() && target.structure != kNone && target.structure < result_.structureCount()) {
    const Result::Structure s = result_.structure(target.structure);
    for (std::size_t k = 0; k < s.fields; ++k) {
      const Result::Variable f = result_.field(target.structure, k);
      if (f.name == field) {
        target = f;
        break;
      }
    }
  }
  const auto end = target.at + static_cast<std::uint32_t>(target.name.size());
  return {{"uri", uri}, {"range", range(target.at, end)}};
}

json DocumentAnalysis::symbol(std::string_view name, int kind, std::uint32_t at) const {
  const json r = range(at, at + static_cast<std::uint32_t>(name.size()));
  return {{"name", name.empty() ? std::string_view("(unnamed)") : name},
          {"kind", kind},
          {"range", r},
          {"selectionRange", r}};
}

json DocumentAnalysis::symbols() const {
  json list = json::array();
  for (std::size_t i = 0; i < result_.structureCount(); ++i) {
    const Result::Structure s = result_.structure(i);
    json entry = symbol(s.name, kStructSymbol, s.at);
    entry["children"] = json::array();
    for (std::size_t k = 0; k < s.fields; ++k) {
      const Result::Variable f = result_.field(i, k);
      entry["children"].push_back(symbol(f.name, kFieldSymbol, f.at));
    }
    list.push_back(std::move(entry));
  }
  for (std::size_t i = 0; i < result_.variableCount(); ++i) {
    const Result::Variable v = result_.variable(i);
    list.push_back(symbol(v.name, kVariableSymbol, v.at));
  }
  return list;
}

// At each recorded assignment whose sides are paths: the class they are
// in, with the command that shows the chain between them.
json DocumentAnalysis::codeLenses(const std::string& uri) const {
  json list = json::array();
  Result::Cursor cursor;
  for (std::uint32_t i = 0; i < result_.assignmentCount(); ++i) {
    const Result::Assignment a = result_.assignment(i, cursor);
    if (!a.recorded || a.left.path == kNone || a.right.path == kNone) continue;
    const std::uint32_t c = result_.classOf(a.left.path);
    const std::string title = cat("class ", c + 1, a.join == kNone ? " (one class already)" : "");
    list.push_back({{"range", range(a.left.at, a.at + 1)},
                    {"command",
                     {{"title", title},
                      {"command", "aliasclasses.why"},
                      {"arguments", {uri, version_, a.left.path.value(), a.right.path.value()}}}}});
  }
  return list;
}

}  // namespace aliasclasses::lsp
