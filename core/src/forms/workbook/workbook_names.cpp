// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include <cstddef>

#include "paths.h"
#include "workbook_writer.h"

namespace varnex {

std::string WorkbookFileName(std::string_view backupFilePath) {
    std::string_view name = SplitPath(backupFilePath).name;
    const std::size_t extension = ExtensionStart(name);
    if (extension != std::string_view::npos) name = name.substr(0, extension);
    return std::string(name) + ".xlsx";
}

std::string SheetName(std::string_view fileName) {
    // Excel refuses longer sheet names; the names of the forms' files are
    // ASCII, so the cut never splits a character.
    constexpr std::size_t kMostSheetNameLength = 31;
    return std::string(fileName.substr(0, kMostSheetNameLength));
}

}  // namespace varnex
