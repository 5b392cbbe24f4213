# SPDX-FileCopyrightText: 2026 The Varnex authors
# SPDX-License-Identifier: Apache-2.0
# The shared library exports its public interface and nothing else: every
# defined dynamic symbol is ExportBackup or lies in namespace varnex, the two
# entries are among them, and there are no more of them than declarations
# marked VARNEX_API in the public headers (so nothing hidden has leaked out).
#   -DNM -DLIBRARY -DHEADERS (list of public headers)
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${NM} -D --defined-only --format=just-symbols ${LIBRARY}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${NM} failed on ${LIBRARY}: ${errors}")
endif()
string(REGEX REPLACE "\n$" "" output "${output}")
string(REPLACE "\n" ";" exported "${output}")

foreach(symbol IN LISTS exported)
  if(NOT symbol STREQUAL "ExportBackup" AND NOT symbol MATCHES "^_ZN(K)?6varnex")
    message(FATAL_ERROR "${LIBRARY} exports ${symbol}, which is not part of its interface")
  endif()
endforeach()
foreach(entry ExportBackup _ZN6varnex9RunExport)
  set(found ${exported})
  list(FILTER found INCLUDE REGEX "^${entry}")
  if(NOT found)
    message(FATAL_ERROR "${LIBRARY} does not export ${entry}: ${exported}")
  endif()
endforeach()

set(marked 0)
foreach(header IN LISTS HEADERS)
  file(STRINGS ${header} lines REGEX "^[ \t]*VARNEX_API ")
  list(LENGTH lines count)
  math(EXPR marked "${marked} + ${count}")
endforeach()
list(LENGTH exported count)
if(count GREATER marked)
  message(FATAL_ERROR "${LIBRARY} exports ${count} symbols, but only ${marked} declarations "
                      "are marked VARNEX_API:\n${exported}")
endif()
