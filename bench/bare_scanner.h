// The reference floor of the benchmark: the tool's token rules in a scanner
// of their own, built apart from the tool's, whose actions only count the
// tokens by kind. A faster tool scanner does not move it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace aliasclasses::bench {

// The kinds the token rules tell apart, in the order of kBareKindNames.
enum BareKind : int {
  kStar,
  kAssign,
  kTypeKeyword,
  kStructDefinition,
  kIdentifier,
  kArrow,
  kDot,
  kNumber,
  kSemicolon,
  kCommentEnd,
  kCommentOpen,
  kLeftBrace,
  kRightBrace,
  kAmpersand,
  kBareKinds
};

inline constexpr std::array<std::string_view, kBareKinds> kBareKindNames = {
    "*",
    "=",
    "type keyword",
    "struct of a definition",
    "identifier",
    "->",
    ".",
    "number",
    ";",
    "*/",
    "/*",
    "{",
    "}",
    "&"};

struct BareCounts {
  std::array<std::uint64_t, kBareKinds> byKind{};
  std::uint64_t total() const;
};

// Scans `buffer`, the input followed by two NUL bytes, in place to its end.
// Throws std::runtime_error when the scanner library fails.
BareCounts bareScan(std::string& buffer);

}  // namespace aliasclasses::bench
