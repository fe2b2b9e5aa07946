// The WebAssembly module: the analysis and its outputs behind a few
// exports, which the host (analyser.mjs) calls with the memory they share.
//
//   input(n)      room for an input of n bytes; the host writes it there
//   name(n)       room for the file name of n bytes that the outputs show
//   kinds()       the names of the outputs, one a line, in the order of
//                 their numbers: the table the command reads too
//   analyse(what) analyses the input and writes output number `what`;
//                 returns its length, the bytes being at output()
//   failure()     after a call ended without returning (it traps: there
//                 are no exceptions to unwind with), why: the message of
//                 the error, "out of memory" among them; null for a fault
//                 of the module itself
//
// The analysis never starts a thread here (ALIASCLASSES_ONE_THREAD), and
// the tables are the standard library's (ALIASCLASSES_STANDARD_TABLES).
#include <cstdint>
#include <new>
#include <string>
#include <utility>

#include "aliasclasses/analysis.h"
#include "outputs/output_kinds.h"
#include "text/failure.h"
#include "text/text_out.h"

namespace aliasclasses {

namespace {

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
  const char* output() const { return output_.data(); }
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
    failure_ = nullptr;
    std::string().swap(output_);
    Request request;
    request.keep = kind.keep;
    const Result result = aliasclasses::analyse(std::move(input_), request);
    TextOut out(output_);
    kind.write(result, name_, out);
    out.flush();
    std::string().swap(input_);
    return static_cast<std::uint32_t>(output_.size());
  }

  void fail(const char* message) { failure_ = message; }

 private:
  static char* room(std::string& buffer, std::uint32_t size) {
    buffer.assign(size, '\0');
    return buffer.data();
  }

  std::string input_, name_, output_, kinds_;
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

__attribute__((export_name("output"))) const char* output() {
  return aliasclasses::session.output();
}

__attribute__((export_name("failure"))) const char* failure() {
  return aliasclasses::session.failure();
}
}
