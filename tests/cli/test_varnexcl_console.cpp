// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// What varnexcl prints before any export: banner, usage text, --help and
// --version.
#include <gtest/gtest.h>

#include "test_platform.h"
#include "varnexcl_runner.h"

namespace varnex::testing {
namespace {

// Runs varnexcl through RunVarnexcl and compares its whole output with fixed texts, exit code 0 in
// every case. The banner is never spelled out: ExpectBanner checks only its shape, and the help
// and version tests take their expected start from a run without arguments. SplitAfterLines cuts
// output after a count of lines, so the usage text begins after the banner's three lines. kUsage
// stops at "Example call:\n"; the example line itself comes from kUsageExampleLine.
constexpr std::string_view kUsage =
    "Syntax: varnexcl [-s][-b][-t <filetype>][-c <m1> ...] <jvb file> <output path>\n"
    "\n"
    " -s           Memo files are exported as single files\n"
    " -b           Tarvic files use the extensions .bas, .app and .inc\n"
    "\n"
    " -t<filetype> specifies the export file type\n"
    "        filetype: 1 - TXT (default)\n"
    "                  2 - Peltora CSV\n"
    "                  3 - Excel CSV\n"
    "\n"
    " -c<m1>,...   specifies the modes to export. Multiple modes can be concatenated\n"
    "            mode: 1 - Schedule        4 - Business        7 - Memo\n"
    "                  2 - Todo            5 - Personal        8 - Sketch\n"
    "                  3 - Reminder        6 - Contacts        9 - Expense\n"
    "                  default: all\n"
    "\n"
    "Example call:\n";

// Title line "varnexcl v1.01" (optionally followed by a space and more words),
// a credit line, an empty line; every line ends in "\n".
void ExpectBanner(const std::string &banner) {
    // The title keeps its "\n", so "varnexcl v1.01 beta\n" passes the starts_with check, while
    // "varnexcl v1.010\n" fails both checks.
    const auto [title, rest] = SplitAfterLines(banner, 1);
    EXPECT_TRUE(title == "varnexcl v1.01\n" || title.starts_with("varnexcl v1.01 ")) << title;
    const auto [credit, empty] = SplitAfterLines(rest, 1);
    // A size of 1 would be only the line end, so the credit line must hold at least one character.
    EXPECT_GT(credit.size(), 1u) << credit;
    EXPECT_EQ(credit.find('\r'), std::string::npos);
    // Anything after the third line, or a missing empty line, makes this comparison fail.
    EXPECT_EQ(empty, "\n");
}

TEST(cliConsole, NoArgumentsPrintsBannerAndUsage) {
    const ProcessResult result = RunVarnexcl({});
    EXPECT_EQ(result.exitCode, 0);
    ExpectBanner(BannerOf(result.output));
    // .second skips title, credit and empty line, leaving exactly the usage text plus the example
    // line.
    EXPECT_EQ(SplitAfterLines(result.output, 3).second,
              std::string(kUsage) + std::string(kUsageExampleLine) + "\n");
}

constexpr std::string_view kFurtherOptions =
    "\n"
    "Further options:\n"
    " -t 4         standard files: iCalendar, vCard, CSV (UTF-8)\n"
    " -t 5         CSV files for spreadsheets (UTF-8)\n"
    " -t 6         one Excel workbook (.xlsx), a sheet per CSV file of -t 5\n"
    " --iso-dates  dates as YYYY-MM-DD, times as HH:MM:SS (-t 1 to 3)\n"
    " -u           texts are written as UTF-8 (converted from Windows-1252)\n"
    " -l           lists the registers found instead of exporting them\n"
    " --json <file> records as JSON Lines to <file> (- is standard output)\n"
    " --version    shows the program name, version and licence\n";

// Help wherever it is asked for, even among arguments that would be errors;
// nothing is exported.
TEST(cliConsole, HelpPrintsTheUsageTextAndTheFurtherOptions) {
    // Help output must equal this whole no-argument output with kFurtherOptions added after it.
    const std::string withoutArguments = RunVarnexcl({}).output;
    const std::vector<std::vector<std::string>> calls = {{"--help"},
                                                         {"-h"},
                                                         {"-c", "7", "missing.jvb", "-h"},
                                                         {"a", "b", "c", "--help"},
                                                         {"-x", "--help"},
                                                         {"--version", "-h"}};
    // "-x" alone is an unknown option and "a b c" is too many parameters, yet exit code 0 with
    // plain help shows that help wins wherever it appears.
    for (const std::vector<std::string> &args : calls) {
        const ProcessResult result = RunVarnexcl(args);
        EXPECT_EQ(result.exitCode, 0) << ::testing::PrintToString(args);
        EXPECT_EQ(result.output, withoutArguments + std::string(kFurtherOptions))
            << ::testing::PrintToString(args);
    }
}

// --version: the banner's title line, then the line that names the licence,
// and nothing else.
TEST(cliConsole, VersionPrintsTheTitleLineAndTheLicence) {
    // .first is the title line with its "\n", so the licence line must follow it directly.
    const std::string titleLine = SplitAfterLines(RunVarnexcl({}).output, 1).first;
    for (const std::vector<std::string> &args :
         std::vector<std::vector<std::string>>{{"--version"}, {"-s", "missing.jvb", "--version"}}) {
        const ProcessResult result = RunVarnexcl(args);
        EXPECT_EQ(result.exitCode, 0) << ::testing::PrintToString(args);
        EXPECT_EQ(result.output, titleLine + "Licensed under the Apache License, Version 2.0\n")
            << ::testing::PrintToString(args);
    }
}

}  // namespace
}  // namespace varnex::testing
