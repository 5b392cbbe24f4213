# SPDX-FileCopyrightText: 2026 The Varnex authors
# SPDX-License-Identifier: Apache-2.0
# Checks what a Windows program carries: the icon, version information with
# the project's version, and a manifest that asks for long paths, per-monitor
# DPI awareness and the user's own rights, and, for the window program,
# common controls version 6.
#
#   cmake -DWRESTOOL=... -DPROGRAM=...exe -DVERSION=1.0.1.12 -DNAME=varnexcl
#         [-DCOMMON_CONTROLS=ON] -P check_windows_resources.cmake
cmake_minimum_required(VERSION 3.25)
foreach(var WRESTOOL PROGRAM VERSION NAME)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()

set(problems "")
execute_process(COMMAND ${WRESTOOL} -l ${PROGRAM} OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "wrestool cannot read ${PROGRAM}")
endif()
foreach(kind "type=group_icon" "type=version" "--type=24 --name=1")
  string(FIND "${listing}" "${kind}" at)
  if(at EQUAL -1)
    string(APPEND problems "\nno resource ${kind}")
  endif()
endforeach()

# The version block is UTF-16: its texts are read with the zero bytes left out.
execute_process(COMMAND ${WRESTOOL} -x --raw --type=16 ${PROGRAM} OUTPUT_VARIABLE version)
string(REPLACE "\n" "" version "${version}")
foreach(expected "FileVersion${VERSION}" "OriginalFilename${NAME}.exe" "ProductNameVarnex")
  string(FIND "${version}" "${expected}" at)
  if(at EQUAL -1)
    string(APPEND problems "\nversion information lacks ${expected}")
  endif()
endforeach()

execute_process(COMMAND ${WRESTOOL} -x --raw --type=24 --name=1 ${PROGRAM} OUTPUT_VARIABLE manifest)
set(wanted
  "<longPathAware xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">true</longPathAware>"
  ">PerMonitorV2, PerMonitor</dpiAwareness>"
  "level=\"asInvoker\""
  "version=\"${VERSION}\"")
if(COMMON_CONTROLS)
  list(APPEND wanted "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"")
endif()
foreach(expected IN LISTS wanted)
  string(FIND "${manifest}" "${expected}" at)
  if(at EQUAL -1)
    string(APPEND problems "\nmanifest lacks ${expected}")
  endif()
endforeach()
if(NOT COMMON_CONTROLS)
  string(FIND "${manifest}" "Common-Controls" at)
  if(NOT at EQUAL -1)
    string(APPEND problems "\nmanifest of a console program names common controls")
  endif()
endif()
# The ANSI code page stays the user's: console output is unchanged.
string(FIND "${manifest}" "activeCodePage" at)
if(NOT at EQUAL -1)
  string(APPEND problems "\nmanifest sets the active code page")
endif()

if(problems)
  message(FATAL_ERROR "${PROGRAM}:${problems}")
endif()
message(STATUS "${PROGRAM}: icon, version ${VERSION} and manifest present")
