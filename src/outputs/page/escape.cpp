// The page's escaping for HTML text and for JSON strings in a script element.
#include "outputs/page/escape.h"

#include "outputs/json_stream.h"

namespace aliasclasses::htmlpage {

namespace {

// The markup characters of a well-formed piece as entities, the control
// characters but the tab as \xHH, the bidirectional controls as \uHHHH,
// every other byte as it is.
void putHtmlPiece(std::string_view piece, TextOut& out) {
  HexByte hex;
  const auto escape = [&hex](std::string_view s) -> std::string_view {
    const auto b = static_cast<std::uint8_t>(s[0]);
    switch (s[0]) {
      case '&':
        return "&amp;";
      case '<':
        return "&lt;";
      case '>':
        return "&gt;";
      case '"':
        return "&quot;";
      case '\'':
        return "&#39;";
      case '\t':
        return {};
    }
    if (b >= 0x20 && b != 0x7F) return {};
    hex = HexByte(b);
    return hex.text();
  };
  const auto put = [&out](std::string_view run) { out.put(run); };
  putShown(piece, false, escape, put, put);
}

}  // namespace

void putHtmlEscaped(std::string_view text, TextOut& out) {
  forEachValidUtf8Piece(text, [&out](std::string_view piece) { putHtmlPiece(piece, out); });
}

std::string htmlEscaped(std::string_view text) {
  std::string escaped;
  {
    TextOut out(escaped);
    putHtmlEscaped(text, out);
  }
  return escaped;
}

void putScriptSafe(std::string_view piece, TextOut& out) {
  const auto escape = [](std::string_view s) -> std::string_view {
    switch (s[0]) {
      case '<':
        return "\\u003c";
      case '>':
        return "\\u003e";
      case '&':
        return "\\u0026";
    }
    if (s.substr(0, 3) == "\xE2\x80\xA8") return "\\u2028";
    if (s.substr(0, 3) == "\xE2\x80\xA9") return "\\u2029";
    return {};
  };
  putShown(
      piece, true, escape, [&out](std::string_view run) { putJsonEscaped(run, out); },
      [&out](std::string_view with) { out.put(with); });
}

}  // namespace aliasclasses::htmlpage
