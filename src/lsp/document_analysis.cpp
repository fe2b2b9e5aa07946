// The answers of one analysed document.
#include "lsp/document_analysis.h"

#include <algorithm>

#include "core/path_shape.h"
#include "outputs/explain.h"
#include "outputs/json_stream.h"
#include "outputs/warning_text.h"
#include "outputs/wording.h"
#include "text/text_join.h"

namespace aliasclasses::lsp {

namespace {

// Symbol kinds and highlight kinds of the protocol.
constexpr int kStructSymbol = 23, kFieldSymbol = 8, kVariableSymbol = 13;
constexpr int kReadHighlight = 2, kWriteHighlight = 3;
constexpr int kWarningSeverity = 2, kInformationSeverity = 3;
// The lines of an explanation that a hover shows.
constexpr std::size_t kHoverLines = 12;
// The members a hover lists of a larger class.
constexpr std::uint32_t kHoverMembers = 20;

// The most bytes a range takes, every number of ten digits.
constexpr std::size_t kRangeBytes = 101;

// Room for `entries` more entries of about `each` bytes, so that an answer
// of a million entries is made in one block rather than by doubling: each
// byte is copied once and each page touched once (what the room has left
// over is never touched, and costs no memory).
void reserveFor(std::string& out, std::size_t entries, std::size_t each) {
  out.reserve(out.size() + entries * each + 2);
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

}  // namespace

DocumentAnalysis::DocumentAnalysis(std::string text, std::int64_t version, Encoding encoding)
    : result_(analyse(std::move(text), requestAll())),
      version_(version),
      positions_(result_.input(), encoding) {}

std::optional<DocumentAnalysis::Place> DocumentAnalysis::placeAt(LineCharacter at) const {
  const PlaceId p = result_.placeAt(static_cast<std::uint32_t>(positions_.offset(at)));
  if (p.isNone()) return std::nullopt;
  return result_.place(p);
}

json DocumentAnalysis::range(std::uint32_t start, std::uint32_t end) const {
  const LineCharacter s = positions_.at(start), e = positions_.at(end);
  return {{"start", {{"line", s.line}, {"character", s.character}}},
          {"end", {{"line", e.line}, {"character", e.character}}}};
}

void DocumentAnalysis::appendRange(std::string& out, std::uint32_t start, std::uint32_t end) const {
  const LineCharacter s = positions_.at(start), e = positions_.at(end);
  append(out, "{\"start\":{\"line\":", s.line, ",\"character\":", s.character,
         "},\"end\":{\"line\":", e.line, ",\"character\":", e.character, "}}");
}

// The warnings in order of position; where there are more than `most`,
// the first `most` of them are picked in time linear in their number.
void DocumentAnalysis::writeDiagnostics(std::string& out, std::size_t most) const {
  const std::size_t count = result_.warningCount();
  std::vector<std::pair<std::uint32_t, std::uint32_t>> order;  // (offset, warning)
  order.reserve(count);
  for (std::size_t i = 0; i < count; ++i)
    order.emplace_back(result_.warning(i).at, static_cast<std::uint32_t>(i));
  const std::size_t shown = std::min(count, most);
  if (shown < count) std::nth_element(order.begin(), order.begin() + shown, order.end());
  order.resize(shown);
  order.shrink_to_fit();
  std::sort(order.begin(), order.end());
  std::string message;
  out += '[';
  for (std::size_t k = 0; k < order.size(); ++k) {
    const Result::WarningAt w = result_.warning(order[k].second);
    message.clear();
    sayWarningMessage(result_, w, [&message](std::string_view s) { message += s; });
    append(out, k > 0 ? "," : "", "{\"range\":");
    const Result::Span span = result_.warningSpan(order[k].second);
    appendRange(out, span.start, span.end);
    append(out, ",\"severity\":", kWarningSeverity, ",\"code\":\"", warningKindName(w.kind),
           "\",\"source\":\"aliasclasses\",\"message\":");
    putString(message, out);
    out += '}';
  }
  if (shown < count) {
    append(out, shown > 0 ? "," : "", "{\"range\":");
    appendRange(out, 0, 0);
    append(out, ",\"severity\":", kInformationSeverity,
           ",\"code\":\"more-warnings\",\"source\":\"aliasclasses\",\"message\":");
    putString(warningsLeftOut(count - shown, shown), out);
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
// representative, then the first lines of --explain for the path; in
// markdown, or in plain text for a client that shows only that.
json DocumentAnalysis::hover(const Place& place, bool markdown) const {
  const std::uint32_t c = result_.classOf(place.path);
  std::string line;
  Say say([&line](std::string_view s) { line += s; });
  say(ClassLine{result_, c, result_.classSize(c) <= kHoverMembers ? kNone : kHoverMembers});
  const std::string_view code = markdown ? "`" : "'", fence = markdown ? "```\n" : "";
  std::string text =
      cat(markdown ? "**`" : "'", result_.path(place.path), markdown ? "`**" : "'", ": class ",
          c + 1, " of ", result_.classSize(c), result_.classSize(c) == 1 ? " path" : " paths",
          ", representative ", code, result_.path(result_.representative(c)), code, "\n\n", fence,
          line, "\n", fence);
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
  append(text, "\nWhy it joined (", code, "--explain", code, "):\n\n", fence, why, fence);
  return {{"contents", {{"kind", markdown ? "markdown" : "plaintext"}, {"value", std::move(text)}}},
          {"range", range(place.start, place.end)}};
}

void DocumentAnalysis::writeHighlights(const Place& place, std::string& out) const {
  const std::uint32_t c = result_.classOf(place.path);
  reserveFor(out, placesIn(c), kRangeBytes + 20);
  out += '[';
  bool first = true;
  for (const PlaceId i : result_.places()) {
    const Place p = result_.place(i);
    if (result_.classOf(p.path) != c) continue;
    append(out, first ? "{\"range\":" : ",{\"range\":");
    appendRange(out, p.start, p.end);
    append(out, ",\"kind\":", p.left ? kWriteHighlight : kReadHighlight, "}");
    first = false;
  }
  out += ']';
}

void DocumentAnalysis::writeReferences(std::string_view uri, const Place& place, bool declaration,
                                       std::string& out) const {
  const std::uint32_t c = result_.classOf(place.path);
  std::string location = "{\"uri\":";
  putString(uri, location);
  location += ",\"range\":";
  reserveFor(out, placesIn(c) + 1, location.size() + kRangeBytes + 2);
  out += '[';
  bool first = true;
  if (declaration) {
    const json d = definition(std::string(uri), place);
    if (!d.is_null()) {
      out += d.dump(-1, ' ', false, json::error_handler_t::replace);
      first = false;
    }
  }
  for (const PlaceId i : result_.places()) {
    const Place p = result_.place(i);
    if (result_.classOf(p.path) != c) continue;
    if (!first) out += ',';
    out += location;
    appendRange(out, p.start, p.end);
    out += '}';
    first = false;
  }
  out += ']';
}

std::size_t DocumentAnalysis::placesIn(std::uint32_t c) const {
  std::size_t n = 0;
  for (const PlaceId i : result_.places())
    n += result_.classOf(result_.place(i).path) == c ? 1 : 0;
  return n;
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

// One symbol: its name, kind and range, then (for a DocumentSymbol) its
// selection range, the name alone, or (for a SymbolInformation) its
// location and the structure that holds it. The closing brace is left to
// the caller, which may add children.
void DocumentAnalysis::openSymbol(const Symbol& sym, std::string_view uri, bool hierarchical,
                                  std::string& out) const {
  out += "{\"name\":";
  putString(sym.name.empty() ? std::string_view("(unnamed)") : sym.name, out);
  append(out, ",\"kind\":", sym.kind);
  if (hierarchical) {
    out += ",\"range\":";
    appendRange(out, sym.start, sym.end);
    out += ",\"selectionRange\":";
    appendRange(out, sym.nameAt, sym.nameAt + static_cast<std::uint32_t>(sym.name.size()));
    return;
  }
  out += ",\"location\":{\"uri\":";
  putString(uri, out);
  out += ",\"range\":";
  appendRange(out, sym.start, sym.end);
  out += '}';
  if (!sym.container.empty()) {
    out += ",\"containerName\":";
    putString(sym.container, out);
  }
}

// From "struct" to the "}" that ends the definition (the first after its
// last field), or to the end of input for one still open.
std::pair<std::uint32_t, std::uint32_t> DocumentAnalysis::structureExtent(std::size_t i) const {
  const std::string_view input = result_.input();
  const Result::Structure s = result_.structure(i);
  std::size_t from = s.at + s.name.size();
  if (s.fields > 0) {
    const Result::Variable last = result_.field(i, s.fields - 1);
    from = last.at + last.name.size();
  }
  const std::size_t brace = s.completed ? input.find('}', from) : std::string_view::npos;
  const std::size_t end = brace == std::string_view::npos ? input.size() : brace + 1;
  return {s.at, static_cast<std::uint32_t>(end)};
}

void DocumentAnalysis::writeSymbols(std::string_view uri, bool hierarchical,
                                    std::string& out) const {
  const std::string_view input = result_.input();
  const auto named = [](std::string_view name, int kind, std::uint32_t at, std::string_view in) {
    return Symbol{name, kind, at, at + static_cast<std::uint32_t>(name.size()), at, in};
  };
  bool first = true;
  const auto next = [&] {
    if (!first) out += ',';
    first = false;
  };
  std::size_t symbols = result_.variableCount() + result_.structureCount();
  for (std::size_t i = 0; i < result_.structureCount(); ++i)
    symbols += result_.structure(i).fields;
  reserveFor(out, symbols, 2 * kRangeBytes + uri.size() + 64);
  out += '[';
  for (std::size_t i = 0; i < result_.structureCount(); ++i) {
    const Result::Structure s = result_.structure(i);
    const auto [start, end] = structureExtent(i);
    const std::size_t name = s.name.empty() ? std::string_view::npos : input.find(s.name, s.at);
    next();
    openSymbol({s.name,
                kStructSymbol,
                start,
                end,
                name == std::string_view::npos ? s.at : static_cast<std::uint32_t>(name),
                {}},
               uri, hierarchical, out);
    if (hierarchical) out += ",\"children\":[";
    for (std::size_t k = 0; k < s.fields; ++k) {
      const Result::Variable f = result_.field(i, k);
      if (hierarchical) {
        if (k > 0) out += ',';
      } else {
        out += '}';
        next();
      }
      openSymbol(named(f.name, kFieldSymbol, f.at, s.name.empty() ? "(unnamed)" : s.name), uri,
                 hierarchical, out);
      if (hierarchical) out += '}';
    }
    out += hierarchical ? "]}" : "}";
  }
  for (std::size_t i = 0; i < result_.variableCount(); ++i) {
    const Result::Variable v = result_.variable(i);
    next();
    openSymbol(named(v.name, kVariableSymbol, v.at, {}), uri, hierarchical, out);
    out += '}';
  }
  out += ']';
}

bool DocumentAnalysis::makesLens(const Result::Assignment& a) const {
  return a.recorded && a.left.path != kNone && a.right.path != kNone;
}

// At each recorded assignment whose sides are paths, from its left side to
// its "=": the class they are in, with the command that shows the chain
// between them; the command is given when the lens is resolved.
void DocumentAnalysis::writeCodeLenses(
    std::string_view uri, const std::optional<std::pair<LineCharacter, LineCharacter>>& range,
    std::string& out) const {
  std::size_t from = 0, to = result_.input().size();
  if (range) {
    from = positions_.offset(range->first);
    to = positions_.offset({range->second.line, kNone});
  }
  std::string data = ",\"data\":{\"uri\":";
  putString(uri, data);
  append(data, ",\"version\":", version_, ",\"lens\":");
  // The lenses of the whole document are at most one an assignment.
  if (!range) reserveFor(out, result_.assignmentCount(), kRangeBytes + data.size() + 16);
  out += '[';
  bool first = true;
  Result::Cursor cursor;
  for (std::uint32_t i = 0; i < result_.assignmentCount(); ++i) {
    const Result::Assignment a = result_.assignment(i, cursor);
    if (!makesLens(a) || a.at < from || a.left.at > to) continue;
    append(out, first ? "{\"range\":" : ",{\"range\":");
    appendRange(out, a.left.at, a.at + 1);
    append(out, data, i, "}}");
    first = false;
  }
  out += ']';
}

std::optional<json> DocumentAnalysis::resolvedLens(std::string_view uri, std::size_t i) const {
  const Result::Assignment a = result_.assignment(i);
  if (!makesLens(a)) return std::nullopt;
  const std::uint32_t c = result_.classOf(a.left.path);
  const std::string title = cat("class ", c + 1, a.join == kNone ? " (one class already)" : "");
  return json{{"range", range(a.left.at, a.at + 1)},
              {"command",
               {{"title", title},
                {"command", "aliasclasses.why"},
                {"arguments", {uri, version_, a.left.path.value(), a.right.path.value()}}}}};
}

}  // namespace aliasclasses::lsp
