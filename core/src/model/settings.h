// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// What a job writes, decided once from the request at the entry: the forms,
// encodings and memo files as typed values. Nothing below the entry looks at
// option bits.
#pragma once

#include <string_view>

namespace varnex {

// The three forms of a line: TXT, Excel CSV, Peltora CSV.
enum class OutputForm { Txt, ExcelCsv, PeltoraCsv };

// How a text is encoded: the organizer's own code page, or UTF-8.
enum class TextEncoding { Windows1252, Utf8 };

// Memos as files of their own, one directory per Memo register.
struct MemoFiles {
    bool single = false;
    // Tarvic programs' files named with their extensions (".bas", ...).
    bool tarvicExtensions = false;
};

// The settings of the line forms.
struct LineSettings {
    OutputForm form = OutputForm::Txt;
    // The organizer's texts as stored, or converted to UTF-8.
    TextEncoding texts = TextEncoding::Windows1252;
    MemoFiles memos;
    // What every per-mode and numbered file begins with (the byte order mark
    // of UTF-8 Excel CSV).
    std::string_view fileHead;
};

}  // namespace varnex
