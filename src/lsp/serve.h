// aliasclasses --lsp: the server on the process's streams. Framed messages
// are read from `in` and written to `out`, which carries nothing else;
// `err` is for what the server has to tell outside the protocol.
#pragma once

#include <cstdio>

namespace aliasclasses::lsp {

// Serves until exit or the end of input; the exit status: 0 after
// shutdown and exit, 1 otherwise (or when `out` cannot be written).
int serve(int in, std::FILE* out, std::FILE* err);

}  // namespace aliasclasses::lsp
