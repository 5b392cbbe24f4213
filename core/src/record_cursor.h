// A read position over the valid bytes of the read window; every read is
// checked against them, so a damaged record can never be read past its end.
#pragma once

#include <cstddef>
#include <cstdint>

namespace varnex {

class RecordCursor {
public:
    RecordCursor(const std::uint8_t *data, std::size_t size, std::size_t position)
        : data_(data), size_(size), position_(position) {}

    // The next count bytes, or nullptr when fewer are left.
    const std::uint8_t *Take(std::size_t count) {
        if (position_ > size_ || count > size_ - position_) return nullptr;
        const std::uint8_t *at = data_ + position_;
        position_ += count;
        return at;
    }
    std::size_t Position() const { return position_; }

private:
    const std::uint8_t *data_;
    std::size_t size_;
    std::size_t position_;
};

}  // namespace varnex
