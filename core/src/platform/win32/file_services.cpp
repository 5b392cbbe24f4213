// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// File services on the Win32 file API. Paths are UTF-8 inside the program and
// UTF-16 at every call. The backup file is shared for reading and writing with
// other programs; output files are opened without sharing.
//
// Windows has no call that opens a name relative to a directory handle, so a
// Directory keeps its path beside its handle. The handle is opened without
// delete sharing: while the job holds it, nobody can rename or remove the
// directory and put a link in its place. Every name is opened without
// following a link that stands at it (FILE_FLAG_OPEN_REPARSE_POINT), and what
// was opened is examined before anything is emptied.
#include "file_services.h"

#include <windows.h>
// The Directory method of that name, not the Win32 macro.
#undef CreateFile

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "text_encoding.h"
#include "wide_text.h"

namespace varnex {
namespace {

// Reasons for refusing what stands at an output name.
constexpr DWORD kRefusedLink = ERROR_CANT_RESOLVE_FILENAME;
constexpr DWORD kRefusedDirectory = ERROR_ACCESS_DENIED;
constexpr DWORD kRefusedNonDisk = ERROR_INVALID_FUNCTION;
constexpr DWORD kRefusedHardLinked = ERROR_TOO_MANY_LINKS;
constexpr DWORD kRefusedNotDirectory = ERROR_DIRECTORY;

constexpr DWORD kShareReadWrite = FILE_SHARE_READ | FILE_SHARE_WRITE;
constexpr DWORD kNoLinkFollowed = FILE_FLAG_OPEN_REPARSE_POINT;
// Needed to open a directory at all.
constexpr DWORD kDirectoryFlags = FILE_FLAG_BACKUP_SEMANTICS;

HANDLE HandleOf(NativeHandle handle) {
    return reinterpret_cast<HANDLE>(handle);
}

NativeHandle NativeOf(HANDLE handle) {
    return reinterpret_cast<NativeHandle>(handle);
}

// Largest amount handed to one ReadFile or WriteFile call.
constexpr std::size_t kLargestCall = 1 << 30;

DWORD CallSize(std::size_t remaining) {
    return static_cast<DWORD>(remaining < kLargestCall ? remaining : kLargestCall);
}

// A handle closed when it goes out of scope unless it is released.
class ScopedHandle {
public:
    explicit ScopedHandle(HANDLE handle) : handle_(handle) {}
    ~ScopedHandle() {
        if (IsValid()) CloseHandle(handle_);
    }
    ScopedHandle(const ScopedHandle &) = delete;
    ScopedHandle &operator=(const ScopedHandle &) = delete;
    bool IsValid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
    HANDLE Get() const { return handle_; }
    NativeHandle Release() { return NativeOf(std::exchange(handle_, INVALID_HANDLE_VALUE)); }

private:
    HANDLE handle_;
};

// Paths this long or longer are handed to Windows in their \\?\ form: the
// plain form ends at MAX_PATH characters (a directory made by name at 12 fewer,
// room for an 8.3 name in it), however the program's manifest is marked.
constexpr std::size_t kLongPath = MAX_PATH - 12;

// A path as the Windows calls take it: UTF-16, and one that is long once made
// absolute (the \\?\ form has no current directory, no "..", no "/") with
// \\?\ in front, or \\?\UNC\ for a share.
std::wstring SystemPath(const std::string &path) {
    std::wstring wide = win32::WideFromUtf8(path);
    if (wide.starts_with(L"\\\\?\\") || wide.starts_with(L"\\\\.\\")) return wide;
    const DWORD needed = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return wide;
    std::wstring full(needed, L'\0');
    const DWORD length = GetFullPathNameW(wide.c_str(), needed, full.data(), nullptr);
    if (length == 0 || length >= needed) return wide;
    full.resize(length);
    if (full.size() < kLongPath) return wide;
    if (full.starts_with(L"\\\\?\\") || full.starts_with(L"\\\\.\\")) return full;
    if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

HANDLE Open(const std::string &path, DWORD access, DWORD share, DWORD disposition, DWORD flags) {
    return CreateFileW(SystemPath(path).c_str(), access, share, nullptr, disposition,
                       FILE_ATTRIBUTE_NORMAL | flags, nullptr);
}

FileIdentity IdentityOf(const BY_HANDLE_FILE_INFORMATION &info) {
    return {info.dwVolumeSerialNumber,
            (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow, true};
}

bool IsLink(const BY_HANDLE_FILE_INFORMATION &info) {
    return (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

bool IsDirectory(const BY_HANDLE_FILE_INFORMATION &info) {
    return (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Why an open file must not be emptied and written, or 0 when it may be.
int RefusalOf(HANDLE file, const FileIdentity &protectedFile) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file, &info)) return static_cast<int>(GetLastError());
    if (IdentityOf(info).Matches(protectedFile)) return kErrorIsBackupFile;
    if (IsLink(info)) return static_cast<int>(kRefusedLink);
    if (IsDirectory(info)) return static_cast<int>(kRefusedDirectory);
    if (GetFileType(file) != FILE_TYPE_DISK) return static_cast<int>(kRefusedNonDisk);
    // Another name would see its contents vanish.
    if (info.nNumberOfLinks > 1) return static_cast<int>(kRefusedHardLinked);
    return 0;
}

std::string PathIn(const std::string &directory, const std::string &name) {
    return directory.empty() ? name : directory + '\\' + name;
}

}  // namespace

File File::OpenForReading(const std::string &path) {
    // A directory cannot be opened without backup semantics, so it fails like
    // a missing file. Pipes and devices such as CON are refused before
    // anything is read.
    ScopedHandle handle(Open(path, GENERIC_READ, kShareReadWrite, OPEN_EXISTING, 0));
    if (!handle.IsValid() || GetFileType(handle.Get()) != FILE_TYPE_DISK) return {};
    return File(handle.Release());
}

FileIdentity File::Identity() const {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!IsOpen() || !GetFileInformationByHandle(HandleOf(handle_), &info)) return {};
    return IdentityOf(info);
}

std::int64_t File::ModificationTime() const {
    FILETIME written{};
    if (!IsOpen() || !GetFileTime(HandleOf(handle_), nullptr, nullptr, &written)) return 0;
    // 100-nanosecond steps since 1601-01-01 UTC.
    constexpr std::int64_t kStepsPerSecond = 10'000'000;
    constexpr std::int64_t kStepsFrom1601To1970 = 116'444'736'000'000'000;
    const std::int64_t steps = (static_cast<std::int64_t>(written.dwHighDateTime) << 32) |
                               static_cast<std::int64_t>(written.dwLowDateTime);
    return (steps - kStepsFrom1601To1970) / kStepsPerSecond;
}

std::size_t File::ReadAt(std::span<std::uint8_t> buffer, std::int64_t offset) {
    if (offset < 0) return 0;
    std::size_t total = 0;
    while (total < buffer.size()) {
        // The offset goes with each read, so no file position is relied on.
        const std::int64_t at = offset + static_cast<std::int64_t>(total);
        OVERLAPPED position{};
        position.Offset = static_cast<DWORD>(at & 0xFFFFFFFF);
        position.OffsetHigh = static_cast<DWORD>(at >> 32);
        DWORD got = 0;
        if (!ReadFile(HandleOf(handle_), buffer.data() + total, CallSize(buffer.size() - total),
                      &got, &position) ||
            got == 0)
            break;
        total += got;
    }
    return total;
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

Directory::~Directory() {
    Close();
}

Directory::Directory(Directory &&other) noexcept
    : handle_(std::exchange(other.handle_, kNoHandle)), path_(std::move(other.path_)) {}

Directory &Directory::operator=(Directory &&other) noexcept {
    if (this != &other) {
        Close();
        handle_ = std::exchange(other.handle_, kNoHandle);
        path_ = std::move(other.path_);
    }
    return *this;
}

void Directory::Close() {
    if (IsOpen()) CloseHandle(HandleOf(std::exchange(handle_, kNoHandle)));
}

Directory Directory::Open(const std::string &path, int &error) {
    // The directory the user named: a link there is followed.
    ScopedHandle handle(varnex::Open(path.empty() ? "." : path, GENERIC_READ, kShareReadWrite,
                                     OPEN_EXISTING, kDirectoryFlags));
    if (!handle.IsValid()) {
        error = static_cast<int>(GetLastError());
        return {};
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(handle.Get(), &info) || !IsDirectory(info)) {
        error = static_cast<int>(kRefusedNotDirectory);
        return {};
    }
    return Directory(handle.Release(), path);
}

Directory Directory::OpenOrMakeSubdirectory(const std::string &name, int &error) const {
    const std::string path = PathIn(path_, name);
    // The reason the directory could not be made is the one to tell.
    if (!CreateDirectoryW(SystemPath(path).c_str(), nullptr) &&
        GetLastError() != ERROR_ALREADY_EXISTS) {
        error = static_cast<int>(GetLastError());
        return {};
    }
    ScopedHandle handle(varnex::Open(path, GENERIC_READ, kShareReadWrite, OPEN_EXISTING,
                                     kDirectoryFlags | kNoLinkFollowed));
    if (!handle.IsValid()) {
        error = static_cast<int>(GetLastError());
        return {};
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(handle.Get(), &info)) {
        error = static_cast<int>(GetLastError());
        return {};
    }
    if (IsLink(info) || !IsDirectory(info)) {
        error = static_cast<int>(IsLink(info) ? kRefusedLink : kRefusedNotDirectory);
        return {};
    }
    return Directory(handle.Release(), path);
}

File Directory::CreateFile(const std::string &name, const FileIdentity &protectedFile,
                           int &error) const {
    bool taken = false;
    File file = CreateNewFile(name, taken, error);
    if (file.IsOpen() || !taken) return file;
    return OpenToReplace(name, protectedFile, error);
}

File Directory::CreateNewFile(const std::string &name, bool &taken, int &error) const {
    // A file made here and now is new, empty and ours, and cannot be the
    // backup, which exists already: only a name that is taken needs a look.
    ScopedHandle made(varnex::Open(PathIn(path_, name), GENERIC_READ | GENERIC_WRITE, 0, CREATE_NEW,
                                   kNoLinkFollowed));
    if (!made.IsValid()) {
        taken = GetLastError() == ERROR_FILE_EXISTS || GetLastError() == ERROR_ALREADY_EXISTS;
        error = static_cast<int>(GetLastError());
        return {};
    }
    // A name the system takes for a device opens the device, not a new file.
    if (GetFileType(made.Get()) != FILE_TYPE_DISK) {
        error = static_cast<int>(kRefusedNonDisk);
        return {};
    }
    return File(made.Release());
}

FileIdentity Directory::IdentityAt(const std::string &name) const {
    // Looking needs no access to the contents, and no link is followed.
    ScopedHandle existing(varnex::Open(PathIn(path_, name), 0,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       OPEN_EXISTING, kDirectoryFlags | kNoLinkFollowed));
    BY_HANDLE_FILE_INFORMATION info{};
    if (!existing.IsValid() || !GetFileInformationByHandle(existing.Get(), &info)) return {};
    return IdentityOf(info);
}

std::vector<std::string> Directory::EntryNames() const {
    std::vector<std::string> names;
    WIN32_FIND_DATAW entry{};
    const HANDLE search =
        FindFirstFileW(SystemPath(PathIn(path_.empty() ? "." : path_, "*")).c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        names.push_back(win32::Utf8FromWide(entry.cFileName));
    } while (FindNextFileW(search, &entry));
    FindClose(search);
    return names;
}

File Directory::OpenToReplace(const std::string &name, const FileIdentity &protectedFile,
                              int &error) const {
    // The backup file is not even opened for writing when it is plainly there.
    if (IdentityAt(name).Matches(protectedFile)) {
        error = kErrorIsBackupFile;
        return {};
    }
    // Not emptied on opening: what stands there is looked at first.
    ScopedHandle handle(varnex::Open(PathIn(path_, name), GENERIC_READ | GENERIC_WRITE, 0,
                                     OPEN_EXISTING, kNoLinkFollowed));
    if (!handle.IsValid()) {
        error = static_cast<int>(GetLastError());
        return {};
    }
    if (const int refusal = RefusalOf(handle.Get(), protectedFile); refusal != 0) {
        error = refusal;
        return {};
    }
    LARGE_INTEGER size{};
    if (GetFileSizeEx(handle.Get(), &size) && size.QuadPart != 0 && !SetEndOfFile(handle.Get())) {
        error = static_cast<int>(GetLastError());
        return {};
    }
    return File(handle.Release());
}

// The system's message text, without the line end and the full stop it
// carries, so that it reads like the reasons of other systems.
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

namespace {

// Names the system takes for devices, whatever extension follows:
// CON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9, in any case; COM and LPT
// also with the superscript digits 1, 2 and 3.
bool IsDeviceName(std::string_view utf8Name) {
    std::string_view stem = utf8Name.substr(0, utf8Name.find('.'));
    // "NUL .txt" is NUL as well.
    while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
    std::string upper(stem);
    for (char &c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (upper == "CON" || upper == "PRN" || upper == "AUX" || upper == "NUL") return true;
    if (upper.size() < 4 || (upper.compare(0, 3, "COM") != 0 && upper.compare(0, 3, "LPT") != 0))
        return false;
    const std::string_view digit = std::string_view(upper).substr(3);
    constexpr std::string_view kSuperscripts[] = {"\xC2\xB9", "\xC2\xB2", "\xC2\xB3"};
    if (digit.size() == 1) return digit[0] >= '1' && digit[0] <= '9';
    for (const std::string_view superscript : kSuperscripts)
        if (digit == superscript) return true;
    return false;
}

bool IsRefusedInName(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || std::string_view("<>\"|?*").find(c) != std::string_view::npos;
}

}  // namespace

std::string PlatformFileName(std::string name, TextEncoding encoding, NameRule rule) {
    std::string converted;
    if (encoding == TextEncoding::Windows1252) {
        AppendAsUtf8(name, converted);
    } else {
        converted = std::move(name);
    }
    if (rule == NameRule::AlwaysMade)
        for (char &c : converted)
            if (IsRefusedInName(c)) c = '_';
    if (IsDeviceName(converted)) return "_" + converted;
    return converted;
}

int SystemErrorFromErrno(int errnoValue) {
    switch (errnoValue) {
        case ENOENT:
            return ERROR_FILE_NOT_FOUND;
        case EACCES:
            return ERROR_ACCESS_DENIED;
        case ENOMEM:
            return ERROR_NOT_ENOUGH_MEMORY;
        case ENOSPC:
            return ERROR_DISK_FULL;
        case EMFILE:
            return ERROR_TOO_MANY_OPEN_FILES;
        case EEXIST:
            return ERROR_FILE_EXISTS;
        default:
            return ERROR_WRITE_FAULT;
    }
}

std::string MakeScratchDirectory(int &error) {
    // The user's temporary directory, which only the user reaches.
    std::wstring base(MAX_PATH + 1, L'\0');
    const DWORD length = GetTempPathW(static_cast<DWORD>(base.size()), base.data());
    if (length == 0 || length > base.size()) {
        error = static_cast<int>(GetLastError());
        return {};
    }
    base.resize(length);
    const std::wstring stem = base + L"varnex-" + std::to_wstring(GetCurrentProcessId()) + L"-";
    DWORD lastError = ERROR_ALREADY_EXISTS;
    for (ULONGLONG attempt = GetTickCount64(), last = attempt + 100; attempt < last; ++attempt) {
        const std::wstring directory = stem + std::to_wstring(attempt);
        if (CreateDirectoryW(directory.c_str(), nullptr)) return win32::Utf8FromWide(directory);
        lastError = GetLastError();
        if (lastError != ERROR_ALREADY_EXISTS) break;
    }
    error = static_cast<int>(lastError);
    return {};
}

std::FILE *OpenStreamForReading(const std::string &path) {
    return _wfopen(SystemPath(path).c_str(), L"rb");
}

void RemoveScratchDirectory(const std::string &directory, const std::string &leftFile) {
    DeleteFileW(SystemPath(leftFile).c_str());
    if (RemoveDirectoryW(SystemPath(directory).c_str())) return;
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(win32::WideFromUtf8(directory)), ignored);
}

}  // namespace varnex
