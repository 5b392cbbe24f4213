// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include "portable_text.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "eight_bytes.h"
#include "text_encoding.h"

namespace varnex {
namespace {

constexpr char kTab = '\t';
constexpr char kDelete = 0x7F;
// Control Pictures: U+2400 + the control character's value; U+2421 for DEL.
constexpr char32_t kControlPictures = 0x2400;
constexpr char32_t kDeletePicture = 0x2421;
// U+FFFD, the sign of a character that has no picture of its own.
constexpr char32_t kReplacementCharacter = 0xFFFD;

// The portable form of every byte: its UTF-8 bytes, or length 0 for the two
// line break bytes, which depend on what comes next.
struct PortableTable {
    std::array<std::array<char, 3>, 256> bytes{};
    std::array<std::uint8_t, 256> length{};
};

constexpr void SetThreeByteUtf8(char32_t codePoint, std::array<char, 3> &out) {
    out[0] = static_cast<char>(0xE0 | (codePoint >> 12));
    out[1] = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (codePoint & 0x3F));
}

constexpr PortableTable MakePortableTable() {
    PortableTable table;
    for (unsigned byte = 0; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        if (c == '\r' || c == '\n') continue;
        if (c == kTab || (byte >= 0x20 && c != kDelete)) {
            table.bytes[byte] = kUtf8Table.bytes[byte];
            table.length[byte] = kUtf8Table.length[byte];
            // The five bytes that Windows-1252 leaves undefined (0x81, 0x8D,
            // 0x8F, 0x90, 0x9D) stand for the C1 controls of their value,
            // which many readers refuse.
            if (table.length[byte] == 2 && table.bytes[byte][0] == '\xC2' &&
                static_cast<unsigned char>(table.bytes[byte][1]) < 0xA0) {
                SetThreeByteUtf8(kReplacementCharacter, table.bytes[byte]);
                table.length[byte] = 3;
            }
        } else {
            SetThreeByteUtf8(c == kDelete ? kDeletePicture : kControlPictures + byte,
                             table.bytes[byte]);
            table.length[byte] = 3;
        }
    }
    return table;
}

constexpr PortableTable kPortableTable = MakePortableTable();

// Eight bytes that all stay as they are: printable ASCII (0x20 to 0x7E).
bool AllPrintableAscii(std::uint64_t eight) {
    using namespace eight_bytes;
    return (NotAscii(eight) | Below(eight, ' ') | Equal(eight, kDelete)) == 0;
}

// Writes the portable form of text at out (room for 3 bytes, or the line
// break's, per byte); returns the bytes written.
std::size_t WritePortable(std::string_view text, std::string_view lineBreak, char *out) {
    const char *const start = out;
    const std::size_t size = text.size();
    std::size_t at = 0;
    while (at < size) {
        if (size - at >= 8) {
            std::uint64_t eight = 0;
            std::memcpy(&eight, text.data() + at, 8);
            if (AllPrintableAscii(eight)) {
                std::memcpy(out, &eight, 8);
                out += 8;
                at += 8;
                continue;
            }
        }
        const auto byte = static_cast<unsigned char>(text[at]);
        const std::size_t length = kPortableTable.length[byte];
        if (length == 0) {
            if (byte == '\r' && at + 1 < size && text[at + 1] == '\n') ++at;
            std::memcpy(out, lineBreak.data(), lineBreak.size());
            out += lineBreak.size();
        } else {
            std::memcpy(out, kPortableTable.bytes[byte].data(), 3);
            out += length;
        }
        ++at;
    }
    return static_cast<std::size_t>(out - start);
}

// Room for the longest portable form of text: every byte 3 bytes or a line
// break, and 2 more for the last 3-byte copy.
std::size_t PortableRoom(std::string_view text, std::string_view lineBreak) {
    return text.size() * std::max<std::size_t>(3, lineBreak.size()) + 2;
}

// Eight bytes of which none is escaped in a TEXT value.
bool NoneEscaped(std::uint64_t eight) {
    using namespace eight_bytes;
    return (Equal(eight, '\\') | Equal(eight, ';') | Equal(eight, ',') | Equal(eight, '\n')) == 0;
}

// Every byte as a TEXT value has it: itself, or a backslash and a letter.
struct TextEscapeTable {
    std::array<std::array<char, 2>, 256> bytes{};
    std::array<std::uint8_t, 256> length{};
};

constexpr TextEscapeTable MakeTextEscapeTable() {
    TextEscapeTable table;
    for (unsigned byte = 0; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        if (c == '\\' || c == ';' || c == ',')
            table.bytes[byte] = {'\\', c};
        else if (c == '\n')
            table.bytes[byte] = {'\\', 'n'};
        else
            table.bytes[byte] = {c, 0};
        table.length[byte] = table.bytes[byte][0] == '\\' ? 2 : 1;
    }
    return table;
}

constexpr TextEscapeTable kTextEscapeTable = MakeTextEscapeTable();

}  // namespace

void AppendPortableText(std::string_view text, std::string_view lineBreak, std::string &out) {
    const std::size_t start = out.size();
    out.resize(start + PortableRoom(text, lineBreak));
    out.resize(start + WritePortable(text, lineBreak, out.data() + start));
}

std::string PortableText(std::string_view text, std::string_view lineBreak) {
    std::string out;
    AppendPortableText(text, lineBreak, out);
    return out;
}

std::string_view FirstLineWithText(std::string_view text, std::string_view lineBreak) {
    while (!text.empty()) {
        const std::size_t end = text.find(lineBreak);
        const std::string_view line = text.substr(0, end);
        if (line.find_first_not_of(' ') != std::string_view::npos) return line;
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + lineBreak.size());
    }
    return {};
}

void AppendJoinedTexts(const Record &record, std::string_view lineBreak, std::string &out) {
    std::size_t room = 0;
    for (const std::string &text : record.texts)
        room += PortableRoom(text, lineBreak) + lineBreak.size();
    const std::size_t start = out.size();
    out.resize(start + room);
    char *at = out.data() + start;
    for (std::size_t i = 0; i < record.texts.size(); ++i) {
        if (i > 0) {
            std::memcpy(at, lineBreak.data(), lineBreak.size());
            at += lineBreak.size();
        }
        at += WritePortable(record.texts[i], lineBreak, at);
    }
    out.resize(static_cast<std::size_t>(at - out.data()));
}

std::string JoinedTexts(const Record &record, std::string_view lineBreak) {
    std::string joined;
    AppendJoinedTexts(record, lineBreak, joined);
    return joined;
}

std::string MemoFileText(const Record &record) {
    constexpr std::string_view kCrLf = "\r\n";
    std::string text;
    AppendJoinedTexts(record, kCrLf, text);
    text.append(kCrLf);
    return text;
}

void AppendEscapedText(std::string_view text, std::string &out) {
    const std::size_t start = out.size();
    out.resize(start + 2 * text.size() + 1);  // and a last 2-byte copy's second byte
    char *at = out.data() + start;
    while (!text.empty()) {
        // Eight bytes that stay as they are go at once.
        std::uint64_t eight = 0;
        if (text.size() >= 8) {
            std::memcpy(&eight, text.data(), 8);
            if (NoneEscaped(eight)) {
                std::memcpy(at, &eight, 8);
                at += 8;
                text.remove_prefix(8);
                continue;
            }
        }
        const std::size_t piece = std::min<std::size_t>(8, text.size());
        for (const char c : text.substr(0, piece)) {
            const auto byte = static_cast<unsigned char>(c);
            std::memcpy(at, kTextEscapeTable.bytes[byte].data(), 2);
            at += kTextEscapeTable.length[byte];
        }
        text.remove_prefix(piece);
    }
    out.resize(static_cast<std::size_t>(at - out.data()));
}

std::string EscapedText(std::string_view text) {
    std::string escaped;
    AppendEscapedText(text, escaped);
    return escaped;
}

}  // namespace varnex
