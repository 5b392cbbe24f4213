// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The window program's command line texts, for every window program: what
// --help and --version print. The Qt program gives the descriptions to its
// option parser; the native Windows program lays them out the same way.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace varnex::form {

inline constexpr std::string_view kProgramDescription =
    "Converts the backup file (JVB) of a pocket organizer into text files.";
inline constexpr std::string_view kHelpOptionDescription = "Show this help and end.";
inline constexpr std::string_view kVersionOptionDescription =
    "Show the program's version and licence, and end.";
inline constexpr std::string_view kFileArgumentDescription = "The backup file to open (optional).";

// One line of the help: an option's names (or the argument's name) as shown,
// and what it does.
struct HelpEntry {
    std::string_view shown;
    std::string_view description;
};

// The usage text of a program taking the options and one optional file
// argument: the usage line, the description, then the options and the
// argument in two columns.
std::string HelpText(std::string_view program, std::span<const HelpEntry> options,
                     HelpEntry argument);
// What --version prints: the name, the version and the licence.
std::string VersionText();

}  // namespace varnex::form
