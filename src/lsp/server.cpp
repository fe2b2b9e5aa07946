// The protocol: the life cycle, the documents, and each method's answer.
#include "lsp/server.h"

#include <exception>
#include <utility>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "text/text_join.h"

namespace aliasclasses::lsp {

using nlohmann::json;

namespace {

constexpr int kInfoMessage = 3, kLogMessage = 4;
constexpr int kIncrementalSync = 2;
constexpr std::string_view kWhyCommand = "aliasclasses.why";

void flag(JsonStream& out, const JsonKey& key, bool value) {
  out.key(key);
  out.boolean(value);
}

void text(JsonStream& out, const JsonKey& key, std::string_view value) {
  out.key(key);
  out.string(value);
}

// An object of one flag.
void flagIn(JsonStream& out, const JsonKey& key, const JsonKey& name, bool value) {
  out.key(key);
  out.openObject();
  flag(out, name, value);
  out.close();
}

// The start of a notification, up to the inside of its parameters.
void openNotification(JsonStream& out, std::string_view method) {
  out.openObject();
  text(out, "jsonrpc", "2.0");
  text(out, "method", method);
  out.key("params");
  out.openObject();
}

// What the server does, its members in the order of their names, as the
// answer has always listed them.
void writeCapabilities(Encoding encoding, JsonStream& out) {
  out.openObject();
  flagIn(out, "codeLensProvider", "resolveProvider", true);
  flag(out, "definitionProvider", true);
  out.key("diagnosticProvider");
  out.openObject();
  flag(out, "interFileDependencies", false);
  flag(out, "workspaceDiagnostics", false);
  out.close();
  flag(out, "documentHighlightProvider", true);
  flag(out, "documentSymbolProvider", true);
  out.key("executeCommandProvider");
  out.openObject();
  out.key("commands");
  out.openArray();
  out.string(kWhyCommand);
  out.close();
  out.close();
  flagIn(out, "experimental", "aliasclassesWhy", true);
  flag(out, "hoverProvider", true);
  text(out, "positionEncoding", encodingName(encoding));
  flag(out, "referencesProvider", true);
  out.key("textDocumentSync");
  out.openObject();
  out.key("change");
  out.number(kIncrementalSync);
  flag(out, "openClose", true);
  out.close();
  out.close();
}

// A message this long leaves behind it free memory worth giving back.
constexpr std::size_t kLongMessage = std::size_t{1} << 20;

// The free memory of the heap handed back to the system, so that the
// server's size after a large answer or a new analysis is what it holds,
// not the most it ever held.
void giveBackMemory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

}  // namespace

Server::Server(Send send, Clock::duration delay) : send_(std::move(send)), delay_(delay) {}

// A message is written into its text as it is made, so that one of a
// hundred megabytes is never copied; the text goes once it is sent.
void Server::sendWritten(FunctionRef<void(JsonStream&)> write) {
  std::string body;
  {
    TextOut text(body);
    JsonStream out(text, kMessageStyle);
    write(out);
  }
  send_(body);
  const bool large = body.size() > kLongMessage;
  body = std::string();
  if (large) giveBackMemory();
}

// A notification whose parameters are a message of its type.
void Server::notifyMessage(std::string_view method, int type, std::string_view message) {
  sendWritten([&](JsonStream& out) {
    openNotification(out, method);
    text(out, "message", message);
    out.key("type");
    out.number(type);
    out.close();
    out.close();
  });
}

void Server::replyError(const json& id, int code, std::string_view message) {
  sendWritten([&](JsonStream& out) {
    out.openObject();
    out.key("error");
    out.openObject();
    out.key("code");
    out.number(code);
    text(out, "message", message);
    out.close();
    out.key("id");
    writeValue(out, id);
    text(out, "jsonrpc", "2.0");
    out.close();
  });
}

void Server::log(std::string_view text) { notifyMessage("window/logMessage", kLogMessage, text); }

// The id of a message that could not be read is unknown, so the reply carries a null id. It serves
// both a bad frame header, reported by the loop, and a body that fails to parse.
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
      {"codeLens/resolve", &Server::resolveCodeLens},
      {"textDocument/diagnostic", &Server::pullDiagnostics},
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
    return replyError(id, kInvalidParams,
                      cat("params: an object is wanted, not ", params.type_name()));
  // The answer's text is made whole before it is sent, so that a request
  // that fails part way is answered with its error alone.
  try {
    sendWritten([&](JsonStream& out) {
      out.openObject();
      text(out, "jsonrpc", "2.0");
      out.key("id");
      writeValue(out, id);
      out.key("result");
      (this->*handler)(params, out);
      out.close();
    });
  } catch (const RequestError& e) {
    replyError(id, e.code, e.message);
  } catch (const std::exception& e) {
    replyError(id, kInternalError, cat(method, " failed: ", e.what()));
  }
}

void Server::notification(json& message, Clock::time_point now) {
  const std::string method = message["method"];
  if (method == "exit") {
    finished_ = exited_ = true;
    return;
  }
  if (!initialized_ || shutDown_) return;
  json& params = message["params"];
  // The text of a document is moved out of the message, not copied.
  const auto textOf = [](json& j, std::string_view where) -> std::string {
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
      change(uri, textOf(d, "params.textDocument"), version(d), now);
    } else if (method == "textDocument/didChange") {
      const std::string uri = documentParams(params).uri;
      json& changes = params["contentChanges"];
      if (!changes.is_array())
        throw RequestError{kInvalidParams, "params.contentChanges: an array is wanted"};
      if (changes.empty()) return;
      std::string newest = edited(uri, changes);
      change(uri, std::move(newest), version(params["textDocument"]), now);
    } else if (method == "textDocument/didClose") {
      const std::string uri = documentParams(params).uri;
      documents_.erase(uri);
      sendWritten([&](JsonStream& out) {
        openNotification(out, "textDocument/publishDiagnostics");
        out.key("diagnostics");
        out.openArray();
        out.close();
        text(out, "uri", uri);
        out.close();
        out.close();
      });
    }
  } catch (const RequestError& e) {
    log(cat(method, ": ", e.message));
  } catch (const std::exception& e) {
    log(cat(method, " failed: ", e.what()));
  }
}

// The text after the changes, in order: a change with a range replaces
// those characters of the text before it, one without replaces it all (the
// text of such a change is moved out of the message, not copied).
std::string Server::edited(const std::string& uri, nlohmann::json& changes) {
  std::string text;
  bool known = false;
  // The positions of the text as it stands: those of its analysis while
  // no change has been made to it, so that a keystroke does not count the
  // lines of the whole document again.
  const TextPositions* analysed = nullptr;
  if (const auto found = documents_.find(uri); found != documents_.end()) {
    const Document& d = found->second;
    known = d.waiting || d.analysis;
    if (d.waiting) {
      text = d.pending;
    } else if (d.analysis) {
      text = d.analysis->result().input();
      analysed = &d.analysis->positions();
    }
  }
  std::optional<TextPositions> counted;
  for (json& c : changes) {
    const std::string& replacement =
        string(member(c, "params.contentChanges[]", "text"), "params.contentChanges[].text");
    if (!c.contains("range")) {
      text = std::move(c["text"].get_ref<std::string&>());
      known = true;
      analysed = nullptr;
      continue;
    }
    if (!known) throw RequestError{kInvalidParams, cat("no open document ", uri)};
    const json& r = c["range"];
    if (!analysed) counted.emplace(text, client_.encoding);
    const TextPositions& positions = analysed ? *analysed : *counted;
    const std::size_t start =
        positions.offset(position(member(r, "params.contentChanges[].range", "start"),
                                  "params.contentChanges[].range.start"));
    const std::size_t end = positions.offset(position(
        member(r, "params.contentChanges[].range", "end"), "params.contentChanges[].range.end"));
    if (end < start)
      throw RequestError{kInvalidParams,
                         "params.contentChanges[].range: its end is before its start"};
    text.replace(start, end - start, replacement);
    analysed = nullptr;
  }
  return text;
}

void Server::change(const std::string& uri, std::string text, std::int64_t version,
                    Clock::time_point now) {
  Document& d = documents_[uri];
  d.pending = std::move(text);
  d.version = version;
  d.waiting = true;
  const bool burst = d.changed && now - *d.changed < delay_;
  d.changed = now;
  d.due = burst ? now + delay_ : now;
}

void Server::analyseNow(const std::string& uri, Document& d) {
  d.waiting = false;
  d.analysis.reset();  // the old result goes before the new one is made
  d.analysis.emplace(std::exchange(d.pending, std::string()), d.version, client_.encoding);
  sendWritten([&](JsonStream& out) {
    openNotification(out, "textDocument/publishDiagnostics");
    text(out, "uri", uri);
    out.key("version");
    out.number(d.version);
    out.key("diagnostics");
    d.analysis->writeDiagnostics(out, client_.maxDiagnostics);
    out.close();
    out.close();
  });
  if (d.analysis->result().input().size() > kLongMessage) giveBackMemory();
}

// analyseNow() changes an entry but adds and erases none, so the iteration stays valid.
void Server::analyseDue(Clock::time_point now) {
  for (auto& [uri, d] : documents_)
    if (d.waiting && d.due <= now) analyseNow(uri, d);
}

void Server::flush() {
  for (auto& [uri, d] : documents_)
    if (d.waiting) analyseNow(uri, d);
}

// The earliest due time among waiting documents, or nothing, in which case the loop waits for
// input without a limit.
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
void Server::initialize(const json& params, JsonStream& out) {
  if (initialized_) throw RequestError{kInvalidRequest, "initialize came twice"};
  client_ = clientCapabilities(params);
  initialized_ = true;
  out.openObject();
  out.key("capabilities");
  writeCapabilities(client_.encoding, out);
  if (client_.encoding != Encoding::Utf16 && client_.offsetEncoding)
    text(out, "offsetEncoding", encodingName(client_.encoding));
  out.key("serverInfo");
  out.openObject();
  text(out, "name", "aliasclasses");
  text(out, "version", ALIASCLASSES_VERSION);
  out.close();
  out.close();
}

void Server::shutdown(const json&, JsonStream& out) {
  shutDown_ = true;
  out.null();
}

void Server::hover(const json& params, JsonStream& out) {
  const PositionParams p = positionParams(params);
  const DocumentAnalysis& a = analysisOf(p.uri);
  const auto place = a.placeAt(p.position);
  if (!place) return out.null();
  a.writeHover(*place, client_.markdownHover, out);
}

void Server::highlight(const json& params, JsonStream& out) {
  const PositionParams p = positionParams(params);
  const DocumentAnalysis& a = analysisOf(p.uri);
  const auto place = a.placeAt(p.position);
  if (!place) return out.null();
  a.writeHighlights(*place, out);
}

// The places of the class, and first the declaration of the path asked
// about when the client wants it.
void Server::references(const json& params, JsonStream& out) {
  const PositionParams p = positionParams(params);
  const json context = params.value("context", json::object());
  const bool declaration =
      context.is_object() && context.contains("includeDeclaration") &&
      boolean(context["includeDeclaration"], "params.context.includeDeclaration");
  const DocumentAnalysis& a = analysisOf(p.uri);
  const auto place = a.placeAt(p.position);
  if (!place) return out.null();
  a.writeReferences(p.uri, *place, declaration, out);
}

void Server::definition(const json& params, JsonStream& out) {
  const PositionParams p = positionParams(params);
  const DocumentAnalysis& a = analysisOf(p.uri);
  const auto place = a.placeAt(p.position);
  if (!place) return out.null();
  a.writeDefinition(p.uri, *place, out);
}

void Server::symbols(const json& params, JsonStream& out) {
  const DocumentParams p = documentParams(params);
  analysisOf(p.uri).writeSymbols(p.uri, client_.hierarchicalSymbols, out);
}

// The lenses of the range asked for (all of the document without one),
// each with its title and no command: codeLens/resolve gives the command,
// so that a document of a million assignments makes no million commands.
void Server::codeLens(const json& params, JsonStream& out) {
  const DocumentParams p = documentParams(params);
  std::optional<std::pair<LineCharacter, LineCharacter>> range;
  if (params.contains("range") && !params["range"].is_null()) {
    const json& r = params["range"];
    range.emplace(position(member(r, "params.range", "start"), "params.range.start"),
                  position(member(r, "params.range", "end"), "params.range.end"));
  }
  analysisOf(p.uri).writeCodeLenses(p.uri, range, out);
}

// A lens with its command, from the data its codeLens answer gave it.
void Server::resolveCodeLens(const json& params, JsonStream& out) {
  const json& data = member(params, "params", "data");
  const std::string& uri = string(member(data, "params.data", "uri"), "params.data.uri");
  const DocumentAnalysis& a = analysisOf(uri);
  if (a.version() !=
      integer(member(data, "params.data", "version"), "params.data.version", INT64_MIN, INT64_MAX))
    throw RequestError{kContentModified, "the document has changed since: ask again"};
  const auto lens = integer(member(data, "params.data", "lens"), "params.data.lens", 0,
                            static_cast<std::int64_t>(a.result().assignmentCount()) - 1);
  if (!a.hasLens(static_cast<std::size_t>(lens)))
    throw RequestError{kInvalidParams, "params.data.lens: no lens of the document"};
  a.writeResolvedLens(uri, static_cast<std::size_t>(lens), data, out);
}

// The diagnostics of a document when the client pulls them, as they are
// published.
void Server::pullDiagnostics(const json& params, JsonStream& out) {
  const DocumentParams p = documentParams(params);
  const DocumentAnalysis& a = analysisOf(p.uri);
  out.openObject();
  text(out, "kind", "full");
  out.key("items");
  a.writeDiagnostics(out, client_.maxDiagnostics);
  out.close();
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
void Server::executeCommand(const json& params, JsonStream& out) {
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
  const auto x =
      static_cast<std::uint32_t>(integer(arguments[2], "params.arguments[2]", 0, paths - 1));
  const auto y =
      static_cast<std::uint32_t>(integer(arguments[3], "params.arguments[3]", 0, paths - 1));
  const std::string explained = a.explanation(x, y);
  notifyMessage("window/showMessage", kInfoMessage, explained);
  out.string(explained);
}

// aliasclasses/why {textDocument, a, b?}: the paths at the positions and
// what --explain A,B (or --explain A) says of them.
void Server::why(const json& params, JsonStream& out) {
  const DocumentAnalysis& a = analysisOf(documentParams(params).uri);
  const DocumentAnalysis::Place x = placeAt(a, member(params, "params", "a"), "params.a");
  std::uint32_t y = kNone;
  if (params.contains("b") && !params["b"].is_null()) y = placeAt(a, params["b"], "params.b").path;
  out.openObject();
  text(out, "a", a.result().path(x.path));
  if (y != kNone) text(out, "b", a.result().path(y));
  text(out, "explanation", a.explanation(x.path, y));
  out.close();
}

}  // namespace aliasclasses::lsp
