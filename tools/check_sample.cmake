# SPDX-FileCopyrightText: 2026 The Varnex authors
# SPDX-License-Identifier: Apache-2.0
# Regenerates the sample backup into a scratch file and compares it with the
# committed one.
execute_process(COMMAND ${MAKE_SAMPLE} ${SCRATCH} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "make_sample failed: ${status}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SCRATCH} ${COMMITTED} RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  message(FATAL_ERROR "examples/sample.jvb is out of date: run build/default/tools/make_sample examples/sample.jvb")
endif()
