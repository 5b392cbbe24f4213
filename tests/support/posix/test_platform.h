// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// What the programs write differently on POSIX systems, for the tests.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace varnex::testing {

inline constexpr char kSeparator = '/';
inline constexpr std::string_view kConsoleLineEnd = "\n";
inline constexpr std::string_view kUsageExampleLine =
    R"( varnexcl -s -b -c 7 8 "$HOME/testfile.jvb" "$HOME/output")";

inline constexpr bool kWindows = false;

inline constexpr std::string_view kReasonNoSuchDirectory = "No such file or directory";
inline constexpr std::string_view kReasonIsADirectory = "Is a directory";
inline constexpr std::string_view kReasonNameTooLong = "File name too long";

// A relative path written with "/" in the platform's own form.
inline std::string Native(std::string path) {
    std::replace(path.begin(), path.end(), '/', kSeparator);
    return path;
}

}  // namespace varnex::testing
