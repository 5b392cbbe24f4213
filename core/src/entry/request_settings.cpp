// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include "request_settings.h"

#include "text_encoding.h"
#include "varnex/jvbdec.h"

namespace varnex {

LineSettings LineSettingsOf(std::uint32_t flags) {
    LineSettings line;
    // Peltora CSV wins over Excel CSV; neither gives TXT.
    if (flags & VARNEX_OPTION_PELTORA_CSV)
        line.form = OutputForm::PeltoraCsv;
    else if (flags & VARNEX_OPTION_EXCEL_CSV)
        line.form = OutputForm::ExcelCsv;
    line.texts = (flags & VARNEX_OPTION_UTF8) ? TextEncoding::Utf8 : TextEncoding::Windows1252;
    line.memos = {(flags & VARNEX_OPTION_SINGLE_MEMOS) != 0,
                  (flags & VARNEX_OPTION_TARVIC_EXTENSIONS) != 0};
    // Spreadsheet programs recognise UTF-8 only by its byte order mark.
    if (line.form == OutputForm::ExcelCsv && line.texts == TextEncoding::Utf8)
        line.fileHead = kUtf8ByteOrderMark;
    return line;
}

}  // namespace varnex
