// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// Windows has no limit on the size of a process's files: tests of failed
// writes that need one are skipped.
#pragma once

#include <cstdint>

namespace varnex::testing {

inline constexpr bool kFileSizeLimitWorks = false;

class FileSizeLimit {
public:
    explicit FileSizeLimit(std::uint64_t /*bytes*/) {}
};

}  // namespace varnex::testing
