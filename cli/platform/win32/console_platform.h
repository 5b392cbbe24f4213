// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// What the console program prints and reads differently on Windows.
#pragma once

#include <string>
#include <string_view>

namespace varnex::cli {

inline constexpr std::string_view kExampleLine =
    R"( varnexcl -s -b -c 7 8 "C:\testfile.jvb" "C:\output")";

// The output folder as it was typed. A quoted folder that ends in "\"
// ("C:\my out\") reaches the program with a '"' at the end, since Windows
// reads \" as a quote: no Windows path ends in '"', so it is the "\" again.
inline std::string OutputFolderArgument(std::string_view argument) {
    std::string folder(argument);
    if (folder.ends_with('"')) folder.back() = '\\';
    return folder;
}

}  // namespace varnex::cli
