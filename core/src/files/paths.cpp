// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include "paths.h"

#include "platform_paths.h"

namespace varnex {
namespace {

// The end of a directory part that names a drive's root ("C:" of "C:\x"),
// which keeps its separator.
bool EndsInDrive(std::string_view directory) {
    return platform::kDriveLetters && !directory.empty() && directory.back() == ':';
}

}  // namespace

PathParts SplitPath(std::string_view path) {
    const std::size_t separator = path.find_last_of(platform::kDirectorySeparators);
    if (separator == std::string_view::npos) return {{}, path};
    // A name right below the root keeps the root as its directory.
    const bool belowRoot = separator == 0 || EndsInDrive(path.substr(0, separator));
    const std::size_t directoryLength = belowRoot ? separator + 1 : separator;
    return {path.substr(0, directoryLength), path.substr(separator + 1)};
}

}  // namespace varnex
