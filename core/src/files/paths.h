// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// Path helpers of the core's own: where a path's extension begins
// (path_syntax.h), and the directory and name of a path.
#pragma once

#include <cstddef>
#include <string_view>

#include "path_syntax.h"

namespace varnex {

struct PathParts {
    std::string_view directory;  // empty: the current directory
    std::string_view name;
};
// The directory of a path and the name after its last separator.
PathParts SplitPath(std::string_view path);

}  // namespace varnex
