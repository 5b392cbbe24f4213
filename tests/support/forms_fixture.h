// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// A backup for the checks of the standard and spreadsheet forms: several
// registers per mode, every time-shape code, repeat kind and To-do code,
// invalid dates and times, texts with every character the formats must
// escape or quote, and a first line long enough to be folded right at a
// multi-byte character.
#pragma once

#include "backup_builder.h"

namespace varnex::fixture {

// A text with , ; " \ CR LF CR-LF NUL, other control bytes and 0x80-0xFF.
std::string AwkwardText();

// 66 letters and a Windows-1252 "é": behind "SUMMARY:" its two UTF-8 bytes
// stand at octets 75 and 76, where the line is folded.
std::string FoldedSummary();

BackupBuilder FormsBackup();

}  // namespace varnex::fixture
