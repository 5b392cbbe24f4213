// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The request's option bits turned into typed settings, once, at the entry.
#pragma once

#include <cstdint>

#include "settings.h"

namespace varnex {

// What the line forms write: the form (Peltora CSV wins over Excel CSV;
// neither gives TXT), the texts' encoding, single memo files, and the head of
// every per-mode file (UTF-8 Excel CSV begins with a byte order mark).
LineSettings LineSettingsOf(std::uint32_t optionFlags);

}  // namespace varnex
