# SPDX-FileCopyrightText: 2026 The Varnex authors
# SPDX-License-Identifier: Apache-2.0
# Each manual page renders with groff's man macros without a single warning,
# and its title line carries the build's displayed version.
#   -DGROFF -DPAGES (list) -DVERSION
cmake_minimum_required(VERSION 3.25)
foreach(page IN LISTS PAGES)
  execute_process(COMMAND ${GROFF} -man -Tutf8 -ww -z ${page}
    RESULT_VARIABLE result ERROR_VARIABLE warnings)
  if(NOT result EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "${page} does not render cleanly (${result}):\n${warnings}")
  endif()
  file(STRINGS ${page} title REGEX "^\\.TH ")
  if(NOT title MATCHES "\"Varnex ${VERSION}\"")
    message(FATAL_ERROR "${page}: title line '${title}' does not carry \"Varnex ${VERSION}\"")
  endif()
endforeach()
