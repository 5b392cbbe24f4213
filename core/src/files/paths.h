// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// Path helpers of the core's own: where a path's extension begins, and the
// directory and name of a path.
#pragma once

#include <cstddef>
#include <string_view>

namespace varnex {

// Where the extension of a path begins: the position of its last "." when no
// path separator follows it, or std::string_view::npos when it has none.
std::size_t ExtensionStart(std::string_view path);

struct PathParts {
    std::string_view directory;  // empty: the current directory
    std::string_view name;
};
// The directory of a path and the name after its last separator.
PathParts SplitPath(std::string_view path);

}  // namespace varnex
