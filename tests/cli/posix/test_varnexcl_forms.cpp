// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// varnexcl -t 4 (standard files), -t 5 (spreadsheet CSV) and --iso-dates: the
// files of a backup with every code are read by Python's csv module and
// python3-vobject and hold the records' values (check_forms.py compares them
// with the JSON Lines of the same backup); the job's messages and exit code
// are those of a conversion; --iso-dates changes only the dates and times.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "forms_fixture.h"
#include "varnexcl_runner.h"

namespace varnex::testing {
namespace {

const std::string kSample = std::string(VARNEX_SOURCE_DIR) + "/examples/sample.jvb";
const std::string kChecker = std::string(VARNEX_SOURCE_DIR) + "/tests/cli/check_forms.py";

class cliForms : public ::testing::Test {
protected:
    void SetUp() override { fixture::FormsBackup().WriteFile(backup_); }
    TempDir dir_;
    std::string backup_ = dir_ / "forms.jvb";
};

TEST_F(cliForms, PythonReadersFindTheRecordsValuesInEveryFile) {
    TempDir standard, spreadsheet;
    const std::string records = dir_ / "records.jsonl";
    ASSERT_EQ(RunVarnexcl({"--json", records, backup_}).exitCode, 0);
    const ProcessResult lines = RunVarnexcl({backup_, dir_.Path().string()});
    const ProcessResult standardRun = RunVarnexcl({"-t", "4", backup_, standard.Path().string()});
    const ProcessResult csvRun = RunVarnexcl({"-t5", backup_, spreadsheet.Path().string()});
    EXPECT_EQ(MessagesOf(standardRun.output), MessagesOf(lines.output));
    EXPECT_EQ(MessagesOf(csvRun.output), MessagesOf(lines.output));
    EXPECT_EQ(standardRun.exitCode, lines.exitCode);
    EXPECT_EQ(csvRun.exitCode, lines.exitCode);

    const ProcessResult check = RunProgram(
        VARNEX_PYTHON3, {kChecker, records, standard.Path().string(), spreadsheet.Path().string()});
    EXPECT_EQ(check.exitCode, 0) << check.output;
}

// calcurse, a calendar program people use, imports every entry of the
// calendar files of the sample and of the forms backup, and skips none.
TEST_F(cliForms, CalcurseImportsEveryEntry) {
    if (!std::filesystem::exists("/usr/bin/calcurse")) GTEST_SKIP() << "calcurse is not installed";
    // Entries without a title line, which once crashed calcurse.
    const std::string untitled = dir_ / "untitled.jvb";
    fixture::ScheduleFields empty, breakFirst;
    empty.text = "";
    breakFirst.text = "\r\rThird line";
    fixture::TodoFields todo;
    todo.text = "\rAfter a break";
    fixture::BackupBuilder()
        .Add(fixture::Mode::Schedule, fixture::Language::English,
             {fixture::ScheduleRecord(empty), fixture::ScheduleRecord(breakFirst)})
        .Add(fixture::Mode::Todo, fixture::Language::English, {fixture::TodoRecord(todo)})
        .WriteFile(untitled);
    for (const std::string &backup : {kSample, backup_, untitled}) {
        TempDir out, data;
        ASSERT_EQ(RunVarnexcl({"-t", "4", backup, out.Path().string()}).exitCode, 0);
        for (const char *name : {"Schedule.ics", "Reminder.ics", "Todo.ics"}) {
            if (!std::filesystem::exists(out.Path() / name)) continue;
            const std::string calendar = ReadFile(out.Path() / name);
            std::size_t entries = 0;
            for (const char *begin : {"BEGIN:VEVENT", "BEGIN:VTODO"})
                for (std::size_t at = calendar.find(begin); at != std::string::npos;
                     at = calendar.find(begin, at + 1))
                    ++entries;
            const ProcessResult import =
                RunProgram("/usr/bin/calcurse",
                           {"-D", data.Path().string(), "-i", (out.Path() / name).string()});
            EXPECT_EQ(import.exitCode, 0) << import.output;
            // "2 apps / 1 event / 0 todos / 0 skipped": every entry counted.
            std::smatch report;
            ASSERT_TRUE(std::regex_search(
                import.output, report,
                std::regex(R"((\d+) apps? / (\d+) events? / (\d+) todos? / (\d+) skipped)")))
                << import.output;
            EXPECT_EQ(report[4], "0") << name << ": " << import.output;
            const std::size_t counted =
                std::stoul(report[1]) + std::stoul(report[2]) + std::stoul(report[3]);
            EXPECT_EQ(counted, entries) << name << ": " << import.output;
        }
    }
}

TEST_F(cliForms, SpreadsheetMemosAreSingleFilesOnlyWithS) {
    TempDir plain, single;
    RunVarnexcl({"-t", "5", "-c", "7", backup_, plain.Path().string()});
    RunVarnexcl({"-t", "5", "-s", "-c", "7", backup_, single.Path().string()});
    EXPECT_EQ(ListFiles(plain.Path()), std::vector<std::string>{"Memo_1.csv"});
    const std::vector<std::string> files = ListFiles(single.Path());
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[1], "1/Shopping (2).txt");
    EXPECT_EQ(ReadFile(single.Path() / "1/Shopping.txt"), "Shopping\r\nMilk\r\nBread\r\n");
}

TEST(cliIsoDates, DatesAndTimesOfTheLineFormsInIsoOrder) {
    TempDir iso, regional;
    RunVarnexcl({"--iso-dates", "-c", "1", kSample, iso.Path().string()});
    RunVarnexcl({"-c", "1", kSample, regional.Path().string()});
    const std::string isoLines = ReadFile(iso.Path() / "Schedule.txt");
    EXPECT_TRUE(isoLines.starts_with("2024-03-05\t\t09:30:00\t10:45:00\t\tDentist\r\n"))
        << isoLines;
    EXPECT_NE(isoLines, ReadFile(regional.Path() / "Schedule.txt"));
}

}  // namespace
}  // namespace varnex::testing
