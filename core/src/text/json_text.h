// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The one escaping of a JSON string (RFC 8259): quotes, backslashes and
// control characters escaped (the short forms where JSON has them, else
// \u00xx), every other byte, UTF-8 included, as it is.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "eight_bytes.h"
#include "text_encoding.h"

namespace varnex {

// The escaped form of one byte, or of one Windows-1252 character in UTF-8:
// up to 6 bytes ("\u001f"), the length beside.
struct JsonEscapeTable {
    std::array<std::array<char, 6>, 256> bytes{};
    std::array<std::uint8_t, 256> length{};
};

namespace detail {

// The escape of an ASCII byte; length 0 when the byte stays as it is.
constexpr std::uint8_t AsciiEscape(unsigned byte, std::array<char, 6> &out) {
    constexpr std::string_view kHex = "0123456789abcdef";
    char shortForm = 0;
    switch (byte) {
        case '"':
            shortForm = '"';
            break;
        case '\\':
            shortForm = '\\';
            break;
        case '\b':
            shortForm = 'b';
            break;
        case '\f':
            shortForm = 'f';
            break;
        case '\n':
            shortForm = 'n';
            break;
        case '\r':
            shortForm = 'r';
            break;
        case '\t':
            shortForm = 't';
            break;
        default:
            break;
    }
    if (shortForm != 0) {
        out = {'\\', shortForm};
        return 2;
    }
    if (byte < 0x20) {
        out = {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 15]};
        return 6;
    }
    return 0;
}

// Bytes as they stand (the UTF-8 form of a text is escaped byte by byte).
constexpr JsonEscapeTable MakeByteEscapes() {
    JsonEscapeTable table;
    for (unsigned byte = 0; byte < 256; ++byte) {
        table.length[byte] = AsciiEscape(byte, table.bytes[byte]);
        if (table.length[byte] == 0) {
            table.bytes[byte][0] = static_cast<char>(byte);
            table.length[byte] = 1;
        }
    }
    return table;
}

// Windows-1252 characters: the escaped form of each one's UTF-8 bytes.
constexpr JsonEscapeTable MakeWindows1252Escapes() {
    JsonEscapeTable table;
    for (unsigned byte = 0; byte < 256; ++byte) {
        table.length[byte] = AsciiEscape(byte, table.bytes[byte]);
        if (table.length[byte] == 0) {
            for (std::size_t i = 0; i < kUtf8Table.length[byte]; ++i)
                table.bytes[byte][i] = kUtf8Table.bytes[byte][i];
            table.length[byte] = kUtf8Table.length[byte];
        }
    }
    return table;
}

// Eight bytes of ASCII that no JSON string escapes (0x20 to 0x7F but the
// double quote and the backslash).
inline bool AllKeptAscii(std::uint64_t eight) {
    using namespace eight_bytes;
    return (NotAscii(eight) | Below(eight, ' ') | Equal(eight, '"') | Equal(eight, '\\')) == 0;
}

}  // namespace detail

inline constexpr JsonEscapeTable kJsonByteEscapes = detail::MakeByteEscapes();
inline constexpr JsonEscapeTable kJsonWindows1252Escapes = detail::MakeWindows1252Escapes();

// A JSON string of text in double quotes behind out, each byte escaped as the
// table has it.
inline void AppendJsonStringWith(const JsonEscapeTable &table, std::string_view text,
                                 std::string &out) {
    // Piece by piece through a buffer on the stack with room for the longest
    // form of every byte of a piece (and the copy of a whole table entry).
    constexpr std::size_t kPiece = 64;
    char buffer[6 * kPiece + 8];
    out.push_back('"');
    while (!text.empty()) {
        const std::string_view piece = text.substr(0, kPiece);
        text.remove_prefix(piece.size());
        char *at = buffer;
        std::size_t done = 0;
        while (done < piece.size()) {
            // Eight bytes that both tables keep as they are go at once.
            std::uint64_t eight = 0;
            if (piece.size() - done >= 8) {
                std::memcpy(&eight, piece.data() + done, 8);
                if (detail::AllKeptAscii(eight)) {
                    std::memcpy(at, &eight, 8);
                    at += 8;
                    done += 8;
                    continue;
                }
            }
            const auto byte = static_cast<unsigned char>(piece[done++]);
            std::memcpy(at, table.bytes[byte].data(), 6);
            at += table.length[byte];
        }
        out.append(buffer, static_cast<std::size_t>(at - buffer));
    }
    out.push_back('"');
}

// A JSON string of utf8, in double quotes, behind out.
inline void AppendJsonString(std::string_view utf8, std::string &out) {
    AppendJsonStringWith(kJsonByteEscapes, utf8, out);
}

// A JSON string of the UTF-8 form of a Windows-1252 text, behind out.
inline void AppendJsonStringOfWindows1252(std::string_view windows1252, std::string &out) {
    AppendJsonStringWith(kJsonWindows1252Escapes, windows1252, out);
}

}  // namespace varnex
