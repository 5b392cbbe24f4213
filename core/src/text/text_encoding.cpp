// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include "text_encoding.h"

#include <array>
#include <cstring>

#include "varnex/records.h"

namespace varnex {

void AppendAsUtf8(std::string_view windows1252, std::string &out) {
    // Written straight into room for the longest form, then cut to what it took.
    const std::size_t start = out.size();
    // Three bytes per input byte is enough for the longest form, because every Windows-1252 byte
    // maps to 1 to 3 UTF-8 bytes, so CopyAsUtf8 never runs out of room here and complete is always
    // set.
    const std::size_t room = 3 * windows1252.size();
    out.resize(start + room);
    bool complete = false;
    const std::size_t written =
        CopyAsUtf8(reinterpret_cast<const std::uint8_t *>(windows1252.data()), windows1252.size(),
                   reinterpret_cast<std::uint8_t *>(out.data() + start), room, complete);
    out.resize(start + written);
}

// Copies only whole characters, so the output never ends in a cut sequence; read counts input
// bytes and written counts output bytes.
std::size_t CopyAsUtf8(const std::uint8_t *text, std::size_t length, std::uint8_t *out,
                       std::size_t room, bool &complete) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    std::size_t read = 0, written = 0;
    while (read < length) {
        // Runs of ASCII, which stays as it is, go eight bytes at a time.
        std::uint64_t eight = 0;
        // Both checks are needed because the fast path reads eight input bytes and writes eight
        // output bytes.
        if (length - read >= 8 && room - written >= 8) {
            std::memcpy(&eight, text + read, 8);
            // No high bit is set, so all eight bytes are ASCII and map to themselves.
            if ((eight & kHighBits) == 0) {
                std::memcpy(out + written, &eight, 8);
                read += 8;
                written += 8;
                continue;
            }
        }
        const std::uint8_t byte = text[read];
        const std::size_t size = kUtf8Table.length[byte];
        // For example, with 2 bytes of room left, byte 0x80 needs 3, so the copy stops here and
        // complete ends false.
        if (size > room - written) break;
        for (std::size_t i = 0; i < size; ++i)
            out[written + i] = static_cast<std::uint8_t>(kUtf8Table.bytes[byte][i]);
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
    // Leads 0xC0 and 0xC1 could only start overlong forms and leads above 0xF4 exceed U+10FFFF, so
    // they return 0 at once, as does a continuation byte used as a lead.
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
    // A sequence cut off by the end of the message is not valid.
    if (bytes.size() - position < length) return 0;
    for (std::size_t index = 1; index < length; ++index) {
        const auto byte = static_cast<std::uint8_t>(bytes[position + index]);
        if (!IsContinuation(byte)) return 0;
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    // For example, E0 80 80 decodes to 0, below the minimum 0x800, so it is overlong; ED A0 80
    // decodes to 0xD800, a surrogate.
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
        // ASCII needs no check; any other byte must start a valid sequence to be kept.
        const std::size_t length = byte < 0x80 ? 1 : Utf8SequenceAt(message, position);
        // A lone 0xE9 followed by ASCII is no valid sequence, so it becomes its Windows-1252
        // character through Utf8Of.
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
