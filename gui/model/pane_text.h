// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// How a message of the job becomes a line of the message pane.
#pragma once

#include <string>
#include <string_view>

namespace varnex::form {

// Messages carry file system paths (UTF-8) and the organizer's own texts
// (Windows-1252) side by side: every stretch of valid UTF-8 stays UTF-8,
// every other byte becomes its Windows-1252 character, so no byte is lost or
// shown as a replacement character. The result is UTF-8.
std::string PaneLine(std::string_view message);

}  // namespace varnex::form
