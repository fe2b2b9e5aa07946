# The input generator, aliasclasses-gen in bench/ of the build folder: the
# benchmark's inputs, and the random programs of the module's test, which
# includes this file when the benchmark tools are not built.
if(TARGET aliasclasses-gen)
  return()
endif()
set(_gen ${CMAKE_CURRENT_LIST_DIR})
if(NOT TARGET aliasclasses_random_program)
  add_library(aliasclasses_random_program STATIC ${_gen}/random_program.cpp)
  target_include_directories(aliasclasses_random_program PUBLIC ${_gen})
endif()
add_library(aliasclasses_benchgen STATIC ${_gen}/generator.cpp ${_gen}/c_function.cpp
  ${_gen}/options.cpp)
target_include_directories(aliasclasses_benchgen PUBLIC ${_gen})
target_link_libraries(aliasclasses_benchgen PUBLIC aliasclasses_random_program)

add_executable(aliasclasses-gen ${_gen}/generate_main.cpp)
target_link_libraries(aliasclasses-gen PRIVATE aliasclasses_benchgen)
set_target_properties(aliasclasses-gen PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
