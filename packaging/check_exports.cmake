# SPDX-FileCopyrightText: 2026 The Varnex authors
# SPDX-License-Identifier: Apache-2.0
# The shared library exports its C interface and nothing else: the defined
# dynamic symbols are exactly the functions that the public headers declare
# with VARNEX_API (varnex_* and ExportBackup), every one in version node
# VARNEX_1, and no C++ symbol (the C++ interface is written in the headers).
#   -DNM -DLIBRARY -DHEADERS (list of public headers)
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${NM} -D --defined-only --with-symbol-versions --format=just-symbols
                        ${LIBRARY}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${NM} failed on ${LIBRARY}: ${errors}")
endif()
string(REGEX REPLACE "\n$" "" output "${output}")
string(REPLACE "\n" ";" exported "${output}")

set(names "")
foreach(symbol IN LISTS exported)
  if(symbol STREQUAL "VARNEX_1" OR symbol STREQUAL "VARNEX_1@@VARNEX_1")
    continue()  # the version node itself
  endif()
  if(NOT symbol MATCHES "^([A-Za-z_0-9]+)@@VARNEX_1$")
    message(FATAL_ERROR "${LIBRARY} exports ${symbol}, which is not a C function of VARNEX_1")
  endif()
  list(APPEND names ${CMAKE_MATCH_1})
endforeach()

set(declared "")
foreach(header IN LISTS HEADERS)
  file(STRINGS ${header} lines REGEX "^[ \t]*VARNEX_API [^(]*[ *][A-Za-z_0-9]+\\(")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "[ *]([A-Za-z_0-9]+)\\(" name "${line}")
    list(APPEND declared ${CMAKE_MATCH_1})
  endforeach()
endforeach()

list(SORT names)
list(SORT declared)
if(NOT names STREQUAL declared)
  message(FATAL_ERROR "${LIBRARY} exports\n  ${names}\nbut the headers declare\n  ${declared}")
endif()
list(LENGTH names count)
message(STATUS "${count} functions exported, all in VARNEX_1")
