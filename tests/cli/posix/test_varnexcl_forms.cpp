// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// varnexcl -t 4 (standard files), -t 5 (spreadsheet CSV), -t 6 (workbook) and
// --iso-dates: the files of a backup with every code are read by Python's csv
// module and python3-vobject and hold the records' values (check_forms.py
// compares them with the JSON Lines of the same backup); the workbook, read by
// openpyxl, holds the CSV files' values as typed cells (check_workbook.py);
// the job's messages and exit code are those of a conversion; --iso-dates
// changes only the dates and times.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "forms_fixture.h"
#include "varnexcl_runner.h"

namespace varnex::testing {
namespace {

const std::string kSample = std::string(VARNEX_SOURCE_DIR) + "/examples/sample.jvb";
const std::string kChecker = std::string(VARNEX_SOURCE_DIR) + "/tests/cli/check_forms.py";
const std::string kWorkbookChecker =
    std::string(VARNEX_SOURCE_DIR) + "/tests/cli/check_workbook.py";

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

// The workbook of a backup against its spreadsheet CSV files: the sheets in
// the order of the files, their values, types and messages.
// texts: the cells that must be texts though the CSV field looks like a date
// or time (the fallback of an invalid one).
ProcessResult CheckWorkbook(const std::string &backup, const std::string &workbookName,
                            std::vector<std::string> sheets, const std::string &texts = "") {
    TempDir workbook, spreadsheet;
    const ProcessResult csvRun = RunVarnexcl({"-t", "5", backup, spreadsheet.Path().string()});
    const ProcessResult workbookRun = RunVarnexcl({"-t6", backup, workbook.Path().string()});
    EXPECT_EQ(MessagesOf(workbookRun.output), MessagesOf(csvRun.output));
    EXPECT_EQ(workbookRun.exitCode, csvRun.exitCode);
    // The workbook and the sketch pictures, no CSV file.
    std::vector<std::string> expectedFiles;
    for (const std::string &file : ListFiles(spreadsheet.Path()))
        if (file.ends_with(".bmp")) expectedFiles.push_back(file);
    expectedFiles.push_back(workbookName);
    EXPECT_EQ(ListFiles(workbook.Path()), expectedFiles);
    std::vector<std::string> arguments = {kWorkbookChecker};
    if (!texts.empty()) arguments.insert(arguments.end(), {"--texts", texts});
    arguments.push_back((workbook.Path() / workbookName).string());
    arguments.push_back(spreadsheet.Path().string());
    arguments.insert(arguments.end(), sheets.begin(), sheets.end());
    return RunProgram(VARNEX_PYTHON3, arguments);
}

TEST_F(cliForms, WorkbookHoldsTheSpreadsheetFilesValuesAsTypedCells) {
    const ProcessResult check =
        CheckWorkbook(backup_, "forms.xlsx",
                      {"Schedule", "Reminder", "Todo", "Business", "Personal", "Contacts_1",
                       "Contacts_2", "Memo_1", "Sketch", "Expense"},
                      // The fixture's invalid dates and times: 2024-13-01 and 25:00, 2023-02-29 and
                      // 12:60, 2024-02-30.
                      "Schedule!A9,Schedule!E9,Todo!F6,Todo!G6,Expense!A3");
    EXPECT_EQ(check.exitCode, 0) << check.output;
}

TEST_F(cliForms, WorkbookKeepsTextsThatLookLikeNumbersOrFormulasAsTexts) {
    // Amounts: plain numbers become numbers, anything else stays text.
    auto expense = [](std::string amount) {
        fixture::ExpenseFields fields;
        fields.date = {2024, 3, 5};
        fields.amount = std::move(amount);
        fields.text1 = "007";
        fields.text2 = "=SUM(A1:A2)";
        fields.text = "1e3";
        return fixture::ExpenseRecord(fields);
    };
    const std::string backup = dir_ / "looks like.numbers.jvb";
    fixture::BackupBuilder()
        .Add(fixture::Mode::Business, fixture::Language::English,
             {fixture::ContactRecord(
                 {"007", "=1+1", "+49 221 1234", "2024-03-05", "12:30", "-5", "@cmd", "TRUE"})})
        .Add(fixture::Mode::Expense, fixture::Language::English,
             {expense("12.50"), expense("-3"), expense("0012.5"), expense("12,50"), expense("1e3"),
              expense("+4"), expense(".5"), expense("12."), expense("9999999.99"), expense("")})
        .WriteFile(backup);
    const ProcessResult check =
        CheckWorkbook(backup, "looks like.numbers.xlsx", {"Business", "Expense"});
    EXPECT_EQ(check.exitCode, 0) << check.output;
}

// A cell holds at most 32767 bytes: a longer text is cut at a character's
// start and told as a record that is too long; the row is still written.
TEST_F(cliForms, WorkbookCutsATextLongerThanACellHolds) {
    TempDir out;
    // 16384 letters, then two-byte characters ("é" in UTF-8) across the limit.
    const std::string text = std::string(16384, 'a') + std::string(20000, '\xE9');
    fixture::BackupBuilder()
        .Add(fixture::Mode::Memo, fixture::Language::English,
             {fixture::MemoRecord(text), fixture::MemoRecord("Short")})
        .WriteFile(dir_ / "long.jvb");
    const ProcessResult run =
        RunVarnexcl({"-t", "6", "-c", "7", dir_ / "long.jvb", out.Path().string()});
    EXPECT_EQ(MessagesOf(run.output),
              "Error: Memo1: Record is too long\nMemo1: 2 record(s) converted.\nDone.\n");
    EXPECT_EQ(run.exitCode, 2);
    const ProcessResult cells = RunProgram(
        VARNEX_PYTHON3,
        {"-c",
         "import openpyxl, sys\n"
         "sheet = openpyxl.load_workbook(sys.argv[1])['Memo_1']\n"
         "print(len(sheet['A2'].value.encode()), len(sheet['A2'].value), sheet['A3'].value)",
         (out.Path() / "long.xlsx").string()});
    // 16384 + 2 * 8191 bytes: the next "é" would pass the limit.
    EXPECT_EQ(cells.output, "32766 24575 Short\n");
}

// Every sheet holds a temporary file open while the workbook is made: when
// the descriptors run out, no workbook missing a sheet is written, and that
// is told.
TEST_F(cliForms, WorkbookThatCannotMakeASheetIsNotWritten) {
    TempDir out;
    fixture::BackupBuilder backup;
    for (int memoRegister = 1; memoRegister <= 40; ++memoRegister)
        backup.Add(fixture::Mode::Memo, fixture::Language::English,
                   {fixture::MemoRecord("Memo " + std::to_string(memoRegister))});
    backup.WriteFile(dir_ / "many.jvb");
    const ProcessResult run =
        RunProgram("/bin/sh", {"-c", "ulimit -n 24 && exec \"$0\" \"$@\"", VARNEXCL_PATH, "-t6",
                               "-c7", dir_ / "many.jvb", out.Path().string()});
    EXPECT_NE(run.output.find("Warning: Cannot write " + (out.Path() / "many.xlsx").string() +
                              " (Too many open files)\n"),
              std::string::npos)
        << run.output;
    EXPECT_TRUE(run.output.ends_with("Memo40: 1 record(s) converted.\nDone.\n")) << run.output;
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(ListFiles(out.Path()).empty());
}

TEST_F(cliForms, WorkbookIsNotMadeWithoutRecords) {
    TempDir out;
    fixture::BackupBuilder().Junk(64, 0x55).WriteFile(dir_ / "junk.jvb");
    const ProcessResult run = RunVarnexcl({"-t", "6", dir_ / "junk.jvb", out.Path().string()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(ListFiles(out.Path()).empty());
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
