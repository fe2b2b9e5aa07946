# Removes what the last install of this build tree put in place, as listed
# in its install_manifest.txt (under DESTDIR when it is set, as the install
# was). Folders are left: the install may have found them there.
#
#   cmake -DMANIFEST=build/install_manifest.txt -P packaging/uninstall.cmake
#   (or: cmake --build build --target uninstall)
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "uninstall: ${MANIFEST} does not exist: nothing was installed from this build tree "
                      "(cmake --install writes it)")
endif()
file(STRINGS "${MANIFEST}" installed)
set(removed 0)
foreach(file IN LISTS installed)
  set(path "$ENV{DESTDIR}${file}")
  if(IS_SYMLINK "${path}" OR EXISTS "${path}")
    file(REMOVE "${path}")
    if(EXISTS "${path}")
      message(FATAL_ERROR "uninstall: could not remove ${path}")
    endif()
    math(EXPR removed "${removed} + 1")
  else()
    message(STATUS "uninstall: ${path} was not there")
  endif()
endforeach()
message(STATUS "uninstall: removed ${removed} files")
