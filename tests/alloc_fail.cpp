// An LD_PRELOAD library that makes one allocation fail. With ALLOC_FAIL_AT=k
// and k >= 1, the k-th call of malloc, calloc or realloc, counted from the
// start of main, returns NULL with errno ENOMEM; every other call is served
// by the C library as usual. With ALLOC_FAIL_AT=0 none fails, and when the
// program exits the number of calls is written to the file that
// ALLOC_COUNT_FILE names. Counting starts at main so that the dynamic
// loader's and the libraries' start-up allocations are left alone.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
}

namespace {

bool counting = false;
unsigned long long calls = 0;
unsigned long long failAt = 0;

// Counts a call; true for the one that fails.
bool failsNow() {
  if (!counting) return false;
  if (++calls != failAt) return false;
  errno = ENOMEM;
  return true;
}

using MainFunction = int (*)(int, char**, char**);
MainFunction realMain = nullptr;

int countingMain(int argc, char** argv, char** envp) {
  if (const char* at = std::getenv("ALLOC_FAIL_AT")) failAt = std::strtoull(at, nullptr, 10);
  counting = true;
  return realMain(argc, argv, envp);
}

void writeCount() {
  const char* path = std::getenv("ALLOC_COUNT_FILE");
  if (!counting || failAt != 0 || !path) return;
  char text[24];
  const auto end = std::to_chars(text, text + sizeof text, calls).ptr;
  const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  if (write(fd, text, static_cast<std::size_t>(end - text)) != end - text) _exit(125);
  close(fd);
}

}  // namespace

extern "C" {

void* malloc(std::size_t size) { return failsNow() ? nullptr : __libc_malloc(size); }
void* calloc(std::size_t count, std::size_t size) {
  return failsNow() ? nullptr : __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) { return failsNow() ? nullptr : __libc_realloc(p, size); }

// The C library's start of a program, wrapped so that counting starts with main.
int __libc_start_main(MainFunction main, int argc, char** argv, void (*init)(), void (*fini)(),
                      void (*rtldFini)(), void* stackEnd) {
  using Start = int (*)(MainFunction, int, char**, void (*)(), void (*)(), void (*)(), void*);
  const auto start = reinterpret_cast<Start>(dlsym(RTLD_NEXT, "__libc_start_main"));
  realMain = main;
  return start(countingMain, argc, argv, init, fini, rtldFini, stackEnd);
}

__attribute__((destructor)) static void reportCount() { writeCount(); }

}  // extern "C"
