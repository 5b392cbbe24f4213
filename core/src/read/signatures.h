// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The register signatures of every mode in the organizer's five languages,
// which the register search looks for.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "modes.h"

namespace varnex {

// The register signature of a mode in a language: three length-prefixed names
// base + "-1", base + "-2", base + "-3".
std::span<const std::uint8_t> SignatureOf(Mode mode, int language);

}  // namespace varnex
