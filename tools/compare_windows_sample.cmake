# SPDX-FileCopyrightText: 2026 The Varnex authors
# SPDX-License-Identifier: Apache-2.0
# Converts examples/sample.jvb with the Linux varnexcl and with varnexcl.exe
# under Wine and compares what they write: the same files with the same bytes,
# apart from what the platform decides. Normalised before comparing are the
# dates and times in text files (the C locale gives 03/05/24 and 09:30:00,
# Wine's user locale en-US 3/5/2024 and 9:30:00 AM), the path separator in
# the Sketch lines, and the console's line end. Windows refuses some
# characters in file names (a double quote, for one): a memo named with one is
# not written there but told with a warning, and the job ends with exit code 2;
# such files, their warnings and that exit code are left out of the comparison.
#
#   cmake -DWINE=... -DWINDOWS_VARNEXCL=... -DLINUX_VARNEXCL=... -DSAMPLE=...
#         -DSCRATCH=... -P compare_windows_sample.cmake
foreach(var WINE WINDOWS_VARNEXCL LINUX_VARNEXCL SAMPLE SCRATCH)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()

# The option sets compared: all modes as TXT, single memo files with Tarvic
# extensions, Peltora CSV, Excel CSV in UTF-8 (options joined by ",").
set(runs "all" "-s,-b" "-t,2" "-u,-t,3")

function(normalised_text path out)
  file(READ ${path} text)
  string(REGEX REPLACE "[0-9]+/[0-9]+/[0-9]+" "<date>" text "${text}")
  string(REGEX REPLACE "[0-9]+:[0-9][0-9]:[0-9][0-9]( AM| PM)?" "<time>" text "${text}")
  string(REPLACE "\\" "/" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(index 0)
foreach(run IN LISTS runs)
  math(EXPR index "${index} + 1")
  string(REPLACE "," ";" options "${run}")
  if(run STREQUAL "all")
    set(options "")
  endif()
  set(linux_dir ${SCRATCH}/${index}/linux)
  set(windows_dir ${SCRATCH}/${index}/windows)
  file(REMOVE_RECURSE ${SCRATCH}/${index})
  file(MAKE_DIRECTORY ${linux_dir}/out ${windows_dir}/out)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C
                          ${LINUX_VARNEXCL} ${options} ${SAMPLE} out
                  WORKING_DIRECTORY ${linux_dir}
                  OUTPUT_VARIABLE linux_output RESULT_VARIABLE linux_exit)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 WINEDEBUG=-all
                          ${WINE} ${WINDOWS_VARNEXCL} ${options} Z:${SAMPLE} out
                  WORKING_DIRECTORY ${windows_dir}
                  OUTPUT_VARIABLE windows_output RESULT_VARIABLE windows_exit)
  string(REPLACE "\r\n" "\n" windows_output "${windows_output}")
  file(GLOB_RECURSE linux_files RELATIVE ${linux_dir}/out ${linux_dir}/out/*)
  set(refused ${linux_files})
  list(FILTER refused INCLUDE REGEX "[\"*?<>|]")
  list(FILTER linux_files EXCLUDE REGEX "[\"*?<>|]")
  if(refused)
    string(REGEX REPLACE "Warning: Cannot write [^\n]*[\"*?<>|][^\n]*\n" "" windows_output
                         "${windows_output}")
    if(windows_exit EQUAL 2)
      set(windows_exit ${linux_exit})
    endif()
  endif()
  if(NOT linux_exit EQUAL windows_exit OR NOT linux_output STREQUAL windows_output)
    message(FATAL_ERROR "[${run}] console output or exit code differ:\n"
                        "Linux (${linux_exit}):\n${linux_output}\n"
                        "Windows (${windows_exit}):\n${windows_output}")
  endif()

  file(GLOB_RECURSE windows_files RELATIVE ${windows_dir}/out ${windows_dir}/out/*)
  list(SORT linux_files)
  list(SORT windows_files)
  if(NOT linux_files STREQUAL windows_files)
    message(FATAL_ERROR "[${run}] files differ:\nLinux: ${linux_files}\nWindows: ${windows_files}")
  endif()
  if(linux_files STREQUAL "")
    message(FATAL_ERROR "[${run}] no file written")
  endif()
  foreach(name IN LISTS linux_files)
    if(name MATCHES "\\.bmp$")
      execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${linux_dir}/out/${name}
                              ${windows_dir}/out/${name}
                      RESULT_VARIABLE differ)
      if(differ)
        message(FATAL_ERROR "[${run}] ${name} differs")
      endif()
    else()
      normalised_text(${linux_dir}/out/${name} linux_text)
      normalised_text(${windows_dir}/out/${name} windows_text)
      if(NOT linux_text STREQUAL windows_text)
        message(FATAL_ERROR "[${run}] ${name} differs:\nLinux:\n${linux_text}\nWindows:\n${windows_text}")
      endif()
    endif()
  endforeach()
  list(LENGTH linux_files count)
  message(STATUS "[${run}] ${count} files agree; refused by Windows: ${refused}")
endforeach()
