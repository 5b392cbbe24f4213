// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// What the programs write differently on Windows, for the tests.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace varnex::testing {

inline constexpr char kSeparator = '\\';
inline constexpr std::string_view kConsoleLineEnd = "\r\n";
inline constexpr std::string_view kUsageExampleLine =
    R"( varnexcl -s -b -c 7 8 "C:\testfile.jvb" "C:\output")";

inline constexpr bool kWindows = true;

// The system's reasons as Wine words them; Windows itself words them
// otherwise, so tests that compare them run under Wine.
inline constexpr std::string_view kReasonNoSuchDirectory = "File not found";
inline constexpr std::string_view kReasonIsADirectory = "Access denied";
inline constexpr std::string_view kReasonNameTooLong = "File not found";

// A relative path written with "/" in the platform's own form.
inline std::string Native(std::string path) {
    std::replace(path.begin(), path.end(), '/', kSeparator);
    return path;
}

}  // namespace varnex::testing
