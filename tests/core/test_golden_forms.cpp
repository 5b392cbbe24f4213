// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The open forms of the forms backup, byte for byte: the standard files
// (-t 4), the spreadsheet CSV files (-t 5) and JSON Lines, against the files
// kept in tests/golden/forms. Those files were read against the user guide
// column by column before they were kept; a change to them is a change of the
// programs' output and must be read the same way.
//
// With VARNEX_WRITE_GOLDEN_TO set to a directory the test writes the files
// there (one directory per form) instead of comparing them.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "forms_fixture.h"
#include "job_fixture.h"
#include "test_platform.h"

namespace varnex {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::RunJob;

const fs::path kGolden = fs::path(VARNEX_SOURCE_DIR) / "tests" / "golden" / "forms";

// 2026-01-02 03:04:05 UTC: the backup's modification time, which becomes
// every entry's DTSTAMP and every card's REV (20260102T030405Z).
constexpr std::chrono::seconds kBackupTime{1767323045};

// A path below root from a name with "/" between its parts, in UTF-8.
fs::path Below(const fs::path &root, const std::string &name) {
    return root / fs::path(std::u8string(name.begin(), name.end()));
}

// The memo whose first line holds a double quote: Windows refuses the quote in
// a name and the job writes "_" there. Its golden file is kept under that name,
// which every checkout can hold.
const std::string kQuoteMemo = std::string("1/Quote ") + (testing::kWindows ? "_" : "\"") +
                               " comma , semicolon ; backslash _ CR.txt";

std::string GoldenName(std::string name) {
    std::replace(name.begin(), name.end(), '"', '_');
    return name;
}

class GoldenFormsTest : public testing::JobTest {
protected:
    void SetUp() override {
        Write(fixture::FormsBackup());
        fs::last_write_time(
            BackupPath(), std::chrono::file_clock::from_sys(std::chrono::sys_seconds{kBackupTime}));
    }
    // Compares (or writes) every file of the output directory but the
    // pictures, which are the fixture's own bytes.
    void ExpectGolden(const std::string &form, std::vector<std::string> expected) {
        std::vector<std::string> files;
        for (const std::string &file : OutFiles())
            if (!file.ends_with(".bmp")) files.push_back(file);
        if (const char *target = std::getenv("VARNEX_WRITE_GOLDEN_TO")) {
            for (const std::string &file : files) {
                const fs::path path = Below(fs::path(target) / form, GoldenName(file));
                fs::create_directories(path.parent_path());
                testing::WriteFile(path, Read(file));
            }
            return;
        }
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(files, expected);
        for (const std::string &file : files)
            EXPECT_EQ(Read(file), ReadFile(Below(kGolden / form, GoldenName(file))))
                << form << ": " << file;
    }
};

TEST_F(GoldenFormsTest, StandardFiles) {
    const testing::JobRun run = RunJob(Request(VARNEX_MODE_ALL, VARNEX_OPTION_STANDARD_FILES));
    ASSERT_EQ(run.messages.back(), "Done.");
    ExpectGolden("standard", {"1/Shopping.txt", "1/Shopping (2).txt", kQuoteMemo, "Business.vcf",
                              "Contacts_1.vcf", "Contacts_2.vcf", "Expense.csv", "Personal.vcf",
                              "Reminder.ics", "Schedule.ics", "Sketch.csv", "Todo.ics"});
    const fixture::Bytes picture = fixture::SmallBmp(16, 8);
    EXPECT_EQ(Read("Sketch1.bmp"), std::string(picture.begin(), picture.end()));
}

TEST_F(GoldenFormsTest, SpreadsheetCsv) {
    const testing::JobRun run = RunJob(Request(VARNEX_MODE_ALL, VARNEX_OPTION_SPREADSHEET_CSV));
    ASSERT_EQ(run.messages.back(), "Done.");
    ExpectGolden("spreadsheet",
                 {"Business.csv", "Contacts_1.csv", "Contacts_2.csv", "Expense.csv", "Memo_1.csv",
                  "Personal.csv", "Reminder.csv", "Schedule.csv", "Sketch.csv", "Todo.csv"});
}

TEST_F(GoldenFormsTest, JsonLines) {
    ExportRequest request = Request(VARNEX_MODE_ALL);
    request.jsonLinesPath = Out("records.jsonl");
    const testing::JobRun run = RunJob(request);
    ASSERT_EQ(run.messages.back(), "Done.");
    ExpectGolden("json", {"records.jsonl"});
}

}  // namespace
}  // namespace varnex
