// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The thin layer over the operating system's file calls that the core uses:
// the backup file is opened for reading and moved through by relative moves;
// output files are made by name inside an open directory, so that nothing
// below the output directory is followed or replaced on the way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "settings.h"

namespace varnex {

// Which file a handle reaches: two handles of the same identity reach the
// same file, whatever names led to them.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool known = false;

    bool Matches(const FileIdentity &other) const {
        return known && other.known && device == other.device && inode == other.inode;
    }
    bool operator==(const FileIdentity &) const = default;
};

struct FileIdentityHash {
    std::size_t operator()(const FileIdentity &identity) const {
        return std::hash<std::uint64_t>()(identity.inode * 31 + identity.device);
    }
};

// The operating system's handle of an open file or directory: a file
// descriptor on POSIX systems, a HANDLE on Windows.
using NativeHandle = std::intptr_t;
inline constexpr NativeHandle kNoHandle = -1;

// Not an error number of the system: the file that was to be written is the backup file
// that the job reads.
inline constexpr int kErrorIsBackupFile = -1;

class File {
public:
    File() = default;
    ~File();
    File(File &&other) noexcept;
    File &operator=(File &&other) noexcept;
    File(const File &) = delete;
    File &operator=(const File &) = delete;

    // An existing regular file or block device, read only. Anything else (a
    // directory, a pipe, a socket, a terminal) or any failure gives a file
    // that is not open, at once: opening never waits for a writer.
    static File OpenForReading(const std::string &path);

    bool IsOpen() const { return handle_ != kNoHandle; }
    FileIdentity Identity() const;
    // The last modification, in seconds since 1970-01-01 UTC; 0 when unknown.
    std::int64_t ModificationTime() const;

    // Reads up to buffer.size() bytes from the file offset on, without
    // moving any file position; fewer only at the end of the file, 0 on failure.
    std::size_t ReadAt(std::span<std::uint8_t> buffer, std::int64_t offset);
    // Hands all bytes to the operating system; false with error set on failure.
    bool Write(std::span<const std::uint8_t> bytes, int &error);
    void Close();

private:
    friend class Directory;
    explicit File(NativeHandle handle) : handle_(handle) {}
    NativeHandle handle_ = kNoHandle;
};

// The most bytes an output file gathers before they are written.
inline constexpr std::size_t kOutputBufferSize = std::size_t{64} * 1024;

// An output file written in large pieces: bytes are gathered and handed to the
// operating system when the buffer is full, when asked to, and when the file
// is closed. What is held when the object goes (an error passing through) is
// still written; a failure there has nobody to be told to.
class BufferedFile {
public:
    BufferedFile() = default;
    explicit BufferedFile(File file) : file_(std::move(file)) {}
    ~BufferedFile();
    BufferedFile(BufferedFile &&other) noexcept
        : file_(std::move(other.file_)),
          buffer_(std::move(other.buffer_)),
          held_(std::exchange(other.held_, 0)) {}
    BufferedFile &operator=(BufferedFile &&other) noexcept;
    BufferedFile(const BufferedFile &) = delete;
    BufferedFile &operator=(const BufferedFile &) = delete;

    bool IsOpen() const { return file_.IsOpen(); }
    // Adds bytes behind those held. False with error set when a write this
    // made failed; the bytes of that write are let go.
    bool Append(std::span<const std::uint8_t> bytes, int &error);
    // Adds the bytes that fill(out) writes to out (at most `most` bytes, no
    // more than kOutputBufferSize) and counts, as Append would add them, but
    // written straight behind those held: no copy of them is made first.
    template <typename Fill>
    bool AppendFilled(std::size_t most, Fill fill, int &error) {
        std::uint8_t *room = RoomBehindHeld(most);
        return HoldFilled(fill(room), error);
    }
    // Writes what is held; false with error set on failure.
    bool Flush(int &error);
    // Writes what is held and closes the file; false with error set when the
    // write failed (the file is closed all the same).
    bool Close(int &error);

private:
    // Room for a full buffer and one more piece of up to its size behind it.
    static constexpr std::size_t kBufferCapacity = 2 * kOutputBufferSize;

    std::uint8_t *RoomBehindHeld(std::size_t most);
    // Keeps the count bytes just written behind those held, writing first
    // what Append would have written before them.
    bool HoldFilled(std::size_t count, int &error);

    File file_;
    std::unique_ptr<std::uint8_t[]> buffer_;  // allocated at the first bytes
    std::size_t held_ = 0;
};

// An open directory in which files and subdirectories are reached by name.
// Names are looked up in the directory itself, never through a link, so a
// directory that is swapped for a link while the job runs cannot redirect them.
class Directory {
public:
    Directory() = default;
    ~Directory();
    Directory(Directory &&other) noexcept;
    Directory &operator=(Directory &&other) noexcept;
    Directory(const Directory &) = delete;
    Directory &operator=(const Directory &) = delete;

    // The directory a user named; a link there is followed, as the user chose
    // it. An empty path is the current directory. On failure the directory is
    // not open and error holds the cause (the system's error number: errno,
    // or GetLastError on Windows).
    static Directory Open(const std::string &path, int &error);

    bool IsOpen() const { return handle_ != kNoHandle; }

    // The subdirectory of that name, made first (one level) when nothing
    // stands there. A link or any other file of that name is not followed:
    // the result is then not open and error holds the cause.
    Directory OpenOrMakeSubdirectory(const std::string &name, int &error) const;

    // The file of that name, emptied, to be written anew; made when missing
    // (CreateNewFile, else OpenToReplace).
    File CreateFile(const std::string &name, const FileIdentity &protectedFile, int &error) const;

    // A file made here and now under that name. When something stands there
    // already, nothing is opened and taken is set; on any other failure error
    // holds the cause.
    File CreateNewFile(const std::string &name, bool &taken, int &error) const;
    // The file that stands at that name, emptied to be written anew. Only a
    // regular disk file with no other name than this one, that nobody else
    // may have planted, is ever emptied: a link, a file with further hard
    // links, a directory, a device or pipe, another user's file in a
    // directory that others may write, and the file `protectedFile`
    // (kErrorIsBackupFile) give a file that is not open, with error set, and
    // stay as they are.
    File OpenToReplace(const std::string &name, const FileIdentity &protectedFile,
                       int &error) const;
    // Which file stands at that name (a link itself, not what it leads to);
    // not known when nothing does.
    FileIdentity IdentityAt(const std::string &name) const;
    // The names of the directory's entries as the file system keeps them,
    // "." and ".." among them.
    std::vector<std::string> EntryNames() const;

private:
    Directory(NativeHandle handle, std::string path) : handle_(handle), path_(std::move(path)) {}
    // Whether users other than the owner may make files in the directory.
    bool OthersMayWrite() const;
    void Close();
    NativeHandle handle_ = kNoHandle;
    // Where the system has no calls relative to a directory handle (Windows),
    // names are reached through this path while the handle keeps the
    // directory from being renamed or removed.
    std::string path_;
};

// The operating system's text for one of its error numbers.
std::string ReasonOf(int error);

// How strictly a name taken from the organizer's text is kept.
enum class NameRule {
    // As the text gives it: a name that the file system refuses fails and is
    // told.
    Exact,
    // The file is always made: characters the file system refuses become "_",
    // and a name too long for it is cut, on a character boundary, to fit.
    AlwaysMade,
};

// The file name that a name taken from the organizer's text becomes on this
// platform. Where file names are Unicode (Windows) a Windows-1252 name is
// converted; a name that the system takes for a device (NUL, COM1) gets "_"
// in front, so that it is a file.
std::string PlatformFileName(std::string name, TextEncoding encoding, NameRule rule);

// The system's error number (what ReasonOf takes) for an errno value that the
// C library or a library on it reported: the same number where the system's
// error numbers are errno values.
int SystemErrorFromErrno(int errnoValue);

// A new directory of the program's own among the system's temporary files,
// reached by its owner only, for files that a library writes by path. Its
// path, or an empty one with error set (the system's error number).
std::string MakeScratchDirectory(int &error);
// A file given by path opened for reading as a C stream; null with errno set
// on failure.
std::FILE *OpenStreamForReading(const std::string &path);
// Removes the file left in a scratch directory, then the directory (with
// anything else still in it); a failure is ignored.
void RemoveScratchDirectory(const std::string &directory, const std::string &leftFile);

}  // namespace varnex
