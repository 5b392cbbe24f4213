// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// Lines end with CR LF. A console window gets the characters through
// WriteConsoleW, so that paths and the organizer's texts appear as they are,
// with the controls shown as "?" as on every terminal; a file or pipe gets
// the bytes.
#include "console_line.h"

#include <io.h>
#include <windows.h>

#include <string>

#include "console_output.h"
#include "console_text.h"

namespace varnex::cli {
namespace {

HANDLE HandleOf(std::FILE *stream) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
}

bool IsConsole(HANDLE output) {
    DWORD mode = 0;
    return GetConsoleMode(output, &mode) != 0;
}

bool PutToConsole(HANDLE output, std::string_view text) {
    const std::wstring line = WideForConsole(text) + L"\r\n";
    DWORD written = 0;
    return WriteConsoleW(output, line.data(), static_cast<DWORD>(line.size()), &written, nullptr) &&
           written == line.size();
}

bool PutBytes(HANDLE output, std::string_view text) {
    const std::string line = std::string(text) + "\r\n";
    std::size_t done = 0;
    while (done < line.size()) {
        DWORD put = 0;
        if (!WriteFile(output, line.data() + done, static_cast<DWORD>(line.size() - done), &put,
                       nullptr) ||
            put == 0)
            return false;
        done += put;
    }
    return true;
}

}  // namespace

bool PutConsoleLine(std::string_view text, std::FILE *stream) {
    // Whatever the C runtime holds for the stream goes first.
    if (std::fflush(stream) != 0) return false;
    const HANDLE output = HandleOf(stream);
    if (output == INVALID_HANDLE_VALUE || output == nullptr) return false;
    return IsConsole(output) ? PutToConsole(output, ShownOnTerminal(text)) : PutBytes(output, text);
}

bool IsTerminal(std::FILE *stream) {
    return IsConsole(HandleOf(stream));
}

}  // namespace varnex::cli
