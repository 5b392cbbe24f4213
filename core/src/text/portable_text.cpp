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
            out.append(Utf8Of(static_cast<std::uint8_t>(c)));
        } else {
            AppendThreeByteUtf8(
                c == kDelete ? kDeletePicture : kControlPictures + static_cast<unsigned char>(c),
                out);
        }
    }
    return out;
}

std::string_view FirstLine(std::string_view text, std::string_view lineBreak) {
    return text.substr(0, text.find(lineBreak));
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

}  // namespace varnex
