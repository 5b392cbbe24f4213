# SPDX-FileCopyrightText: 2026 The Varnex authors
# SPDX-License-Identifier: Apache-2.0
# Installs the build into a scratch prefix, checks that every installed part
# is where it belongs, then configures, builds and runs both consumer examples
# (C++ and C) against the installed package config on examples/sample.jvb.
#   -DBUILD_DIR -DSOURCE_DIR -DSCRATCH -DGENERATOR -DCXX_COMPILER -DLINK_FLAGS -DWITH_GUI
cmake_minimum_required(VERSION 3.25)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "failed (${result}): ${ARGN}\n${out}")
  endif()
  set(run_output "${out}" PARENT_SCOPE)
endfunction()

set(prefix ${SCRATCH}/prefix)
file(REMOVE_RECURSE ${SCRATCH})
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

set(expected
  bin/varnexcl
  include/varnex/api.h include/varnex/varnex.h include/varnex/jvbdec.h include/varnex/export.h
  include/varnex/records.h
  include/varnex/version.h
  share/man/man1/varnexcl.1.gz share/doc/varnex-cli/user-guide.md
  share/doc/varnex-cli/copyright share/doc/libvarnex1/changelog.Debian.gz
  share/doc/varnex-cli/NOTICE share/doc/libvarnex1/NOTICE share/doc/libvarnex-dev/NOTICE
  share/doc/libvarnex1/THIRD-PARTY-NOTICES.gz)
if(WITH_GUI)
  list(APPEND expected
    bin/varnex share/man/man1/varnex.1.gz
    share/applications/varnex.desktop
    share/mime/packages/varnex.xml
    share/icons/hicolor/scalable/apps/varnex.svg)
endif()
foreach(path IN LISTS expected)
  if(NOT EXISTS ${prefix}/${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
# The copyright file names the project's licence (Apache-2.0) and points to
# Debian's copy of its text.
file(READ ${prefix}/share/doc/libvarnex1/copyright copyright)
if(NOT copyright MATCHES "\nLicense: Apache-2.0\n" OR
   NOT copyright MATCHES "/usr/share/common-licenses/Apache-2.0")
  message(FATAL_ERROR "the installed copyright file does not name Apache-2.0")
endif()
file(GLOB_RECURSE libraries ${prefix}/lib*/libvarnex.so.1)
file(GLOB_RECURSE archives ${prefix}/lib*/*.a)
if(archives)
  message(FATAL_ERROR "the static archive is for this build's own tests only: ${archives}")
endif()
file(GLOB_RECURSE configs ${prefix}/lib*/cmake/Varnex/VarnexConfigVersion.cmake)
if(NOT libraries OR NOT configs)
  message(FATAL_ERROR "library or package config not installed: '${libraries}' '${configs}'")
endif()

# The examples end with the outcome's counts (on standard error).
set(counts "20 record\\(s\\) in 10 register\\(s\\)\n")

# Each consumer is built against the installed files only and converts the sample.
function(check_consumer folder program)
  set(build ${SCRATCH}/${folder})
  run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/examples/${folder} -B ${build} -G ${GENERATOR}
      -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
      -DCMAKE_EXE_LINKER_FLAGS=${LINK_FLAGS})
  run(${CMAKE_COMMAND} --build ${build})
  file(MAKE_DIRECTORY ${build}/out)
  run(${build}/${program} ${SOURCE_DIR}/examples/sample.jvb ${build}/out)
  if(NOT run_output MATCHES "Memo1: 3 record\\(s\\) converted\\.\nSketch1:.*\nDone\\.\n${counts}$")
    message(FATAL_ERROR "unexpected messages of ${program}:\n${run_output}")
  endif()
  foreach(file Schedule.txt Contacts_2.txt Memo_1.txt Sketch1.bmp Expense.txt)
    if(NOT EXISTS ${build}/out/${file})
      message(FATAL_ERROR "the export of ${program} wrote no ${file}")
    endif()
  endforeach()
endfunction()

check_consumer(consumer varnex_consumer)
check_consumer(consumer-c varnex_c_consumer)

# The record-level entry: one line per record, the job's messages, no file.
file(REMOVE_RECURSE ${SCRATCH}/records)
file(MAKE_DIRECTORY ${SCRATCH}/records)
execute_process(COMMAND ${SCRATCH}/consumer/varnex_consumer --records ${SOURCE_DIR}/examples/sample.jvb
                WORKING_DIRECTORY ${SCRATCH}/records
                RESULT_VARIABLE result OUTPUT_VARIABLE records ERROR_VARIABLE records)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the consumer's record listing failed (${result}):\n${records}")
endif()
string(REGEX MATCHALL "\n[A-Za-z]+ [0-9]+\.[0-9]+[ :]" record_lines "${records}")
list(LENGTH record_lines record_count)
if(NOT record_count EQUAL 20
   OR NOT records MATCHES "\nSchedule 1\.2 2024-05-01: Trip to the coast\n"
   OR NOT records MATCHES "\nContacts 2\.1: Werkstatt\n"
   OR NOT records MATCHES "Done\.\n${counts}$")
  message(FATAL_ERROR "unexpected record listing of the consumer (${record_count} records):\n${records}")
endif()
file(GLOB written ${SCRATCH}/records/*)
if(written)
  message(FATAL_ERROR "the record listing wrote files: ${written}")
endif()

# The same record lines from C (built with pkg-config alone, no CMake) and
# from Python (ctypes over the C interface, no compiled module).
function(record_lines text out)
  string(REGEX MATCHALL "\n[A-Za-z]+ [0-9]+\\.[0-9]+[^\n]*" lines "${text}")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()
record_lines("${records}" expected_lines)

file(GLOB_RECURSE pc_files ${prefix}/lib*/varnex.pc)
if(NOT pc_files)
  message(FATAL_ERROR "varnex.pc is not installed")
endif()
list(GET pc_files 0 pc_file)
get_filename_component(pc_dir ${pc_file} DIRECTORY)
find_program(PKG_CONFIG pkg-config REQUIRED)
find_program(C_COMPILER NAMES cc gcc REQUIRED)
set(ENV{PKG_CONFIG_PATH} ${pc_dir})
run(${PKG_CONFIG} --cflags --libs varnex)
string(STRIP "${run_output}" pc_flags)
separate_arguments(pc_flags UNIX_COMMAND "${pc_flags}")
run(${PKG_CONFIG} --variable=libdir varnex)
string(STRIP "${run_output}" pc_libdir)
run(${C_COMPILER} -std=c99 -Wall -Wextra -Wpedantic -Werror ${SOURCE_DIR}/examples/consumer-c/main.c
    -o ${SCRATCH}/pkg-config-consumer ${pc_flags} ${LINK_FLAGS})
set(ENV{LD_LIBRARY_PATH} ${pc_libdir})
run(${SCRATCH}/pkg-config-consumer --records ${SOURCE_DIR}/examples/sample.jvb)
record_lines("${run_output}" c_lines)
if(NOT c_lines STREQUAL expected_lines)
  message(FATAL_ERROR "the C consumer built with pkg-config lists other records:\n${run_output}")
endif()

# A sanitized library loads only into a program linked with the sanitizer's
# runtime, which python3 is not; tools/check-package runs the Python example
# against the packaged library.
if(LINK_FLAGS MATCHES "sanitize")
  return()
endif()
find_program(PYTHON python3 REQUIRED)
run(${PYTHON} ${SOURCE_DIR}/examples/python/varnex_records.py ${SOURCE_DIR}/examples/sample.jvb)
record_lines("${run_output}" python_lines)
if(NOT python_lines STREQUAL expected_lines OR NOT run_output MATCHES "\nDone\\.\n")
  message(FATAL_ERROR "the Python example lists other records:\n${run_output}")
endif()
