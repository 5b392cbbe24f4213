// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include "message_text.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace {

// Windows-1252 characters of the bytes 0x80 to 0x9F; the five bytes the code
// page leaves undefined keep their own code point (a C1 control).
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t Windows1252Character(std::uint8_t byte) {
    if (byte >= 0x80 && byte <= 0x9F) return kWindows1252High[byte - 0x80];
    return byte;  // ASCII and Latin-1 agree with Windows-1252 elsewhere
}

bool IsContinuation(std::uint8_t byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence at position, or 0 when the bytes
// there are not one (overlong forms, surrogates and values past U+10FFFF are
// not valid). The code point goes to codePoint.
std::size_t Utf8SequenceAt(std::string_view bytes, std::size_t position, char32_t &codePoint) {
    const auto lead = static_cast<std::uint8_t>(bytes[position]);
    std::size_t length = 0;
    char32_t minimum = 0;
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

QString MessageText(std::string_view bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    std::size_t position = 0;
    while (position < bytes.size()) {
        const auto byte = static_cast<std::uint8_t>(bytes[position]);
        if (byte < 0x80) {
            text.append(QChar(byte));
            ++position;
            continue;
        }
        char32_t codePoint = 0;
        const std::size_t length = Utf8SequenceAt(bytes, position, codePoint);
        if (length == 0) {
            text.append(QChar(Windows1252Character(byte)));
            ++position;
            continue;
        }
        const char32_t single[] = {codePoint};
        text.append(QString::fromUcs4(single, 1));
        position += length;
    }
    return text;
}
