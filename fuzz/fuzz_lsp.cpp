// Fuzz target: a session of the language server, from the bytes it is
// given. The bytes make the session's messages: documents opened, changed
// and closed (their texts taken from the front of the input), requests of
// every method at positions anywhere (in the text, past it, huge,
// negative, fractional, of the wrong type), bad frames and stray bytes
// between frames, the life cycle's messages, and time passing between
// them (the choices taken from the back). The stream of frames is then
// cut at places of the input's choosing and fed to the framing and the
// server as a client's pipe would deliver it.
//
// Besides what the sanitizers watch, every session must keep to these:
//   - every message the server sends is a JSON object of JSON-RPC 2.0
//     whose frame reads back as the same body;
//   - every request that reached the server is answered exactly once,
//     and nothing is answered that was not asked;
//   - a body read with its long strings apart is the JSON library's own
//     value for it (every string of 8 bytes or more read apart, here);
//   - no answer is about a stale text: diagnostics carry the version of
//     the newest text of their document, a code lens the version of the
//     text it was made on, and every range lies within the newest text.
// A failed check prints what failed and aborts.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "lsp/framing.h"
#include "lsp/long_strings.h"
#include "lsp/protocol.h"
#include "lsp/server.h"
#include "lsp/text_positions.h"

namespace {

using aliasclasses::lsp::Clock;
using aliasclasses::lsp::FrameParser;
using aliasclasses::lsp::Server;
using nlohmann::json;

void check(bool ok, const char* what, const std::string& detail = {}) {
  if (ok) return;
  std::fprintf(stderr, "session check failed: %s\n%s\n", what, detail.substr(0, 2000).c_str());
  std::abort();
}

// The input: choices from its back, texts from its front, as long as
// there are bytes (then every choice is 0 and every text empty).
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), front_(0), back_(size) {}
  bool empty() const { return front_ >= back_; }
  std::uint32_t choice(std::uint32_t n) {  // in [0, n)
    std::uint32_t v = 0;
    for (std::uint32_t range = 1; range < n && front_ < back_; range <<= 8)
      v = (v << 8) | data_[--back_];
    return n ? v % n : 0;
  }
  std::string text() {
    const std::size_t n = choice(1u << 16) % (back_ - front_ + 1);
    std::string t(reinterpret_cast<const char*>(data_ + front_), n);
    front_ += n;
    return t;
  }

 private:
  const std::uint8_t* data_;
  std::size_t front_, back_;
};

const char* const kUris[] = {"file:///a.c", "file:///b.c", "untitled:c"};
const char* const kPositioned[] = {"textDocument/hover", "textDocument/documentHighlight",
                                   "textDocument/references", "textDocument/definition"};
const char* const kWholeDocument[] = {"textDocument/documentSymbol", "textDocument/codeLens",
                                      "textDocument/diagnostic"};

// A position anywhere, or something that is no position.
json position(Bytes& in) {
  const auto small = [&] { return json(in.choice(64)); };
  switch (in.choice(8)) {
    case 0:
      return {{"line", 2147483647}, {"character", 4294967296}};
    case 1:
      return {{"line", -in.choice(1u << 31) - 1}, {"character", 0}};
    case 2:
      return {{"line", in.choice(8) + 0.5}, {"character", small()}};
    case 3:
      return {{"line", "1"}, {"character", small()}};
    case 4:
      return {{"line", small()}};
    default:
      return {{"line", in.choice(16)}, {"character", small()}};
  }
}

// The session as it is generated: the frames, and what each text is.
class Script {
 public:
  explicit Script(Bytes& in) : in_(in) {}

  // A text that is not UTF-8 goes with U+FFFD for its bad bytes, as a
  // client's JSON can only carry it.
  void add(const json& message) {
    stream_ +=
        aliasclasses::lsp::frame(message.dump(-1, ' ', false, json::error_handler_t::replace));
  }
  void request(const std::string& method, json params) {
    add({{"jsonrpc", "2.0"}, {"id", ++id_}, {"method", method}, {"params", std::move(params)}});
  }
  void notify(const std::string& method, json params) {
    add({{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}});
  }
  void initialize() {
    json offered = json::object();
    const json offers[] = {{"utf-16"}, {"utf-8", "utf-16"}, {"utf-32", "utf-16"}};
    offered["general"]["positionEncodings"] = offers[in_.choice(3)];
    request("initialize", {{"capabilities", offered}});
    notify("initialized", json::object());
  }
  void step();
  const std::string& stream() const { return stream_; }

 private:
  std::string uri() { return kUris[in_.choice(3)]; }
  json document() { return {{"uri", uri()}}; }

  Bytes& in_;
  std::string stream_;
  int id_ = 0;
  std::map<std::string, int> versions_;
};

void Script::step() {
  switch (in_.choice(16)) {
    case 0:
    case 1: {
      const std::string u = uri();
      notify("textDocument/didOpen",
             {{"textDocument", {{"uri", u}, {"version", ++versions_[u]}, {"text", in_.text()}}}});
      break;
    }
    case 2: {
      const std::string u = uri();
      notify("textDocument/didChange", {{"textDocument", {{"uri", u}, {"version", ++versions_[u]}}},
                                        {"contentChanges", {{{"text", in_.text()}}}}});
      break;
    }
    case 3: {  // edits of ranges, in order
      const std::string u = uri();
      json changes = json::array();
      for (std::uint32_t k = 0, n = 1 + in_.choice(3); k < n; ++k)
        changes.push_back(
            {{"range", {{"start", position(in_)}, {"end", position(in_)}}}, {"text", in_.text()}});
      notify("textDocument/didChange", {{"textDocument", {{"uri", u}, {"version", ++versions_[u]}}},
                                        {"contentChanges", changes}});
      break;
    }
    case 4:
      notify("textDocument/didClose", {{"textDocument", document()}});
      break;
    case 5: {
      const json whole = kWholeDocument[in_.choice(3)];
      json params = {{"textDocument", document()}};
      if (in_.choice(2)) params["range"] = {{"start", position(in_)}, {"end", position(in_)}};
      if (in_.choice(2)) params["context"] = {{"includeDeclaration", in_.choice(2) == 1}};
      request(whole, params);
      break;
    }
    case 6: {
      json params = {{"textDocument", document()}, {"a", position(in_)}};
      if (in_.choice(2)) params["b"] = position(in_);
      request("aliasclasses/why", params);
      break;
    }
    case 7: {
      const std::string u = uri();
      if (in_.choice(2))
        request("workspace/executeCommand",
                {{"command", "aliasclasses.why"},
                 {"arguments", {u, versions_[u], in_.choice(8), in_.choice(8)}}});
      else
        request("codeLens/resolve",
                {{"range", {{"start", position(in_)}, {"end", position(in_)}}},
                 {"data", {{"uri", u}, {"version", versions_[u]}, {"lens", in_.choice(16)}}}});
      break;
    }
    case 8:
      stream_ += in_.text();
      break;  // stray bytes
    case 9:
      stream_ += "Content-Length: " + std::to_string(in_.choice(1u << 31)) + "\r\n\r\n";
      break;
    case 10:
      add(json::array({in_.choice(4)}));
      break;
    case 11:
      switch (in_.choice(8)) {
        case 0:
          request("shutdown", nullptr);
          break;
        case 1:
          notify("exit", nullptr);
          break;
        case 2:
          initialize();
          break;
        default:
          request("no/such", json::object());
      }
      break;
    default: {
      json params = {{"textDocument", document()}, {"position", position(in_)}};
      if (in_.choice(2)) params["context"] = {{"includeDeclaration", in_.choice(2) == 1}};
      request(kPositioned[in_.choice(4)], params);
    }
  }
}

// The newest text and version of each open document, as the server has
// been told them, and the requests it has not answered yet.
class Model {
 public:
  // A body the framing gave the server, before the server reads it.
  void received(const std::string& body);
  // A body the server sent.
  void sent(const std::string& body);
  void finish() const {
    check(pending_.empty(), "a request was never answered", json(pending_).dump());
  }

 private:
  struct Text {
    std::string text;
    std::int64_t version;
  };
  void withinText(const json& value, const Text& text, const std::string& what) const;
  void changed(const std::string& uri, const json& changes, std::int64_t version);

  std::map<std::string, Text> texts_;
  bool initialized_ = false, shutDown_ = false;
  aliasclasses::lsp::Encoding encoding_ = aliasclasses::lsp::Encoding::Utf16;
  // The requests not answered yet, by their ids as JSON, with their
  // methods and the documents they name.
  std::set<std::string> pending_;
  std::map<std::string, std::string> methodOf_, uriOf_;
};

void Model::received(const std::string& body) {
  const json m = json::parse(body, nullptr, false);
  if (!m.is_object() || !m.contains("method") || !m["method"].is_string()) return;
  const std::string method = m["method"];
  const json params = m.value("params", json::object());
  const json document = params.is_object() ? params.value("textDocument", json()) : json();
  const json uri = document.is_object() ? document.value("uri", json()) : json();
  if (m.contains("id")) {
    const std::string id = m["id"].dump();
    pending_.insert(id);
    methodOf_[id] = method;
    if (uri.is_string()) uriOf_[id] = uri;
    return;
  }
  if (!initialized_ || shutDown_ || !uri.is_string()) return;
  // A version the server cannot read makes it refuse the change.
  const json version = document.value("version", json());
  if (!version.is_null() &&
      (!version.is_number_integer() ||
       (version.is_number_unsigned() && version.get<std::uint64_t>() > INT64_MAX)))
    return;
  const std::int64_t v = version.is_null() ? 0 : version.get<std::int64_t>();
  const json changes = params.value("contentChanges", json());
  if (method == "textDocument/didOpen" && document.value("text", json()).is_string())
    texts_[uri] = {document["text"], v};
  else if (method == "textDocument/didChange" && changes.is_array() && !changes.empty())
    changed(uri, changes, v);
  else if (method == "textDocument/didClose")
    texts_.erase(uri.get<std::string>());
}

// The edits of a didChange, applied as the protocol defines them (by the
// server's own reading of positions); a change the server must refuse
// leaves the text as it was.
void Model::changed(const std::string& uri, const json& changes, std::int64_t version) {
  namespace lsp = aliasclasses::lsp;
  const auto known = texts_.find(uri);
  std::optional<std::string> text;
  if (known != texts_.end()) text = known->second.text;
  try {
    for (const json& c : changes) {
      const std::string& replacement = lsp::string(lsp::member(c, "c", "text"), "c.text");
      if (!c.contains("range")) {
        text = replacement;
        continue;
      }
      if (!text) return;
      const json& r = c["range"];
      const lsp::TextPositions positions(*text, encoding_);
      const std::size_t start = positions.offset(lsp::position(lsp::member(r, "r", "start"), "r"));
      const std::size_t end = positions.offset(lsp::position(lsp::member(r, "r", "end"), "r"));
      if (end < start) return;
      text->replace(start, end - start, replacement);
    }
  } catch (const lsp::RequestError&) {
    return;
  }
  texts_[uri] = {std::move(*text), version};
}

// Every range in `value` lies within the text: its line is one of the
// text's, and its character no further than the line's bytes (a UTF-16
// count never exceeds the bytes it counts).
void Model::withinText(const json& value, const Text& t, const std::string& what) const {
  if (value.is_array()) {
    for (const json& v : value)
      withinText(v, t, what);
    return;
  }
  if (!value.is_object()) return;
  if (value.contains("range")) {
    std::vector<std::size_t> lengths = {0};
    for (std::size_t i = 0; i < t.text.size(); ++i) {
      if (t.text[i] == '\r' && i + 1 < t.text.size() && t.text[i + 1] == '\n') ++i;
      if (t.text[i] == '\n' || t.text[i] == '\r')
        lengths.push_back(0);
      else
        ++lengths.back();
    }
    for (const char* end : {"start", "end"}) {
      const json& p = value["range"][end];
      const std::size_t line = p["line"], character = p["character"];
      check(line < lengths.size() && character <= lengths[line], "a range beyond the newest text",
            what + ": " + value.dump() + "\nin the text " +
                json(t.text).dump(-1, 0x20, false, json::error_handler_t::replace));
    }
  }
  for (const auto& [key, v] : value.items())
    if (key != "range") withinText(v, t, what);
}

void Model::sent(const std::string& body) {
  FrameParser reread;
  reread.feed(aliasclasses::lsp::frame(body));
  check(reread.next().body == body, "a frame that does not read back", body);
  const json m = json::parse(body, nullptr, false);
  check(m.is_object() && m.value("jsonrpc", "") == "2.0", "not a JSON-RPC message", body);
  if (m.contains("method")) {
    if (m["method"] != "textDocument/publishDiagnostics") return;
    const json& p = m["params"];
    const auto t = texts_.find(p["uri"]);
    if (!p.contains("version")) {
      check(t == texts_.end() && p["diagnostics"].empty(), "diagnostics of no version", body);
      return;
    }
    check(t != texts_.end() && t->second.version == p["version"], "diagnostics of a stale text",
          body);
    withinText(p["diagnostics"], t->second, "publishDiagnostics");
    return;
  }
  check(m.contains("id"), "a message that is neither request nor answer", body);
  if (m["id"].is_null()) {
    check(m.contains("error"), "an answer to no request", body);
    return;
  }
  const std::string id = m["id"].dump();
  check(pending_.erase(id) == 1, "an answer twice, or to nothing asked", body);
  const std::string method = methodOf_[id];
  methodOf_.erase(id);
  const auto uri = uriOf_.find(id);
  const std::string about = uri == uriOf_.end() ? std::string() : uri->second;
  if (uri != uriOf_.end()) uriOf_.erase(uri);
  if (!m.contains("result")) return;
  if (method == "initialize") {
    initialized_ = true;
    const std::string e = m["result"]["capabilities"]["positionEncoding"];
    encoding_ = e == "utf-8"    ? aliasclasses::lsp::Encoding::Utf8
                : e == "utf-32" ? aliasclasses::lsp::Encoding::Utf32
                                : aliasclasses::lsp::Encoding::Utf16;
  }
  if (method == "shutdown") shutDown_ = true;
  if (about.empty()) return;
  const auto t = texts_.find(about);
  check(t != texts_.end(), "an answer about a closed document", body);
  withinText(m["result"], t->second, "answer");
  if (m["result"].is_array())
    for (const json& lens : m["result"])
      if (lens.is_object() && lens.contains("data"))
        check(lens["data"]["version"] == t->second.version, "a lens of a stale text", body);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes in(data, size);
  Script script(in);
  if (in.choice(8) != 0) script.initialize();
  while (!in.empty())
    script.step();

  Model model;
  Server server([&model](const std::string& body) { model.sent(body); });
  FrameParser parser;
  Clock::time_point now{};
  // The pieces of the stream and the time between them come from a
  // generator seeded by the input, since the input's bytes are all used.
  std::uint32_t state = static_cast<std::uint32_t>(size) * 2654435761u + 1;
  const auto next = [&state] { return state = state * 1664525u + 1013904223u; };
  const std::string& stream = script.stream();
  for (std::size_t at = 0; at < stream.size() && !server.finished();) {
    const std::size_t piece = 1 + (next() >> 8) % 512;
    parser.feed(std::string_view(stream).substr(at, piece));
    at += piece;
    for (auto f = parser.next(); f.kind != FrameParser::Frame::Kind::NeedMore && !server.finished();
         f = parser.next()) {
      if (f.kind == FrameParser::Frame::Kind::Malformed) {
        server.malformed(f.reason);
        continue;
      }
      if (const auto apart = aliasclasses::lsp::parseWithLongStrings(f.body, 8))
        check(*apart == json::parse(f.body, nullptr, false),
              "a body read with its strings apart is another value", f.body);
      model.received(f.body);
      server.receive(f.body, now);
    }
    now += std::chrono::milliseconds((next() >> 8) % 16);
    server.analyseDue(now);
  }
  server.flush();
  model.finish();
  return 0;
}
