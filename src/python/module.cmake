# The Python module: one extension, aliasclasses, for the Python that
# pybind11 finds (ALIASCLASSES_PYTHON_EXECUTABLE, /usr/bin/python3 by default,
# not whatever python3 is first on PATH). Included from the top folder, so
# that the layers' sources and their properties read as they do there.
set(ALIASCLASSES_PYTHON_EXECUTABLE /usr/bin/python3 CACHE FILEPATH "The Python the module is built for")
set(PYBIND11_FINDPYTHON ON)
set(Python_EXECUTABLE ${ALIASCLASSES_PYTHON_EXECUTABLE})
find_package(pybind11 2.10 CONFIG QUIET)
if(NOT pybind11_FOUND)
  message(STATUS "pybind11 not found: the Python module and its tests are left out")
  return()
endif()

# A shared object takes position-independent code, which costs the
# command some 9% (-j1, a 32 MiB mix): the module links copies of the
# layers built so, and the command keeps its own.
function(aliasclasses_pic_copy layer)
  set(from aliasclasses_${layer})
  get_target_property(sources ${from} SOURCES)
  add_library(${from}_pic STATIC ${sources})
  set_target_properties(${from}_pic PROPERTIES POSITION_INDEPENDENT_CODE ON)
  foreach(property INCLUDE_DIRECTORIES INTERFACE_INCLUDE_DIRECTORIES COMPILE_DEFINITIONS
                   COMPILE_OPTIONS LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
    get_target_property(values ${from} ${property})
    if(values)
      list(TRANSFORM values REPLACE "^(aliasclasses_(text|core|record|analysis|outputs))$" "\\1_pic")
      set_property(TARGET ${from}_pic PROPERTY ${property} ${values})
    endif()
  endforeach()
endfunction()
foreach(layer text core record analysis outputs)
  aliasclasses_pic_copy(${layer})
endforeach()

# NO_EXTRAS: no link-time optimisation (its serial linking warns) nor
# stripping, which the packaging does.
pybind11_add_module(aliasclasses_python NO_EXTRAS src/python/module.cpp src/python/notebook_view.cpp)
aliasclasses_layer_root(aliasclasses_python python PRIVATE)
target_link_libraries(aliasclasses_python PRIVATE aliasclasses_outputs_pic)
target_compile_definitions(aliasclasses_python PRIVATE ALIASCLASSES_VERSION="${PROJECT_VERSION}")
# Built into python/ of the build folder, where the tests find it.
set_target_properties(aliasclasses_python PROPERTIES OUTPUT_NAME aliasclasses
  LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/python)
set(ALIASCLASSES_PYTHON_MODULE_DIR ${CMAKE_BINARY_DIR}/python)

# Installed apart from the command, as the package python3-aliasclasses
# (packaging/build-python-deb): cmake --install BUILD --component python.
# Debian's Python 3 finds its modules in dist-packages.
set(ALIASCLASSES_PYTHON_INSTALL_DIR lib/python3/dist-packages
    CACHE STRING "Where the Python module is installed, under the prefix")
install(TARGETS aliasclasses_python LIBRARY DESTINATION ${ALIASCLASSES_PYTHON_INSTALL_DIR}
        COMPONENT python EXCLUDE_FROM_ALL)
