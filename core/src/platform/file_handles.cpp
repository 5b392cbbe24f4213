// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// What files are on every platform: the ownership of a File's handle, and
// output files written in large pieces. Opening, reading, writing and closing
// are the platform's (core/src/platform/*/file_services.cpp).
#include <cstring>
#include <utility>

#include "file_services.h"

namespace varnex {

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

BufferedFile::~BufferedFile() {
    int error = 0;
    Flush(error);
}

BufferedFile &BufferedFile::operator=(BufferedFile &&other) noexcept {
    if (this != &other) {
        int error = 0;
        Flush(error);
        file_ = std::move(other.file_);
        buffer_ = std::move(other.buffer_);
        held_ = std::exchange(other.held_, 0);
    }
    return *this;
}

bool BufferedFile::Append(std::span<const std::uint8_t> bytes, int &error) {
    if (bytes.size() >= kOutputBufferSize) {
        // Too large to gather: what is held goes first, then the bytes at once.
        bool written = true;
        if (held_ + bytes.size() > kOutputBufferSize) written = Flush(error);
        return file_.Write(bytes, error) && written;
    }
    return AppendFilled(
        bytes.size(),
        [&](std::uint8_t *out) {
            if (!bytes.empty()) std::memcpy(out, bytes.data(), bytes.size());
            return bytes.size();
        },
        error);
}

std::uint8_t *BufferedFile::RoomBehindHeld(std::size_t) {
    // Left uninitialised: every byte is filled before it is written out.
    if (!buffer_) buffer_ = std::unique_ptr<std::uint8_t[]>(new std::uint8_t[kBufferCapacity]);
    return buffer_.get() + held_;
}

bool BufferedFile::HoldFilled(std::size_t count, int &error) {
    bool written = true;
    if (held_ + count > kOutputBufferSize) {
        const std::size_t before = held_;
        written = Flush(error);
        if (count > 0) std::memmove(buffer_.get(), buffer_.get() + before, count);
    }
    if (count >= kOutputBufferSize) return file_.Write({buffer_.get(), count}, error) && written;
    held_ += count;
    return written;
}

bool BufferedFile::Flush(int &error) {
    if (held_ == 0) return true;
    const bool written = file_.Write({buffer_.get(), held_}, error);
    held_ = 0;
    return written;
}

bool BufferedFile::Close(int &error) {
    const bool written = Flush(error);
    file_.Close();
    return written;
}

}  // namespace varnex
