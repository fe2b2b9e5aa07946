// One analysed version of a document and the answers read from it: the
// diagnostics, and for a position the path there, its class, its places,
// its declaration and why it joined. Made once per analysis, in time linear
// in the document; each answer costs what it gives back, but for the
// lookups of one place by position, which are binary searches.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "aliasclasses/analysis.h"
#include "lsp/text_positions.h"

namespace aliasclasses::lsp {

using nlohmann::json;

// What the server asks the analysis to keep: everything its answers read.
inline constexpr unsigned kServerKeeps = kKeepAll;

class DocumentAnalysis {
 public:
  // A place: where an assignment side names a path, the bytes [start, end).
  using Place = Result::Place;

  DocumentAnalysis(std::string text, std::int64_t version, Encoding encoding);

  const Result& result() const { return result_; }
  std::int64_t version() const { return version_; }
  const TextPositions& positions() const { return positions_; }

  // The path at a position: the place it falls in, or ends at.
  std::optional<Place> placeAt(LineCharacter at) const;
  json range(std::uint32_t start, std::uint32_t end) const;

  // The answers written as JSON text, appended to `out` as they are made:
  // a document may have a warning or a place every few bytes, and a tree
  // of JSON values for each would cost more than the analysis.
  //
  // The diagnostics: the first `most` by position, and one more that says
  // how many were left out and what lists them all.
  void writeDiagnostics(std::string& out, std::size_t most) const;
  void writeHighlights(const Place& place, std::string& out) const;
  // The places of the class, after the path's declaration if `declaration`.
  void writeReferences(std::string_view uri, const Place& place, bool declaration,
                       std::string& out) const;
  // The lenses of the assignments in `range` (all without one), each with
  // the data that resolvedLens takes back.
  void writeCodeLenses(std::string_view uri,
                       const std::optional<std::pair<LineCharacter, LineCharacter>>& range,
                       std::string& out) const;
  // The lens of assignment `i` with its command, or none if it has none.
  std::optional<json> resolvedLens(std::string_view uri, std::size_t i) const;

  json hover(const Place& place, bool markdown) const;
  json definition(const std::string& uri, const Place& place) const;
  // DocumentSymbol[] (structures holding their fields) or the flat
  // SymbolInformation[] of a client that does not take the former.
  void writeSymbols(std::string_view uri, bool hierarchical, std::string& out) const;
  // What --explain gives for one path (b kNone) or two: all of it, or
  // its first `lines` lines.
  std::string explanation(std::uint32_t a, std::uint32_t b, std::size_t lines = 0) const;

 private:
  // The places of the members of class c.
  std::size_t placesIn(std::uint32_t c) const;
  // The declared variable named as a path's base, and the structure field
  // its last field name stands for, if any.
  std::optional<std::size_t> variableNamed(std::string_view name) const;
  struct Symbol {
    std::string_view name;
    int kind;
    std::uint32_t start, end;    // what it covers
    std::uint32_t nameAt;        // where its name is
    std::string_view container;  // the structure of a field, in a flat list
  };
  void openSymbol(const Symbol& sym, std::string_view uri, bool hierarchical,
                  std::string& out) const;
  // The bytes a structure's definition covers, from "struct" to its "}".
  std::pair<std::uint32_t, std::uint32_t> structureExtent(std::size_t i) const;
  void appendRange(std::string& out, std::uint32_t start, std::uint32_t end) const;
  bool makesLens(const Result::Assignment& a) const;

  Result result_;
  std::int64_t version_;
  TextPositions positions_;
};

}  // namespace aliasclasses::lsp
