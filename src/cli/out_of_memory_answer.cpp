// The out-of-memory answer: plain write(2) calls and _exit, since nothing
// else can be relied on once memory has run out.
#include "cli/out_of_memory_answer.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace aliasclasses {

namespace {

// The descriptor of the command's standard output. Process-wide, as the
// new-handler that reads it is.
int answerFd = STDOUT_FILENO;

// Set by the first thread to run out of memory: the answer is written once
// even when threads run out together. A later one waits for the first's
// _exit, which ends it too.
std::atomic_flag answering = ATOMIC_FLAG_INIT;

[[noreturn]] void answer() {
  if (answering.test_and_set())
    for (;;) pause();
  static constexpr char kMessage[] = "\n Failure : malloc at 240";
  const char* p = kMessage;
  for (std::size_t left = sizeof kMessage - 1; left > 0;) {
    const ssize_t n = write(answerFd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  _exit(2);
}

}  // namespace

OutOfMemoryAnswer::OutOfMemoryAnswer(std::FILE* out) {
  std::setvbuf(out, nullptr, _IONBF, 0);
  answerFd = fileno(out);
  previous_ = std::set_new_handler(answer);
}

OutOfMemoryAnswer::~OutOfMemoryAnswer() { std::set_new_handler(previous_); }

}  // namespace aliasclasses
