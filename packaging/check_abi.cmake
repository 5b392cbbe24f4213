# SPDX-FileCopyrightText: 2026 The Varnex authors
# SPDX-License-Identifier: Apache-2.0
# The library's binary interface stays compatible with the committed dump of
# the released one (packaging/abi/libvarnex.so.1.abi, made by abidw): abidiff
# may find additions (new functions), never a removed or changed function,
# type or symbol version. The library must carry its debug information.
#   -DABIDIFF -DDUMP -DLIBRARY -DHEADERS_DIRS (list)
cmake_minimum_required(VERSION 3.25)
set(headers "")
foreach(dir IN LISTS HEADERS_DIRS)
  list(APPEND headers --headers-dir2 ${dir})
endforeach()
execute_process(COMMAND ${ABIDIFF} --drop-private-types ${headers} ${DUMP} ${LIBRARY}
  RESULT_VARIABLE result OUTPUT_VARIABLE report ERROR_VARIABLE report)
# abidiff's exit status is a bit field: 1 error, 2 usage error, 4 a change,
# 8 an incompatible change.
if(NOT result MATCHES "^[0-9]+$")
  message(FATAL_ERROR "abidiff did not run (${result}):\n${report}")
endif()
math(EXPR failed "${result} & 11")
if(failed)
  message(FATAL_ERROR "${LIBRARY} is not compatible with ${DUMP} (abidiff ${result}):\n${report}")
endif()
if(result EQUAL 4)
  message(STATUS "compatible additions to the interface:\n${report}")
endif()
