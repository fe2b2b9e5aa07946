// Reading a stream whole.
#pragma once

#include <cstdio>
#include <string>

namespace aliasclasses {

// Appends the whole of a readable stream to `bytes`; false with errno set
// when reading fails.
bool readAll(std::FILE* in, std::string& bytes);

}  // namespace aliasclasses
