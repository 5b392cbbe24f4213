# SPDX-FileCopyrightText: 2026 The Varnex authors
# SPDX-License-Identifier: Apache-2.0
# Replays the fuzz targets' regression inputs and the generated seeds as plain
# tests: each target is linked with a small main instead of libFuzzer.
include(${CMAKE_CURRENT_LIST_DIR}/seeds.cmake)
include(${PROJECT_SOURCE_DIR}/tests/support/line_encoding_reference.cmake)
foreach(_target fuzz_export fuzz_encoding)
  add_executable(${_target}_replay ${CMAKE_CURRENT_LIST_DIR}/${_target}.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/replay_main.cpp)
  target_link_libraries(${_target}_replay PRIVATE varnex_core_internal varnex_line_encoding_reference)
  add_dependencies(${_target}_replay varnex_fuzz_seeds)
  add_test(NAME ${_target}_replay
    COMMAND ${_target}_replay ${CMAKE_CURRENT_LIST_DIR}/regressions/${_target}
            ${VARNEX_FUZZ_SEED_DIR}/${_target})
endforeach()
