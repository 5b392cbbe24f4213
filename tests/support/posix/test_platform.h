// What the programs write differently on POSIX systems, for the tests.
#pragma once

#include <string_view>

namespace varnex::testing {

inline constexpr char kSeparator = '/';
inline constexpr std::string_view kConsoleLineEnd = "\n";
inline constexpr std::string_view kUsageExampleLine =
    R"( varnexcl -s -b -c 7 8 "$HOME/testfile.jvb" "$HOME/output")";

}  // namespace varnex::testing
