// Reading the protocol's messages.
#include "lsp/protocol.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <vector>

#include "lsp/long_strings.h"
#include "text/text_join.h"

namespace aliasclasses::lsp {

namespace {

bool isHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The code unit of a "\uXXXX" escape at body[i], or -1 where there is none.
long escapedUnit(std::string_view body, std::size_t i) {
  // The bounds test comes first, so a caller may pass an index at or past the end, as
  // pairedSurrogates does when it looks for the second half of a pair after the last escape.
  if (i + 6 > body.size() || body[i] != '\\' || body[i + 1] != 'u') return -1;
  for (std::size_t k = 2; k < 6; ++k)
    if (!isHex(body[i + k])) return -1;
  // The four digits were checked one by one because stol would also take a sign, a space or a "0x"
  // prefix, and throws where it finds no number. The result is at most 0xFFFF.
  return std::stol(std::string(body.substr(i + 2, 4)), nullptr, 16);
}

// The -1 of escapedUnit lies outside both ranges, so a missing escape counts as neither half.
bool isHigh(long unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLow(long unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The body with every escape of an unpaired surrogate made "\ufffd".
std::string pairedSurrogates(std::string_view body) {
  std::string out;
  out.reserve(body.size());
  for (std::size_t i = 0; i < body.size();) {
    if (body[i] != '\\') {
      out += body[i++];
      continue;
    }
    const long unit = escapedUnit(body, i);
    if (unit < 0) {  // another escape: it and the character it escapes
      out += body.substr(i, 2);
      i += 2;
    } else if (isHigh(unit) && isLow(escapedUnit(body, i + 6))) {
      out += body.substr(i, 12);
      i += 12;
    } else {
      out += isHigh(unit) || isLow(unit) ? std::string_view("\\ufffd") : body.substr(i, 6);
      i += 6;
    }
  }
  return out;
}

[[noreturn]] void invalid(std::string message) {
  throw RequestError{kInvalidParams, std::move(message)};
}

std::string wanted(std::string_view where, std::string_view what, const json& value) {
  // Gives, for instance, "params.position: an object is wanted, not string".
  return cat(where, ": ", what, " is wanted, not ", value.is_null() ? "null" : value.type_name());
}

// The member at `names` under `value`, through objects, or null.
json at(const json& value, std::initializer_list<std::string_view> names) {
  const json* j = &value;
  for (std::string_view name : names) {
    if (!j->is_object()) return nullptr;
    const auto found = j->find(name);
    if (found == j->end()) return nullptr;
    j = &*found;
  }
  // This is a copy, and a member that is present but null looks the same to the caller as one that
  // is missing.
  return *j;
}

// The encoding the server takes among those the client offers: UTF-8
// where it is offered, as it costs nothing to count, then UTF-32, else
// UTF-16, which every client speaks. Both the protocol's field and the
// older offsetEncoding extension are read.
Encoding negotiated(const json& capabilities) {
  std::vector<std::string> offered;
  for (const json& offer :
       {at(capabilities, {"general", "positionEncodings"}), at(capabilities, {"offsetEncoding"})})
    if (offer.is_array())
      for (const json& e : offer)
        if (e.is_string()) offered.push_back(e);
  // The order of the client's list has no say: the tests below settle the preference.
  const auto has = [&](std::string_view name) {
    return std::find(offered.begin(), offered.end(), name) != offered.end();
  };
  if (has("utf-8")) return Encoding::Utf8;
  if (has("utf-32")) return Encoding::Utf32;
  return Encoding::Utf16;
}

}  // namespace

std::string_view encodingName(Encoding e) {
  return e == Encoding::Utf8 ? "utf-8" : e == Encoding::Utf32 ? "utf-32" : "utf-16";
}

ClientCapabilities clientCapabilities(const json& params) {
  ClientCapabilities c;
  const json offered = at(params, {"capabilities"});
  // Missing or null capabilities leave the defaults standing, since each lookup in a null value
  // gives null again. Any other value that is not an object throws.
  if (!offered.is_null()) object(offered, "params.capabilities");
  c.encoding = negotiated(offered);
  c.offsetEncoding = at(offered, {"offsetEncoding"}).is_array();
  // The first format the client names that the server writes.
  const json formats = at(offered, {"textDocument", "hover", "contentFormat"});
  if (formats.is_array())
    for (const json& f : formats)
      if (f == "markdown" || f == "plaintext") {
        // Formats other than these two are passed over, and with neither named the default of the
        // struct stays.
        c.markdownHover = f == "markdown";
        break;
      }
  // Compared as JSON values, so a missing member or one that is not a boolean counts as false
  // instead of failing.
  c.hierarchicalSymbols =
      at(offered, {"textDocument", "documentSymbol", "hierarchicalDocumentSymbolSupport"}) == true;
  const json most = at(params, {"initializationOptions", "maxDiagnostics"});
  if (!most.is_null())
    c.maxDiagnostics = static_cast<std::size_t>(
        integer(most, "params.initializationOptions.maxDiagnostics", 0, kLargestPosition));
  return c;
}

json parseMessage(std::string_view body) {
  // An empty result only means that the fast path cannot vouch for the value, so the library then
  // reads the whole body itself.
  if (std::optional<json> fast = parseWithLongStrings(body)) return std::move(*fast);
  json message = json::parse(body, nullptr, false);
  // The mended copy is made only after a failed parse, so a body that reads well is not scanned
  // for surrogates. With exceptions turned off, a second failure comes back as a discarded value,
  // which the caller must test for.
  if (message.is_discarded() && body.find("\\u") != std::string_view::npos)
    message = json::parse(pairedSurrogates(body), nullptr, false);
  return message;
}

// Numbers with a fraction or an exponent are written as the library writes
// them, which keeps the shortest form that reads back as the same number.
void writeValue(JsonStream& out, const json& value) {
  switch (value.type()) {
    case json::value_t::object:
      out.openObject();
      for (const auto& [name, member] : value.items()) {
        out.key(name);
        writeValue(out, member);
      }
      return out.close();
    case json::value_t::array:
      out.openArray();
      for (const json& element : value)
        writeValue(out, element);
      return out.close();
    case json::value_t::string:
      return out.string(value.get_ref<const std::string&>());
    case json::value_t::boolean:
      return out.boolean(value.get<bool>());
    // Signed and unsigned numbers are read each by its own type, so that values above the signed
    // 64-bit maximum are not changed.
    case json::value_t::number_integer:
      return out.number(value.get<std::int64_t>());
    case json::value_t::number_unsigned:
      return out.number(value.get<std::uint64_t>());
    case json::value_t::number_float:
      return out.written(value.dump());
    default:
      return out.null();
  }
}

// The reference points into the value passed in, so it must not outlive it.
const json& member(const json& value, std::string_view where, std::string_view name) {
  const json& o = object(value, where);
  const auto found = o.find(name);
  if (found == o.end()) invalid(cat(where, ": the member '", name, "' is missing"));
  return *found;
}

const json& object(const json& value, std::string_view where) {
  if (!value.is_object()) invalid(wanted(where, "an object", value));
  return value;
}

const std::string& string(const json& value, std::string_view where) {
  if (!value.is_string()) invalid(wanted(where, "a string", value));
  return value.get_ref<const std::string&>();
}

bool boolean(const json& value, std::string_view where) {
  if (!value.is_boolean()) invalid(wanted(where, "true or false", value));
  return value.get<bool>();
}

std::int64_t integer(const json& value, std::string_view where, std::int64_t low,
                     std::int64_t high) {
  const auto range = [&] { return cat("a whole number from ", low, " to ", high); };
  // This test must precede the next one, because is_number_integer is true for unsigned numbers as
  // well.
  if (value.is_number_unsigned()) {
    const auto u = value.get<std::uint64_t>();
    // A negative high is ruled out before the cast, which would turn it into a huge limit.
    if (high < 0 || u > static_cast<std::uint64_t>(high))
      invalid(cat(where, ": ", range(), " is wanted, not ", u));
    return static_cast<std::int64_t>(u);
  }
  if (value.is_number_integer()) {
    const auto i = value.get<std::int64_t>();
    if (i < low || i > high) invalid(cat(where, ": ", range(), " is wanted, not ", i));
    return i;
  }
  // A float is refused even when it is whole, such as 3.0, and the message shows the number
  // instead of its type.
  if (value.is_number_float()) invalid(cat(where, ": ", range(), " is wanted, not ", value.dump()));
  invalid(wanted(where, range(), value));
}

LineCharacter position(const json& value, std::string_view where) {
  const std::string line = cat(where, ".line"), character = cat(where, ".character");
  // The range ends at 2147483647, so the casts to 32 bits lose nothing. The line is checked before
  // the character, and is the one reported when both are wrong.
  return {
      static_cast<std::uint32_t>(integer(member(value, where, "line"), line, 0, kLargestPosition)),
      static_cast<std::uint32_t>(
          integer(member(value, where, "character"), character, 0, kLargestPosition))};
}

DocumentParams documentParams(const json& params) {
  const json& d = member(params, "params", "textDocument");
  return {string(member(d, "params.textDocument", "uri"), "params.textDocument.uri")};
}

PositionParams positionParams(const json& params) {
  DocumentParams d = documentParams(params);
  return {std::move(d.uri), position(member(params, "params", "position"), "params.position")};
}

}  // namespace aliasclasses::lsp
