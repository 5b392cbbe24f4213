# SPDX-FileCopyrightText: 2026 The Varnex authors
# SPDX-License-Identifier: Apache-2.0
# The seed corpus of the fuzz targets, written by make_fuzz_seeds into the
# build directory (fuzz-seeds/<target>/) whenever the generator changes.
# Included by the fuzz build and by the replay tests of the normal build.
if(NOT TARGET varnex_fuzz_seeds)
  if(NOT TARGET varnex_fixture_builder)
    add_library(varnex_fixture_builder STATIC ${PROJECT_SOURCE_DIR}/tests/support/backup_builder.cpp)
    target_include_directories(varnex_fixture_builder PUBLIC ${PROJECT_SOURCE_DIR}/tests/support)
  endif()
  add_executable(make_fuzz_seeds ${CMAKE_CURRENT_LIST_DIR}/make_seeds.cpp)
  target_link_libraries(make_fuzz_seeds PRIVATE varnex_fixture_builder)
  set(_seed_stamp ${PROJECT_BINARY_DIR}/fuzz-seeds.stamp)
  add_custom_command(OUTPUT ${_seed_stamp}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${PROJECT_BINARY_DIR}/fuzz-seeds
    COMMAND make_fuzz_seeds ${PROJECT_BINARY_DIR}/fuzz-seeds
    COMMAND ${CMAKE_COMMAND} -E touch ${_seed_stamp}
    DEPENDS make_fuzz_seeds
    COMMENT "Writing the fuzz seed corpus")
  add_custom_target(varnex_fuzz_seeds ALL DEPENDS ${_seed_stamp})
endif()
set(VARNEX_FUZZ_SEED_DIR ${PROJECT_BINARY_DIR}/fuzz-seeds)
