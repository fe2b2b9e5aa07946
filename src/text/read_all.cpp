// Reading a stream whole, with room made at once for a regular file.
#include "read_all.h"

#include <sys/stat.h>

namespace aliasclasses {

bool readAll(std::FILE* in, std::string& bytes) {
  struct stat st;
  if (fstat(fileno(in), &st) == 0 && S_ISREG(st.st_mode))
    bytes.reserve(static_cast<std::size_t>(st.st_size) + 2);
  char chunk[1 << 16];
  std::size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, in)) > 0)
    bytes.append(chunk, got);
  return !std::ferror(in);
}

}  // namespace aliasclasses
