// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include "ics_lines.h"

#include "portable_text.h"

namespace varnex {
namespace {

constexpr std::string_view kCrLf = "\r\n";
// A line's part, its line end counted, is folded when it has this many
// octets or more.
constexpr std::size_t kFoldAt = 75;
// Where a break is looked for: behind a blank, ";" or ":" up to this octet,
// else in front of a character that begins up to the one after it.
constexpr std::size_t kLastBreakAfter = 73;

bool IsBreakAfter(char c) {
    return c == ' ' || c == ';' || c == ':';
}

// A byte that begins a character: ASCII or a UTF-8 lead byte.
bool BeginsCharacter(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte & 0x80) == 0 || (byte & 0xC0) == 0xC0;
}

// The length of the part of a line (its line end included) that begins at
// the start of rest.
std::size_t PartLength(std::string_view rest) {
    if (rest.size() < kFoldAt) return rest.size();
    for (std::size_t at = kLastBreakAfter; at > 0; --at)
        if (IsBreakAfter(rest[at])) return at + 1;
    for (std::size_t at = kLastBreakAfter + 1; at > 0; --at) {
        if (!BeginsCharacter(rest[at])) continue;
        // The line end is never parted: the part then takes it whole.
        if (rest.substr(at - 1) == kCrLf) return rest.size();
        return at;
    }
    return kLastBreakAfter + 1;
}

}  // namespace

void IcsLines::FoldLine() {
    line_.append(kCrLf);
    std::string_view rest = line_;
    for (bool first = true; !rest.empty(); first = false) {
        if (!first) out_.append(kCrLf).push_back(' ');
        const std::size_t length = PartLength(rest);
        out_.append(rest.substr(0, length));
        rest.remove_prefix(length);
    }
}

void IcsLines::Add(std::string_view line) {
    line_.assign(line);
    FoldLine();
}

void IcsLines::Add(std::string_view name, std::string_view value) {
    line_.assign(name).append(":").append(value);
    FoldLine();
}

void IcsLines::AddText(std::string_view name, std::string_view text) {
    line_.assign(name).push_back(':');
    AppendEscapedText(text, line_);
    FoldLine();
}

}  // namespace varnex
