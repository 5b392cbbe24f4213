// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// Text at the border to the Windows API.
#pragma once

#include <string>
#include <string_view>

namespace varnex::cli {

std::string Utf8FromWide(std::wstring_view text);
// A message as a console window shows it: UTF-8 where its bytes are valid
// UTF-8 (paths), otherwise Windows-1252 (the organizer's texts), where the
// bytes it leaves unassigned are shown as "?" rather than as C1 controls.
std::wstring WideForConsole(std::string_view message);

}  // namespace varnex::cli
