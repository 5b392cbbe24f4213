# SPDX-FileCopyrightText: 2026 The Varnex authors
# SPDX-License-Identifier: Apache-2.0
# The step-by-step line encoder that the tests, fuzz targets and benchmarks
# hold the core's fast one against; never part of the library.
if(NOT TARGET varnex_line_encoding_reference)
  add_library(varnex_line_encoding_reference STATIC
              ${CMAKE_CURRENT_LIST_DIR}/line_encoding_reference.cpp)
  target_include_directories(varnex_line_encoding_reference PUBLIC ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(varnex_line_encoding_reference PUBLIC varnex_core_internal)
endif()
