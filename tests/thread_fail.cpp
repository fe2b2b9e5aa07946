// An LD_PRELOAD library under which no thread can be started: pthread_create
// returns EAGAIN, as it does when the system's limit on threads is reached or
// there is no room for a thread's stack. When THREAD_FAIL_LOG names a file,
// each refusal appends a line to it, so that a test can tell that the
// program did ask for a thread.
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

extern "C" int pthread_create(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*) {
  if (const char* path = std::getenv("THREAD_FAIL_LOG")) {
    const int fd = open(path, O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd >= 0) {
      static constexpr char kLine[] = "refused\n";
      if (write(fd, kLine, sizeof kLine - 1) < 0) _exit(125);
      close(fd);
    }
  }
  return EAGAIN;
}
