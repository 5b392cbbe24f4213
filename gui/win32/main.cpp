// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// Entry point of varnex.exe, the window program on Windows: one optional
// argument, a backup file (as Explorer passes a double-clicked .jvb file),
// which is put into the JVB file box.
#include <windows.h>
// The headers below build on windows.h.
#include <commctrl.h>
#include <objbase.h>
#include <shellapi.h>

#include <clocale>
#include <string>

#include "main_window.h"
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

// The first argument that is no option, as UTF-8.
std::string BackupFileArgument() {
    int count = 0;
    wchar_t **arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr) return {};
    std::string file;
    for (int index = 1; index < count && file.empty(); ++index)
        if (arguments[index][0] != L'-') file = varnex::win32::Utf8FromWide(arguments[index]);
    LocalFree(arguments);
    return file;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    std::setlocale(LC_ALL, "");
    const ComApartment apartment;
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof(controls);
    controls.dwICC = ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS;
    InitCommonControlsEx(&controls);

    varnex::win32gui::MainWindow window(instance, BackupFileArgument());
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
