# The WebAssembly module, wasm/aliasclasses.wasm in the build folder: a
# build of its own of the libraries for wasm32-wasi (cmake/wasm32-wasi.cmake),
# made when the toolchain's Debian packages are installed. Without them the
# module's test says what to install and is skipped.
find_program(ALIASCLASSES_WASM_CLANG clang++-14)
find_program(ALIASCLASSES_WASM_LD wasm-ld-14)
find_program(ALIASCLASSES_WASM_AR llvm-ar-14)
find_file(ALIASCLASSES_WASI_LIBC libc.a PATHS /usr/lib/wasm32-wasi NO_DEFAULT_PATH)
find_file(ALIASCLASSES_WASI_LIBCXX libc++.a PATHS /usr/lib/wasm32-wasi NO_DEFAULT_PATH)
find_file(ALIASCLASSES_WASI_BUILTINS libclang_rt.builtins-wasm32.a
  PATHS /usr/lib/llvm-14/lib/clang PATH_SUFFIXES 14.0.6/lib/wasi 14/lib/wasi NO_DEFAULT_PATH)

set(ALIASCLASSES_WASM_PACKAGES clang-14 lld-14 wasi-libc libc++-14-dev-wasm32
  libc++abi-14-dev-wasm32 libclang-rt-14-dev-wasm32)
set(ALIASCLASSES_WASM_FILE ${CMAKE_BINARY_DIR}/wasm/aliasclasses.wasm)
if(ALIASCLASSES_WASM_CLANG AND ALIASCLASSES_WASM_LD AND ALIASCLASSES_WASM_AR AND
   ALIASCLASSES_WASI_LIBC AND ALIASCLASSES_WASI_LIBCXX AND ALIASCLASSES_WASI_BUILTINS)
  set(ALIASCLASSES_WASM_FOUND ON)
  include(ExternalProject)
  set(ALIASCLASSES_WASM_JOBS 6 CACHE STRING "The jobs of the module's own build")
  # Always run: the module's own build then rebuilds what changed.
  ExternalProject_Add(aliasclasses_wasm
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${CMAKE_BINARY_DIR}/wasm
    CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/wasm32-wasi.cmake
      -DCMAKE_BUILD_TYPE=Release -DALIASCLASSES_WASM=ON -DALIASCLASSES_TESTS=OFF
    BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --parallel ${ALIASCLASSES_WASM_JOBS}
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${ALIASCLASSES_WASM_FILE})
else()
  set(ALIASCLASSES_WASM_FOUND OFF)
  message(STATUS "The WebAssembly module is not built: its toolchain is not installed "
    "(bash tools/deps.sh ${ALIASCLASSES_WASM_PACKAGES})")
endif()

# build/web: the module, its host and a page that loads them (web/), for
# any static server: python3 -m http.server -d build/web
if(ALIASCLASSES_WASM_FOUND)
  set(_web ${CMAKE_BINARY_DIR}/web)
  set(_web_files ${PROJECT_SOURCE_DIR}/web/index.html ${PROJECT_SOURCE_DIR}/web/page.css
    ${PROJECT_SOURCE_DIR}/web/page.mjs ${PROJECT_SOURCE_DIR}/src/wasm/analyser.mjs)
  add_custom_target(web ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_web}
    COMMAND ${CMAKE_COMMAND} -E copy ${_web_files} ${ALIASCLASSES_WASM_FILE} ${_web}
    DEPENDS aliasclasses_wasm
    COMMENT "The page and the module in ${_web}"
    VERBATIM)
endif()
