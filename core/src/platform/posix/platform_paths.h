// Path syntax of POSIX systems.
#pragma once

#include <string_view>

namespace varnex::platform {

inline constexpr char kPathSeparator = '/';
// A "." followed by one of these belongs to a directory name, not to the
// extension of the path's last name.
inline constexpr std::string_view kExtensionStoppers = "/";

}  // namespace varnex::platform
