// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The "C" numbers for the calling thread only: the thread gets a locale of its
// own (_configthreadlocale) for as long as the object lives, so other threads
// keep the user's.
#include "classic_numbers.h"

#include <clocale>
#include <string>

namespace varnex {

struct ClassicNumbers::Previous {
    int mode = 0;
    std::string numbers;
};

ClassicNumbers::ClassicNumbers() : previous_(std::make_unique<Previous>()) {
    previous_->mode = _configthreadlocale(_ENABLE_PER_THREAD_LOCALE);
    if (const char *numbers = std::setlocale(LC_NUMERIC, nullptr)) previous_->numbers = numbers;
    std::setlocale(LC_NUMERIC, "C");
}

ClassicNumbers::~ClassicNumbers() {
    if (!previous_->numbers.empty()) std::setlocale(LC_NUMERIC, previous_->numbers.c_str());
    if (previous_->mode > 0) _configthreadlocale(previous_->mode);
}

}  // namespace varnex
