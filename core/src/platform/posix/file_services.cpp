#include "file_services.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace varnex {
namespace {

int DescriptorOf(std::intptr_t handle) {
    return static_cast<int>(handle);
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
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    File file(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) return {};
    return file;
}

File File::CreateAnew(const std::string &path, int &error) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = errno;
        return {};
    }
    return File(fd);
}

std::size_t File::Read(std::span<std::uint8_t> buffer) {
    std::size_t total = 0;
    while (total < buffer.size()) {
        const ssize_t got =
            ::read(DescriptorOf(handle_), buffer.data() + total, buffer.size() - total);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        total += static_cast<std::size_t>(got);
    }
    return total;
}

void File::MoveBy(std::int64_t distance) {
    ::lseek(DescriptorOf(handle_), static_cast<off_t>(distance), SEEK_CUR);
}

void File::MoveToStart() {
    ::lseek(DescriptorOf(handle_), 0, SEEK_SET);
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
    if (IsOpen()) ::close(static_cast<int>(std::exchange(handle_, kNoHandle)));
}

bool IsDirectory(const std::string &path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

void MakeDirectory(const std::string &path) {
    ::mkdir(path.c_str(), 0777);
}

std::string ReasonOf(int error) {
    return std::generic_category().message(error);
}

// File names are bytes here: the organizer's bytes are kept as they are.
std::string FileNameFromOrganizerText(std::string name, bool /*isUtf8*/) {
    return name;
}

}  // namespace varnex
