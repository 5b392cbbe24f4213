// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include "memo_names.h"

#include <algorithm>
#include <iterator>

namespace varnex {
namespace {

constexpr std::uint8_t kTarvicLead = '!';

struct TarvicExtension {
    char marker;
    std::string_view extension;
};
constexpr TarvicExtension kTarvicExtensions[] = {{' ', ".bas"}, {'*', ".inc"}, {'+', ".app"}};

// An extension longer than this is the rest of a sentence, not an extension:
// a long name is then cut at its end instead.
constexpr std::size_t kLongestKeptExtension = 16;

bool EndsLine(std::uint8_t byte) {
    return byte == '\r' || byte == '\n';
}

bool ContinuesUtf8Character(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The first bytes of text, at most `most`, without a partial UTF-8 character.
std::string_view CutToCharacter(std::string_view text, std::size_t most) {
    if (text.size() <= most) return text;
    std::size_t end = most;
    while (end > 0 && ContinuesUtf8Character(text[end])) --end;
    return text.substr(0, end);
}

}  // namespace

std::string MemoFileName(std::span<const std::uint8_t> line, bool correctTarvicExtensions) {
    std::size_t at = 0;
    bool hasMarker = false;
    char marker = 0;
    if (correctTarvicExtensions && !line.empty() && line[0] == kTarvicLead) {
        // "!" alone on its line is a name of its own, not a marker.
        if (line.size() > 1 && !EndsLine(line[1])) {
            hasMarker = true;
            marker = static_cast<char>(line[1]);
            at = 2;
        }
    }
    std::string name;
    while (at < line.size() && !EndsLine(line[at])) name.push_back(static_cast<char>(line[at++]));

    if (hasMarker) {
        const auto known =
            std::find_if(std::begin(kTarvicExtensions), std::end(kTarvicExtensions),
                         [&](const TarvicExtension &t) { return t.marker == marker; });
        if (known != std::end(kTarvicExtensions))
            name.append(known->extension);
        else
            name = std::string{'!', marker} + name;
    }
    std::replace_if(
        name.begin(), name.end(),
        [](char c) { return c == '\\' || c == '/' || c == ':' || c == '\0'; }, '_');
    if (name.find('.') == std::string::npos) name.append(".txt");
    return name;
}

std::string NumberedVariant(std::string_view name, int number) {
    const std::string suffix = " (" + std::to_string(number) + ")";
    const std::size_t dot = name.rfind('.');
    std::string result(name);
    result.insert(dot == std::string_view::npos ? result.size() : dot, suffix);
    return result;
}

std::string MemoVariant(std::string_view name, int number, NameRule rule) {
    std::string variant = number > 1 ? NumberedVariant(name, number) : std::string(name);
    if (rule == NameRule::Exact || variant.size() <= kFileNameLimit) return variant;
    // Too long: the number and a short extension are kept, the part before
    // them is cut.
    const std::string suffix = number > 1 ? " (" + std::to_string(number) + ")" : std::string();
    std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || name.size() - dot > kLongestKeptExtension)
        dot = name.size();
    const std::string_view extension = name.substr(dot);
    variant =
        CutToCharacter(name.substr(0, dot), kFileNameLimit - suffix.size() - extension.size());
    variant.append(suffix);
    variant.append(extension);
    return variant;
}

}  // namespace varnex
