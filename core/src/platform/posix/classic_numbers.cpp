// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The "C" locale for the calling thread only (uselocale): other threads keep
// the user's.
#include "classic_numbers.h"

#include <clocale>

namespace varnex {

struct ClassicNumbers::Previous {
    locale_t classic = static_cast<locale_t>(nullptr);
    locale_t before = static_cast<locale_t>(nullptr);
};

ClassicNumbers::ClassicNumbers() : previous_(std::make_unique<Previous>()) {
    previous_->classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    if (previous_->classic != static_cast<locale_t>(nullptr))
        previous_->before = uselocale(previous_->classic);
}

ClassicNumbers::~ClassicNumbers() {
    if (previous_->classic == static_cast<locale_t>(nullptr)) return;
    uselocale(previous_->before);
    freelocale(previous_->classic);
}

}  // namespace varnex
