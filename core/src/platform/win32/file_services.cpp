// File services on the Win32 file API. Paths are UTF-8 inside the program and
// UTF-16 at every call. The backup file is shared for reading and writing with
// other programs; output files are opened without sharing.
#include "file_services.h"

#include <windows.h>

#include <utility>

#include "text_encoding.h"
#include "wide_text.h"

namespace varnex {
namespace {

HANDLE HandleOf(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

std::intptr_t NativeOf(HANDLE handle) {
    return reinterpret_cast<std::intptr_t>(handle);
}

// Largest amount handed to one ReadFile or WriteFile call.
constexpr std::size_t kLargestCall = 1 << 30;

DWORD CallSize(std::size_t remaining) {
    return static_cast<DWORD>(remaining < kLargestCall ? remaining : kLargestCall);
}

// An output file must be a plain file of its own: not a link, not a
// directory, not a second name of a file that lives elsewhere as well.
DWORD RefusalOf(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file, &info)) return GetLastError();
    if (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return ERROR_CANT_ACCESS_FILE;
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return ERROR_DIRECTORY;
    if (info.nNumberOfLinks > 1) return ERROR_ACCESS_DENIED;
    if (GetFileType(file) != FILE_TYPE_DISK) return ERROR_ACCESS_DENIED;
    return ERROR_SUCCESS;
}

}  // namespace

File::~File() {
    Close();
}

File::File(File &&other) noexcept : handle_(std::exchange(other.handle_, kNoHandle)) {}

File &File::operator=(File &&other) noexcept {
    if (this != &other) {
        Close();
        handle_ = std::exchange(other.handle_, kNoHandle);
    }
    return *this;
}

File File::OpenForReading(const std::string &path) {
    // A directory cannot be opened this way (that would need backup
    // semantics), so it fails like a missing file.
    const HANDLE handle = CreateFileW(win32::WideFromUtf8(path).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return {};
    File file(NativeOf(handle));
    // Pipes and devices such as CON are refused before anything is read.
    if (GetFileType(handle) != FILE_TYPE_DISK) return {};
    return file;
}

File File::CreateAnew(const std::string &path, int &error) {
    // Opened without following a link at the path, checked, and only then
    // emptied: an existing link or a file with several names stays untouched.
    const HANDLE handle =
        CreateFileW(win32::WideFromUtf8(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = static_cast<int>(GetLastError());
        return {};
    }
    File file(NativeOf(handle));
    if (const DWORD refusal = RefusalOf(handle); refusal != ERROR_SUCCESS) {
        error = static_cast<int>(refusal);
        return {};
    }
    if (!SetEndOfFile(handle)) {
        error = static_cast<int>(GetLastError());
        return {};
    }
    return file;
}

std::size_t File::Read(std::span<std::uint8_t> buffer) {
    std::size_t total = 0;
    while (total < buffer.size()) {
        DWORD got = 0;
        if (!ReadFile(HandleOf(handle_), buffer.data() + total, CallSize(buffer.size() - total),
                      &got, nullptr) ||
            got == 0)
            break;
        total += got;
    }
    return total;
}

void File::MoveBy(std::int64_t distance) {
    LARGE_INTEGER move{};
    move.QuadPart = distance;
    SetFilePointerEx(HandleOf(handle_), move, nullptr, FILE_CURRENT);
}

void File::MoveToStart() {
    SetFilePointerEx(HandleOf(handle_), LARGE_INTEGER{}, nullptr, FILE_BEGIN);
}

bool File::Write(std::span<const std::uint8_t> bytes, int &error) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD put = 0;
        if (!WriteFile(HandleOf(handle_), bytes.data() + done, CallSize(bytes.size() - done), &put,
                       nullptr)) {
            error = static_cast<int>(GetLastError());
            return false;
        }
        if (put == 0) {
            error = ERROR_DISK_FULL;
            return false;
        }
        done += put;
    }
    return true;
}

void File::Close() {
    if (IsOpen()) CloseHandle(HandleOf(std::exchange(handle_, kNoHandle)));
}

// A link in place of a directory is not a directory the job may enter.
bool IsDirectory(const std::string &path) {
    const DWORD attributes = GetFileAttributesW(win32::WideFromUtf8(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) &&
           !(attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

void MakeDirectory(const std::string &path) {
    CreateDirectoryW(win32::WideFromUtf8(path).c_str(), nullptr);
}

// The system's message text, without the line end and the full stop it
// carries, so that it reads like the other platforms' reasons.
std::string ReasonOf(int error) {
    wchar_t *text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(error), 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    std::wstring reason = length > 0 && text != nullptr ? std::wstring(text, length) : L"";
    if (text != nullptr) LocalFree(text);
    while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r' ||
                               reason.back() == L' ' || reason.back() == L'.'))
        reason.pop_back();
    if (reason.empty()) return "error " + std::to_string(error);
    return win32::Utf8FromWide(reason);
}

std::string FileNameFromOrganizerText(std::string name, bool isUtf8) {
    if (isUtf8) return name;
    std::string converted;
    AppendAsUtf8(name, converted);
    return converted;
}

}  // namespace varnex
