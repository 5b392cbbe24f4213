// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// Entry point of varnex.exe, the window program on Windows: one optional
// argument, a backup file (as Explorer passes a double-clicked .jvb file),
// which is put into the JVB file box. --help and --version print what the
// Linux window program prints: to the standard output the program was given
// (a pipe or a file), else to the console it was started from; started
// without a console (from Explorer or a shortcut), a message box shows the
// text, since a window program has nowhere else to write.
#include <windows.h>
// The headers below build on windows.h.
#include <commctrl.h>
#include <objbase.h>
#include <shellapi.h>

#include <array>
#include <clocale>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "main_window.h"
#include "program_texts.h"
#include "wide_text.h"

namespace {

// COM for the shell's file dialogs, on this thread, for the program's life.
class ComApartment {
public:
    ComApartment()
        : started_(SUCCEEDED(
              CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {}
    ~ComApartment() {
        if (started_) CoUninitialize();
    }
    ComApartment(const ComApartment &) = delete;
    ComApartment &operator=(const ComApartment &) = delete;

private:
    bool started_;
};

struct ArgumentsDeleter {
    void operator()(wchar_t **arguments) const { LocalFree(arguments); }
};

struct HandleCloser {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using OwnedHandle = std::unique_ptr<std::remove_pointer_t<HANDLE>, HandleCloser>;

// What the command line asks for.
struct StartRequest {
    enum class Action { ShowWindow, PrintHelp, PrintVersion };
    Action action = Action::ShowWindow;
    std::string backupFile;  // UTF-8; the first argument that is no option
    std::wstring program;    // the program's file name, for the usage line
};

std::wstring FileNameOf(std::wstring_view path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    return std::wstring(slash == std::wstring_view::npos ? path : path.substr(slash + 1));
}

StartRequest ParseArguments() {
    StartRequest request;
    int count = 0;
    const std::unique_ptr<wchar_t *, ArgumentsDeleter> arguments(
        CommandLineToArgvW(GetCommandLineW(), &count));
    if (!arguments) return request;
    const std::vector<std::wstring_view> words(arguments.get(), arguments.get() + count);
    request.program = words.empty() ? L"varnex.exe" : FileNameOf(words.front());
    bool optionsEnded = false;
    for (std::size_t index = 1; index < words.size(); ++index) {
        const std::wstring_view word = words[index];
        if (!optionsEnded && word == L"--") {
            optionsEnded = true;
        } else if (!optionsEnded && (word == L"-h" || word == L"--help" || word == L"-help")) {
            request.action = StartRequest::Action::PrintHelp;
            return request;
        } else if (!optionsEnded && (word == L"--version" || word == L"-version")) {
            request.action = StartRequest::Action::PrintVersion;
            return request;
        } else if ((optionsEnded || !word.starts_with(L"-")) && request.backupFile.empty()) {
            request.backupFile = varnex::win32::Utf8FromWide(word);
        }
    }
    return request;
}

std::string HelpText(const std::wstring &program) {
    using varnex::form::HelpEntry;
    const std::array<HelpEntry, 2> options = {{
        {"-h, --help", varnex::form::kHelpOptionDescription},
        {"--version", varnex::form::kVersionOptionDescription},
    }};
    return varnex::form::HelpText(varnex::win32::Utf8FromWide(program), options,
                                  {"file", varnex::form::kFileArgumentDescription});
}

bool WriteAll(HANDLE output, const std::string &text) {
    DWORD written = 0;
    return WriteFile(output, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
           written == text.size();
}

bool WriteToConsole(HANDLE console, const std::string &text) {
    const std::wstring wide = varnex::win32::WideFromUtf8(text);
    DWORD written = 0;
    return WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written,
                         nullptr) != 0;
}

// Shows text where the user who asked for it looks: the standard output
// this process was given, the console of the process that started it, or a
// message box.
void ShowCommandLineText(const std::string &text) {
    HANDLE given = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (given != nullptr && given != INVALID_HANDLE_VALUE &&
        GetFileType(given) != FILE_TYPE_UNKNOWN) {
        if (GetConsoleMode(given, &mode) ? WriteToConsole(given, text) : WriteAll(given, text))
            return;
    }
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        HANDLE opened =
            CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        const OwnedHandle console(opened == INVALID_HANDLE_VALUE ? nullptr : opened);
        const bool written = console && WriteToConsole(console.get(), text);
        FreeConsole();
        if (written) return;
    }
    MessageBoxW(nullptr, varnex::win32::WideFromUtf8(text).c_str(), L"Varnex",
                MB_OK | MB_ICONINFORMATION);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    std::setlocale(LC_ALL, "");
    const StartRequest request = ParseArguments();
    if (request.action == StartRequest::Action::PrintHelp) {
        ShowCommandLineText(HelpText(request.program));
        return 0;
    }
    if (request.action == StartRequest::Action::PrintVersion) {
        ShowCommandLineText(varnex::form::VersionText());
        return 0;
    }
    const ComApartment apartment;
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof(controls);
    controls.dwICC = ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS;
    InitCommonControlsEx(&controls);

    varnex::win32gui::MainWindow window(instance, request.backupFile);
    if (!window.Create(showCommand)) return 1;
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (window.TranslateEnter(message)) continue;
        if (IsDialogMessageW(window.Handle(), &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
