// What the analysis does with an error it cannot go on from. The command
// throws it (ScanError, std::bad_alloc, std::length_error) and answers it
// where it calls the analysis. A build without exceptions (the WebAssembly
// module) cannot unwind: there the host that runs the analysis defines
// endCall(), which hands the message to its caller and never returns.
#pragma once

#if !__cpp_exceptions
namespace aliasclasses {
[[noreturn]] void endCall(const char* message);
}  // namespace aliasclasses
#define ALIASCLASSES_THROW(error, message) ::aliasclasses::endCall(message)
#else
#define ALIASCLASSES_THROW(error, message) throw error
#endif
