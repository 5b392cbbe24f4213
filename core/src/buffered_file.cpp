// Output files written in large pieces: the gathering of bytes is the same on
// every platform; only the File underneath is the platform's.
#include <utility>

#include "file_services.h"

namespace varnex {

BufferedFile::~BufferedFile() {
    int error = 0;
    Flush(error);
}

BufferedFile &BufferedFile::operator=(BufferedFile &&other) noexcept {
    if (this != &other) {
        int error = 0;
        Flush(error);
        file_ = std::move(other.file_);
        held_ = std::move(other.held_);
    }
    return *this;
}

bool BufferedFile::Append(std::span<const std::uint8_t> bytes, int &error) {
    bool written = true;
    if (held_.size() + bytes.size() > kOutputBufferSize) written = Flush(error);
    if (bytes.size() >= kOutputBufferSize) return file_.Write(bytes, error) && written;
    if (held_.capacity() < kOutputBufferSize) held_.reserve(kOutputBufferSize);
    held_.insert(held_.end(), bytes.begin(), bytes.end());
    return written;
}

bool BufferedFile::Flush(int &error) {
    if (held_.empty()) return true;
    const bool written = file_.Write(held_, error);
    held_.clear();
    return written;
}

bool BufferedFile::Close(int &error) {
    const bool written = Flush(error);
    file_.Close();
    return written;
}

}  // namespace varnex
