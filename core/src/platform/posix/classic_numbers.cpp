// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The "C" locale for the calling thread only (uselocale): other threads keep
// the user's.
#include "classic_numbers.h"

#include <locale.h>

#include <clocale>

namespace varnex {

ClassicNumbers::ClassicNumbers() {
    locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    if (classic != static_cast<locale_t>(nullptr)) previousLocale_ = uselocale(classic);
}

ClassicNumbers::~ClassicNumbers() {
    if (previousLocale_ == nullptr) return;
    locale_t classic = uselocale(static_cast<locale_t>(previousLocale_));
    freelocale(classic);
}

}  // namespace varnex
