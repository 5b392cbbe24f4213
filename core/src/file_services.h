// The thin layer over the operating system's file calls that the core uses:
// the backup file is opened for reading and moved through by relative moves;
// output files are created anew and written line by line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace varnex {

class File {
public:
    File() = default;
    ~File();
    File(File &&other) noexcept;
    File &operator=(File &&other) noexcept;
    File(const File &) = delete;
    File &operator=(const File &) = delete;

    // An existing regular file, read only; a directory or any failure gives a
    // file that is not open.
    static File OpenForReading(const std::string &path);
    // Creates the file anew (an existing one is replaced and emptied). On
    // failure the file is not open and error holds the cause (the operating
    // system's error number: errno, or GetLastError on Windows).
    static File CreateAnew(const std::string &path, int &error);

    bool IsOpen() const { return handle_ != kNoHandle; }

    // Reads up to buffer.size() bytes; 0 at the end of the file and on failure.
    std::size_t Read(std::span<std::uint8_t> buffer);
    // Moves the position by a distance from the current position.
    void MoveBy(std::int64_t distance);
    void MoveToStart();
    // Hands all bytes to the operating system; false with error set on failure.
    bool Write(std::span<const std::uint8_t> bytes, int &error);
    void Close();

private:
    // The operating system's handle: a file descriptor or a Windows HANDLE.
    using NativeHandle = std::intptr_t;
    static constexpr NativeHandle kNoHandle = -1;

    explicit File(NativeHandle handle) : handle_(handle) {}
    NativeHandle handle_ = kNoHandle;
};

bool IsDirectory(const std::string &path);
// One level only; the result is not needed: a file created inside tells.
void MakeDirectory(const std::string &path);

// The operating system's text for an error number of CreateAnew or Write.
std::string ReasonOf(int error);

// The file name that a name taken from the organizer's text becomes. The
// organizer writes Windows-1252; where file names are Unicode (Windows) the
// name is converted, unless it is UTF-8 already.
std::string FileNameFromOrganizerText(std::string name, bool isUtf8);

}  // namespace varnex
