// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include "text_encoding.h"

#include <array>
#include <cstring>

#include "varnex/records.h"

namespace varnex {
namespace {

// Code points of 0x80 to 0x9F; the undefined five keep their own value.
constexpr std::array<std::uint16_t, 32> kHighControlCodePoints = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

struct Utf8Table {
    std::array<std::array<char, 3>, 256> bytes{};
    std::array<std::uint8_t, 256> length{};
};

constexpr Utf8Table MakeTable() {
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

constexpr Utf8Table kTable = MakeTable();

}  // namespace

std::string_view Utf8Of(std::uint8_t byte) {
    return {kTable.bytes[byte].data(), kTable.length[byte]};
}

void AppendAsUtf8(std::string_view windows1252, std::string &out) {
    for (char c : windows1252) out.append(Utf8Of(static_cast<std::uint8_t>(c)));
}

std::size_t CopyAsUtf8(const std::uint8_t *text, std::size_t length, std::uint8_t *out,
                       std::size_t room, bool &complete) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    std::size_t read = 0, written = 0;
    while (read < length) {
        // Runs of ASCII, which stays as it is, go eight bytes at a time.
        std::uint64_t eight = 0;
        if (length - read >= 8 && room - written >= 8) {
            std::memcpy(&eight, text + read, 8);
            if ((eight & kHighBits) == 0) {
                std::memcpy(out + written, &eight, 8);
                read += 8;
                written += 8;
                continue;
            }
        }
        const std::uint8_t byte = text[read];
        const std::size_t size = kTable.length[byte];
        if (size > room - written) break;
        for (std::size_t i = 0; i < size; ++i)
            out[written + i] = static_cast<std::uint8_t>(kTable.bytes[byte][i]);
        written += size;
        ++read;
    }
    complete = read == length;
    return written;
}

}  // namespace varnex

namespace varnex {

namespace {

bool IsContinuation(std::uint8_t byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence at position, or 0 when the bytes
// there are not one (overlong forms, surrogates and values past U+10FFFF are
// not valid).
std::size_t Utf8SequenceAt(std::string_view bytes, std::size_t position) {
    const auto lead = static_cast<std::uint8_t>(bytes[position]);
    std::size_t length = 0;
    char32_t codePoint = 0, minimum = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (bytes.size() - position < length) return 0;
    for (std::size_t index = 1; index < length; ++index) {
        const auto byte = static_cast<std::uint8_t>(bytes[position + index]);
        if (!IsContinuation(byte)) return 0;
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (codePoint < minimum || codePoint > 0x10FFFF || surrogate) return 0;
    return length;
}

}  // namespace

std::string DisplayTextOf(std::string_view message) {
    std::string text;
    text.reserve(message.size());
    std::size_t position = 0;
    while (position < message.size()) {
        const auto byte = static_cast<std::uint8_t>(message[position]);
        const std::size_t length = byte < 0x80 ? 1 : Utf8SequenceAt(message, position);
        if (length == 0) {
            text.append(Utf8Of(byte));
            ++position;
            continue;
        }
        text.append(message.substr(position, length));
        position += length;
    }
    return text;
}

std::string Utf8OfWindows1252(std::string_view text) {
    std::string utf8;
    utf8.reserve(text.size());
    AppendAsUtf8(text, utf8);
    return utf8;
}

}  // namespace varnex
