// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include "file_services.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

namespace varnex {
namespace {

// The output directory is only searched, never listed: a handle that needs no
// read permission where the system offers one.
#ifdef O_PATH
constexpr int kSearchOnly = O_PATH;
#else
constexpr int kSearchOnly = O_RDONLY;
#endif

FileIdentity IdentityOf(const struct stat &info) {
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino), true};
}

bool IsBackupKind(const struct stat &info) {
    return S_ISREG(info.st_mode) || S_ISBLK(info.st_mode);
}

// Why an open file must not be emptied and written, or 0 when it may be.
int RefusalOf(const struct stat &info, const FileIdentity &protectedFile) {
    if (IdentityOf(info).Matches(protectedFile)) return kErrorIsBackupFile;
    if (S_ISDIR(info.st_mode)) return EISDIR;
    // A pipe, socket or device: the error a non-blocking open of a pipe
    // without a reader gives.
    if (!S_ISREG(info.st_mode)) return ENXIO;
    // Another name would see its contents vanish.
    if (info.st_nlink > 1) return EMLINK;
    return 0;
}

int DescriptorOf(NativeHandle handle) {
    return static_cast<int>(handle);
}

bool ClearNonBlocking(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

}  // namespace

File File::OpenForReading(const std::string &path) {
    // Non-blocking, so that a pipe without a writer cannot hold the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return {};
    File file(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !IsBackupKind(info) || !ClearNonBlocking(fd)) return {};
    return file;
}

FileIdentity File::Identity() const {
    struct stat info {};
    if (!IsOpen() || ::fstat(DescriptorOf(handle_), &info) != 0) return {};
    return IdentityOf(info);
}

std::int64_t File::ModificationTime() const {
    struct stat info {};
    if (!IsOpen() || ::fstat(DescriptorOf(handle_), &info) != 0) return 0;
    return static_cast<std::int64_t>(info.st_mtime);
}

std::size_t File::ReadAt(std::span<std::uint8_t> buffer, std::int64_t offset) {
    if (offset < 0) return 0;
    std::size_t total = 0;
    while (total < buffer.size()) {
        const ssize_t got =
            ::pread(DescriptorOf(handle_), buffer.data() + total, buffer.size() - total,
                    static_cast<off_t>(offset + static_cast<std::int64_t>(total)));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        total += static_cast<std::size_t>(got);
    }
    return total;
}

bool File::Write(std::span<const std::uint8_t> bytes, int &error) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put =
            ::write(DescriptorOf(handle_), bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            error = put < 0 ? errno : ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(put);
    }
    return true;
}

void File::Close() {
    if (IsOpen()) ::close(DescriptorOf(std::exchange(handle_, kNoHandle)));
}

Directory::~Directory() {
    Close();
}

Directory::Directory(Directory &&other) noexcept
    : handle_(std::exchange(other.handle_, kNoHandle)) {}

Directory &Directory::operator=(Directory &&other) noexcept {
    if (this != &other) {
        Close();
        handle_ = std::exchange(other.handle_, kNoHandle);
    }
    return *this;
}

void Directory::Close() {
    if (IsOpen()) ::close(DescriptorOf(std::exchange(handle_, kNoHandle)));
}

Directory Directory::Open(const std::string &path, int &error) {
    const char *name = path.empty() ? "." : path.c_str();
    const int fd = ::open(name, kSearchOnly | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return {};
    }
    return {fd, {}};
}

Directory Directory::OpenOrMakeSubdirectory(const std::string &name, int &error) const {
    // O_NOFOLLOW makes a link fail with ELOOP, a dangling one included.
    const auto openExisting = [&] {
        return ::openat(DescriptorOf(handle_), name.c_str(),
                        O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    };
    int fd = openExisting();
    if (fd < 0 && errno == ENOENT) {
        // The reason the directory could not be made is the one to tell.
        if (::mkdirat(DescriptorOf(handle_), name.c_str(), 0777) != 0 && errno != EEXIST) {
            error = errno;
            return {};
        }
        fd = openExisting();
    }
    if (fd < 0) {
        error = errno;
        // A link fails as "not a directory" where O_DIRECTORY is tested
        // first; the link is the cause to tell.
        struct stat info {};
        if (error == ENOTDIR &&
            ::fstatat(DescriptorOf(handle_), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISLNK(info.st_mode))
            error = ELOOP;
        return {};
    }
    return {fd, {}};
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
    const int fd = ::openat(DescriptorOf(handle_), name.c_str(),
                            O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd >= 0) return File(fd);
    taken = errno == EEXIST;
    error = errno;
    return {};
}

FileIdentity Directory::IdentityAt(const std::string &name) const {
    struct stat info {};
    if (::fstatat(DescriptorOf(handle_), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return {};
    return IdentityOf(info);
}

std::vector<std::string> Directory::EntryNames() const {
    std::vector<std::string> names;
    const int fd = ::openat(DescriptorOf(handle_), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return names;
    // The stream owns the descriptor from here on.
    const std::unique_ptr<DIR, int (*)(DIR *)> stream(::fdopendir(fd), ::closedir);
    if (!stream) {
        ::close(fd);
        return names;
    }
    while (const dirent *entry = ::readdir(stream.get())) names.emplace_back(entry->d_name);
    return names;
}

bool Directory::OthersMayWrite() const {
    struct stat info {};
    return ::fstat(DescriptorOf(handle_), &info) == 0 && (info.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

File Directory::OpenToReplace(const std::string &name, const FileIdentity &protectedFile,
                              int &error) const {
    // The backup file is not even opened for writing when it is plainly there.
    if (IdentityAt(name).Matches(protectedFile)) {
        error = kErrorIsBackupFile;
        return {};
    }
    // No O_TRUNC: what stands there is looked at before anything is emptied.
    // Non-blocking, so that a pipe planted there cannot hold the open.
    const int fd =
        ::openat(DescriptorOf(handle_), name.c_str(),
                 O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = errno;
        return {};
    }
    File file(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = errno;
        return {};
    }
    if (const int refusal = RefusalOf(info, protectedFile); refusal != 0) {
        error = refusal;
        return {};
    }
    // Where others may write, a file of somebody else's may have been put
    // there for us to fill: it is not ours to write.
    if (info.st_uid != ::geteuid() && OthersMayWrite()) {
        error = EACCES;
        return {};
    }
    // An empty file needs no emptying, which would make some file systems
    // write it out at once when it is closed.
    if ((info.st_size != 0 && ::ftruncate(fd, 0) != 0) || !ClearNonBlocking(fd)) {
        error = errno;
        return {};
    }
    return file;
}

std::string ReasonOf(int error) {
    return std::generic_category().message(error);
}

// File names are bytes here: the organizer's bytes are kept as they are, and
// no character but "/" and the zero byte, which never reach a name, is refused.
std::string PlatformFileName(std::string name, TextEncoding, NameRule) {
    return name;
}

int SystemErrorFromErrno(int errnoValue) {
    return errnoValue;
}

std::string MakeScratchDirectory(int &error) {
    // The system's temporary directory as the C library names it: the core
    // reads no environment. mkdtemp makes it for its owner only.
    std::string pattern = std::string(P_tmpdir) + "/varnex-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        error = errno;
        return {};
    }
    return pattern;
}

std::FILE *OpenStreamForReading(const std::string &path) {
    return std::fopen(path.c_str(), "rb");
}

void RemoveScratchDirectory(const std::string &directory, const std::string &leftFile) {
    // unlink and rmdir need no descriptor, which matters when the descriptors
    // ran out; only a directory with more in it is walked.
    std::error_code ignored;
    std::filesystem::remove(leftFile, ignored);
    if (!std::filesystem::remove(directory, ignored))
        std::filesystem::remove_all(directory, ignored);
}

}  // namespace varnex
