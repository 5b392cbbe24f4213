// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The organizer's texts are Windows-1252. With the UTF-8 option they are
// written as UTF-8 instead; the five byte values that Windows-1252 leaves
// undefined become the code points of the same value, so no byte is lost.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace varnex {

// The UTF-8 form of one Windows-1252 byte (1 to 3 bytes).
std::string_view Utf8Of(std::uint8_t byte);

void AppendAsUtf8(std::string_view windows1252, std::string &out);

// Writes the UTF-8 form of text into out, whole characters only, as far as
// room allows; returns the bytes written and sets complete when all fit.
std::size_t CopyAsUtf8(const std::uint8_t *text, std::size_t length, std::uint8_t *out,
                       std::size_t room, bool &complete);

// The UTF-8 form of a Windows-1252 text.
std::string Utf8OfWindows1252(std::string_view text);

// A message for display: every stretch of valid UTF-8 stays as it is and
// every other byte becomes its Windows-1252 character in UTF-8.
std::string DisplayTextOf(std::string_view message);

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

}  // namespace varnex
