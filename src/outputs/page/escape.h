// The page's escaping: the source's and the input's texts as HTML text and
// as the inside of a JSON string inside a <script> element, with the
// control characters shown as the source view shows them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "text/text_escape.h"
#include "text/text_out.h"

namespace aliasclasses::htmlpage {

// Writes a well-formed piece: the characters ShownControl replaces as it
// shows them (their backslash doubled for a JSON string) and any character
// that `escape` gives a text for as that text, both by `put`, and the runs
// between them by `plain`.
template <class Escape, class Plain, class Put>
void putShown(std::string_view piece, bool doubled, Escape&& escape, Plain&& plain, Put&& put) {
  std::size_t done = 0;
  for (std::size_t i = 0; i < piece.size();) {
    std::string_view with = escape(piece.substr(i));
    // What `escape` gives stands for one whole character.
    std::size_t length =
        static_cast<std::uint8_t>(piece[i]) < 0x80 ? 1 : utf8SequenceLength(piece.substr(i));
    std::optional<ShownControl> control;
    if (with.empty() && ShownControl::mayStart(piece[i])) {
      control.emplace(piece.substr(i), doubled);
      with = control->text();
      length = control->length();
    }
    if (with.empty()) {
      ++i;
      continue;
    }
    plain(piece.substr(done, i - done));
    put(with);
    i += length;
    done = i;
  }
  plain(piece.substr(done));
}

// `text` for HTML text or a double-quoted attribute: bytes that do not form
// UTF-8 shown as \xHH, the markup characters as entities, the control
// characters but the tab as \xHH, the bidirectional controls as \uHHHH,
// every other byte as it is. It is written as it is read, for a line or a
// path may be as long as the input.
void putHtmlEscaped(std::string_view text, TextOut& out);
std::string htmlEscaped(std::string_view text);

// The inside of a JSON string that can stand inside a <script> element, for
// a well-formed piece: "<", ">" and "&", and the two line separators that
// older script parsers take for line ends, written as \u escapes, which in a
// JSON string mean the same characters; the C1 and bidirectional controls
// as text that shows them as the source view does; the rest escaped as the
// JSON library's dump() escapes it.
void putScriptSafe(std::string_view piece, TextOut& out);

}  // namespace aliasclasses::htmlpage
