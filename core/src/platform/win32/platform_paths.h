// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// Path syntax of Windows.
#pragma once

#include <string_view>

namespace varnex::platform {

inline constexpr char kPathSeparator = '\\';
// A "." followed by one of these belongs to a directory or drive name, not to
// the extension of the path's last name.
inline constexpr std::string_view kExtensionStoppers = "\\:";

// Characters that end a directory name in a path the user gives.
inline constexpr std::string_view kDirectorySeparators = "\\/";
// Whether a path may begin with a drive ("C:").
inline constexpr bool kDriveLetters = true;

}  // namespace varnex::platform
