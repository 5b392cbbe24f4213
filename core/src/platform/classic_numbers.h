// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// Numbers written by the C library with a decimal point, whatever the user's
// locale, on the calling thread while the object lives: libxlsxwriter writes
// the workbook's numbers with printf, and a workbook holding "0,75" is broken.
#pragma once

#include <memory>

namespace varnex {

class ClassicNumbers {
public:
    ClassicNumbers();
    ~ClassicNumbers();
    ClassicNumbers(const ClassicNumbers &) = delete;
    ClassicNumbers &operator=(const ClassicNumbers &) = delete;

private:
    // What the thread had before, as the platform keeps it.
    struct Previous;
    std::unique_ptr<Previous> previous_;
};

}  // namespace varnex
