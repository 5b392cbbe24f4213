// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The extension rule of the platform's paths, in a header of its own so that
// the console program, which appends ".jvb" to a backup name without one,
// takes the same rule as the core.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform_paths.h"

namespace varnex {

// Where the extension of a path begins: the position of its last "." when no
// path separator (or a drive's ":") follows it, or std::string_view::npos.
inline std::size_t ExtensionStart(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos) return std::string_view::npos;
    if (path.find_first_of(platform::kExtensionStoppers, dot) != std::string_view::npos)
        return std::string_view::npos;
    return dot;
}

}  // namespace varnex
