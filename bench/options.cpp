// Parsing of the benchmark tools' command-line values.
#include "options.h"

#include <charconv>

namespace aliasclasses::bench {

// Turns command-line text into numbers, sizes and lists without throwing. parseSizes splits at
// commas and hands each part to parseSize, which strips the unit and leaves the digits to
// parseNumber. The whole text must be consumed, so "12x" fails.
bool parseNumber(std::string_view text, std::uint64_t& value) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc{} && stop == end && !text.empty();
}

std::vector<std::string_view> splitAtCommas(std::string_view text) {
  std::vector<std::string_view> parts;
  // The parts are views into the caller's text; "1,,2" gives an empty middle part.
  for (std::size_t comma; (comma = text.find(',')) != std::string_view::npos;
       text.remove_prefix(comma + 1))
    parts.push_back(text.substr(0, comma));
  parts.push_back(text);
  return parts;
}

std::optional<std::uint64_t> parseSize(std::string_view text) {
  std::uint64_t unit = 1;
  // "4K" becomes 4 * 1024 = 4096; a lone "K" leaves no digits and is refused.
  if (!text.empty() && (text.back() == 'K' || text.back() == 'M')) {
    unit = text.back() == 'K' ? std::uint64_t{1} << 10 : std::uint64_t{1} << 20;
    text.remove_suffix(1);
  }
  std::uint64_t n = 0;
  if (!parseNumber(text, n) || n == 0) return std::nullopt;
  return n * unit;
}

std::vector<std::uint64_t> parseSizes(std::string_view text) {
  std::vector<std::uint64_t> sizes;
  for (std::string_view part : splitAtCommas(text)) {
    const auto size = parseSize(part);
    if (!size) return {};
    sizes.push_back(*size);
  }
  return sizes;
}

}  // namespace aliasclasses::bench
