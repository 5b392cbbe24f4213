// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// What the console program prints differently on Windows.
#pragma once

#include <string_view>

namespace varnex::cli {

inline constexpr std::string_view kExampleLine =
    R"( varnexcl -s -b -c 7 8 "C:\testfile.jvb" "C:\output")";

}  // namespace varnex::cli
