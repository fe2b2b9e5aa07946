// aliasclasses --lsp as an editor starts it: the command line, the exit
// statuses, the framing on real streams, a document of 64 MB, and memory
// running out at every allocation of a session.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "run_command.h"

namespace {

using nlohmann::json;

const std::string kBinary = ALIASCLASSES_BINARY;
const std::string kExamples = ALIASCLASSES_EXAMPLES;
// Compared with ends_with, so a log line may come before it, but nothing may follow it, not even a
// newline.
const std::string kOutOfMemory = "\n Failure : malloc at 240";

// The length is that of the dumped bytes, as the header counts bytes and not characters; the empty
// line after it ends the header.
std::string framed(const json& message) {
  const std::string body = message.dump();
  return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}
json request(int id, const std::string& method, json params = json::object()) {
  return {{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", params}};
}
json notification(const std::string& method, json params = json::object()) {
  return {{"jsonrpc", "2.0"}, {"method", method}, {"params", params}};
}
// The ids 1 and 99 are taken by the opening and closing requests, so a test numbers its own from 2
// and can find their answers by id.
const std::string kInitialize =
    framed(request(1, "initialize", {{"capabilities", json::object()}}));
const std::string kShutdownExit = framed(request(99, "shutdown")) + framed(notification("exit"));

// The same URI as in hover below; the two must agree, or the hover asks about a document that was
// not opened.
std::string opened(const std::string& text) {
  return framed(
      notification("textDocument/didOpen",
                   {{"textDocument", {{"uri", "file:///d.c"}, {"version", 1}, {"text", text}}}}));
}
// Line and character count from 0, as the protocol has them, while the messages of the analysis
// count lines from 1.
std::string hover(int id, int line, int character) {
  return framed(request(id, "textDocument/hover",
                        {{"textDocument", {{"uri", "file:///d.c"}}},
                         {"position", {{"line", line}, {"character", character}}}}));
}

// Standard output read back as frames; the test fails on a byte that is
// not part of one.
std::vector<json> messages(const std::string& out) {
  std::vector<json> list;
  // With "Content-Length: 2", an empty line and "{}", the header ends at byte 17, the body starts
  // at 21 and the next frame at 23. A stray byte between two frames moves the header away from
  // `at`, which is what the comparison finds. A body cut short makes json::parse throw, and that
  // fails the test too.
  for (std::size_t at = 0; at < out.size();) {
    const std::size_t end = out.find("\r\n\r\n", at);
    const std::string header = "Content-Length: ";
    if (end == std::string::npos || out.compare(at, header.size(), header) != 0) {
      ADD_FAILURE() << "not a frame at byte " << at << ": " << out.substr(at, 80);
      break;
    }
    const std::size_t length = std::stoul(out.substr(at + header.size(), end - at - header.size()));
    list.push_back(json::parse(out.substr(end + 4, length)));
    at = end + 4 + length;
  }
  return list;
}

// The whole input lies in a file before the command starts, so the end of input follows its last
// byte directly and no session waits for more. The file must outlive runCommand, which is why it
// is a local here.
CommandResult serve(const std::string& input, std::vector<std::string> env = {}) {
  const TempFile in("in", input);
  Invocation run;
  run.argv = {kBinary, "--lsp"};
  run.stdinFrom = in.path().string();
  run.env = std::move(env);
  return runCommand(run);
}

// The pointer goes into `list` and is good as long as that vector is. Notifications carry no id,
// and operator[] on a const object needs the key to be there, so contains is asked first. An error
// answered with a null id matches no number.
const json* answerTo(const std::vector<json>& list, int id) {
  for (const json& m : list)
    if (m.contains("id") && m["id"] == id) return &m;
  return nullptr;
}

TEST(LspCommand, ExitStatusesAndEndOfInput) {
  const struct {
    const char* name;
    std::string input;
    int status;
  } cases[] = {
      {"shutdown then exit", kInitialize + kShutdownExit, 0},
      {"exit alone", kInitialize + framed(notification("exit")), 1},
      {"shutdown, then the end of input", kInitialize + framed(request(99, "shutdown")), 1},
      {"end of input", kInitialize, 1},
      {"nothing at all", "", 1},
      {"end of input inside a frame", kInitialize + "Content-Length: 50\r\n\r\n{", 1},
  };
  for (const auto& c : cases) {
    const CommandResult r = serve(c.input);
    EXPECT_EQ(r.status, c.status) << c.name << ": " << r.err;
    const std::vector<json> out = messages(r.out);
    EXPECT_EQ(out.empty(), c.input.empty()) << c.name;
  }
}

// The editor gone before the first answer: the server stops with status 1,
// says why on standard error, and does not end by SIGPIPE.
TEST(LspCommand, AnEditorThatHasGoneEndsTheSession) {
  const TempFile in("in", kInitialize + opened("p = &x;\n") + hover(2, 0, 0) + kShutdownExit);
  Invocation run;
  run.argv = {kBinary, "--lsp"};
  run.stdinFrom = in.path().string();
  run.stdoutClosed = true;
  const CommandResult r = runCommand(run);
  EXPECT_EQ(r.signal, 0);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "aliasclasses: cannot write standard output: Broken pipe\n");
}

TEST(LspCommand, AMalformedFrameIsAnsweredAndTheSessionGoesOn) {
  // Two different faults: the first header has no usable length, the second frame is well formed
  // but its body is not JSON. Both get the parse error of JSON-RPC, -32700, at places 1 and 2,
  // after the answer to initialize. The hover is looked up by id, since notifications may come
  // between.
  const CommandResult r =
      serve(kInitialize + "Content-Length: many\r\n\r\n" + "Content-Length: 3\r\n\r\n{x}" +
            opened("p = &x;\n") + hover(2, 0, 0) + kShutdownExit);
  EXPECT_EQ(r.status, 0) << r.err;
  const std::vector<json> out = messages(r.out);
  ASSERT_GE(out.size(), 4u);
  EXPECT_EQ(out[1]["error"]["code"], -32700);
  EXPECT_EQ(out[2]["error"]["code"], -32700);
  const json* h = answerTo(out, 2);
  ASSERT_TRUE(h);
  EXPECT_NE((*h)["result"]["contents"]["value"].get<std::string>().find("{ p  , &x }"),
            std::string::npos);
  EXPECT_NE(r.err.find("a Content-Length that is not a number"), std::string::npos) << r.err;
}

// A bad frame with a body after it costs one parse error: the session goes
// on at the next header, up to shutdown and exit.
TEST(LspCommand, ABadFrameWithABodyLosesNothingAfterIt) {
  const std::string bad[] = {
      "Content-Lenght: 2\r\n\r\n{}",
      "Content-Length: -2\r\n\r\n{}",
      "Content-Length: 18446744073709551615\r\n\r\n" + std::string(1 << 20, '{'),
  };
  for (const std::string& b : bad) {
    const CommandResult r =
        serve(kInitialize + opened("p = &x;\n") + b + hover(2, 0, 0) + kShutdownExit);
    EXPECT_EQ(r.status, 0) << b.substr(0, 40) << ": " << r.err;
    const std::vector<json> out = messages(r.out);
    int parseErrors = 0;
    for (const json& m : out)
      parseErrors += m.contains("error") && m["error"]["code"] == -32700;
    EXPECT_EQ(parseErrors, 1) << b.substr(0, 40);
    const json* h = answerTo(out, 2);
    ASSERT_TRUE(h) << b.substr(0, 40);
    EXPECT_NE((*h)["result"]["contents"]["value"].get<std::string>().find("{ p  , &x }"),
              std::string::npos);
    EXPECT_TRUE(answerTo(out, 99)) << "shutdown answered";
  }
}

// The first two cases give the options in either order and expect the same message. Nothing may
// reach standard output, where an editor would read it as a frame.
TEST(LspCommand, UsageErrors) {
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--lsp", "--json"}, "--lsp excludes --json, --dot, --explain and --html"},
      {{"--html", "--lsp"}, "--lsp excludes --json, --dot, --explain and --html"},
      {{"--lsp", "--trace"}, "--trace does not go with --lsp"},
      {{"--lsp", "a.c"}, "--lsp reads no FILE: the editor sends the documents ('a.c')"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> argv = {kBinary};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const CommandResult r = runCommand(argv);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "aliasclasses: " + c.message + "\nusage: aliasclasses [OPTIONS] FILE [IGNORED...]\n");
    EXPECT_EQ(r.out, "");
  }
}

// The frames of a session's standard output, read from a file one at a
// time: those of at most `bound` bytes parsed, the larger ones only framed
// and kept as their first bytes, so that an answer of a gigabyte costs the
// test no memory. The test fails on a byte that is not part of a frame.
struct Frames {
  std::vector<json> parsed;
  std::vector<std::string> largeStarts;
};
Frames framesIn(const std::filesystem::path& file, std::size_t bound) {
  Frames frames;
  std::ifstream in(file, std::ios::binary);
  const std::string header = "Content-Length: ";
  for (std::string line; std::getline(in, line);) {
    std::string blank;
    if (!line.starts_with(header) || !line.ends_with('\r') || !std::getline(in, blank) ||
        blank != "\r") {
      ADD_FAILURE() << "not a frame's header: " << line.substr(0, 80);
      break;
    }
    const std::size_t length = std::stoul(line.substr(header.size()));
    std::string body(std::min(length, bound + 1), '\0');
    in.read(body.data(), static_cast<std::streamsize>(body.size()));
    if (length <= bound) {
      frames.parsed.push_back(json::parse(body));
    } else {
      frames.largeStarts.push_back(body.substr(0, 80));
      in.seekg(static_cast<std::streamoff>(length - body.size()), std::ios::cur);
    }
    if (!in) {
      ADD_FAILURE() << "a frame of " << length << " bytes is cut short";
      break;
    }
  }
  return frames;
}

// 64 MB of assignments, each line joining one more pointer to the first;
// requests sent right after the document wait for its analysis and are
// answered, every one, from it. The session's output goes to a file that
// is read a frame at a time (its diagnostics may run to a gigabyte), and
// the test runs alone (label large).
TEST(LspCommand, ADocumentOf64MBIsServed) {
  std::string text = "int *p0;\n";
  int lines = 0;
  while (text.size() < (64u << 20)) {
    text += 'p';
    text += std::to_string(++lines);
    text += " = p0;\n";
  }
  const TempFile in("in", kInitialize + opened(text) + hover(2, lines, 0) + hover(3, 0, 0) +
                              kShutdownExit);
  text = std::string();
  const TempFile out("out", "");
  Invocation run;
  run.argv = {kBinary, "--lsp"};
  run.stdinFrom = in.path().string();
  run.stdoutTo = out.path().string();
  const CommandResult r = runCommand(run);
  EXPECT_EQ(r.status, 0) << r.err;
  const Frames frames = framesIn(out.path(), 1u << 20);
  for (const std::string& start : frames.largeStarts)
    EXPECT_TRUE(start.starts_with(
        R"({"jsonrpc":"2.0","method":"textDocument/publishDiagnostics","params":)"))
        << "only diagnostics may be this large: " << start;
  const json* last = answerTo(frames.parsed, 2);
  ASSERT_TRUE(last);
  const std::string value = (*last)["result"]["contents"]["value"];
  EXPECT_NE(value.find("class 1 of " + std::to_string(lines + 1) + " paths"), std::string::npos)
      << value.substr(0, 200);
  const json* none = answerTo(frames.parsed, 3);
  ASSERT_TRUE(none);
  EXPECT_TRUE((*none)["result"].is_null()) << "the declaration is no place";
}

#ifdef ALIASCLASSES_ALLOC_FAIL
const std::string kInjector = ALIASCLASSES_ALLOC_FAIL;
#else
const std::string kInjector;
#endif

// Each allocation of a session failing in turn: the session is not
// disturbed, or it ends with status 2 and the message on standard error
// after a prefix of its frames on standard output.
TEST(LspCommand, MemoryRunningOutIsAnsweredOnStandardError) {
  if (kInjector.empty()) GTEST_SKIP() << "the injector is not built under the address sanitizer";
  const std::string input =
      kInitialize + opened(readFile(kExamples + "/warnings.c")) + hover(2, 4, 9) + kShutdownExit;
  const TempFile count("count", "");
  // A run with ALLOC_FAIL_AT=0 must end normally; it gives both the output to compare with and the
  // number of allocations to go through.
  const CommandResult normal = serve(input, {"LD_PRELOAD=" + kInjector, "ALLOC_FAIL_AT=0",
                                             "ALLOC_COUNT_FILE=" + count.path().string()});
  ASSERT_EQ(normal.status, 0);
  const std::size_t total = std::stoul(readFile(count.path()));
  std::size_t answered = 0;
  // The step keeps the test to at most 400 sessions: a total of 10000 gives steps of 26 and 385
  // runs, while a total below 400 gives steps of 1 and tries them all.
  for (std::size_t k = 1; k <= total; k += 1 + total / 400) {
    const CommandResult r =
        serve(input, {"LD_PRELOAD=" + kInjector, "ALLOC_FAIL_AT=" + std::to_string(k)});
    EXPECT_EQ(r.signal, 0) << k;
    // A failure that the session absorbs must leave the output the same to the byte; any other
    // outcome has to pass the checks below.
    if (r.status == 0 && r.out == normal.out) continue;
    EXPECT_EQ(r.status, 2) << k << ": " << r.err;
    EXPECT_TRUE(r.err.ends_with(kOutOfMemory)) << k << ": " << r.err;
    EXPECT_TRUE(normal.out.starts_with(r.out)) << k;
    ++answered;
  }
  // Without this the loop would also pass if the injector had no effect and every run came out as
  // the normal one.
  EXPECT_GT(answered, 10u);
}

}  // namespace
