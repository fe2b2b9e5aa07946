// One analysed version of a document and the answers read from it: the
// diagnostics, and for a position the path there, its class, its places,
// its declaration and why it joined. Made once per analysis, in time linear
// in the document; each answer costs what it gives back, but for the
// lookups of one place by position, which are binary searches.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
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
  struct Place {
    std::uint32_t start = 0, end = 0;
    std::uint32_t path = kNone;
    bool left = false;
  };

  DocumentAnalysis(std::string text, std::int64_t version, Encoding encoding);

  const Result& result() const { return result_; }
  std::int64_t version() const { return version_; }
  const std::vector<Place>& places() const { return places_; }

  // The path at a position: the place it falls in, or ends at.
  std::optional<Place> placeAt(LineCharacter at) const;
  json range(std::uint32_t start, std::uint32_t end) const;

  // The diagnostics as a JSON array, appended to `out`.
  void writeDiagnostics(std::string& out) const;
  json hover(const Place& place) const;
  json highlights(const Place& place) const;
  json references(const std::string& uri, const Place& place) const;
  json definition(const std::string& uri, const Place& place) const;
  json symbols() const;
  json codeLenses(const std::string& uri) const;
  // What --explain gives for one path (b kNone) or two: all of it, or
  // its first `lines` lines.
  std::string explanation(std::uint32_t a, std::uint32_t b, std::size_t lines = 0) const;

 private:
  void findPlaces();
  // The declared variable named as a path's base, and the structure field
  // its last field name stands for, if any.
  std::optional<std::size_t> variableNamed(std::string_view name) const;
  json symbol(std::string_view name, int kind, std::uint32_t at) const;

  Result result_;
  std::int64_t version_;
  TextPositions positions_;
  std::vector<Place> places_;  // in order of position
};

}  // namespace aliasclasses::lsp
