// Running out of memory outside operator new: in the scanner library's
// allocations, in a C library call that fails with ENOMEM, at a capacity
// limit. Each is answered the way operator new answers it, so that a program
// has one out-of-memory path whatever allocation failed.
#pragma once

#include <new>

#include "text/failure.h"

namespace aliasclasses {

// Calls the installed new-handler, as operator new does; with none
// installed, or when it returns, throws std::bad_alloc (see failure.h).
[[noreturn]] inline void outOfMemory() {
  if (const std::new_handler handler = std::get_new_handler()) handler();
  ALIASCLASSES_THROW(std::bad_alloc(), "out of memory");
}

}  // namespace aliasclasses
