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
# With -t 4 such a memo is written, with "_" for what Windows refuses, and
# compared with the Linux file of the full name. Every file that both write is
# compared, the calendar files of -t 4 byte for byte, the workbook of -t 6 part
# by part once unpacked (all but the time it was made), and every difference
# is told before the script fails.
#
#   cmake -DWINE=... -DWINDOWS_VARNEXCL=... -DLINUX_VARNEXCL=... -DSAMPLE=...
#         -DSCRATCH=... [-DRUNS=-t,6] [-DWINDOWS_LOCALE=de_DE.UTF-8]
#         -P compare_windows_sample.cmake
#
# RUNS picks option sets (";"-separated); WINDOWS_LOCALE is the user locale
# that varnexcl.exe runs in (C.UTF-8, Wine's en-US, when not given).
cmake_minimum_required(VERSION 3.25)
foreach(var WINE WINDOWS_VARNEXCL LINUX_VARNEXCL SAMPLE SCRATCH)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()

# The option sets compared: all modes as TXT, single memo files with Tarvic
# extensions, Peltora CSV, Excel CSV in UTF-8, the standard files (vCard,
# iCalendar, CSV), the CSV of every mode, that with single memo files, and
# the workbook (options joined by ",").
set(runs "all" "-s,-b" "-t,2" "-u,-t,3" "-t,4" "-t,5" "-t,5,-s" "-t,6")
if(DEFINED RUNS)
  set(runs ${RUNS})
endif()
if(NOT DEFINED WINDOWS_LOCALE)
  set(WINDOWS_LOCALE C.UTF-8)
endif()

# The standard files form, which writes every memo, also one whose name
# Windows refuses (with "_" in place of what it refuses).
set(standard_run "-t,4")

# Every difference found is told at the end, so that one does not hide the
# others.
set(failures "")
function(fail text)
  set(failures "${failures}\n${text}\n" PARENT_SCOPE)
endfunction()

# The Sketch lines of the line forms name the picture by its output path,
# which has the platform's separator; nowhere else is a "\" normalised.
function(normalised_text path name out)
  file(READ ${path} text)
  string(REGEX REPLACE "[0-9]+/[0-9]+/[0-9]+" "<date>" text "${text}")
  string(REGEX REPLACE "[0-9]+:[0-9][0-9]:[0-9][0-9]( AM| PM)?" "<time>" text "${text}")
  if(name STREQUAL "Sketch.txt")
    string(REPLACE "\\" "/" text "${text}")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Compares one file of each program; the file name for messages is ${label}.
# A workbook is a ZIP file: its parts are compared once unpacked, all but
# docProps/core.xml, which holds the time it was made.
function(compare_workbook run label linux_path windows_path)
  foreach(side linux windows)
    set(dir ${${side}_path}.parts)
    file(REMOVE_RECURSE ${dir})
    file(MAKE_DIRECTORY ${dir})
    execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${${side}_path} WORKING_DIRECTORY ${dir}
                    RESULT_VARIABLE failed)
    if(failed)
      fail("[${run}] ${label} of ${side} cannot be unpacked")
      set(failures "${failures}" PARENT_SCOPE)
      return()
    endif()
    file(GLOB_RECURSE ${side}_parts RELATIVE ${dir} ${dir}/*)
    list(SORT ${side}_parts)
  endforeach()
  if(NOT linux_parts STREQUAL windows_parts)
    fail("[${run}] ${label} parts differ:\nLinux: ${linux_parts}\nWindows: ${windows_parts}")
  endif()
  list(REMOVE_ITEM linux_parts docProps/core.xml)
  foreach(part IN LISTS linux_parts)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${linux_path}.parts/${part}
                            ${windows_path}.parts/${part}
                    RESULT_VARIABLE differ)
    if(differ)
      file(READ ${linux_path}.parts/${part} linux_text)
      file(READ ${windows_path}.parts/${part} windows_text)
      fail("[${run}] ${label}: ${part} differs:\nLinux:\n${linux_text}\nWindows:\n${windows_text}")
    endif()
  endforeach()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

function(compare_file run label linux_path windows_path)
  get_filename_component(name ${label} NAME)
  if(name MATCHES "\\.xlsx$")
    compare_workbook("${run}" "${label}" ${linux_path} ${windows_path})
    set(failures "${failures}" PARENT_SCOPE)
    return()
  endif()
  if(name MATCHES "\\.bmp$")
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${linux_path} ${windows_path}
                    RESULT_VARIABLE differ)
    if(differ)
      fail("[${run}] ${label} differs")
      set(failures "${failures}" PARENT_SCOPE)
    endif()
    return()
  endif()
  normalised_text(${linux_path} ${name} linux_text)
  normalised_text(${windows_path} ${name} windows_text)
  if(linux_text STREQUAL windows_text)
    return()
  endif()
  fail("[${run}] ${label} differs:\nLinux:\n${linux_text}\nWindows:\n${windows_text}")
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

function(convert program options dir out_output out_exit)
  file(MAKE_DIRECTORY ${dir}/out)
  if(program STREQUAL "linux")
    execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C
                            ${LINUX_VARNEXCL} ${options} ${SAMPLE} out
                    WORKING_DIRECTORY ${dir} OUTPUT_VARIABLE output RESULT_VARIABLE exit)
  else()
    execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=${WINDOWS_LOCALE} WINEDEBUG=-all
                            ${WINE} ${WINDOWS_VARNEXCL} ${options} Z:${SAMPLE} out
                    WORKING_DIRECTORY ${dir} OUTPUT_VARIABLE output RESULT_VARIABLE exit)
    string(REPLACE "\r\n" "\n" output "${output}")
  endif()
  set(${out_output} "${output}" PARENT_SCOPE)
  set(${out_exit} "${exit}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${SCRATCH})
set(index 0)
foreach(run IN LISTS runs)
  math(EXPR index "${index} + 1")
  string(REPLACE "," ";" options "${run}")
  if(run STREQUAL "all")
    set(options "")
  endif()
  set(known "")
  set(linux_dir ${SCRATCH}/${index}/linux)
  set(windows_dir ${SCRATCH}/${index}/windows)
  convert(linux "${options}" ${linux_dir} linux_output linux_exit)
  convert(windows "${options}" ${windows_dir} windows_output windows_exit)

  file(GLOB_RECURSE linux_files RELATIVE ${linux_dir}/out ${linux_dir}/out/*)
  file(GLOB_RECURSE windows_files RELATIVE ${windows_dir}/out ${windows_dir}/out/*)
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
    fail("[${run}] console output or exit code differ:
Linux (${linux_exit}):\n${linux_output}\nWindows (${windows_exit}):\n${windows_output}")
  endif()

  # The standard files form always writes a memo: where Windows refuses a
  # character of its name, the name has "_" in its place.
  set(replaced "")
  if(run STREQUAL standard_run)
    foreach(name IN LISTS refused)
      string(REGEX REPLACE "[\"*?<>|]" "_" windows_name "${name}")
      if(NOT windows_name IN_LIST windows_files)
        fail("[${run}] varnexcl.exe wrote no ${windows_name} for ${name}: ${windows_files}")
      else()
        compare_file("${run}" "${windows_name}" ${linux_dir}/out/${name}
                     ${windows_dir}/out/${windows_name})
        list(REMOVE_ITEM windows_files "${windows_name}")
        list(APPEND replaced "${windows_name}")
      endif()
    endforeach()
    set(refused "")
  endif()

  list(SORT linux_files)
  list(SORT windows_files)
  if(NOT linux_files STREQUAL windows_files)
    fail("[${run}] files differ:\nLinux: ${linux_files}\nWindows: ${windows_files}")
  endif()
  if(linux_files STREQUAL "")
    fail("[${run}] no file written")
  endif()
  set(compared 0)
  foreach(name IN LISTS linux_files)
    if(name IN_LIST windows_files)
      compare_file("${run}" ${name} ${linux_dir}/out/${name} ${windows_dir}/out/${name})
      math(EXPR compared "${compared} + 1")
    endif()
  endforeach()
  if(replaced)
    set(known "${known}; written with \"_\" for what Windows refuses: ${replaced}")
  endif()
  message(STATUS "[${run}] ${compared} files compared${known}; refused by Windows: ${refused}")
endforeach()

if(failures)
  message(FATAL_ERROR "varnexcl.exe and the Linux varnexcl differ:${failures}")
endif()
