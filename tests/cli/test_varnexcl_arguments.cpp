// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// How varnexcl reads its arguments. The settings are observed through the job:
// against a backup file that holds no register, every selected mode reports
// "Register not found", so the messages show the mode mask; a backup file
// that does not exist is reported with its path, which shows how positional
// arguments were taken.
#include <gtest/gtest.h>

#include "backup_builder.h"
#include "test_platform.h"
#include "varnexcl_runner.h"

namespace varnex::testing {
namespace {

std::string NotFound(std::string_view mode) {
    return "Error: " + std::string(mode) + "1: Register not found\n";
}
std::string FileNotFound(std::string_view path) {
    return "Error:  File not found (" + std::string(path) + ")\n";
}
const std::string kSummaryNotSupported = std::string(kNotSupported) + "\n";
const std::string kMemoOnly = NotFound("Memo") + kSummaryNotSupported;
const std::string kInvalidType = "Error: Invalid parameter for -t\n";
const std::string kInvalidMode = "Error: Invalid parameter for -c\n";
const std::string kTooMany = "Error: Too many parameters\n";
std::string UnknownOption(std::string_view option) {
    return "Error: Unknown option " + std::string(option) + "\n";
}

// A working directory holding junk.jvb, a backup file without any register.
class cliArguments : public ::testing::Test {
protected:
    void SetUp() override { fixture::BackupBuilder().Junk(64, 0x55).WriteFile(dir_ / "junk.jvb"); }
    ProcessResult Run(const std::vector<std::string> &args) const {
        return RunVarnexcl(args, dir_.Path());
    }
    TempDir dir_;
};

struct GrammarCase {
    std::vector<std::string> args;
    std::string messages;
    int exitCode;
};

TEST_F(cliArguments, GrammarCases) {
    const std::vector<GrammarCase> cases = {
        // mode mask: all modes by default; "-c" clears it only while it is 511
        {{"junk.jvb"},
         NotFound("Schedule") + NotFound("Reminder") + NotFound("To-do") + NotFound("Business") +
             NotFound("Personal") + NotFound("Contacts") + NotFound("Memo") + NotFound("Sketch") +
             NotFound("Expense") + kSummaryNotSupported,
         2},
        {{"-c", "1", "-c", "2", "junk.jvb"},
         NotFound("Schedule") + NotFound("To-do") + kSummaryNotSupported,
         2},
        {{"-c", "1", "2", "3", "4", "5", "6", "7", "8", "9", "-c", "7", "junk.jvb"}, kMemoOnly, 2},
        {{"-c", "9", "-c", "7", "9", "junk.jvb"},
         NotFound("Memo") + NotFound("Expense") + kSummaryNotSupported,
         2},
        {{"-c", "junk.jvb"}, kSummaryNotSupported, 2},
        {{"-c", "3", "junk"}, NotFound("Reminder") + kSummaryNotSupported, 2},
        // "-s" and "-b" keep the state; "-t" and "-c" switch between value kinds
        {{"-c", "7", "-s", "-b", "8", "junk.jvb"},
         NotFound("Memo") + NotFound("Sketch") + kSummaryNotSupported,
         2},
        {{"-t", "-c", "7", "junk.jvb"}, kMemoOnly, 2},
        {{"-c", "-t", "3", "junk.jvb"}, kSummaryNotSupported, 2},
        // file type values
        {{"-t", "2", "1", "-c", "7", "junk.jvb"}, kMemoOnly, 2},
        {{"-t", "2", "-t", "3", "-c", "7", "junk.jvb"}, kMemoOnly, 2},
        {{"-t", "0", "junk.jvb"}, kInvalidType, 1},
        {{"-t", "4", "-c", "7", "junk.jvb"}, kMemoOnly, 2},
        {{"-t", "5", "-c", "7", "--iso-dates", "junk.jvb"}, kMemoOnly, 2},
        {{"-t", "6", "-c", "7", "junk.jvb"}, kMemoOnly, 2},
        {{"-t", "7", "junk.jvb"}, kInvalidType, 1},
        {{"-c", "7", "-t", "3", "8", "junk.jvb"}, kInvalidType, 1},
        // numbers meant as paths
        {{"-c", "7", "junk.jvb", "2006"}, kInvalidMode, 1},
        {{"2006", "junk.jvb"}, FileNotFound("2006.jvb"), 2},
        {{"-5", "junk.jvb"}, FileNotFound("-5.jvb"), 2},
        // values joined to their option, each read like a separate value
        {{"-t3", "-c7", "junk.jvb"}, kMemoOnly, 2},
        {{"-t2", "-t1", "-c7,8", "junk.jvb"},
         NotFound("Memo") + NotFound("Sketch") + kSummaryNotSupported,
         2},
        {{"-c7", "-c3", "junk.jvb"}, NotFound("Reminder") + kMemoOnly, 2},
        {{"-c0x7", "junk.jvb"}, kMemoOnly, 2},
        {{"-c7", "8", "junk.jvb"}, NotFound("Memo") + NotFound("Sketch") + kSummaryNotSupported, 2},
        {{"-c", "7,8", "junk.jvb"},
         NotFound("Memo") + NotFound("Sketch") + kSummaryNotSupported,
         2},
        {{"-c", "7,x", "junk.jvb"}, FileNotFound("7,x.jvb"), 2},
        {{"-t4", "-c7", "junk.jvb"}, kMemoOnly, 2},
        {{"-t6", "-c7", "junk.jvb"}, kMemoOnly, 2},
        {{"-t7", "junk.jvb"}, kInvalidType, 1},
        {{"-tx", "junk.jvb"}, kInvalidType, 1},
        {{"-t2,3", "junk.jvb"}, kInvalidType, 1},
        {{"-c10", "junk.jvb"}, kInvalidMode, 1},
        {{"-c7,0", "junk.jvb"}, kInvalidMode, 1},
        {{"-c7,", "junk.jvb"}, kInvalidMode, 1},
        {{"-c,7", "junk.jvb"}, kInvalidMode, 1},
        {{"-cx", "junk.jvb"}, kInvalidMode, 1},
        {{"-c", "7,10", "junk.jvb"}, kInvalidMode, 1},
        {{"-c", "7", "-t", "7,8", "junk.jvb"}, FileNotFound("7,8.jvb"), 2},
        // options the program does not know end it; "-" and a digit is a name
        {{"-S", "junk.jvb"}, UnknownOption("-S"), 1},
        {{"-x", "junk.jvb"}, UnknownOption("-x"), 1},
        {{"-C", "7", "junk.jvb"}, UnknownOption("-C"), 1},
        {{"-sb", "junk.jvb"}, UnknownOption("-sb"), 1},
        {{"junk.jvb", "--output", "o"}, UnknownOption("--output"), 1},
        {{"junk.jvb", "out", "--x"}, UnknownOption("--x"), 1},
        {{"--7", "out"}, FileNotFound("--7.jvb"), 2},
        {{"-", "out"}, FileNotFound("-.jvb"), 2},
        {{Native("./-x"), "out"}, FileNotFound(Native("./-x.jvb")), 2},
        // positional count: none at all leaves the backup path empty
        {{"-s", "-b"}, FileNotFound(""), 2},
        {{"a", "b", "c"}, kTooMany, 1},
        // the first error ends the program
        {{"a", "b", "c", "-c", "0"}, kTooMany, 1},
        {{"-c", "0", "a", "b", "c"}, kInvalidMode, 1},
        {{"-t", "9", "-c", "0"}, kInvalidType, 1},
    };
    for (const GrammarCase &c : cases) {
        const ProcessResult result = Run(c.args);
        const std::string shown = ::testing::PrintToString(c.args);
        EXPECT_EQ(MessagesOf(result.output), c.messages) << shown;
        EXPECT_EQ(result.exitCode, c.exitCode) << shown;
    }
}

// How an argument after "-c" is read: a mode number (7 selects Memo), a number
// that is no mode, or not a number at all, which makes it the backup file.
enum class Reading { Memo, NoMode, NotNumeric };

TEST_F(cliArguments, NumericArguments) {
    const std::vector<std::pair<std::string, Reading>> cases = {
        {"7", Reading::Memo},
        {" 7", Reading::Memo},
        {"   +7", Reading::Memo},
        {"007", Reading::Memo},
        {"$7", Reading::Memo},
        {"x7", Reading::Memo},
        {"X7", Reading::Memo},
        {"0x7", Reading::Memo},
        {"0X07", Reading::Memo},
        {"+0x7", Reading::Memo},
        {" $0007", Reading::Memo},
        {"0", Reading::NoMode},
        {"10", Reading::NoMode},
        {"-5", Reading::NoMode},
        {"-0x7", Reading::NoMode},
        {"$a", Reading::NoMode},
        {"0xF", Reading::NoMode},
        {"2147483647", Reading::NoMode},
        {"-2147483648", Reading::NoMode},
        {"0x7FFFFFFF", Reading::NoMode},
        {"-$80000000", Reading::NoMode},
        {"", Reading::NotNumeric},
        {" ", Reading::NotNumeric},
        {"7 ", Reading::NotNumeric},
        {"\t7", Reading::NotNumeric},
        {"+", Reading::NotNumeric},
        {"-", Reading::NotNumeric},
        {"- 7", Reading::NotNumeric},
        {"+-7", Reading::NotNumeric},
        {"--7", Reading::NotNumeric},
        {"$", Reading::NotNumeric},
        {"0x", Reading::NotNumeric},
        {"x", Reading::NotNumeric},
        {"$-7", Reading::NotNumeric},
        {"0x0x7", Reading::NotNumeric},
        {"7a", Reading::NotNumeric},
        {"0x7g", Reading::NotNumeric},
        {"1e1", Reading::NotNumeric},
        {"7.0", Reading::NotNumeric},
        {"2147483648", Reading::NotNumeric},
        {"-2147483649", Reading::NotNumeric},
        {"0x80000000", Reading::NotNumeric},
        {"$FFFFFFFF", Reading::NotNumeric},
        {"99999999999999999999999", Reading::NotNumeric},
    };
    for (const auto &[argument, reading] : cases) {
        const ProcessResult result = Run({"-c", argument, "junk.jvb"});
        const std::string backupPath =
            argument.find('.') == std::string::npos ? argument + ".jvb" : argument;
        const std::string expected = reading == Reading::Memo     ? kMemoOnly
                                     : reading == Reading::NoMode ? kInvalidMode
                                                                  : FileNotFound(backupPath);
        EXPECT_EQ(MessagesOf(result.output), expected) << '"' << argument << '"';
        EXPECT_EQ(result.exitCode, reading == Reading::NoMode ? 1 : 2) << '"' << argument << '"';
    }
}

TEST_F(cliArguments, JvbIsAppendedOnlyWhenTheNameHasNoExtension) {
    const std::string absolute = dir_ / "missing";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"backup", "backup.jvb"},
        {"backup.", "backup."},
        {"backup.JVB", "backup.JVB"},
        {Native("a.old/backup"), Native("a.old/backup.jvb")},
        {Native("dir/file.dat"), Native("dir/file.dat")},
        {"", ".jvb"},
        {absolute, absolute + ".jvb"},
    };
    for (const auto &[argument, path] : cases) {
        const ProcessResult result = Run({argument, "out"});
        EXPECT_EQ(MessagesOf(result.output), FileNotFound(path)) << argument;
        EXPECT_EQ(result.exitCode, 2) << argument;
    }
}

}  // namespace
}  // namespace varnex::testing
