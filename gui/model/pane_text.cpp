// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include "pane_text.h"

#include "varnex/records.h"

namespace varnex::form {

std::string PaneLine(std::string_view message) {
    return Utf8ForDisplay(message);
}

}  // namespace varnex::form
