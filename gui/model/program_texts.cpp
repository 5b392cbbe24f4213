// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include "program_texts.h"

#include <algorithm>

#include "varnex/version.h"

namespace varnex::form {
namespace {

// "  names  description": the names padded to one column past the longest.
void AppendEntry(std::string &text, const HelpEntry &entry, std::size_t column) {
    // Padding by column - size + 1 puts every description at one place: with "--version" (9) the
    // longest, column is 10, so "--help" (6) gets 5 spaces and "--version" 2, both reaching 11.
    text += "  ";
    text += entry.shown;
    text.append(column - entry.shown.size() + 1, ' ');
    text += entry.description;
    text += '\n';
}

}  // namespace

std::string HelpText(std::string_view program, std::span<const HelpEntry> options,
                     HelpEntry argument) {
    // The argument's name counts too, so its line aligns with the options.
    std::size_t column = argument.shown.size();
    for (const HelpEntry &option : options) column = std::max(column, option.shown.size());
    ++column;
    std::string text = "Usage: ";
    text += program;
    text += " [options] [";
    text += argument.shown;
    text += "]\n";
    text += kProgramDescription;
    text += "\n\nOptions:\n";
    for (const HelpEntry &option : options) AppendEntry(text, option, column);
    text += "\nArguments:\n";
    AppendEntry(text, argument, column);
    return text;
}

std::string VersionText() {
    return "varnex " VARNEX_FILE_VERSION "\nLicensed under the Apache License, Version 2.0\n";
}

}  // namespace varnex::form
