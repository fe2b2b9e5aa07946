// Reading a stream whole, up to a limit.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace aliasclasses {

enum class ReadAll {
  Whole,     // the stream is read to its end
  Failed,    // reading failed, with errno set
  TooLarge,  // the stream holds more than the limit
};

// Appends the whole of a readable stream of at most `most` bytes to
// `bytes`, with room for two more. A regular file larger than that is not
// read at all; any other stream is read until it ends or has given more.
ReadAll readAll(std::FILE* in, std::string& bytes, std::size_t most);

}  // namespace aliasclasses
