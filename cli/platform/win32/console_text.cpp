// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include "console_text.h"

#include <windows.h>

#include <algorithm>

#include "varnex/records.h"

namespace varnex::cli {
namespace {

std::wstring WideFrom(UINT codePage, DWORD flags, std::string_view text) {
    const int narrowLength = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(codePage, flags, text.data(), narrowLength, nullptr, 0);
    if (length <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, flags, text.data(), narrowLength, wide.data(), length);
    return wide;
}

}  // namespace

std::string Utf8FromWide(std::wstring_view text) {
    if (text.empty()) return {};
    const int wideLength = static_cast<int>(text.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), wideLength, nullptr, 0, nullptr, nullptr);
    if (length <= 0) return {};
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), wideLength, narrow.data(), length, nullptr,
                        nullptr);
    return narrow;
}

std::wstring WideForConsole(std::string_view message) {
    if (message.empty()) return {};
    std::wstring wide = WideFrom(CP_UTF8, 0, Utf8ForDisplay(message));
    // The bytes that Windows-1252 leaves unassigned (0x81, 0x8D, 0x8F, 0x90,
    // 0x9D) come out as C1 controls; the console is given "?" instead.
    std::replace_if(
        wide.begin(), wide.end(), [](wchar_t c) { return c >= 0x80 && c <= 0x9F; }, L'?');
    return wide;
}

}  // namespace varnex::cli
