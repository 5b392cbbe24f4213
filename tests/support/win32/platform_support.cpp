// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// Temporary directories and child processes on Windows.
#include <windows.h>

#include <random>
#include <stdexcept>
#include <string>

#include "test_support.h"

namespace varnex::testing {
namespace {

// One argument as the C runtime of the child splits it again: quotes around
// it, backslashes doubled in front of a quote.
void AppendQuoted(const std::wstring &argument, std::wstring &commandLine) {
    commandLine += L'"';
    std::size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        commandLine.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        commandLine += c;
    }
    commandLine.append(backslashes * 2, L'\\');
    commandLine += L'"';
}

struct Handle {
    HANDLE value = nullptr;
    ~Handle() {
        if (value != nullptr && value != INVALID_HANDLE_VALUE) CloseHandle(value);
    }
};

std::wstring Wide(const std::string &utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end())).wstring();
}

}  // namespace

TempDir::TempDir() {
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path candidate =
            std::filesystem::temp_directory_path() / ("varnex-test-" + std::to_string(random()));
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot make a temporary directory");
}

ProcessResult RunProgram(const std::string &program, const std::vector<std::string> &args,
                         const std::filesystem::path &workingDirectory) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    Handle readEnd, writeEnd;
    if (!CreatePipe(&readEnd.value, &writeEnd.value, &inherit, 0))
        throw std::runtime_error("CreatePipe failed");
    SetHandleInformation(readEnd.value, HANDLE_FLAG_INHERIT, 0);

    std::wstring commandLine;
    AppendQuoted(Wide(program), commandLine);
    for (const std::string &arg : args) {
        commandLine += L' ';
        AppendQuoted(Wide(arg), commandLine);
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = writeEnd.value;
    startup.hStdError = writeEnd.value;
    PROCESS_INFORMATION process{};
    const std::wstring directory = workingDirectory.wstring();
    // Under Wine a start can fail for a moment while the Wine server is busy
    // (a prefix of another locale being set up or removed beside the tests):
    // it is tried a few more times before the test fails.
    bool started = false;
    DWORD error = 0;
    for (int attempt = 0; attempt < 5 && !started; ++attempt) {
        if (attempt > 0) Sleep(500);
        started = CreateProcessW(Wide(program).c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                 0, nullptr, directory.empty() ? nullptr : directory.c_str(),
                                 &startup, &process) != 0;
        if (!started) error = GetLastError();
    }
    if (!started)
        throw std::runtime_error("cannot start " + program + " (error " + std::to_string(error) +
                                 ")");
    Handle processHandle{process.hProcess}, threadHandle{process.hThread};
    CloseHandle(writeEnd.value);
    writeEnd.value = nullptr;

    ProcessResult result;
    char buffer[4096];
    DWORD got = 0;
    while (::ReadFile(readEnd.value, buffer, sizeof buffer, &got, nullptr) && got > 0)
        result.output.append(buffer, got);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    result.exitCode = static_cast<int>(exitCode);
    return result;
}

}  // namespace varnex::testing
