// Reading a stream whole, with room made at once for a regular file.
#include "text/read_all.h"

#include <sys/stat.h>

namespace aliasclasses {

ReadAll readAll(std::FILE* in, std::string& bytes, std::size_t most) {
  struct stat st;
  if (fstat(fileno(in), &st) == 0 && S_ISREG(st.st_mode)) {
    if (static_cast<std::size_t>(st.st_size) > most) return ReadAll::TooLarge;
    bytes.reserve(static_cast<std::size_t>(st.st_size) + 2);
  }
  char chunk[1 << 16];
  std::size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, in)) > 0) {
    if (got > most - bytes.size()) return ReadAll::TooLarge;
    bytes.append(chunk, got);
  }
  return std::ferror(in) ? ReadAll::Failed : ReadAll::Whole;
}

}  // namespace aliasclasses
