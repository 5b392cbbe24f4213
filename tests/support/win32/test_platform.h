// What the programs write differently on Windows, for the tests.
#pragma once

#include <string_view>

namespace varnex::testing {

inline constexpr char kSeparator = '\\';
inline constexpr std::string_view kConsoleLineEnd = "\r\n";
inline constexpr std::string_view kUsageExampleLine =
    R"( varnexcl -s -b -c 7 8 "C:\testfile.jvb" "C:\output")";

}  // namespace varnex::testing
