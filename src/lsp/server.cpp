// The protocol: the life cycle, the documents, and each method's answer.
#include "lsp/server.h"

#include <exception>
#include <utility>

#include "text/text_join.h"

namespace aliasclasses::lsp {

using nlohmann::json;

namespace {

constexpr int kInfoMessage = 3, kLogMessage = 4;
constexpr std::string_view kWhyCommand = "aliasclasses.why";

// The encoding the client offers first among those the server speaks:
// UTF-8 where it is offered, else UTF-16, which every client speaks. Both
// the protocol's field and the older offsetEncoding extension are read.
Encoding negotiated(const json& capabilities) {
  const json* offers[] = {nullptr, nullptr};
  if (capabilities.contains("general") && capabilities["general"].contains("positionEncodings"))
    offers[0] = &capabilities["general"]["positionEncodings"];
  if (capabilities.contains("offsetEncoding")) offers[1] = &capabilities["offsetEncoding"];
  for (const json* offer : offers) {
    if (!offer || !offer->is_array()) continue;
    for (const json& e : *offer)
      if (e == "utf-8") return Encoding::Utf8;
  }
  return Encoding::Utf16;
}

json capabilities(Encoding encoding) {
  return {
      {"positionEncoding", encoding == Encoding::Utf8 ? "utf-8" : "utf-16"},
      {"textDocumentSync", {{"openClose", true}, {"change", 1}}},
      {"hoverProvider", true},
      {"documentHighlightProvider", true},
      {"referencesProvider", true},
      {"definitionProvider", true},
      {"documentSymbolProvider", true},
      {"codeLensProvider", {{"resolveProvider", false}}},
      {"executeCommandProvider", {{"commands", {kWhyCommand}}}},
      {"experimental", {{"aliasclassesWhy", true}}},
  };
}

std::string dumped(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }


}  // namespace

Server::Server(Send send, Clock::duration delay) : send_(std::move(send)), delay_(delay) {}

void Server::sendMessage(const json& message) { send_(dumped(message)); }

void Server::reply(const json& id, json result) {
  sendMessage({{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}});
}

void Server::replyError(const json& id, int code, std::string_view message) {
  sendMessage({{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}});
}

void Server::log(std::string_view text) {
  sendMessage({{"jsonrpc", "2.0"},
               {"method", "window/logMessage"},
               {"params", {{"type", kLogMessage}, {"message", text}}}});
}

void Server::malformed(std::string_view reason) {
  replyError(nullptr, kParseError, cat("parse error: ", reason));
}

void Server::receive(std::string_view body, Clock::time_point now) {
  json message = parseMessage(body);
  if (message.is_discarded()) return malformed("the body is not JSON");
  const bool isObject = message.is_object();
  const bool hasMethod = isObject && message.contains("method") && message["method"].is_string();
  const bool hasId = isObject && message.contains("id");
  if (!hasMethod) {
    // A response to the server (it asks nothing) or no message at all.
    if (hasId && (message.contains("result") || message.contains("error"))) return;
    return replyError(hasId ? message["id"] : json(nullptr), kInvalidRequest, "not a request");
  }
  if (hasId) return request(message);
  notification(message, now);
}

Server::Handler Server::handlerOf(std::string_view method) {
  static const std::pair<std::string_view, Handler> kHandlers[] = {
      {"initialize", &Server::initialize},
      {"shutdown", &Server::shutdown},
      {"textDocument/hover", &Server::hover},
      {"textDocument/documentHighlight", &Server::highlight},
      {"textDocument/references", &Server::references},
      {"textDocument/definition", &Server::definition},
      {"textDocument/documentSymbol", &Server::symbols},
      {"textDocument/codeLens", &Server::codeLens},
      {"workspace/executeCommand", &Server::executeCommand},
      {"aliasclasses/why", &Server::why},
  };
  for (const auto& [name, handler] : kHandlers)
    if (name == method) return handler;
  return nullptr;
}

void Server::request(const json& message) {
  const json& id = message["id"];
  const std::string method = message["method"];
  if (!initialized_ && method != "initialize")
    return replyError(id, kServerNotInitialized, "the server is not initialized");
  if (shutDown_) return replyError(id, kInvalidRequest, "the server is shutting down");
  const Handler handler = handlerOf(method);
  if (!handler) return replyError(id, kMethodNotFound, cat("no method ", method));
  static const json kNoParams = json::object();
  const json& params = message.contains("params") ? message["params"] : kNoParams;
  // Only initialize and shutdown may come without parameters; where they
  // are given, they are an object.
  if (message.contains("params") && !params.is_null() && !params.is_object())
    return replyError(id, kInvalidParams, cat("params: an object is wanted, not ", params.type_name()));
  try {
    reply(id, (this->*handler)(params));
  } catch (const RequestError& e) {
    replyError(id, e.code, e.message);
  } catch (const std::exception& e) {
    replyError(id, kInternalError, cat(method, " failed: ", e.what()));
  }
}

void Server::notification(json& message, Clock::time_point now) {
  const std::string method = message["method"];
  if (method == "exit") {
    finished_ = true;
    return;
  }
  if (!initialized_ || shutDown_) return;
  json& params = message["params"];
  // The text of a document is moved out of the message, not copied.
  const auto text = [](json& j, std::string_view where) -> std::string {
    string(member(j, where, "text"), cat(where, ".text"));
    return std::move(j["text"].get_ref<std::string&>());
  };
  const auto version = [](const json& d) {
    return d.contains("version") && !d["version"].is_null()
               ? integer(d["version"], "params.textDocument.version", INT64_MIN, INT64_MAX)
               : std::int64_t{0};
  };
  try {
    if (method == "textDocument/didOpen") {
      json& d = params["textDocument"];
      const std::string uri = documentParams(params).uri;
      change(uri, text(d, "params.textDocument"), version(d), now);
    } else if (method == "textDocument/didChange") {
      const std::string uri = documentParams(params).uri;
      json& changes = params["contentChanges"];
      if (!changes.is_array()) throw RequestError{kInvalidParams, "params.contentChanges: an array is wanted"};
      if (changes.empty()) return;
      change(uri, text(changes.back(), "params.contentChanges[]"), version(params["textDocument"]), now);
    } else if (method == "textDocument/didClose") {
      const std::string uri = documentParams(params).uri;
      documents_.erase(uri);
      sendMessage({{"jsonrpc", "2.0"},
                   {"method", "textDocument/publishDiagnostics"},
                   {"params", {{"uri", uri}, {"diagnostics", json::array()}}}});
    }
  } catch (const RequestError& e) {
    log(cat(method, ": ", e.message));
  } catch (const std::exception& e) {
    log(cat(method, " failed: ", e.what()));
  }
}

void Server::change(const std::string& uri, std::string text, std::int64_t version,
                    Clock::time_point now) {
  Document& d = documents_[uri];
  d.pending = std::move(text);
  d.version = version;
  d.waiting = true;
  d.due = now + delay_;
}

void Server::analyseNow(const std::string& uri, Document& d) {
  d.waiting = false;
  d.analysis.reset();  // the old result goes before the new one is made
  d.analysis.emplace(std::exchange(d.pending, std::string()), d.version, encoding_);
  std::string body =
      cat(R"({"jsonrpc":"2.0","method":"textDocument/publishDiagnostics","params":{"uri":)",
          dumped(uri), R"(,"version":)", d.version, R"(,"diagnostics":)");
  d.analysis->writeDiagnostics(body);
  body += "}}";
  send_(body);
}

void Server::analyseDue(Clock::time_point now) {
  for (auto& [uri, d] : documents_)
    if (d.waiting && d.due <= now) analyseNow(uri, d);
}

void Server::flush() {
  for (auto& [uri, d] : documents_)
    if (d.waiting) analyseNow(uri, d);
}

std::optional<Clock::time_point> Server::nextDue() const {
  std::optional<Clock::time_point> next;
  for (const auto& [uri, d] : documents_)
    if (d.waiting && (!next || d.due < *next)) next = d.due;
  return next;
}

// The analysis of the newest text of the document a request names: a
// change still waiting is analysed first.
const DocumentAnalysis& Server::analysisOf(const std::string& uri) {
  const auto found = documents_.find(uri);
  if (found == documents_.end()) throw RequestError{kInvalidParams, cat("no open document ", uri)};
  if (found->second.waiting) analyseNow(uri, found->second);
  return *found->second.analysis;
}

// The server is initialized only by an initialize it answers: one whose
// parameters cannot be read leaves it waiting for another.
json Server::initialize(const json& params) {
  if (initialized_) throw RequestError{kInvalidRequest, "initialize came twice"};
  static const json kNothing = json::object();
  const json& offered = params.is_object() && params.contains("capabilities")
                            ? object(params["capabilities"], "params.capabilities")
                            : kNothing;
  encoding_ = negotiated(offered);
  initialized_ = true;
  json result = {{"capabilities", capabilities(encoding_)},
                 {"serverInfo", {{"name", "aliasclasses"}, {"version", ALIASCLASSES_VERSION}}}};
  if (encoding_ == Encoding::Utf8 && offered.contains("offsetEncoding"))
    result["offsetEncoding"] = "utf-8";
  return result;
}

json Server::shutdown(const json&) {
  shutDown_ = true;
  return nullptr;
}

json Server::hover(const json& params) {
  const PositionParams p = positionParams(params);
  const DocumentAnalysis& a = analysisOf(p.uri);
  const auto place = a.placeAt(p.position);
  return place ? a.hover(*place) : json(nullptr);
}

json Server::highlight(const json& params) {
  const PositionParams p = positionParams(params);
  const DocumentAnalysis& a = analysisOf(p.uri);
  const auto place = a.placeAt(p.position);
  return place ? a.highlights(*place) : json(nullptr);
}

json Server::references(const json& params) {
  const PositionParams p = positionParams(params);
  const DocumentAnalysis& a = analysisOf(p.uri);
  const auto place = a.placeAt(p.position);
  return place ? a.references(p.uri, *place) : json(nullptr);
}

json Server::definition(const json& params) {
  const PositionParams p = positionParams(params);
  const DocumentAnalysis& a = analysisOf(p.uri);
  const auto place = a.placeAt(p.position);
  return place ? a.definition(p.uri, *place) : json(nullptr);
}

json Server::symbols(const json& params) { return analysisOf(documentParams(params).uri).symbols(); }

json Server::codeLens(const json& params) {
  const DocumentParams p = documentParams(params);
  return analysisOf(p.uri).codeLenses(p.uri);
}

DocumentAnalysis::Place Server::placeAt(const DocumentAnalysis& a, const json& value,
                                        std::string_view where) {
  const LineCharacter at = position(value, where);
  const auto place = a.placeAt(at);
  if (!place) throw RequestError{kInvalidParams, cat("no access path at line ", at.line + 1)};
  return *place;
}

// The chain between the two sides of an assignment, from a code lens:
// shown to the user, and given back. Its arguments are those the lens
// gave: the document, its version and the two paths.
json Server::executeCommand(const json& params) {
  const std::string& command = string(member(params, "params", "command"), "params.command");
  if (command != kWhyCommand) throw RequestError{kInvalidParams, cat("no command ", command)};
  const json& arguments = member(params, "params", "arguments");
  if (!arguments.is_array() || arguments.size() != 4)
    throw RequestError{kInvalidParams,
                       "params.arguments: [uri, version, path, path] is wanted, as the lens gives"};
  const DocumentAnalysis& a = analysisOf(string(arguments[0], "params.arguments[0]"));
  if (a.version() != integer(arguments[1], "params.arguments[1]", INT64_MIN, INT64_MAX))
    throw RequestError{kInvalidParams, "the document has changed since: ask again"};
  const auto paths = static_cast<std::int64_t>(a.result().pathCount());
  if (paths == 0) throw RequestError{kInvalidParams, "the document has no access paths"};
  const auto x = static_cast<std::uint32_t>(integer(arguments[2], "params.arguments[2]", 0, paths - 1));
  const auto y = static_cast<std::uint32_t>(integer(arguments[3], "params.arguments[3]", 0, paths - 1));
  std::string text = a.explanation(x, y);
  sendMessage({{"jsonrpc", "2.0"},
               {"method", "window/showMessage"},
               {"params", {{"type", kInfoMessage}, {"message", text}}}});
  return text;
}

// aliasclasses/why {textDocument, a, b?}: the paths at the positions and
// what --explain A,B (or --explain A) says of them.
json Server::why(const json& params) {
  const DocumentAnalysis& a = analysisOf(documentParams(params).uri);
  const DocumentAnalysis::Place x = placeAt(a, member(params, "params", "a"), "params.a");
  json answer = {{"a", a.result().path(x.path)}};
  std::uint32_t y = kNone;
  if (params.contains("b") && !params["b"].is_null()) {
    y = placeAt(a, params["b"], "params.b").path;
    answer["b"] = a.result().path(y);
  }
  answer["explanation"] = a.explanation(x.path, y);
  return answer;
}

}  // namespace aliasclasses::lsp
