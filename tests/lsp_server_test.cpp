// The language server in-process: the life cycle and its errors, the
// debounced analyses, and the answers on a small program. Time is given to
// the server, never waited for.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "lsp/server.h"
#include "text/text_join.h"

namespace aliasclasses::lsp {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

constexpr const char* kUri = "file:///t.c";
// p, &x and q in one class, x, *q and y in another.
constexpr const char* kTypical =
    "struct S { int a; int *b; };\nint x, y, *p, *q;\nstruct S s, t;\n"
    "p = &x;\nq = p;\n*q = y;\nt = s;\n";

class Session {
 public:
  // The callback holds `this`, so a Session must stay where it was made. It writes to sent_, which
  // is constructed after server_, so it can be called only once the Session is complete.
  Session() : server_([this](const std::string& body) { sent_.push_back(json::parse(body)); }) {}

  void send(const json& message) { server_.receive(message.dump(), now_); }
  json request(const std::string& method, json params = json::object()) {
    sent_.clear();
    send({{"jsonrpc", "2.0"}, {"id", ++id_}, {"method", method}, {"params", params}});
    for (const json& m : sent_)
      if (m.contains("id") && m["id"] == id_) return m;
    ADD_FAILURE() << method << " was not answered";
    return nullptr;
  }
  void notify(const std::string& method, json params = json::object()) {
    send({{"jsonrpc", "2.0"}, {"method", method}, {"params", params}});
  }
  void start(json capabilities = json::object(), json options = json::object()) {
    const json r =
        request("initialize", {{"capabilities", capabilities}, {"initializationOptions", options}});
    encoding_ = r["result"]["capabilities"]["positionEncoding"];
    notify("initialized");
  }
  void open(const std::string& text, int version = 1) {
    notify("textDocument/didOpen",
           {{"textDocument",
             {{"uri", kUri}, {"languageId", "c"}, {"version", version}, {"text", text}}}});
  }
  void edit(const std::string& text, int version) {
    notify("textDocument/didChange", {{"textDocument", {{"uri", kUri}, {"version", version}}},
                                      {"contentChanges", {{{"text", text}}}}});
  }
  json at(const std::string& method, int line, int character) {
    return request(method, {{"textDocument", {{"uri", kUri}}},
                            {"position", {{"line", line}, {"character", character}}}})["result"];
  }
  // The lenses of the document, each resolved.
  json lenses() {
    json list = request("textDocument/codeLens", {{"textDocument", {{"uri", kUri}}}})["result"];
    for (json& lens : list) {
      EXPECT_FALSE(lens.contains("command")) << "a lens's command comes when it is resolved";
      lens = request("codeLens/resolve", lens)["result"];
    }
    return list;
  }
  // The publications sent since the last look.
  std::vector<json> published() {
    std::vector<json> p;
    for (const json& m : sent_)
      if (m.value("method", "") == "textDocument/publishDiagnostics") p.push_back(m["params"]);
    sent_.clear();
    return p;
  }

  Server server_;
  std::vector<json> sent_;
  Clock::time_point now_{};
  int id_ = 0;
  std::string encoding_;
};

// Uses at(), which throws on an answer without an error, so a success where an error was expected
// fails the test.
int errorCode(const json& m) { return m.at("error").at("code"); }

TEST(ServerLife, ErrorsAreAnsweredAndTheServerGoesOn) {
  Session s;
  EXPECT_EQ(errorCode(s.request("textDocument/hover")), kServerNotInitialized);
  s.sent_.clear();
  s.notify("textDocument/didOpen", {{"textDocument", {{"uri", kUri}, {"text", "p = q;"}}}});
  EXPECT_TRUE(s.sent_.empty()) << "a notification before initialize is dropped";
  s.start();
  EXPECT_EQ(errorCode(s.request("initialize")), kInvalidRequest);
  EXPECT_EQ(errorCode(s.request("no/such")), kMethodNotFound);
  s.sent_.clear();
  s.notify("$/no.such");
  EXPECT_TRUE(s.sent_.empty()) << "an unknown notification is ignored";
  // A body that is no JSON, or no message.
  s.server_.receive("{\"id\": 1,", s.now_);
  EXPECT_EQ(errorCode(s.sent_.back()), kParseError);
  EXPECT_TRUE(s.sent_.back()["id"].is_null());
  s.server_.receive("[1]", s.now_);
  EXPECT_EQ(errorCode(s.sent_.back()), kInvalidRequest);
  // A handler that fails on its parameters.
  s.open(kTypical);
  const json bad =
      s.request("textDocument/hover", {{"textDocument", {{"uri", kUri}}}, {"position", "here"}});
  EXPECT_EQ(errorCode(bad), kInvalidParams);
  EXPECT_EQ(
      errorCode(s.request("textDocument/hover", {{"textDocument", {{"uri", "file:///none"}}},
                                                 {"position", {{"line", 0}, {"character", 0}}}})),
      kInvalidParams);
  EXPECT_FALSE(s.at("textDocument/hover", 4, 0).is_null()) << "still serving";
}

// Parameters of the wrong shape, for every method: invalid params, with a
// message that names the member and what it should be, and the server goes
// on. Positions are whole numbers in the protocol's range, never wrapped.
TEST(ServerLife, WrongParametersAreInvalidParamsToldInWords) {
  Session s;
  s.start();
  s.open(kTypical);
  const json doc = {{"uri", kUri}};
  const json at = {{"line", 4}, {"character", 0}};
  const auto with = [&](json position) {
    return json{{"textDocument", doc}, {"position", std::move(position)}};
  };
  const json lens = s.lenses()[0];
  const json args = lens["command"]["arguments"];
  const auto argsWith = [&](std::size_t k, json value) {
    json a = args;
    a[k] = std::move(value);
    return json{{"command", "aliasclasses.why"}, {"arguments", a}};
  };
  const struct {
    const char* method;
    json params;
    const char* message;
  } cases[] = {
      {"textDocument/hover", with({{"line", "4"}, {"character", 0}}),
       "params.position.line: a whole number from 0 to 2147483647 is wanted, not string"},
      {"textDocument/hover", {{"textDocument", doc}}, "params: the member 'position' is missing"},
      {"textDocument/hover", with({{"line", 4294967297}, {"character", 0}}),
       "params.position.line: a whole number from 0 to 2147483647 is wanted, not 4294967297"},
      {"textDocument/hover", with({{"line", 4}, {"character", 4294967296}}),
       "params.position.character: a whole number from 0 to 2147483647 is wanted, not 4294967296"},
      {"textDocument/hover", with({{"line", -4294967295}, {"character", 0}}),
       "params.position.line: a whole number from 0 to 2147483647 is wanted, not -4294967295"},
      {"textDocument/hover", with({{"line", 1.9}, {"character", 0}}),
       "params.position.line: a whole number from 0 to 2147483647 is wanted, not 1.9"},
      {"textDocument/hover", with({{"line", 4}, {"character", -1}}),
       "params.position.character: a whole number from 0 to 2147483647 is wanted, not -1"},
      {"textDocument/documentHighlight",
       {{"textDocument", {{"uri", 7}}}, {"position", at}},
       "params.textDocument.uri: a string is wanted, not number"},
      {"textDocument/references", json::array({1, 2}), "params: an object is wanted, not array"},
      {"textDocument/definition",
       {{"textDocument", "t.c"}, {"position", at}},
       "params.textDocument: an object is wanted, not string"},
      {"textDocument/documentSymbol", json::object(),
       "params: the member 'textDocument' is missing"},
      {"textDocument/codeLens",
       {{"textDocument", json::object()}},
       "params.textDocument: the member 'uri' is missing"},
      {"aliasclasses/why", {{"textDocument", doc}}, "params: the member 'a' is missing"},
      {"aliasclasses/why",
       {{"textDocument", doc}, {"a", at}, {"b", "x"}},
       "params.b: an object is wanted, not string"},
      {"aliasclasses/why",
       {{"textDocument", doc}, {"a", {{"line", 4}}}},
       "params.a: the member 'character' is missing"},
      {"workspace/executeCommand",
       {{"arguments", args}},
       "params: the member 'command' is missing"},
      {"workspace/executeCommand",
       {{"command", 3}, {"arguments", args}},
       "params.command: a string is wanted, not number"},
      {"workspace/executeCommand",
       {{"command", "aliasclasses.why"}},
       "params: the member 'arguments' is missing"},
      {"workspace/executeCommand",
       {{"command", "aliasclasses.why"}, {"arguments", {kUri}}},
       "params.arguments: [uri, version, path, path] is wanted, as the lens gives"},
      {"workspace/executeCommand", argsWith(0, 5),
       "params.arguments[0]: a string is wanted, not number"},
      {"workspace/executeCommand", argsWith(1, "1"),
       "params.arguments[1]: a whole number from -9223372036854775808 to 9223372036854775807 is "
       "wanted, not string"},
      {"workspace/executeCommand", argsWith(3, 1000),
       "params.arguments[3]: a whole number from 0 to 11 is wanted, not 1000"},
      {"workspace/executeCommand", argsWith(2, -1),
       "params.arguments[2]: a whole number from 0 to 11 is wanted, not -1"},
  };
  for (const auto& c : cases) {
    const json r = s.request(c.method, c.params);
    ASSERT_TRUE(r.contains("error")) << c.method << " " << c.params;
    EXPECT_EQ(errorCode(r), kInvalidParams) << c.method << " " << c.params;
    EXPECT_EQ(r["error"]["message"], c.message) << c.method << " " << c.params;
  }
  s.notify("textDocument/didOpen",
           {{"textDocument", {{"uri", "file:///none.c"}, {"version", 1}, {"text", "int x;\n"}}}});
  const json none =
      s.request("workspace/executeCommand",
                {{"command", "aliasclasses.why"}, {"arguments", {"file:///none.c", 1, 0, 0}}});
  EXPECT_EQ(none["error"]["message"], "the document has no access paths");
  // Past a line's end and past the last line: clamped, not refused.
  EXPECT_FALSE(
      s.request("textDocument/hover", with({{"line", 4}, {"character", 999}})).contains("error"));
  EXPECT_FALSE(
      s.request("textDocument/hover", with({{"line", 999}, {"character", 0}})).contains("error"));
  EXPECT_EQ(s.at("textDocument/hover", 4, 0)["contents"]["value"].get<std::string>().substr(0, 7),
            "**`q`**")
      << "still serving";
}

// A lone surrogate, in either order, is read as U+FFFD, as an editor
// reads it; a pair stays the character it escapes.
TEST(ServerLife, ALoneSurrogateIsTheReplacementCharacter) {
  Session s;
  s.start();
  s.sent_.clear();
  const std::string open =
      R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":)"
      R"({"uri":"file:///t.c","version":1,"text":"/* \udc80\ud800 \ud83d\ude00 \\ud800 */ p = q;\n"}}})";
  s.server_.receive(open, s.now_);
  ASSERT_TRUE(s.sent_.empty()) << s.sent_.front();
  // In UTF-16 units: "/* ", two U+FFFD, " ", the pair of U+1F600, " ",
  // the six characters of "\ud800" and " */ ": p is at 19.
  const json h = s.at("textDocument/hover", 0, 19);
  ASSERT_FALSE(h.is_null()) << "the document was opened as written";
  EXPECT_NE(h["contents"]["value"].get<std::string>().find("**`p`**"), std::string::npos);
  EXPECT_EQ(h["range"]["start"], json({{"line", 0}, {"character", 19}}));
}

TEST(ServerLife, ExitStatusTellsWhetherShutdownCameFirst) {
  Session alone;
  alone.start();
  alone.notify("exit");
  EXPECT_TRUE(alone.server_.finished());
  EXPECT_EQ(alone.server_.exitStatus(), 1);

  Session orderly;
  orderly.start();
  EXPECT_TRUE(orderly.request("shutdown").at("result").is_null());
  EXPECT_EQ(errorCode(orderly.request("textDocument/hover")), kInvalidRequest);
  EXPECT_FALSE(orderly.server_.finished());
  orderly.notify("exit");
  EXPECT_TRUE(orderly.server_.finished());
  EXPECT_EQ(orderly.server_.exitStatus(), 0);

  Session noExit;
  noExit.start();
  noExit.request("shutdown");
  noExit.server_.endOfInput();
  EXPECT_EQ(noExit.server_.exitStatus(), 1) << "the input ended without exit";
}

TEST(ServerDebounce, ABurstIsAnalysedOnceAtItsNewestText) {
  Session s;
  s.start();
  s.open("x = 5;", 1);
  // The document is opened at 0 ms and changed at 3, 6 and 9 ms. Every change starts the wait of
  // 10 ms again, so nothing is due at 18 ms, though the opening alone would have been at 10; the
  // one analysis comes at 19 ms.
  for (int v = 2; v <= 4; ++v) {
    s.now_ += 3ms;
    s.edit(v < 4 ? "x = 5;" : "int p, q, y; p = q;\ny = 7;", v);
  }
  s.server_.analyseDue(s.now_ + 9ms);
  EXPECT_TRUE(s.published().empty()) << "the last change is not due yet";
  ASSERT_TRUE(s.server_.nextDue());
  EXPECT_EQ(*s.server_.nextDue(), s.now_ + 10ms);
  s.server_.analyseDue(s.now_ + 10ms);
  const std::vector<json> p = s.published();
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0]["version"], 4);
  ASSERT_EQ(p[0]["diagnostics"].size(), 1u);
  EXPECT_EQ(p[0]["diagnostics"][0]["range"]["start"]["line"], 1);
  EXPECT_FALSE(s.server_.nextDue());
}

// A change that is the first to its document for 10 ms waits for nothing;
// one that follows another sooner waits for the burst to end.
TEST(ServerDebounce, ALoneChangeIsAnalysedAtOnce) {
  Session s;
  s.start();
  s.open("x = 5;", 1);
  ASSERT_TRUE(s.server_.nextDue());
  EXPECT_EQ(*s.server_.nextDue(), s.now_);
  s.server_.analyseDue(s.now_);
  std::vector<json> p = s.published();
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0]["version"], 1);
  s.now_ += 3ms;
  s.edit("y = 5;", 2);
  s.server_.analyseDue(s.now_ + 9ms);
  EXPECT_TRUE(s.published().empty()) << "3 ms after the change before: a burst";
  s.now_ += 20ms;
  s.edit("int p, q; p = q;\nq = 7;", 3);
  s.server_.analyseDue(s.now_);
  p = s.published();
  ASSERT_EQ(p.size(), 1u) << "20 ms after the change before: at once, at the newest text";
  EXPECT_EQ(p[0]["version"], 3);
  ASSERT_EQ(p[0]["diagnostics"].size(), 1u);
  EXPECT_EQ(p[0]["diagnostics"][0]["range"]["start"]["line"], 1);
  EXPECT_FALSE(s.server_.nextDue());
}

TEST(ServerDebounce, ARequestIsAnsweredFromTheNewestText) {
  Session s;
  s.start();
  s.open("a = b;\n");
  // Brings the first version's analysis to an end and throws its publication away, so that what is
  // counted below belongs to the edit alone.
  s.server_.flush();
  s.published();
  s.edit("c = d;\nq = r;\n", 2);
  const json h = s.at("textDocument/hover", 1, 0);
  ASSERT_FALSE(h.is_null()) << "line 1 exists only in version 2";
  EXPECT_NE(h["contents"]["value"].get<std::string>().find("`q`"), std::string::npos);
  // The change was analysed for the request and published before its answer.
  ASSERT_EQ(s.sent_.size(), 2u);
  EXPECT_EQ(s.sent_[0]["method"], "textDocument/publishDiagnostics");
  EXPECT_EQ(s.sent_[0]["params"]["version"], 2);
  EXPECT_EQ(s.sent_[1]["id"], s.id_);
  // The analysis made for the request settles the waiting one; otherwise the same version would be
  // published twice.
  EXPECT_FALSE(s.server_.nextDue());
}

// A text longer than the message reader reads apart from the rest, with
// what JSON escapes in it (quotes, backslashes, tabs, line ends) and
// characters beyond ASCII: read as written, when opened and when changed.
TEST(ServerDebounce, ALongTextIsReadAsWritten) {
  const auto document = [](const std::string& last) {
    std::string text;
    for (int i = 0; i < 400; ++i)
      text += "/* \"\\\t\xc3\xa9 */ p" + std::to_string(i) + " = q;\r\n";
    return text + "\xf0\x9f\x98\x80 " + last;
  };
  Session s;
  s.start();
  s.open(document("z = p7;\n"));
  ASSERT_GT(s.sent_.size(), 0u);
  s.server_.flush();
  const std::vector<json> p = s.published();
  ASSERT_EQ(p.size(), 1u);
  // Each name is never declared: the first, p0, after the escapes on line
  // 0, and the last, z, on the last line.
  const json& d = p[0]["diagnostics"];
  ASSERT_GT(d.size(), 2u);
  EXPECT_EQ(d.front()["range"], json::parse(R"({"start":{"line":0,"character":11},)"
                                            R"("end":{"line":0,"character":13}})"));
  EXPECT_EQ(d.back()["range"]["start"], json::parse(R"({"line":400,"character":3})"));
  // After U+1F600, two UTF-16 units, and a space.
  const json z = s.at("textDocument/hover", 400, 3);
  ASSERT_FALSE(z.is_null());
  EXPECT_NE(z["contents"]["value"].get<std::string>().find("**`z`**: class 1 of 402 paths"),
            std::string::npos)
      << z;
  EXPECT_EQ(z["range"], json::parse(R"({"start":{"line":400,"character":3},)"
                                    R"("end":{"line":400,"character":4}})"));
  const json q = s.at("textDocument/hover", 7, 16);
  ASSERT_FALSE(q.is_null());
  EXPECT_NE(q["contents"]["value"].get<std::string>().find("**`q`**"), std::string::npos) << q;
  s.edit(document("w = *p7;\n"), 2);
  const json w = s.at("textDocument/hover", 400, 3);
  ASSERT_FALSE(w.is_null());
  EXPECT_NE(w["contents"]["value"].get<std::string>().find("**`w`**: class 2 of 2 paths"),
            std::string::npos)
      << w;
}

// Changes with a range edit the text before them, in order and in the
// encoding's units; one without a range replaces the text.
TEST(ServerDebounce, IncrementalChangesEditTheNewestText) {
  const auto at = [](int line, int character) {
    return json{{"line", line}, {"character", character}};
  };
  const auto edit = [&](json start, json end, std::string text) {
    return json{{"range", {{"start", start}, {"end", end}}}, {"text", text}};
  };
  Session s;
  s.start();
  s.open("/* \xf0\x9f\x98\x80 */ p = q;\n");
  s.server_.flush();
  s.notify("textDocument/didChange",
           {{"textDocument", {{"uri", kUri}, {"version", 2}}},
            {"contentChanges",
             {edit(at(0, 9), at(0, 10), "z"),            // p, after the pair of U+1F600
              edit(at(1, 0), at(1, 0), "t = z;\nw"),     // at the end of the text
              edit(at(2, 1), at(2, 99), " = q;\n")}}});  // past the line's end: clamped
  const json h = s.at("textDocument/documentHighlight", 1, 4);
  std::vector<std::pair<int, int>> places;
  for (const json& e : h)
    places.emplace_back(e["range"]["start"]["line"], e["range"]["start"]["character"]);
  // "/* U+1F600 */ z = q;\nt = z;\nw = q;\n": z, q, t, w in one class.
  EXPECT_EQ(places,
            (std::vector<std::pair<int, int>>{{0, 9}, {0, 13}, {1, 0}, {1, 4}, {2, 0}, {2, 4}}));
  s.notify("textDocument/didChange", {{"textDocument", {{"uri", kUri}, {"version", 3}}},
                                      {"contentChanges", {edit(at(0, 5), at(0, 2), "x")}}});
  EXPECT_EQ(s.sent_.back()["method"], "window/logMessage") << "an end before its start";
  EXPECT_EQ(s.at("textDocument/documentHighlight", 1, 4).size(), 6u) << "the text is as it was";
}

TEST(ServerAnswers, HoverNamesTheClassAndWhyItJoined) {
  Session s;
  s.start();
  s.open(kTypical);
  const json h = s.at("textDocument/hover", 5, 1);  // the q of *q
  const std::string text = h["contents"]["value"];
  EXPECT_EQ(h["contents"]["kind"], "markdown");
  EXPECT_NE(text.find("**`*q`**: class 2 of 3 paths, representative `y`"), std::string::npos)
      << text;
  EXPECT_NE(text.find("{ x  , *q  , y }"), std::string::npos) << text;
  EXPECT_NE(text.find("'y' - '*q': join 4, assignment '*q = y' at line 6"), std::string::npos)
      << text;
  EXPECT_EQ(h["range"],
            json::parse(R"({"start":{"line":5,"character":0},"end":{"line":5,"character":2}})"));
  EXPECT_TRUE(s.at("textDocument/hover", 3, 3).is_null()) << "the '=' names no path";
}

// A class of 31 paths: the hover lists its first 20 members and the first
// 12 lines of the explanation, then "...".
TEST(ServerAnswers, HoverOfALargeClassIsCut) {
  std::string text;
  for (int i = 1; i <= 30; ++i)
    text += cat("p", i, " = p0;\n");
  Session s;
  s.start();
  s.open(text);
  const std::string value = s.at("textDocument/hover", 0, 0)["contents"]["value"];
  EXPECT_NE(value.find("class 1 of 31 paths"), std::string::npos) << value;
  EXPECT_NE(value.find("{ p1  , p0  , p2"), std::string::npos) << value;
  // Only the explanation is searched, because the member list before it runs to 20 names and may
  // hold p11 itself. If the heading is missing, substr throws and the test fails.
  const std::string why = value.substr(value.find("```\nThe class of 'p1'"));
  EXPECT_EQ(std::count(why.begin(), why.end(), '\n'), 1 + 12 + 2)
      << why;  // fence, lines, "...", fence
  EXPECT_TRUE(why.ends_with("...\n```\n")) << why;
  // The cut falls right after p10: its join is still among the 12 lines, that of p11 is not.
  EXPECT_NE(why.find("  'p10' - 'p0': join 10"), std::string::npos) << why;
  EXPECT_EQ(why.find("'p11'"), std::string::npos) << why;
}

TEST(ServerAnswers, HighlightsAreThePlacesOfTheClass) {
  Session s;
  s.start();
  s.open(kTypical);
  // Kind 3 is a write, the left side of an assignment, and 2 a read, the right side. The q in `*q
  // = y` is not listed, since the place there is the path *q, which is in another class.
  const json h = s.at("textDocument/documentHighlight", 4, 4);  // the p of q = p
  // p = &x (both sides), q = p (both): { p, &x, q }.
  const json expected = json::parse(R"([
    {"range":{"start":{"line":3,"character":0},"end":{"line":3,"character":1}},"kind":3},
    {"range":{"start":{"line":3,"character":4},"end":{"line":3,"character":6}},"kind":2},
    {"range":{"start":{"line":4,"character":0},"end":{"line":4,"character":1}},"kind":3},
    {"range":{"start":{"line":4,"character":4},"end":{"line":4,"character":5}},"kind":2}])");
  EXPECT_EQ(h, expected);
  // References give the same places in the same order, with the URI in place of the kind.
  const json refs = s.at("textDocument/references", 4, 4);
  ASSERT_EQ(refs.size(), expected.size());
  for (std::size_t i = 0; i < refs.size(); ++i) {
    EXPECT_EQ(refs[i]["uri"], kUri);
    EXPECT_EQ(refs[i]["range"], expected[i]["range"]);
  }
}

TEST(ServerAnswers, DefinitionIsTheVariableOrTheFieldOfItsStructure) {
  Session s;
  s.start();
  s.open("struct S { int a; int *b; };\nstruct S s, *ps;\nint *p;\np = s.b;\np = ps->b;\n");
  const auto range = [](int line, int from, int to) {
    return json{{"start", {{"line", line}, {"character", from}}},
                {"end", {{"line", line}, {"character", to}}}};
  };
  EXPECT_EQ(s.at("textDocument/definition", 3, 0)["range"], range(2, 5, 6));    // p
  // Character 5 is the dot of s.b, and in the next line character 4 is the p of ps: wherever in
  // the path the question falls, the last field is the answer. The range is the name b alone,
  // without its star.
  EXPECT_EQ(s.at("textDocument/definition", 3, 5)["range"], range(0, 23, 24));  // s.b: the field b
  EXPECT_EQ(s.at("textDocument/definition", 4, 4)["range"], range(0, 23, 24));  // ps->b
}

TEST(ServerAnswers, SymbolsAreStructuresWithFieldsThenVariables) {
  Session s;
  s.start({{"textDocument", {{"documentSymbol", {{"hierarchicalDocumentSymbolSupport", true}}}}}});
  s.open(kTypical);
  const json sym =
      s.request("textDocument/documentSymbol", {{"textDocument", {{"uri", kUri}}}})["result"];
  std::vector<std::string> names;
  for (const json& e : sym) {
    names.push_back(e["name"]);
    for (const json& c : e.value("children", json::array()))
      names.push_back(std::string(".") += c["name"].get<std::string>());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"S", ".a", ".b", "x", "y", "p", "q", "s", "t"}));
  EXPECT_EQ(sym[0]["kind"], 23);
  EXPECT_EQ(sym[1]["kind"], 13);
}

TEST(ServerAnswers, CodeLensShowsTheClassAndItsCommandTheChain) {
  Session s;
  s.start();
  s.open(kTypical);
  const json lenses = s.lenses();
  std::vector<std::string> titles;
  for (const json& l : lenses)
    titles.push_back(l["command"]["title"]);
  EXPECT_EQ(titles, (std::vector<std::string>{"class 1", "class 1", "class 2", "class 3"}));
  const json command = lenses[1]["command"];
  const json r = s.request("workspace/executeCommand",
                           {{"command", command["command"]}, {"arguments", command["arguments"]}});
  EXPECT_EQ(r["result"],
            "'q' and 'p' are in one class: { p  , &x  , q }\nChain of joins from 'q' to 'p':\n"
            "  'q' - 'p': join 2, assignment 'q = p' at line 5\n");
  s.edit(kTypical, 2);
  const json stale = s.request("workspace/executeCommand", {{"command", command["command"]},
                                                            {"arguments", command["arguments"]}});
  EXPECT_EQ(errorCode(stale), kInvalidParams) << "a lens of an older version";
}

TEST(ServerAnswers, WhyGivesTheChainBetweenTwoPositions) {
  Session s;
  s.start();
  s.open(kTypical);
  const json pos = {{"line", 5}, {"character", 5}};  // y
  const json r = s.request(
      "aliasclasses/why",
      {{"textDocument", {{"uri", kUri}}}, {"a", {{"line", 1}, {"character", 4}}}, {"b", pos}});
  EXPECT_EQ(errorCode(r), kInvalidParams) << "line 1 is a declaration: no place";
  const json ok = s.request("aliasclasses/why", {{"textDocument", {{"uri", kUri}}},
                                                 {"a", {{"line", 5}, {"character", 0}}},
                                                 {"b", pos}})["result"];
  // The chain is told from a to b: the same join 4 that the hover test shows as 'y' - '*q' reads
  // '*q' - 'y' here.
  EXPECT_EQ(ok["a"], "*q");
  EXPECT_EQ(ok["b"], "y");
  EXPECT_EQ(ok["explanation"],
            "'*q' and 'y' are in one class: { x  , *q  , y }\nChain of joins from '*q' to 'y':\n"
            "  '*q' - 'y': join 4, assignment '*q = y' at line 6\n");
}

// Warnings in their thousands on one line, in UTF-16: each position goes
// on from the count of the one before, and lands where a count from the
// line's start would.
TEST(ServerEncoding, PositionsInOrderOnOneLongLine) {
  std::string text;
  for (int i = 0; i < 20000; ++i)
    text += "\xc3\xa9 x = 5;";
  Session s;
  s.start(json::object(), {{"maxDiagnostics", 40001}});
  s.open(text);
  s.server_.flush();
  const std::vector<json> p = s.published();
  ASSERT_EQ(p.size(), 1u);
  const json& last = p[0]["diagnostics"].back();
  // The skipped "é" and the "5" of each, and 'x', never declared, once.
  ASSERT_EQ(p[0]["diagnostics"].size(), 40001u);
  // "é x = 5;" is 8 UTF-16 units: the last "é" is at 8 * 19999, its "5" 6 further.
  EXPECT_EQ(p[0]["diagnostics"][39999]["range"]["start"]["character"], 8 * 19999);
  EXPECT_EQ(last["range"]["start"], json({{"line", 0}, {"character", 8 * 19999 + 6}}));
  EXPECT_EQ(last["range"]["end"]["character"], 8 * 19999 + 7);
}

// The encoding taken from what the client offers, and p of the text at
// its place in that encoding's units: 11 bytes, 9 UTF-16 units or 8 code
// points after the start, past a character beyond U+FFFF.
TEST(ServerEncoding, TheOfferedEncodingIsSpokenElseUtf16) {
  const std::string text = "/* \xf0\x9f\x98\x80 */ p = q;\n";
  const struct {
    json capabilities;
    const char* encoding;
    int p;
  } cases[] = {
      {{{"general", {{"positionEncodings", {"utf-16", "utf-8"}}}}}, "utf-8", 11},
      {{{"general", {{"positionEncodings", {"utf-32", "utf-16"}}}}}, "utf-32", 8},
      {{{"offsetEncoding", {"utf-32"}}}, "utf-32", 8},
      {{{"general", {{"positionEncodings", {"utf-16"}}}}}, "utf-16", 9},
      {json::object(), "utf-16", 9},
  };
  for (const auto& c : cases) {
    Session s;
    s.start(c.capabilities);
    EXPECT_EQ(s.encoding_, c.encoding) << c.capabilities;
    s.open(text);
    const json h = s.at("textDocument/documentHighlight", 0, c.p);
    ASSERT_EQ(h.size(), 2u) << c.capabilities;
    EXPECT_EQ(h[0]["range"]["start"]["character"], c.p);
    EXPECT_EQ(h[0]["range"]["end"]["character"], c.p + 1);
  }
}

const json kHierarchical = {
    {"textDocument", {{"documentSymbol", {{"hierarchicalDocumentSymbolSupport", true}}}}}};

bool holds(const json& outer, const json& inner) {
  const auto before = [](const json& a, const json& b) {
    return a["line"] < b["line"] || (a["line"] == b["line"] && a["character"] <= b["character"]);
  };
  return before(outer["start"], inner["start"]) && before(inner["end"], outer["end"]);
}

TEST(ServerCorners, SymbolRangesHoldTheirNamesAndFields) {
  Session s;
  s.start(kHierarchical);
  s.open(kTypical);
  const json sym =
      s.request("textDocument/documentSymbol", {{"textDocument", {{"uri", kUri}}}})["result"];
  const json& S = sym[0];
  // "struct S { int a; int *b; };": from "struct" to its "}", the name at 7.
  EXPECT_EQ(S["range"],
            json::parse(R"({"start":{"line":0,"character":0},"end":{"line":0,"character":27}})"));
  EXPECT_EQ(S["selectionRange"],
            json::parse(R"({"start":{"line":0,"character":7},"end":{"line":0,"character":8}})"));
  ASSERT_EQ(S["children"].size(), 2u);
  for (const json& f : S["children"]) {
    EXPECT_TRUE(holds(S["range"], f["range"])) << f;
    EXPECT_TRUE(holds(f["range"], f["selectionRange"])) << f;
  }
}

// A client that did not say it takes DocumentSymbol[] gets the flat list:
// each symbol with its location, a field with its structure's name.
TEST(ServerCorners, SymbolInformationForAFlatClient) {
  Session s;
  s.start();
  s.open(kTypical);
  const json sym =
      s.request("textDocument/documentSymbol", {{"textDocument", {{"uri", kUri}}}})["result"];
  std::vector<std::string> names;
  for (const json& e : sym) {
    EXPECT_FALSE(e.contains("children"));
    EXPECT_EQ(e["location"]["uri"], kUri);
    names.push_back(e.value("containerName", "") + "." + e["name"].get<std::string>());
  }
  EXPECT_EQ(names,
            (std::vector<std::string>{".S", "S.a", "S.b", ".x", ".y", ".p", ".q", ".s", ".t"}));
  EXPECT_EQ(sym[2]["location"]["range"],
            json::parse(R"({"start":{"line":0,"character":23},"end":{"line":0,"character":24}})"));
}

TEST(ServerCorners, HoverInPlainTextWhenTheClientAsksForIt) {
  const struct {
    json formats;
    const char* kind;
  } cases[] = {
      {{"plaintext"}, "plaintext"},
      {{"plaintext", "markdown"}, "plaintext"},
      {{"markdown", "plaintext"}, "markdown"},
  };
  for (const auto& c : cases) {
    Session s;
    s.start({{"textDocument", {{"hover", {{"contentFormat", c.formats}}}}}});
    s.open(kTypical);
    const json h = s.at("textDocument/hover", 5, 1);
    EXPECT_EQ(h["contents"]["kind"], c.kind) << c.formats;
    const std::string value = h["contents"]["value"];
    if (std::string(c.kind) == "markdown") continue;
    EXPECT_NE(value.find("'*q': class 2 of 3 paths, representative 'y'\n\n{ x  , *q  , y }\n"),
              std::string::npos)
        << value;
    EXPECT_EQ(value.find('`'), std::string::npos) << value;
    EXPECT_EQ(value.find("**"), std::string::npos) << value;
  }
}

TEST(ServerCorners, AFailedInitializeLeavesTheServerUninitialized) {
  Session s;
  const json bad = s.request("initialize", {{"capabilities", 5}});
  EXPECT_EQ(errorCode(bad), kInvalidParams);
  EXPECT_EQ(bad["error"]["message"], "params.capabilities: an object is wanted, not number");
  EXPECT_EQ(
      errorCode(s.request("initialize", {{"initializationOptions", {{"maxDiagnostics", "9"}}}})),
      kInvalidParams);
  EXPECT_EQ(errorCode(s.request("textDocument/hover")), kServerNotInitialized);
  s.start();
  EXPECT_EQ(s.encoding_, "utf-16") << "initialized by the one that worked";
}

TEST(ServerCorners, ReferencesIncludeTheDeclarationWhenAsked) {
  Session s;
  s.start();
  s.open(kTypical);
  const auto refs = [&](json context) {
    json params = {{"textDocument", {{"uri", kUri}}},
                   {"position", {{"line", 4}, {"character", 4}}}};  // the p of q = p
    if (!context.is_null()) params["context"] = context;
    return s.request("textDocument/references", params)["result"];
  };
  const json with = refs({{"includeDeclaration", true}});
  const json without = refs({{"includeDeclaration", false}});
  ASSERT_EQ(without.size(), 4u);
  EXPECT_EQ(refs(nullptr), without);
  ASSERT_EQ(with.size(), 5u);
  // "int x, y, *p, *q;": the declaration of p, then the places.
  EXPECT_EQ(with[0]["range"],
            json::parse(R"({"start":{"line":1,"character":11},"end":{"line":1,"character":12}})"));
  EXPECT_EQ(json(std::vector<json>(with.begin() + 1, with.end())), without);
  EXPECT_EQ(errorCode(s.request("textDocument/references",
                                {{"textDocument", {{"uri", kUri}}},
                                 {"position", {{"line", 4}, {"character", 4}}},
                                 {"context", {{"includeDeclaration", "yes"}}}})),
            kInvalidParams);
}

// Lenses come without their commands, for the range asked for; a lens is
// resolved only for the text it was made on.
TEST(ServerCorners, CodeLensesOfARangeResolvedOnRequest) {
  Session s;
  s.start();
  s.open(kTypical);
  const json some =
      s.request("textDocument/codeLens", {{"textDocument", {{"uri", kUri}}},
                                          {"range",
                                           {{"start", {{"line", 4}, {"character", 0}}},
                                            {"end", {{"line", 5}, {"character", 0}}}}}})["result"];
  ASSERT_EQ(some.size(), 2u);  // q = p and *q = y
  EXPECT_EQ(some[0]["range"]["start"]["line"], 4);
  EXPECT_EQ(some[1]["range"]["start"]["line"], 5);
  const json resolved = s.request("codeLens/resolve", some[1])["result"];
  EXPECT_EQ(resolved["command"]["title"], "class 2");
  EXPECT_EQ(resolved["range"], some[1]["range"]);
  s.edit(kTypical, 2);
  EXPECT_EQ(errorCode(s.request("codeLens/resolve", some[1])), kContentModified);
  json forged = some[1];
  forged["data"]["version"] = 2;
  forged["data"]["lens"] = 4;  // four assignments: no lens 4
  EXPECT_EQ(errorCode(s.request("codeLens/resolve", forged)), kInvalidParams);
}

// At most the limit of diagnostics, the first by position, and one that
// tells how many were left out; pulled as they are published.
TEST(ServerCorners, DiagnosticsAreBoundedAndPulledAsPublished) {
  std::string text;
  for (int i = 0; i < 1500; ++i)
    text += "x = 5;\n";  // a warning of the dropped number on each line (and one for x)
  const struct {
    json options;
    std::size_t shown;
  } cases[] = {{json::object(), 1000}, {{{"maxDiagnostics", 3}}, 3}, {{{"maxDiagnostics", 0}}, 0}};
  for (const auto& c : cases) {
    Session s;
    s.start(json::object(), c.options);
    s.open(text);
    s.server_.flush();
    const json published = s.published().at(0)["diagnostics"];
    ASSERT_EQ(published.size(), c.shown + 1) << c.options;
    for (std::size_t k = 1; k < c.shown; ++k)
      EXPECT_LE(published[k - 1]["range"]["start"]["line"], published[k]["range"]["start"]["line"]);
    // Line 0 has two (x, never declared, and its 5), every other line one.
    if (c.shown >= 2) {
      EXPECT_EQ(published[c.shown - 1]["range"]["start"]["line"], c.shown - 2);
    }
    const json& more = published.back();
    EXPECT_EQ(more["code"], "more-warnings");
    EXPECT_EQ(more["message"],
              cat(1501 - c.shown, " more warnings are not shown here (the first ", c.shown,
                  " by position are): aliasclasses -W FILE lists them all"));
    const json pulled =
        s.request("textDocument/diagnostic", {{"textDocument", {{"uri", kUri}}}})["result"];
    EXPECT_EQ(pulled["kind"], "full");
    EXPECT_EQ(pulled["items"], published);
  }
}

}  // namespace
}  // namespace aliasclasses::lsp
