// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// Numbers written with leading zeros as printf's "%0Nd" writes them, without
// the cost of a format string: the dates and times of every output form.
#pragma once

#include <cstdio>
#include <string>

namespace varnex {

// Appends value with at least width digits (zeros in front), as "%0*d" does.
inline void AppendPadded(int value, int width, std::string &out) {
    constexpr int kMostFastWidth = 4;
    if (value < 0 || width > kMostFastWidth || value >= 10000) {
        char text[16];
        const int length = std::snprintf(text, sizeof text, "%0*d", width, value);
        out.append(text, static_cast<std::size_t>(length));
        return;
    }
    // At most four digits: written from the right into a field of zeros.
    char digits[kMostFastWidth] = {'0', '0', '0', '0'};
    int count = 0;
    do {
        digits[kMostFastWidth - 1 - count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    const int shown = count > width ? count : width;
    out.append(digits + kMostFastWidth - shown, static_cast<std::size_t>(shown));
}

}  // namespace varnex
