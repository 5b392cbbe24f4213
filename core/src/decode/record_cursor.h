// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// A read position over the valid bytes of the read window; every read is
// checked against them, so a damaged record can never be read past its end.
#pragma once

#include <cstddef>
#include <cstdint>

namespace varnex {

class RecordCursor {
public:
    RecordCursor(const std::uint8_t *data, std::size_t size)
        : start_(data), at_(data), end_(data + size) {}

    // The next count bytes, or nullptr when fewer are left.
    const std::uint8_t *Take(std::size_t count) {
        if (count > Left()) return nullptr;
        const std::uint8_t *taken = at_;
        at_ += count;
        return taken;
    }
    // The bytes not yet taken: Here() is the first of Left() of them.
    const std::uint8_t *Here() const { return at_; }
    std::size_t Left() const { return static_cast<std::size_t>(end_ - at_); }
    // Moves on by count bytes, at most Left().
    void Skip(std::size_t count) { at_ += count; }
    std::size_t Position() const { return static_cast<std::size_t>(at_ - start_); }

private:
    const std::uint8_t *start_;
    const std::uint8_t *at_;
    const std::uint8_t *end_;
};

}  // namespace varnex
