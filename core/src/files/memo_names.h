// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The names of single memo files: taken from a memo's first line, with a
// Tarvic program's marker turned into its extension when asked, and numbered
// when a register holds several memos of one name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "file_services.h"

namespace varnex {

// The most bytes of one name in a directory that file systems take.
inline constexpr std::size_t kFileNameLimit = 255;

// A memo's name as its text gives it, and how it is to become a file name.
struct MemoName {
    std::string text;
    TextEncoding encoding = TextEncoding::Windows1252;
    NameRule rule = NameRule::Exact;
};

// The name of a single memo file, taken from the memo's text as written (the
// encoded line of the line forms): the first line, with a Tarvic program's
// marker turned into its extension when asked, path separators, colons and
// zero bytes replaced by "_", and ".txt" when it has no "." at all.
std::string MemoFileName(std::span<const std::uint8_t> memoText, bool correctTarvicExtensions);

// The name with " (n)" put in front of its last "." (or at its end).
std::string NumberedVariant(std::string_view name, int number);

// The name, or its numbered variant for a number above 1, as a file name of
// that rule: with NameRule::AlwaysMade no longer than kFileNameLimit, the
// part before the extension cut to make room.
std::string MemoVariant(std::string_view name, int number, NameRule rule);

}  // namespace varnex
