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

# build/web: the playground (web/), one page with the module inside it, and
# beside it the module and its host for other pages. It is bundled from the
# npm packages of package-lock.json (npm ci), and is left out, saying so,
# when they or node are not there.
find_program(ALIASCLASSES_NODE node)
if(ALIASCLASSES_WASM_FOUND AND ALIASCLASSES_NODE AND EXISTS ${PROJECT_SOURCE_DIR}/node_modules/esbuild-wasm)
  set(ALIASCLASSES_WEB_FOUND ON)
  set(_web ${CMAKE_BINARY_DIR}/web)
  file(GLOB _web_inputs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/* ${PROJECT_SOURCE_DIR}/src/outputs/html/*
    ${PROJECT_SOURCE_DIR}/examples/*.c)
  add_custom_command(OUTPUT ${_web}/index.html
    COMMAND ${ALIASCLASSES_NODE} --no-warnings ${PROJECT_SOURCE_DIR}/web/build.mjs
      --module ${ALIASCLASSES_WASM_FILE} --out ${_web}
    DEPENDS ${_web_inputs} ${PROJECT_SOURCE_DIR}/src/wasm/analyser.mjs
            ${PROJECT_SOURCE_DIR}/src/wasm/node_wasi.mjs ${ALIASCLASSES_WASM_FILE}
      ${PROJECT_SOURCE_DIR}/package-lock.json
    COMMENT "The playground in ${_web}"
    VERBATIM)
  add_custom_target(web ALL DEPENDS ${_web}/index.html)
  add_dependencies(web aliasclasses_wasm)
else()
  set(ALIASCLASSES_WEB_FOUND OFF)
  if(ALIASCLASSES_WASM_FOUND)
    message(STATUS "The playground is not built: it needs node and the npm packages (npm ci)")
  endif()
endif()
