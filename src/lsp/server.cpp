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

LineCharacter lineCharacter(const json& position) {
  return {position.at("line").get<std::uint32_t>(), position.at("character").get<std::uint32_t>()};
}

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
  json message = json::parse(body, nullptr, false);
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
  const auto text = [](json& j) { return std::move(j.at("text").get_ref<std::string&>()); };
  try {
    if (method == "textDocument/didOpen") {
      json& d = params.at("textDocument");
      change(d.at("uri"), text(d), d.value("version", std::int64_t{0}), now);
    } else if (method == "textDocument/didChange") {
      json& changes = params.at("contentChanges");
      if (changes.empty()) return;
      const json& d = params.at("textDocument");
      change(d.at("uri"), text(changes.back()), d.value("version", std::int64_t{0}), now);
    } else if (method == "textDocument/didClose") {
      const std::string uri = params.at("textDocument").at("uri");
      documents_.erase(uri);
      sendMessage({{"jsonrpc", "2.0"},
                   {"method", "textDocument/publishDiagnostics"},
                   {"params", {{"uri", uri}, {"diagnostics", json::array()}}}});
    }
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
const DocumentAnalysis& Server::analysisOf(const json& params) {
  const std::string uri = params.at("textDocument").at("uri");
  const auto found = documents_.find(uri);
  if (found == documents_.end()) throw RequestError{kInvalidParams, cat("no open document ", uri)};
  if (found->second.waiting) analyseNow(uri, found->second);
  return *found->second.analysis;
}

json Server::initialize(const json& params) {
  if (initialized_) throw RequestError{kInvalidRequest, "initialize came twice"};
  initialized_ = true;
  encoding_ = negotiated(params.value("capabilities", json::object()));
  json result = {{"capabilities", capabilities(encoding_)},
                 {"serverInfo", {{"name", "aliasclasses"}, {"version", ALIASCLASSES_VERSION}}}};
  if (encoding_ == Encoding::Utf8 && params.contains("capabilities") &&
      params["capabilities"].contains("offsetEncoding"))
    result["offsetEncoding"] = "utf-8";
  return result;
}

json Server::shutdown(const json&) {
  shutDown_ = true;
  return nullptr;
}

json Server::hover(const json& params) {
  const DocumentAnalysis& a = analysisOf(params);
  const auto place = a.placeAt(lineCharacter(params.at("position")));
  return place ? a.hover(*place) : json(nullptr);
}

json Server::highlight(const json& params) {
  const DocumentAnalysis& a = analysisOf(params);
  const auto place = a.placeAt(lineCharacter(params.at("position")));
  return place ? a.highlights(*place) : json(nullptr);
}

json Server::references(const json& params) {
  const DocumentAnalysis& a = analysisOf(params);
  const auto place = a.placeAt(lineCharacter(params.at("position")));
  return place ? a.references(params["textDocument"]["uri"], *place) : json(nullptr);
}

json Server::definition(const json& params) {
  const DocumentAnalysis& a = analysisOf(params);
  const auto place = a.placeAt(lineCharacter(params.at("position")));
  return place ? a.definition(params["textDocument"]["uri"], *place) : json(nullptr);
}

json Server::symbols(const json& params) { return analysisOf(params).symbols(); }

json Server::codeLens(const json& params) {
  return analysisOf(params).codeLenses(params["textDocument"]["uri"]);
}

DocumentAnalysis::Place Server::placeAt(const DocumentAnalysis& a, const json& position) {
  const auto place = a.placeAt(lineCharacter(position));
  if (!place)
    throw RequestError{kInvalidParams, cat("no access path at line ",
                                           position.at("line").get<std::uint32_t>() + 1)};
  return *place;
}

// The chain between the two sides of an assignment, from a code lens:
// shown to the user, and given back.
json Server::executeCommand(const json& params) {
  if (params.at("command") != kWhyCommand)
    throw RequestError{kInvalidParams, cat("no command ", params["command"].dump())};
  const json& arguments = params.at("arguments");
  const DocumentAnalysis& a = analysisOf({{"textDocument", {{"uri", arguments.at(0)}}}});
  if (a.version() != arguments.at(1).get<std::int64_t>())
    throw RequestError{kInvalidParams, "the document has changed since: ask again"};
  const auto x = arguments.at(2).get<std::uint32_t>(), y = arguments.at(3).get<std::uint32_t>();
  if (x >= a.result().pathCount() || y >= a.result().pathCount())
    throw RequestError{kInvalidParams, "no such path"};
  std::string text = a.explanation(x, y);
  sendMessage({{"jsonrpc", "2.0"},
               {"method", "window/showMessage"},
               {"params", {{"type", kInfoMessage}, {"message", text}}}});
  return text;
}

// aliasclasses/why {textDocument, a, b?}: the paths at the positions and
// what --explain A,B (or --explain A) says of them.
json Server::why(const json& params) {
  const DocumentAnalysis& a = analysisOf(params);
  const DocumentAnalysis::Place x = placeAt(a, params.at("a"));
  json answer = {{"a", a.result().path(x.path)}};
  std::uint32_t y = kNone;
  if (params.contains("b") && !params["b"].is_null()) {
    y = placeAt(a, params["b"]).path;
    answer["b"] = a.result().path(y);
  }
  answer["explanation"] = a.explanation(x.path, y);
  return answer;
}

}  // namespace aliasclasses::lsp
