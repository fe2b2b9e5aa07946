// Fuzz target: where the WebAssembly module's entry differs from the
// command's, in the page's data alone that it writes for the playground,
// built natively: for any bytes under any file name its lines are the
// summary and the page's blocks (page_checks.h). A broken rule is printed
// and aborts, which the fuzzer reports with the input.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "page_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace aliasclasses::checks;
  const NamedInput in = splitNamedInput({reinterpret_cast<const char*>(data), size});
  if (const std::string broken = brokenModuleRule(in.program, in.file); !broken.empty()) {
    std::fprintf(stderr, "module check failed: %s\n", broken.c_str());
    std::abort();
  }
  return 0;
}
