// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The "C" numbers for the calling thread only: the thread gets a locale of its
// own (_configthreadlocale) for as long as the object lives, so other threads
// keep the user's.
#include "classic_numbers.h"

#include <locale.h>

#include <clocale>

namespace varnex {

ClassicNumbers::ClassicNumbers() {
    previousMode_ = _configthreadlocale(_ENABLE_PER_THREAD_LOCALE);
    if (const char *numbers = std::setlocale(LC_NUMERIC, nullptr)) previousNumbers_ = numbers;
    std::setlocale(LC_NUMERIC, "C");
}

ClassicNumbers::~ClassicNumbers() {
    if (!previousNumbers_.empty()) std::setlocale(LC_NUMERIC, previousNumbers_.c_str());
    if (previousMode_ > 0) _configthreadlocale(previousMode_);
}

}  // namespace varnex
