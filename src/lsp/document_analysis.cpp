// The answers of one analysed document.
#include "lsp/document_analysis.h"

#include <algorithm>

#include "core/path_shape.h"
#include "outputs/explain.h"
#include "outputs/json_stream.h"
#include "outputs/warning_text.h"
#include "outputs/wording.h"
#include "lsp/protocol.h"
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
void reserveFor(JsonStream& out, std::size_t entries, std::size_t each) {
  out.reserve(entries * each + 2);
}

void text(JsonStream& out, const JsonKey& key, std::string_view value) {
  out.key(key);
  out.string(value);
}

template <class N>
void number(JsonStream& out, const JsonKey& key, N n) {
  out.key(key);
  out.number(n);
}

// A string as this style writes it, escaped once for an answer that
// writes it in every entry.
std::string written(std::string_view value) {
  std::string text;
  {
    TextOut to(text);
    JsonStream out(to, kMessageStyle);
    out.string(value);
  }
  return text;
}

// Members written once in the same style, for an answer that puts them in
// every entry: what `write` writes into an object, without its braces.
template <class Write>
std::string membersOf(Write&& write) {
  std::string text;
  {
    TextOut to(text);
    JsonStream out(to, kMessageStyle);
    out.openObject();
    write(out);
    out.close();
  }
  return text.substr(1, text.size() - 2);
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

template <bool sorted>
void DocumentAnalysis::writeRange(std::uint32_t start, std::uint32_t end, JsonStream& out) const {
  const auto position = [&out](const JsonKey& name, LineCharacter p) {
    out.key(name);
    if constexpr (sorted) {
      out.numbers({"character", "line"}, p.character, p.line);
    } else {
      out.numbers({"line", "character"}, p.line, p.character);
    }
  };
  const LineCharacter s = positions_.at(start), e = positions_.at(end);
  out.openObject();
  if constexpr (sorted) {
    position("end", e);
    position("start", s);
  } else {
    position("start", s);
    position("end", e);
  }
  out.close();
}

// The warnings in order of position; where there are more than `most`,
// the first `most` of them are picked in time linear in their number.
void DocumentAnalysis::writeDiagnostics(JsonStream& out, std::size_t most) const {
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
  const auto diagnostic = [&](std::uint32_t start, std::uint32_t end, int severity,
                               std::string_view code, std::string_view message) {
    out.openObject();
    out.key("range");
    writeRange(start, end, out);
    number(out, "severity", severity);
    text(out, "code", code);
    text(out, "source", "aliasclasses");
    text(out, "message", message);
    out.close();
  };
  std::string message;
  out.openArray();
  for (const auto& [at, i] : order) {
    const Result::WarningAt w = result_.warning(i);
    message.clear();
    sayWarningMessage(result_, w, [&message](std::string_view s) { message += s; });
    const Result::Span span = result_.warningSpan(i);
    diagnostic(span.start, span.end, kWarningSeverity, warningKindName(w.kind), message);
  }
  if (shown < count)
    diagnostic(0, 0, kInformationSeverity, "more-warnings", warningsLeftOut(count - shown, shown));
  out.close();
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
void DocumentAnalysis::writeHover(const Place& place, bool markdown, JsonStream& out) const {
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
  out.openObject();
  out.key("contents");
  out.openObject();
  ::aliasclasses::lsp::text(out, "kind", markdown ? "markdown" : "plaintext");
  ::aliasclasses::lsp::text(out, "value", text);
  out.close();
  out.key("range");
  writeRange<true>(place.start, place.end, out);
  out.close();
}

void DocumentAnalysis::writeHighlights(const Place& place, JsonStream& out) const {
  const std::uint32_t c = result_.classOf(place.path);
  reserveFor(out, placesIn(c), kRangeBytes + 20);
  out.openArray();
  for (const PlaceId i : result_.places()) {
    const Place p = result_.place(i);
    if (result_.classOf(p.path) != c) continue;
    out.openObject();
    out.key("range");
    writeRange(p.start, p.end, out);
    number(out, "kind", p.left ? kWriteHighlight : kReadHighlight);
    out.close();
  }
  out.close();
}

void DocumentAnalysis::writeReferences(std::string_view uri, const Place& place, bool declaration,
                                       JsonStream& out) const {
  const std::uint32_t c = result_.classOf(place.path);
  const std::string uriMember = membersOf([uri](JsonStream& m) { text(m, "uri", uri); });
  reserveFor(out, placesIn(c) + 1, uriMember.size() + kRangeBytes + 20);
  out.openArray();
  if (declaration && declarationOf(place)) writeDefinition(uri, place, out);
  for (const PlaceId i : result_.places()) {
    const Place p = result_.place(i);
    if (result_.classOf(p.path) != c) continue;
    out.openObject();
    out.writtenMembers(uriMember);
    out.key("range");
    writeRange(p.start, p.end, out);
    out.close();
  }
  out.close();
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
// has a structure, else the variable's declaration; none when the base is
// declared nowhere.
std::optional<std::pair<std::uint32_t, std::uint32_t>> DocumentAnalysis::declarationOf(
    const Place& place) const {
  const std::string_view path = result_.path(place.path);
  const std::optional<std::size_t> v = variableNamed(baseName(path));
  if (!v) return std::nullopt;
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
  return std::pair{target.at, target.at + static_cast<std::uint32_t>(target.name.size())};
}

void DocumentAnalysis::writeDefinition(std::string_view uri, const Place& place,
                                       JsonStream& out) const {
  const auto extent = declarationOf(place);
  if (!extent) return out.null();
  out.openObject();
  out.key("range");
  writeRange<true>(extent->first, extent->second, out);
  text(out, "uri", uri);
  out.close();
}

// One symbol: its name, kind and range, then (for a DocumentSymbol) its
// selection range, the name alone, or (for a SymbolInformation) its
// location and the structure that holds it. The closing brace is left to
// the caller, which may add children.
void DocumentAnalysis::openSymbol(const Symbol& sym, std::string_view quotedUri,
                                  bool hierarchical, JsonStream& out) const {
  out.openObject();
  text(out, "name", sym.name.empty() ? std::string_view("(unnamed)") : sym.name);
  number(out, "kind", sym.kind);
  if (hierarchical) {
    out.key("range");
    writeRange(sym.start, sym.end, out);
    out.key("selectionRange");
    writeRange(sym.nameAt, sym.nameAt + static_cast<std::uint32_t>(sym.name.size()), out);
    return;
  }
  out.key("location");
  out.openObject();
  out.key("uri");
  out.written(quotedUri);
  out.key("range");
  writeRange(sym.start, sym.end, out);
  out.close();
  if (!sym.container.empty()) text(out, "containerName", sym.container);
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
                                    JsonStream& out) const {
  const std::string_view input = result_.input();
  const auto named = [](std::string_view name, int kind, std::uint32_t at, std::string_view in) {
    return Symbol{name, kind, at, at + static_cast<std::uint32_t>(name.size()), at, in};
  };
  const std::string quotedUri = written(uri);
  std::size_t symbols = result_.variableCount() + result_.structureCount();
  for (std::size_t i = 0; i < result_.structureCount(); ++i)
    symbols += result_.structure(i).fields;
  reserveFor(out, symbols, 2 * kRangeBytes + quotedUri.size() + 64);
  out.openArray();
  for (std::size_t i = 0; i < result_.structureCount(); ++i) {
    const Result::Structure s = result_.structure(i);
    const auto [start, end] = structureExtent(i);
    const std::size_t name = s.name.empty() ? std::string_view::npos : input.find(s.name, s.at);
    openSymbol({s.name,
                kStructSymbol,
                start,
                end,
                name == std::string_view::npos ? s.at : static_cast<std::uint32_t>(name),
                {}},
               quotedUri, hierarchical, out);
    // A structure holds its fields, or, in a flat list, is followed by them.
    if (hierarchical) {
      out.key("children");
      out.openArray();
    } else {
      out.close();
    }
    for (std::size_t k = 0; k < s.fields; ++k) {
      const Result::Variable f = result_.field(i, k);
      openSymbol(named(f.name, kFieldSymbol, f.at, s.name.empty() ? "(unnamed)" : s.name),
                 quotedUri, hierarchical, out);
      out.close();
    }
    if (hierarchical) {
      out.close();
      out.close();
    }
  }
  for (std::size_t i = 0; i < result_.variableCount(); ++i) {
    const Result::Variable v = result_.variable(i);
    openSymbol(named(v.name, kVariableSymbol, v.at, {}), quotedUri, hierarchical, out);
    out.close();
  }
  out.close();
}

bool DocumentAnalysis::makesLens(const Result::Assignment& a) const {
  return a.recorded && a.left.path != kNone && a.right.path != kNone;
}

// At each recorded assignment whose sides are paths, from its left side to
// its "=": the class they are in, with the command that shows the chain
// between them; the command is given when the lens is resolved.
void DocumentAnalysis::writeCodeLenses(
    std::string_view uri, const std::optional<std::pair<LineCharacter, LineCharacter>>& range,
    JsonStream& out) const {
  std::size_t from = 0, to = result_.input().size();
  if (range) {
    from = positions_.offset(range->first);
    to = positions_.offset({range->second.line, kNone});
  }
  // What the data of every lens begins with, written once.
  const std::string dataMembers = membersOf([&](JsonStream& m) {
    text(m, "uri", uri);
    number(m, "version", version_);
  });
  // The lenses of the whole document are at most one an assignment.
  if (!range) reserveFor(out, result_.assignmentCount(), kRangeBytes + dataMembers.size() + 32);
  out.openArray();
  Result::Cursor cursor;
  for (std::uint32_t i = 0; i < result_.assignmentCount(); ++i) {
    const Result::Assignment a = result_.assignment(i, cursor);
    if (!makesLens(a) || a.at < from || a.left.at > to) continue;
    out.openObject();
    out.key("range");
    writeRange(a.left.at, a.at + 1, out);
    out.key("data");
    out.openObject();
    out.writtenMembers(dataMembers);
    number(out, "lens", i);
    out.close();
    out.close();
  }
  out.close();
}

bool DocumentAnalysis::hasLens(std::size_t i) const { return makesLens(result_.assignment(i)); }

void DocumentAnalysis::writeResolvedLens(std::string_view uri, std::size_t i, const json& data,
                                         JsonStream& out) const {
  const Result::Assignment a = result_.assignment(i);
  const std::uint32_t c = result_.classOf(a.left.path);
  out.openObject();
  out.key("command");
  out.openObject();
  out.key("arguments");
  out.openArray();
  out.string(uri);
  out.number(version_);
  out.number(a.left.path.value());
  out.number(a.right.path.value());
  out.close();
  text(out, "command", "aliasclasses.why");
  out.key("title");
  out.openString();
  out.rawPiece(cat("class ", c + 1));
  if (a.join == kNone) out.rawPiece(" (one class already)");
  out.closeString();
  out.close();
  out.key("data");
  writeValue(out, data);
  out.key("range");
  writeRange<true>(a.left.at, a.at + 1, out);
  out.close();
}

}  // namespace aliasclasses::lsp
