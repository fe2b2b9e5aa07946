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
#include "outputs/json_stream.h"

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

  // The answers, each written to `out` as it is made: a document may have
  // a warning or a place every few bytes, and a tree of JSON values for
  // each would cost more than the analysis.
  //
  // The diagnostics: the first `most` by position, and one more that says
  // how many were left out and what lists them all.
  void writeDiagnostics(JsonStream& out, std::size_t most) const;
  void writeHighlights(const Place& place, JsonStream& out) const;
  // The places of the class, after the path's declaration if `declaration`.
  void writeReferences(std::string_view uri, const Place& place, bool declaration,
                       JsonStream& out) const;
  // The lenses of the assignments in `range` (all without one), each with
  // the data that writeResolvedLens takes back.
  void writeCodeLenses(std::string_view uri,
                       const std::optional<std::pair<LineCharacter, LineCharacter>>& range,
                       JsonStream& out) const;
  // Whether assignment `i` has a lens; the lens with its command, and the
  // `data` its codeLens answer gave it given back.
  bool hasLens(std::size_t i) const;
  void writeResolvedLens(std::string_view uri, std::size_t i, const json& data,
                         JsonStream& out) const;

  void writeHover(const Place& place, bool markdown, JsonStream& out) const;
  // The declaration of the path at the place, or null.
  void writeDefinition(std::string_view uri, const Place& place, JsonStream& out) const;
  // DocumentSymbol[] (structures holding their fields) or the flat
  // SymbolInformation[] of a client that does not take the former.
  void writeSymbols(std::string_view uri, bool hierarchical, JsonStream& out) const;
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
  // `quotedUri` is the document's as written in JSON, quotes and all.
  void openSymbol(const Symbol& sym, std::string_view quotedUri, bool hierarchical,
                  JsonStream& out) const;
  // The bytes a structure's definition covers, from "struct" to its "}".
  std::pair<std::uint32_t, std::uint32_t> structureExtent(std::size_t i) const;
  // A range {start, end}, each {line, character}; `sorted`, in the order
  // of the JSON library's values (the keys sorted), for the answers first
  // made so.
  template <bool sorted = false>
  void writeRange(std::uint32_t start, std::uint32_t end, JsonStream& out) const;
  // The extent of the declaration of the path at the place, if declared.
  std::optional<std::pair<std::uint32_t, std::uint32_t>> declarationOf(const Place& place) const;
  bool makesLens(const Result::Assignment& a) const;

  Result result_;
  std::int64_t version_;
  TextPositions positions_;
};

}  // namespace aliasclasses::lsp
