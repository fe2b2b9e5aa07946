// The command's one answer to running out of memory, wherever an allocation
// fails: "\n Failure : malloc at 240" on standard output, then status 2 at
// once. Nothing is unwound: the analysis's hash tables are not safe to
// destroy after a failed allocation, and nothing is left to do anyway.
#pragma once

#include <cstdio>
#include <new>

namespace aliasclasses {

// For its lifetime, the answer is the process's new-handler, which
// outOfMemory() also calls for the failures outside operator new.
//
// It makes `out` unbuffered, so it has to be made before anything is
// written there: every byte the command has handed to `out` has then been
// written when the answer comes, and the message follows them. Every output
// is written as it is made, handed over in chunks of at most 64 KiB, so what
// stands before the message is a prefix of the normal output, made of whole
// chunks; the chunk being made is lost.
class OutOfMemoryAnswer {
 public:
  explicit OutOfMemoryAnswer(std::FILE* out);
  ~OutOfMemoryAnswer();
  OutOfMemoryAnswer(const OutOfMemoryAnswer&) = delete;
  OutOfMemoryAnswer& operator=(const OutOfMemoryAnswer&) = delete;

 private:
  std::new_handler previous_;
};

}  // namespace aliasclasses
