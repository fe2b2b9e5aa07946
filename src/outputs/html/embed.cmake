# Builds page_assets.h for the --html page: page.css and the script as raw
# string literals, and the SHA-256 of each in base64, by which the page's
# Content-Security-Policy lets exactly these two run. The script is
# page_script.js, which web/build.mjs --page bundles from the page's ES
# modules (page.js and what it imports); it is kept built in the repository
# so that the page builds on a machine without Node, and the test
# PageScriptIsCurrent builds it again. CMake runs again when either file
# changes. Sets ALIASCLASSES_PAGE_INCLUDE to the header's folder.

set(_page_dir ${CMAKE_CURRENT_LIST_DIR})
set(_page_inputs ${_page_dir}/page.css ${_page_dir}/page_script.js ${_page_dir}/page_assets.h.in)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_page_inputs})

# The base64 form of a digest given in hex digits.
function(aliasclasses_hex_to_base64 hex out)
  set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
  string(LENGTH "${hex}" length)
  set(result "")
  set(i 0)
  while(i LESS length)
    # Three bytes (six hex digits) make four characters; a shorter last
    # group is padded with zero bits and "=".
    math(EXPR left "${length} - ${i}")
    if(left GREATER 6)
      set(left 6)
    endif()
    string(SUBSTRING "${hex}" ${i} ${left} group)
    string(SUBSTRING "${group}000000" 0 6 padded)
    math(EXPR value "0x${padded}")
    math(EXPR chars "${left} / 2 + 1")
    foreach(k RANGE 0 3)
      if(k LESS chars)
        math(EXPR index "(${value} >> (18 - 6 * ${k})) & 63")
        string(SUBSTRING "${alphabet}" ${index} 1 char)
        string(APPEND result "${char}")
      else()
        string(APPEND result "=")
      endif()
    endforeach()
    math(EXPR i "${i} + 6")
  endwhile()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

file(READ ${_page_dir}/page_script.js _page_js)

foreach(kind CSS JS)
  if(kind STREQUAL CSS)
    file(READ ${_page_dir}/page.css content)
  else()
    set(content "${_page_js}")
  endif()
  string(FIND "${content}" ")page_asset" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "the page's ${kind} holds the raw string delimiter )page_asset")
  endif()
  string(SHA256 digest "${content}")
  aliasclasses_hex_to_base64(${digest} hash)
  set(ALIASCLASSES_PAGE_${kind} "${content}")
  set(ALIASCLASSES_PAGE_${kind}_HASH "${hash}")
endforeach()

set(ALIASCLASSES_PAGE_INCLUDE ${CMAKE_CURRENT_BINARY_DIR}/page)
configure_file(${_page_dir}/page_assets.h.in ${ALIASCLASSES_PAGE_INCLUDE}/page_assets.h @ONLY)
