// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include "wide_text.h"

#include <windows.h>

namespace varnex::win32 {
namespace {

constexpr UINT kWindows1252 = 1252;

std::string NarrowFromWide(UINT codePage, DWORD flags, std::wstring_view text) {
    if (text.empty()) return {};
    const int wideLength = static_cast<int>(text.size());
    // The first call passes no buffer and only measures. The string is then sized to exactly that
    // many bytes and filled by the second call. With an explicit input length no terminator is
    // written, and a failed measure (0) leaves an empty string.
    const int length =
        WideCharToMultiByte(codePage, flags, text.data(), wideLength, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (length > 0)
        WideCharToMultiByte(codePage, flags, text.data(), wideLength, narrow.data(), length,
                            nullptr, nullptr);
    return narrow;
}

}  // namespace

std::wstring WideFromUtf8(std::string_view text) {
    if (text.empty()) return {};
    const int narrowLength = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), narrowLength, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
    if (length > 0) MultiByteToWideChar(CP_UTF8, 0, text.data(), narrowLength, wide.data(), length);
    return wide;
}

std::string Utf8FromWide(std::wstring_view text) {
    return NarrowFromWide(CP_UTF8, 0, text);
}

std::string Windows1252FromWide(std::wstring_view text) {
    // WC_NO_BEST_FIT_CHARS stops a character without an exact Windows-1252 byte from turning into
    // a look-alike, so it becomes the default character instead.
    return NarrowFromWide(kWindows1252, WC_NO_BEST_FIT_CHARS, text);
}

}  // namespace varnex::win32
