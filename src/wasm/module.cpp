// The WebAssembly module: the analysis and its outputs behind a few
// exports, which the host (analyser.mjs) calls with the memory they share.
//
//   input(n)      room for an input of n bytes; the host writes it there
//   name(n)       room for the file name of n bytes that the outputs show
//   kinds()       the names of the outputs, one a line, in the order of
//                 their numbers: the table the command reads too
//   analyse(what) analyses the input and writes output number `what`;
//                 returns its length. The output goes to the host as it is
//                 made, a chunk at a time, through the import
//                 aliasclasses.write(at, size), so that it is never held
//                 whole here
//   view()        analyses the input for the playground's editor, keeping
//                 only what its colours need, and writes the page's data
//                 without the source (writeHtmlView); returns its length
//   parts()       analyses the input for what a pinned class and a chain
//                 need, and writes the page's relations block, a line end,
//                 its joins block and a line end; returns their length
//   failure()     after a call ended without returning (it traps: there
//                 are no exceptions to unwind with), why: the message of
//                 the error, "out of memory" among them; null for a fault
//                 of the module itself
//
// The analysis never starts a thread here (ALIASCLASSES_ONE_THREAD), and
// the tables are the standard library's (ALIASCLASSES_STANDARD_TABLES).
#include <cstdint>
#include <cstdio>
#include <new>
#include <string>
#include <utility>

#include "aliasclasses/analysis.h"
#include "outputs/html_report.h"
#include "outputs/output_kinds.h"
#include "text/failure.h"
#include "text/text_out.h"

// The host's end of the output: the `size` bytes at `at` are its next chunk.
extern "C" __attribute__((import_module("aliasclasses"), import_name("write"))) void hostWrite(
    const char* at, std::uint32_t size);

namespace aliasclasses {

namespace {

// A stream whose writes go to the host as they come. TextOut gathers the
// output in chunks of its own, so the stream keeps no buffer.
class HostStream {
 public:
  HostStream() {
    const cookie_io_functions_t calls{nullptr, &HostStream::write, nullptr, nullptr};
    file_ = fopencookie(this, "w", calls);
    if (file_) std::setvbuf(file_, nullptr, _IONBF, 0);
  }
  HostStream(const HostStream&) = delete;
  HostStream& operator=(const HostStream&) = delete;
  ~HostStream() {
    if (file_) std::fclose(file_);
  }
  std::FILE* file() const { return file_; }
  std::uint64_t written() const { return written_; }

 private:
  static ssize_t write(void* cookie, const char* bytes, std::size_t size) {
    hostWrite(bytes, static_cast<std::uint32_t>(size));
    static_cast<HostStream*>(cookie)->written_ += size;
    return static_cast<ssize_t>(size);
  }

  std::FILE* file_ = nullptr;
  std::uint64_t written_ = 0;
};

// The buffers the host and the module share, and the reason the last call
// ended, kept from one call to the next.
class Session {
 public:
  // Memory that runs out anywhere, in the analysis or in making room for
  // an input, ends the call.
  Session() {
    std::set_new_handler([] { endCall("out of memory"); });
  }

  char* input(std::uint32_t size) { return room(input_, size); }
  char* name(std::uint32_t size) { return room(name_, size); }
  const char* failure() const { return failure_; }

  // The names of the kinds, one a line, made once.
  const char* kinds() {
    if (kinds_.empty()) {
      for (const OutputKind& kind : outputKinds())
        kinds_.append(kind.name).append("\n");
    }
    return kinds_.c_str();
  }

  std::uint32_t analyse(const OutputKind& kind) {
    return answer(kind.keep,
                  [&](const Result& result, TextOut& out) { kind.write(result, name_, out); });
  }

  // The editor's colours, and its panel but for a pinned class, need the
  // places and the warnings; the relations and the joins, which only a
  // pinned class and a chain read, are asked for apart (parts()), so that
  // the colours never wait for their writing.
  std::uint32_t view() {
    return answer(kHtmlViewKeeps,
                  [&](const Result& result, TextOut& out) { writeHtmlView(result, name_, out); });
  }

  // The paths are numbered alike whatever is kept, so that these parts go
  // with the view of the same input.
  std::uint32_t parts() {
    return answer(kHtmlPartsKeeps,
                  [](const Result& result, TextOut& out) { writeHtmlParts(result, out); });
  }

  void fail(const char* message) { failure_ = message; }

 private:
  // The input taken in, analysed keeping `keep`, and what `write` makes of
  // the result handed to the host.
  template <typename Write>
  std::uint32_t answer(unsigned keep, Write write) {
    failure_ = nullptr;
    Request request;
    request.keep = keep;
    const Result result = aliasclasses::analyse(std::move(input_), request);
    std::string().swap(input_);
    return toHost([&](TextOut& out) { write(result, out); });
  }

  static char* room(std::string& buffer, std::uint32_t size) {
    buffer.assign(size, '\0');
    return buffer.data();
  }

  // Writes to the host what `write` writes; returns its length.
  template <class Write>
  static std::uint32_t toHost(Write&& write) {
    HostStream stream;
    if (!stream.file()) endCall("out of memory");
    {
      TextOut out(stream.file());
      write(out);
    }
    return static_cast<std::uint32_t>(stream.written());
  }

  std::string input_, name_, kinds_;
  const char* failure_ = nullptr;
};

// The module's one session: the host runs one call at a time.
Session session;

}  // namespace

// Nothing can be unwound: the call ends here, with a trap, and the host
// asks failure() why. Memory may be left taken; the host starts a new
// instance for the next call.
void endCall(const char* message) {
  session.fail(message);
  __builtin_trap();
}

}  // namespace aliasclasses

extern "C" {

__attribute__((export_name("input"))) char* input(std::uint32_t size) {
  return aliasclasses::session.input(size);
}

__attribute__((export_name("name"))) char* name(std::uint32_t size) {
  return aliasclasses::session.name(size);
}

__attribute__((export_name("kinds"))) const char* kinds() { return aliasclasses::session.kinds(); }

__attribute__((export_name("analyse"))) std::uint32_t analyse(std::uint32_t what) {
  const auto kinds = aliasclasses::outputKinds();
  if (what >= kinds.size()) return 0;
  return aliasclasses::session.analyse(kinds[what]);
}

__attribute__((export_name("view"))) std::uint32_t view() { return aliasclasses::session.view(); }

__attribute__((export_name("parts"))) std::uint32_t parts() {
  return aliasclasses::session.parts();
}

__attribute__((export_name("failure"))) const char* failure() {
  return aliasclasses::session.failure();
}
}
