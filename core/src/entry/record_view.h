// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The C interface's record view: a decoded record lent to the caller for the
// call of its record callback, with the UTF-8 forms of its texts made on
// first request and kept until the view ends.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "varnex/records.h"
#include "varnex/varnex.h"

// NOLINTNEXTLINE(readability-identifier-naming): the C interface's name
struct varnex_record {
    explicit varnex_record(const varnex::Record &viewed) : record(viewed) {}

    const varnex::Record &record;
    // The UTF-8 forms asked for so far, by text index and by string field.
    mutable std::vector<std::optional<std::string>> utf8Texts;
    mutable std::array<std::optional<std::string>, 3> utf8Strings;
};
