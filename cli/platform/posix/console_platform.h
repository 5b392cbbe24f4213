// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// What the console program prints and reads differently on POSIX systems.
#pragma once

#include <string>
#include <string_view>

namespace varnex::cli {

// The usage text's example, with paths that can be pasted into a shell.
inline constexpr std::string_view kExampleLine =
    R"( varnexcl -s -b -c 7 8 "$HOME/testfile.jvb" "$HOME/output")";

// The output folder as the shell hands it over.
inline std::string OutputFolderArgument(std::string_view argument) {
    return std::string(argument);
}

}  // namespace varnex::cli
