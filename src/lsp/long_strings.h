// A message body parsed with its long strings read apart. The JSON
// library reads a string one character at a time, which for the text of a
// 16 MB document costs a third of what its analysis does; here a long
// string's runs of plain characters are copied whole, the library parses
// what is left with an empty string in its place, and the text read apart
// is moved into the value, never copied.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace aliasclasses::lsp {

// The strings of at least this many bytes (as written, with their
// escapes) that are read apart.
inline constexpr std::size_t kLongString = 4096;

// The value json::parse gives for `body`, or nothing where it cannot tell
// it for sure (no long string in it; a long string that holds a lone
// surrogate, a control character or bytes that are not UTF-8; a body that
// is not JSON), which the caller parses as before.
std::optional<nlohmann::json> parseWithLongStrings(std::string_view body,
                                                   std::size_t longest = kLongString);

}  // namespace aliasclasses::lsp
