// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include "message_text.h"

#include "pane_text.h"

QString MessageText(std::string_view bytes) {
    const std::string text = varnex::form::PaneLine(bytes);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
