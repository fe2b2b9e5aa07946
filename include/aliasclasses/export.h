// What the shared library exports: the library is built with hidden
// visibility, and the public entries are marked with ALIASCLASSES_API.
#pragma once

#if defined(__GNUC__) || defined(__clang__)
#define ALIASCLASSES_API __attribute__((visibility("default")))
#else
#define ALIASCLASSES_API
#endif
