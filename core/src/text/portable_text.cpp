// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include "portable_text.h"

#include <cstdio>

#include "text_encoding.h"

namespace varnex {
namespace {

constexpr char kTab = '\t';
constexpr char kDelete = 0x7F;
// Control Pictures: U+2400 + the control character's value; U+2421 for DEL.
constexpr char32_t kControlPictures = 0x2400;
constexpr char32_t kDeletePicture = 0x2421;

void AppendThreeByteUtf8(char32_t codePoint, std::string &out) {
    out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
}

bool IsControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || c == kDelete;
}

// The five bytes that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) stand for the C1 controls of their value, which many readers refuse.
bool IsUndefined(std::string_view utf8) {
    return utf8.size() == 2 && utf8[0] == '\xC2' && static_cast<unsigned char>(utf8[1]) < 0xA0;
}

// U+FFFD, the sign of a character that has no picture of its own.
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

}  // namespace

std::string PortableText(std::string_view text, std::string_view lineBreak) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
            out.append(lineBreak);
        } else if (c == kTab || !IsControl(c)) {
            const std::string_view utf8 = Utf8Of(static_cast<std::uint8_t>(c));
            out.append(IsUndefined(utf8) ? kReplacementCharacter : utf8);
        } else {
            AppendThreeByteUtf8(
                c == kDelete ? kDeletePicture : kControlPictures + static_cast<unsigned char>(c),
                out);
        }
    }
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

std::string JoinedTexts(const Record &record, std::string_view lineBreak) {
    std::string joined;
    for (std::size_t i = 0; i < record.texts.size(); ++i) {
        if (i > 0) joined.append(lineBreak);
        joined.append(PortableText(record.texts[i], lineBreak));
    }
    return joined;
}

std::string MemoFileText(const Record &record) {
    constexpr std::string_view kCrLf = "\r\n";
    return JoinedTexts(record, kCrLf) + std::string(kCrLf);
}

std::string EscapedText(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '\\':
            case ';':
            case ',':
                escaped.push_back('\\');
                escaped.push_back(c);
                break;
            case '\n':
                escaped.append("\\n");
                break;
            default:
                escaped.push_back(c);
        }
    }
    return escaped;
}

}  // namespace varnex
