// Parsing of the benchmark tools' command-line values.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace aliasclasses::bench {

bool parseNumber(std::string_view text, std::uint64_t& value);
std::vector<std::string_view> splitAtCommas(std::string_view text);
// A size in bytes: digits, optionally followed by K (2^10) or M (2^20).
std::optional<std::uint64_t> parseSize(std::string_view text);
// Sizes separated by commas; empty when any of them is not a size.
std::vector<std::uint64_t> parseSizes(std::string_view text);

}  // namespace aliasclasses::bench
