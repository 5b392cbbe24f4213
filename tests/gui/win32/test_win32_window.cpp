// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// varnex.exe driven as a user drives it, by messages to its controls from
// another process: the paths typed in, Export clicked or Enter pressed, the
// pane and the status line read, the About box and its licences opened, the
// window closed while a job runs; --help and --version read from a pipe. Needs
// a display (under Wine: an X server, such as Xvfb in tools/run-windows-tests).
#include <windows.h>
#undef CreateFile

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "backup_builder.h"
#include "test_support.h"
#include "varnex/version.h"

namespace varnex::testing {
namespace {

using fixture::BackupBuilder;
using fixture::MemoRecord;
using fixture::Mode;

// The controls, as gui/win32/main_window.h numbers them.
constexpr int kEditBackup = 101;
constexpr int kEditOutput = 105;
constexpr int kFirstForm = 120;
constexpr int kPane = 141;
constexpr int kStatus = 142;
constexpr int kStatusIcon = 144;
constexpr int kAbout = 152;
constexpr int kExport = 150;
constexpr int kOpenFolder = 153;

constexpr auto kPatience = std::chrono::seconds(60);

bool WaitFor(const std::function<bool()> &condition) {
    const auto until = std::chrono::steady_clock::now() + kPatience;
    while (std::chrono::steady_clock::now() < until) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return condition();
}

std::wstring TextOf(HWND control) {
    wchar_t text[4096] = {};
    SendMessageW(control, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(text));
    return text;
}

// The texts of a dialog's controls, one after the other.
std::wstring TextsIn(HWND dialog) {
    std::wstring texts;
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT))
        texts += TextOf(child) + L"\n";
    return texts;
}

struct Printed {
    DWORD exitCode = 1;
    std::string output;
};

// varnex.exe run with the arguments and its standard output a pipe.
Printed RunWithPipe(const std::wstring &arguments) {
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE reading = nullptr;
    HANDLE writing = nullptr;
    Printed printed;
    if (!CreatePipe(&reading, &writing, &inherited, 0)) return printed;
    SetHandleInformation(reading, HANDLE_FLAG_INHERIT, 0);
    std::wstring commandLine =
        L"\"" + std::filesystem::path(VARNEX_WINDOW_PATH).wstring() + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writing;
    startup.hStdError = writing;
    PROCESS_INFORMATION process{};
    const bool started = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0,
                                        nullptr, nullptr, &startup, &process);
    CloseHandle(writing);
    if (started) {
        // What it prints fits the pipe's buffer, so the program ends without
        // a reader; the pipe is read after its end rather than to its end of
        // file, which another process that inherited the writing end (as
        // Wine's own helpers may) would hold off for ever.
        WaitForSingleObject(process.hProcess, 60000);
        char buffer[4096];
        DWORD available = 0;
        DWORD got = 0;
        while (PeekNamedPipe(reading, nullptr, 0, nullptr, &available, nullptr) && available > 0 &&
               ::ReadFile(reading, buffer, sizeof(buffer), &got, nullptr) && got > 0)
            printed.output.append(buffer, got);
        GetExitCodeProcess(process.hProcess, &printed.exitCode);
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    }
    CloseHandle(reading);
    return printed;
}

// The window program, started with a working directory of the test's own.
class Win32Window : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr && std::getenv("VARNEX_WINDOW_TESTS") == nullptr)
            GTEST_SKIP() << "no display to open windows on";
    }

    void TearDown() override {
        if (process_.hProcess == nullptr) return;
        if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT)
            TerminateProcess(process_.hProcess, 1);
        CloseHandle(process_.hProcess);
        if (process_.hThread != nullptr) CloseHandle(process_.hThread);
    }

    void Start() {
        std::wstring commandLine =
            L"\"" + std::filesystem::path(VARNEX_WINDOW_PATH).wstring() + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        ASSERT_TRUE(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                   dir_.Path().wstring().c_str(), &startup, &process_));
        ASSERT_TRUE(WaitFor([this] {
            window_ = FindWindowOfProcess(L"VarnexMainWindow");
            return window_ != nullptr && IsWindowVisible(window_);
        })) << "the window did not open";
    }

    HWND FindWindowOfProcess(const wchar_t *windowClass, const wchar_t *title = nullptr) const {
        HWND found = nullptr;
        while ((found = FindWindowExW(nullptr, found, windowClass, title)) != nullptr) {
            DWORD owner = 0;
            GetWindowThreadProcessId(found, &owner);
            if (owner == process_.dwProcessId) return found;
        }
        return nullptr;
    }

    HWND Item(int id) const { return GetDlgItem(window_, id); }
    void Type(int id, const std::filesystem::path &text) const {
        const std::wstring wide = text.wstring();
        SendMessageW(Item(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
    }
    std::wstring Status() const { return TextOf(Item(kStatus)); }
    bool Exited() const { return WaitForSingleObject(process_.hProcess, 0) == WAIT_OBJECT_0; }

    TempDir dir_;
    PROCESS_INFORMATION process_{};
    HWND window_ = nullptr;
};

TEST_F(Win32Window, ExportsWithTheClickAndWithEnter) {
    BackupBuilder()
        .Add(Mode::Memo, fixture::Language::English, {MemoRecord("Shopping")})
        .WriteFile(dir_.Path() / "memo.jvb");
    std::filesystem::create_directory(dir_.Path() / "out");
    Start();

    EXPECT_FALSE(IsWindowEnabled(Item(kExport))) << "no paths yet";
    EXPECT_FALSE(IsWindowVisible(Item(kStatusIcon))) << "nothing to say yet";
    Type(kEditBackup, dir_.Path() / "memo.jvb");
    Type(kEditOutput, dir_.Path() / "out");
    ASSERT_TRUE(IsWindowEnabled(Item(kExport)));
    SendMessageW(Item(kExport), BM_CLICK, 0, 0);
    ASSERT_TRUE(WaitFor([this] { return Status() == L"Done."; })) << Status();
    EXPECT_EQ(TextOf(Item(kPane)), L"Memo1: 1 record(s) converted.\r\nDone.");
    EXPECT_EQ(ReadFile(dir_.Path() / "out" / "1" / "Shopping.txt"), "Shopping\r\n\r\n");
    EXPECT_TRUE(IsWindowEnabled(Item(kOpenFolder)));
    EXPECT_TRUE(IsWindowVisible(Item(kStatusIcon)));
    EXPECT_NE(SendMessageW(Item(kStatusIcon), STM_GETICON, 0, 0), 0);

    // Enter in the output directory's box exports too: the workbook now.
    SendMessageW(Item(kFirstForm + 5), BM_CLICK, 0, 0);
    PostMessageW(Item(kEditOutput), WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_TRUE(WaitFor([this] {
        return std::filesystem::exists(dir_.Path() / "out" / "memo.xlsx") && Status() == L"Done.";
    })) << Status();

    PostMessageW(window_, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitFor([this] { return Exited(); }));
}

// Closing the window while a job runs asks first; the job stops after its
// current record and the program ends.
TEST_F(Win32Window, ClosingDuringAJobStopsItAndEnds) {
    std::vector<fixture::Bytes> memos;
    for (int index = 0; index < 4000; ++index)
        memos.push_back(MemoRecord("Memo number " + std::to_string(index)));
    BackupBuilder()
        .Add(Mode::Memo, fixture::Language::English, memos)
        .WriteFile(dir_.Path() / "big.jvb");
    std::filesystem::create_directory(dir_.Path() / "out");
    Start();
    Type(kEditBackup, dir_.Path() / "big.jvb");
    Type(kEditOutput, dir_.Path() / "out");
    SendMessageW(Item(kExport), BM_CLICK, 0, 0);
    EXPECT_EQ(TextOf(Item(kExport)), L"&Stop");
    PostMessageW(window_, WM_CLOSE, 0, 0);

    HWND question = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        question = FindWindowOfProcess(L"#32770");
        return question != nullptr;
    })) << "no question before closing";
    EXPECT_EQ(TextOf(question), L"Varnex");
    SendMessageW(question, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(question, IDYES)));
    ASSERT_TRUE(WaitFor([this] { return Exited(); })) << "the program did not end";
    DWORD exitCode = 1;
    GetExitCodeProcess(process_.hProcess, &exitCode);
    EXPECT_EQ(exitCode, 0u);
    // Stopped before the end: not every memo was written.
    EXPECT_LT(ListFiles(dir_.Path() / "out").size(), memos.size());
}

// About shows the version; its Licences button shows what the program
// contains over it, and the About box stays until it is closed.
TEST_F(Win32Window, AboutShowsTheLicences) {
    Start();
    PostMessageW(Item(kAbout), BM_CLICK, 0, 0);
    HWND about = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (about = FindWindowOfProcess(L"#32770", L"About Varnex")); }));
    HWND licencesButton = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        return (licencesButton = FindWindowExW(about, nullptr, L"Button", L"Licences"));
    })) << TextsIn(about);
    PostMessageW(licencesButton, BM_CLICK, 0, 0);
    HWND licences = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (licences = FindWindowOfProcess(L"#32770", L"Licences")); }));
    const std::wstring listed = TextsIn(licences);
    for (const wchar_t *part :
         {L"Apache License, Version 2.0", L"libxlsxwriter (BSD-2-Clause)", L"tmpfileplus (MPL-2.0)",
          L"zlib (Zlib licence)", L"mingw-w64", L"THIRD-PARTY-NOTICES"})
        EXPECT_NE(listed.find(part), std::wstring::npos) << part;
    PostMessageW(licences, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(licences); }));
    EXPECT_TRUE(IsWindow(about));
    PostMessageW(about, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(about); }));
    PostMessageW(window_, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitFor([this] { return Exited(); }));
}

// --help and --version print what the Linux window program prints (with
// the options varnex.exe has) and end without a window.
TEST(Win32WindowCommandLine, PrintsHelpAndVersion) {
    const std::string help =
        "Usage: varnex.exe [options] [file]\n"
        "Converts the backup file (JVB) of a pocket organizer into text files.\n"
        "\n"
        "Options:\n"
        "  -h, --help  Show this help and end.\n"
        "  --version   Show the program's version and licence, and end.\n"
        "\n"
        "Arguments:\n"
        "  file        The backup file to open (optional).\n";
    const std::string version =
        "varnex " VARNEX_FILE_VERSION "\nLicensed under the Apache License, Version 2.0\n";
    const struct {
        const wchar_t *arguments;
        const std::string &printed;
    } cases[] = {
        {L"--help", help}, {L"-h", help}, {L"x.jvb --help", help}, {L"--version", version}};
    for (const auto &run : cases) {
        const Printed printed = RunWithPipe(run.arguments);
        EXPECT_EQ(printed.exitCode, 0u) << run.arguments;
        EXPECT_EQ(printed.output, run.printed);
    }
}

// A .jvb file opened with a double click (the installer's file type): the
// window opens with the file in its JVB file box. Run by
// tools/test-windows-installer where Varnex is installed, after it started
// the file type's open command for the file in VARNEX_OPENED_BACKUP.
TEST_F(Win32Window, OpensTheDoubleClickedBackup) {
    const char *opened = std::getenv("VARNEX_OPENED_BACKUP");
    if (opened == nullptr) GTEST_SKIP() << "only where Varnex is installed";
    const std::wstring path = std::filesystem::path(opened).wstring();
    HWND window = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        window = FindWindowW(L"VarnexMainWindow", nullptr);
        return window != nullptr && IsWindowVisible(window);
    })) << "the window did not open";
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    process_.hProcess = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, processId);
    window_ = window;
    EXPECT_EQ(TextOf(Item(kEditBackup)), path);
    PostMessageW(window_, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitFor([this] { return Exited(); }));
}

}  // namespace
}  // namespace varnex::testing
