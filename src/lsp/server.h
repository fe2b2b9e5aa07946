// The language server's protocol state: what it has been told, the open
// documents and their analyses, and the answers. It reads message bodies
// and writes message bodies; time comes in as an argument, so that what it
// does depends on nothing but what it is given (serve.h runs it on the
// process's streams and clock).
//
// A change is analysed at once when it is the first to its document for
// `delay`; one that follows another within `delay` (a burst) is analysed
// once `delay` has gone by without another, and any change as soon as a
// request needs its analysis. A burst costs two analyses, its first
// change's and its newest's, a lone change no wait, and every answer and
// every publication is of the newest text the server has read.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "lsp/document_analysis.h"
#include "lsp/protocol.h"
#include "lsp/text_positions.h"
#include "outputs/json_stream.h"
#include "text/function_ref.h"

namespace aliasclasses::lsp {

using Clock = std::chrono::steady_clock;

class Server {
 public:
  // Sends one message body.
  using Send = std::function<void(const std::string& body)>;

  explicit Server(Send send, Clock::duration delay = std::chrono::milliseconds(10));

  // One message body as read, or a frame whose header or body could not be read.
  void receive(std::string_view body, Clock::time_point now);
  void malformed(std::string_view reason);
  // Analyses and publishes every document whose change is due at `now`.
  void analyseDue(Clock::time_point now);
  // When the next change will be due, if one waits.
  std::optional<Clock::time_point> nextDue() const;
  // Analyses every change that waits: the input ended, or a test asks.
  void flush();

  bool finished() const { return finished_; }
  // 0 after shutdown and exit, 1 after exit alone or the end of input.
  int exitStatus() const { return shutDown_ && exited_ ? 0 : 1; }
  void endOfInput() { finished_ = true; }

 private:
  struct Document {
    std::string pending;  // the newest text, while it waits to be analysed
    std::int64_t version = 0;
    bool waiting = false;
    Clock::time_point due;
    std::optional<Clock::time_point> changed;  // when the last change came
    std::optional<DocumentAnalysis> analysis;
  };
  // A method's handler: it writes the result to `out` as it makes it.
  using Handler = void (Server::*)(const nlohmann::json& params, JsonStream& out);

  void request(const nlohmann::json& message);
  void notification(nlohmann::json& message, Clock::time_point now);
  void sendWritten(FunctionRef<void(JsonStream&)> write);
  void notifyMessage(std::string_view method, int type, std::string_view message);
  void replyError(const nlohmann::json& id, int code, std::string_view message);
  void log(std::string_view text);

  std::string edited(const std::string& uri, nlohmann::json& changes);
  void change(const std::string& uri, std::string text, std::int64_t version,
              Clock::time_point now);
  void analyseNow(const std::string& uri, Document& d);
  const DocumentAnalysis& analysisOf(const std::string& uri);
  DocumentAnalysis::Place placeAt(const DocumentAnalysis& a, const nlohmann::json& position,
                                  std::string_view where);

  void initialize(const nlohmann::json& params, JsonStream& out);
  void shutdown(const nlohmann::json& params, JsonStream& out);
  void hover(const nlohmann::json& params, JsonStream& out);
  void highlight(const nlohmann::json& params, JsonStream& out);
  void references(const nlohmann::json& params, JsonStream& out);
  void definition(const nlohmann::json& params, JsonStream& out);
  void symbols(const nlohmann::json& params, JsonStream& out);
  void codeLens(const nlohmann::json& params, JsonStream& out);
  void resolveCodeLens(const nlohmann::json& params, JsonStream& out);
  void pullDiagnostics(const nlohmann::json& params, JsonStream& out);
  void executeCommand(const nlohmann::json& params, JsonStream& out);
  void why(const nlohmann::json& params, JsonStream& out);
  static Handler handlerOf(std::string_view method);

  Send send_;
  Clock::duration delay_;
  ClientCapabilities client_;
  bool initialized_ = false, shutDown_ = false, exited_ = false, finished_ = false;
  std::map<std::string, Document, std::less<>> documents_;
};

}  // namespace aliasclasses::lsp
