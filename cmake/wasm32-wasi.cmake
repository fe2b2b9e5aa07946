# Cross-compiling for wasm32-wasi with Debian's packages: clang-14, lld-14
# (wasm-ld), wasi-libc, libc++-14-dev-wasm32, libc++abi-14-dev-wasm32 and
# libclang-rt-14-dev-wasm32. Debian's clang finds the WASI headers and
# libraries under /usr/include/wasm32-wasi and /usr/lib/wasm32-wasi by
# itself. The C++ library there is built without threads or exceptions,
# and so is everything built with this file.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)

set(CMAKE_C_COMPILER clang-14)
set(CMAKE_CXX_COMPILER clang++-14)
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
# wasm-ld needs an archive index that only LLVM's archiver writes for wasm objects.
set(CMAKE_AR llvm-ar-14 CACHE FILEPATH "")
set(CMAKE_RANLIB llvm-ranlib-14 CACHE FILEPATH "")

# Optimised across the libraries at the link (wasm-ld reads LLVM's bitcode):
# the outputs' small writers are inlined into their loops, which makes the
# module's --json some 12% faster.
set(CMAKE_CXX_FLAGS_INIT "-fno-exceptions -flto")
set(CMAKE_C_FLAGS_INIT "-flto")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-flto")
# The compiler checks build a library: a WASI program needs no host to be linked.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# Programs (flex) are the build machine's; nothing else is looked for on it.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
