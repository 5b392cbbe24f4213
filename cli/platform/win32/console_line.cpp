// Lines end with CR LF. A console window gets the characters through
// WriteConsoleW, so that paths and the organizer's texts appear as they are;
// a file or pipe gets the bytes.
#include "console_line.h"

#include <windows.h>

#include <string>

#include "console_output.h"
#include "console_text.h"

namespace varnex::cli {
namespace {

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

bool PutConsoleLine(std::string_view text) {
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    if (output == INVALID_HANDLE_VALUE || output == nullptr) return false;
    return IsConsole(output) ? PutToConsole(output, text) : PutBytes(output, text);
}

bool StandardOutputIsTerminal() {
    return IsConsole(GetStdHandle(STD_OUTPUT_HANDLE));
}

}  // namespace varnex::cli
