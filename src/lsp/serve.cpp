// The server's loop: read what has come, hand each frame to the server,
// analyse what is due once nothing more is waiting, and wait for input no
// longer than until the next change is due.
#include "lsp/serve.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <string>

#include "lsp/framing.h"
#include "lsp/server.h"

namespace aliasclasses::lsp {

namespace {

constexpr std::size_t kReadSize = 1 << 20;

class Loop {
 public:
  Loop(int in, std::FILE* out, std::FILE* err)
      : in_(in), out_(out), err_(err), server_([this](const std::string& body) { write(body); }) {}
  int run();

 private:
  // The header, then the body where it lies: an answer of a hundred
  // megabytes is not copied to be framed.
  void write(const std::string& body) {
    const std::string header = frameHeader(body.size());
    if (std::fwrite(header.data(), 1, header.size(), out_) != header.size() ||
        std::fwrite(body.data(), 1, body.size(), out_) != body.size() || std::fflush(out_) != 0)
      failed_ = true;
  }
  bool readSome();
  void handleFrames();
  int waitMilliseconds() const;

  int in_;
  std::FILE* out_;
  std::FILE* err_;
  Server server_;
  FrameParser parser_;
  std::string chunk_ = std::string(kReadSize, '\0');
  bool failed_ = false;
};

// Reads what is there; false at the end of input or on an error.
bool Loop::readSome() {
  for (;;) {
    const ssize_t n = read(in_, chunk_.data(), chunk_.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    parser_.feed(std::string_view(chunk_.data(), static_cast<std::size_t>(n)));
    return true;
  }
}

void Loop::handleFrames() {
  for (;;) {
    FrameParser::Frame f = parser_.next();
    if (f.kind == FrameParser::Frame::Kind::NeedMore) return;
    if (f.kind == FrameParser::Frame::Kind::Malformed) {
      std::fprintf(err_, "aliasclasses: --lsp: %s\n", f.reason.c_str());
      server_.malformed(f.reason);
    } else {
      server_.receive(f.body, Clock::now());
    }
    if (server_.finished()) return;
  }
}

// -1 (no limit) while no change waits, 0 once one is due.
int Loop::waitMilliseconds() const {
  const auto due = server_.nextDue();
  if (!due) return -1;
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(*due - Clock::now()).count();
  return left < 0 ? 0 : static_cast<int>(left);
}

int Loop::run() {
  while (!server_.finished() && !failed_) {
    pollfd p{in_, POLLIN, 0};
    const int ready = poll(&p, 1, waitMilliseconds());
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) {
      server_.analyseDue(Clock::now());
      continue;
    }
    if (!readSome()) {
      server_.endOfInput();
      break;
    }
    handleFrames();
    server_.analyseDue(Clock::now());
  }
  return failed_ ? 1 : server_.exitStatus();
}

}  // namespace

int serve(int in, std::FILE* out, std::FILE* err) {
#ifdef __GLIBC__
  // A block of a megabyte or more (a document's text, an answer, a table
  // of the analysis) is mapped on its own and given back when it is
  // freed, however large the blocks freed before it were.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
  return Loop(in, out, err).run();
}

}  // namespace aliasclasses::lsp
