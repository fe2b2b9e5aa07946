// Fuzz target: the --html page of any bytes under any file name keeps the
// rules of page_checks.h; a broken one is printed and aborts, which the
// fuzzer reports with the input.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "page_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace aliasclasses::checks;
  const NamedInput in = splitNamedInput({reinterpret_cast<const char*>(data), size});
  if (const std::string broken = brokenPageRule(in.program, in.file); !broken.empty()) {
    std::fprintf(stderr, "page check failed: %s\n", broken.c_str());
    std::abort();
  }
  return 0;
}
