// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// Text at the border to the Windows API: UTF-8 inside the program, UTF-16 at
// every Windows call.
#pragma once

#include <string>
#include <string_view>

namespace varnex::win32 {

std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);
// The organizer's code page; a character it lacks becomes "?".
std::string Windows1252FromWide(std::wstring_view text);

}  // namespace varnex::win32
