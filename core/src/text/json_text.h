// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The one escaping of a JSON string (RFC 8259): quotes, backslashes and
// control characters escaped (the short forms where JSON has them, else
// \u00xx), every other byte, UTF-8 included, as it is.
#pragma once

#include <string>
#include <string_view>

namespace varnex {

// Hands the escaped form of each byte of utf8 to put (a character or a text).
template <typename Put>
void EscapeJson(std::string_view utf8, Put &&put) {
    constexpr std::string_view kHex = "0123456789abcdef";
    for (const char c : utf8) {
        switch (c) {
            case '"':
                put(std::string_view("\\\""));
                continue;
            case '\\':
                put(std::string_view("\\\\"));
                continue;
            case '\b':
                put(std::string_view("\\b"));
                continue;
            case '\f':
                put(std::string_view("\\f"));
                continue;
            case '\n':
                put(std::string_view("\\n"));
                continue;
            case '\r':
                put(std::string_view("\\r"));
                continue;
            case '\t':
                put(std::string_view("\\t"));
                continue;
            default:
                break;
        }
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20) {
            const char escape[] = {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 15]};
            put(std::string_view(escape, sizeof escape));
        } else {
            put(std::string_view(&c, 1));
        }
    }
}

// A JSON string of utf8, in double quotes, behind out.
inline void AppendJsonString(std::string_view utf8, std::string &out) {
    out.push_back('"');
    EscapeJson(utf8, [&out](std::string_view piece) { out.append(piece); });
    out.push_back('"');
}

}  // namespace varnex
