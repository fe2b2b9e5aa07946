// An input of more than 2 GiB through the built command: a comment of
// 2.2 GB whose one name is longer than 2^31 bytes, then two assignments.
// The scanner is given the input in pieces; the name goes across two of
// them and is one token. It takes some ten seconds and 2.2 GB of memory and
// of disk, and runs alone (the label `large`).
#include <gtest/gtest.h>

#include <fstream>

#include "run_command.h"
#include "core/scanner.h"

namespace {

const std::string kBinary = ALIASCLASSES_BINARY;

// Writes `count` bytes `c` to `out`, a block at a time.
void writeRun(std::ofstream& out, char c, std::size_t count) {
  const std::string block(std::size_t{1} << 24, c);
  for (std::size_t left = count; left > 0;) {
    const std::size_t n = std::min(left, block.size());
    out.write(block.data(), static_cast<std::streamsize>(n));
    left -= n;
  }
}

TEST(LargeInput, CommentOfMoreThanTwoGigabytes) {
  const TempFile file("large.c", "");
  {
    std::ofstream out(file.path(), std::ios::binary);
    out << "/*";
    writeRun(out, ' ', 50000000);
    writeRun(out, 'a', 2150000000);  // more than 2^31 - 1
    out << "*/\np = &x;\nq = p;\n";
    ASSERT_TRUE(out.good()) << "no room for the input in " << file.dir();
  }
  const CommandResult r = runCommand({kBinary, file.path().string()});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "\n The equivalence classes : \n\n { p  , &x  , q }\n { x }\n");
}

// The same name as the scanner gives it: one token, though the scanner
// library is handed it in two pieces and keeps a match's size in an int.
TEST(LargeInput, NameLongerThanAnIntIsOneToken) {
  constexpr std::size_t kName = 2150000000;
  std::string buffer;
  buffer.reserve(kName + 8);
  buffer.append("/*").append(kName, 'a').append("*/ x").append(2, '\0');
  aliasclasses::Scanner scanner(buffer);
  const struct {
    int code;
    std::size_t offset, length;
  } expected[] = {
      {aliasclasses::CMTOPEN, 0, 2},         {aliasclasses::ID, 2, kName},
      {aliasclasses::CMTEND, 2 + kName, 2},  {aliasclasses::ID, 2 + kName + 3, 1},
      {aliasclasses::END, 2 + kName + 4, 0},
  };
  for (const auto& e : expected) {
    const aliasclasses::Token t = scanner.next();
    EXPECT_EQ(t.code, e.code) << "at " << e.offset;
    EXPECT_EQ(static_cast<std::size_t>(t.text.data() - buffer.data()), e.offset);
    EXPECT_EQ(t.text.size(), e.length) << "at " << e.offset;
  }
}

}  // namespace
