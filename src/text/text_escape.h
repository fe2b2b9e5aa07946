// Untrusted text made safe for the formats that quote it. A file name can
// hold any bytes; those that do not form UTF-8 become the four characters
// \xHH, so that a JSON document or a Graphviz file stays valid.
#pragma once

#include <string>
#include <string_view>

namespace aliasclasses {

// `text` with every byte that is not part of a well-formed UTF-8 sequence
// written as \xHH (upper-case hex).
std::string validUtf8(std::string_view text);
// Whether every byte of `text` is part of a well-formed UTF-8 sequence.
bool isValidUtf8(std::string_view text);

// `text` for the inside of a Graphviz double-quoted string: the bytes that
// do not form UTF-8 and the control characters shown as \xHH, but for a tab,
// kept, and a newline, written as Graphviz's line break "\n"; '"' and '\'
// escaped, and '&' written as the entity that Graphviz reads back as '&'.
std::string dotEscaped(std::string_view text);
// The same within its double quotes.
std::string dotQuoted(std::string_view text);

}  // namespace aliasclasses
