// The protocol's messages as the server reads them: a body parsed as JSON
// (a lone surrogate taken as U+FFFD), and the members of a request's
// parameters, each checked for its type. A member that is missing or of
// the wrong type fails with an invalid-params error whose message names
// the member and what it should have been, for a person to read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "lsp/text_positions.h"
#include "outputs/json_stream.h"
#include "outputs/warning_text.h"

namespace aliasclasses::lsp {

using nlohmann::json;

// The error codes of JSON-RPC and the protocol.
inline constexpr int kParseError = -32700, kInvalidRequest = -32600, kMethodNotFound = -32601,
                     kInvalidParams = -32602, kInternalError = -32603,
                     kServerNotInitialized = -32002, kContentModified = -32801;

// A failure a request is answered with: its error code and message.
struct RequestError {
  int code;
  std::string message;
};

// The largest line or character a position may give (the protocol's
// unsigned integers are those of 31 bits).
inline constexpr std::int64_t kLargestPosition = 2147483647;

// A message body as JSON, discarded when it is none. A "\u" escape of a
// surrogate without its pair stands for U+FFFD, as editors read it.
json parseMessage(std::string_view body);

// A value a client gave (a request's id, a lens's data), written back in
// the bytes the JSON library writes it in.
void writeValue(JsonStream& out, const json& value);

// The member `name` of `object`, which the message calls `where`
// ("params", "params.textDocument"): it must be there.
const json& member(const json& object, std::string_view where, std::string_view name);
// `value`, called `where`, as an object, a string, or a whole number in
// [low, high]; else an invalid-params error.
const json& object(const json& value, std::string_view where);
const std::string& string(const json& value, std::string_view where);
bool boolean(const json& value, std::string_view where);
std::int64_t integer(const json& value, std::string_view where, std::int64_t low,
                     std::int64_t high);
// A Position {line, character}.
LineCharacter position(const json& value, std::string_view where);

// What the client said in initialize that changes the answers.
struct ClientCapabilities {
  Encoding encoding = Encoding::Utf16;
  bool offsetEncoding = false;       // it asked by the older extension too
  bool markdownHover = true;         // else plain text
  bool hierarchicalSymbols = false;  // DocumentSymbol[], else SymbolInformation[]
  // The most diagnostics published for a document (initializationOptions).
  std::size_t maxDiagnostics = kListedWarnings;
};
// Fails with invalid params where the capabilities or the options are of
// the wrong type.
ClientCapabilities clientCapabilities(const json& params);
std::string_view encodingName(Encoding e);

// The parameters of the requests about one document.
struct DocumentParams {
  std::string uri;  // params.textDocument.uri
};
DocumentParams documentParams(const json& params);
struct PositionParams {
  std::string uri;
  LineCharacter position;  // params.position
};
PositionParams positionParams(const json& params);

}  // namespace aliasclasses::lsp
