# SPDX-FileCopyrightText: 2026 The Varnex authors
# SPDX-License-Identifier: Apache-2.0
# nlohmann/json for a cross build: the library is headers only, so the host's
# copy serves. Its folder is offered alone (through a link in the build tree),
# so that no other header of the host comes into the cross compiler's path.
find_path(VARNEX_HOST_NLOHMANN_DIR nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH
          NO_DEFAULT_PATH)
if(NOT VARNEX_HOST_NLOHMANN_DIR)
  message(FATAL_ERROR "nlohmann/json.hpp not found (Debian package nlohmann-json3-dev)")
endif()
set(host_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${host_headers})
if(NOT EXISTS ${host_headers}/nlohmann)
  file(CREATE_LINK ${VARNEX_HOST_NLOHMANN_DIR}/nlohmann ${host_headers}/nlohmann SYMBOLIC)
endif()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${host_headers})
