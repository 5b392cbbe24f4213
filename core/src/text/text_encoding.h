// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The organizer's texts are Windows-1252. With the UTF-8 option they are
// written as UTF-8 instead; the five byte values that Windows-1252 leaves
// undefined become the code points of the same value, so no byte is lost.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace varnex {

// The UTF-8 form of every Windows-1252 byte: 1 to 3 bytes, the length beside.
struct Utf8Table {
    std::array<std::array<char, 3>, 256> bytes{};
    std::array<std::uint8_t, 256> length{};
};

namespace detail {

// Code points of 0x80 to 0x9F; the undefined five keep their own value.
inline constexpr std::array<std::uint16_t, 32> kHighControlCodePoints = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr Utf8Table MakeUtf8Table() {
    Utf8Table table;
    for (unsigned byte = 0; byte < 256; ++byte) {
        const unsigned codePoint =
            byte >= 0x80 && byte < 0xA0 ? kHighControlCodePoints[byte - 0x80] : byte;
        auto &out = table.bytes[byte];
        if (codePoint < 0x80) {
            out[0] = static_cast<char>(codePoint);
            table.length[byte] = 1;
        } else if (codePoint < 0x800) {
            out[0] = static_cast<char>(0xC0 | (codePoint >> 6));
            out[1] = static_cast<char>(0x80 | (codePoint & 0x3F));
            table.length[byte] = 2;
        } else {
            out[0] = static_cast<char>(0xE0 | (codePoint >> 12));
            out[1] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
            out[2] = static_cast<char>(0x80 | (codePoint & 0x3F));
            table.length[byte] = 3;
        }
    }
    return table;
}

}  // namespace detail

inline constexpr Utf8Table kUtf8Table = detail::MakeUtf8Table();

// The UTF-8 form of one Windows-1252 byte (1 to 3 bytes).
inline std::string_view Utf8Of(std::uint8_t byte) {
    return {kUtf8Table.bytes[byte].data(), kUtf8Table.length[byte]};
}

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
