// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// varnexcl.exe as Windows users meet it: CR LF line ends on standard output,
// the user's regional formats, Unicode paths on the command line, memo names
// in the organizer's code page turned into Unicode file names, and the files
// it never writes.
#include <windows.h>
#undef CreateFile

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "backup_builder.h"
#include "varnexcl_runner.h"

namespace varnex::testing {
namespace {

using fixture::BackupBuilder;
using fixture::MemoRecord;
using fixture::Mode;

std::filesystem::path Utf8Path(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

class cliWindows : public ::testing::Test {
protected:
    ProcessResult Run(const std::vector<std::string> &args) const {
        return RunVarnexcl(args, dir_.Path());
    }
    ProcessResult RunRaw(const std::vector<std::string> &args) const {
        return RunProgram(VARNEXCL_PATH, args, dir_.Path());
    }
    std::filesystem::path Dir() const { return dir_.Path(); }
    TempDir dir_;
};

TEST_F(cliWindows, ConsoleLinesEndWithCrLf) {
    const std::string output = RunRaw({}).output;
    ASSERT_TRUE(output.ends_with(
        "Example call:\r\n varnexcl -s -b -c 7 8 \"C:\\testfile.jvb\" \"C:\\output\"\r\n"))
        << output;
    for (std::size_t at = output.find('\n'); at != std::string::npos;
         at = output.find('\n', at + 1))
        EXPECT_EQ(output[at - 1], '\r') << at;
}

// Dates, times and the decimal separator as the user's locale gives them.
// Wine takes the user's locale from LC_ALL; the test runs once per locale of
// the table (see tests/CMakeLists.txt). The region's texts (the Greek and
// Chinese morning markers) are Unicode: in the organizer's code page a
// character it lacks is "?", with -u the line keeps it in UTF-8.
TEST_F(cliWindows, LinesFollowTheUserLocale) {
    struct Formats {
        std::string date, time, amount, utf8Time;
    };
    const std::map<std::wstring, Formats> expected = {
        {L"en-US", {"3/5/2024", "9:30:00 AM", "12.50", "9:30:00 AM"}},
        {L"de-DE", {"5.3.2024", "09:30:00", "12,50", "09:30:00"}},
        {L"en-GB", {"05/03/2024", "09:30:00", "12.50", "09:30:00"}},
        // "π.μ."
        {L"el-GR", {"5/3/2024", "9:30:00 ?.?.", "12,50", "9:30:00 \xCF\x80.\xCE\xBC."}},
        // "上午"
        {L"zh-TW",
         {"2024/3/5", "??9:30:00", "12.50",
          "\xE4\xB8\x8A\xE5\x8D\x88"
          "9:30:00"}},
    };
    wchar_t locale[LOCALE_NAME_MAX_LENGTH] = {};
    ASSERT_GT(GetUserDefaultLocaleName(locale, LOCALE_NAME_MAX_LENGTH), 0);
    // The runs for a named locale make sure that it was taken.
    if (const char *wanted = std::getenv("VARNEX_TEST_USER_LOCALE")) {
        ASSERT_EQ(std::filesystem::path(locale).string(), wanted);
    }
    const auto formats = expected.find(locale);
    ASSERT_NE(formats, expected.end()) << "no expectation for this locale";

    fixture::ScheduleFields schedule;
    schedule.headDate = {2024, 3, 5};
    schedule.headTime = {9, 30};
    schedule.code = 5;  // the head time only
    schedule.text = "Dentist";
    fixture::ExpenseFields expense;
    expense.date = {2024, 3, 5};
    expense.amount = "12.50";
    expense.text1 = "Food";
    expense.text2 = "Cash";
    expense.text = "Lunch";
    BackupBuilder()
        .Add(Mode::Schedule, fixture::Language::English, {fixture::ScheduleRecord(schedule)})
        .Add(Mode::Expense, fixture::Language::English, {fixture::ExpenseRecord(expense)})
        .WriteFile(Dir() / "dates.jvb");
    std::filesystem::create_directory(Dir() / "out");
    const ProcessResult result = Run({"-c", "1", "9", "dates.jvb", "out"});
    EXPECT_EQ(result.exitCode, 0) << result.output;
    const std::string scheduleLine = ReadFile(Dir() / "out" / "Schedule.txt");
    EXPECT_EQ(scheduleLine,
              formats->second.date + "\t\t" + formats->second.time + "\t\t\tDentist\r\n\r\n");
    EXPECT_EQ(ReadFile(Dir() / "out" / "Expense.txt"),
              formats->second.date + "\t" + formats->second.amount + "\tCash\tFood\tLunch\r\n\r\n");

    const ProcessResult utf8 = Run({"-u", "-c", "1", "dates.jvb", "out"});
    EXPECT_EQ(utf8.exitCode, 0) << utf8.output;
    EXPECT_EQ(ReadFile(Dir() / "out" / "Schedule.txt"),
              formats->second.date + "\t\t" + formats->second.utf8Time + "\t\t\tDentist\r\n\r\n");
}

// A quoted output folder ending in "\" ("out\") reaches the program as out"
// (Windows reads \" as a quote); it is the folder out\.
TEST_F(cliWindows, QuotedOutputFolderEndingInABackslash) {
    BackupBuilder()
        .Add(Mode::Memo, fixture::Language::English, {MemoRecord("Shopping")})
        .WriteFile(Dir() / "memo.jvb");
    std::filesystem::create_directory(Dir() / "my out");
    const ProcessResult result = Run({"-c", "7", "memo.jvb", "my out\""});
    EXPECT_EQ(MessagesOf(result.output), "Memo1: 1 record(s) converted.\nDone.\n");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(ReadFile(Dir() / "my out" / "Memo_1.txt"), "Shopping\r\n\r\n");
}

TEST_F(cliWindows, UnicodePathsOnTheCommandLine) {
    const std::string backup =
        "B\xC3\xA4"
        "ckup \xE2\x82\xAC.jvb";                    // "Bäckup €.jvb"
    const std::string output = "Ausgabe \xC3\xB6";  // "Ausgabe ö"
    BackupBuilder()
        .Add(Mode::Memo, fixture::Language::English, {MemoRecord("Shopping")})
        .WriteFile(Dir() / Utf8Path(backup));
    std::filesystem::create_directory(Dir() / Utf8Path(output));
    const ProcessResult result = Run({"-c", "7", backup, output});
    EXPECT_EQ(MessagesOf(result.output), "Memo1: 1 record(s) converted.\nDone.\n");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(ReadFile(Dir() / Utf8Path(output) / "Memo_1.txt"), "Shopping\r\n\r\n");

    // A path that cannot be opened is told in UTF-8, as it was given.
    const ProcessResult missing = Run({"-c", "7", "fehlt \xC3\xBC", output});
    EXPECT_EQ(MessagesOf(missing.output), "Error:  File not found (fehlt \xC3\xBC.jvb)\n");
    EXPECT_EQ(missing.exitCode, 2);
}

// The organizer writes Windows-1252: 0xE9 is "é" in the file's name, and the
// memo's text keeps its byte unless -u asks for UTF-8.
TEST_F(cliWindows, MemoNamesBecomeUnicodeFileNames) {
    BackupBuilder()
        .Add(Mode::Memo, fixture::Language::English, {MemoRecord("Caf\xE9\rcr\xE8me")})
        .WriteFile(Dir() / "memo.jvb");
    for (const bool utf8 : {false, true}) {
        SCOPED_TRACE(utf8 ? "-u" : "Windows-1252");
        std::filesystem::remove_all(Dir() / "out");
        std::filesystem::create_directory(Dir() / "out");
        std::vector<std::string> args = {"-s", "-c", "7", "memo.jvb", "out"};
        if (utf8) args.insert(args.begin(), "-u");
        const ProcessResult result = Run(args);
        EXPECT_EQ(result.exitCode, 0) << result.output;
        EXPECT_EQ(ListFiles(Dir() / "out"), std::vector<std::string>{"1/Caf\xC3\xA9.txt"});
        EXPECT_EQ(ReadFile(Dir() / "out" / "1" / Utf8Path("Caf\xC3\xA9.txt")),
                  utf8 ? "Caf\xC3\xA9\r\ncr\xC3\xA8me\r\n\r\n" : "Caf\xE9\r\ncr\xE8me\r\n\r\n");
    }
}

// Devices and pipes are no backup files: refused at once, like a missing file.
TEST_F(cliWindows, ADeviceOrPipeIsNoBackupFile) {
    // A pipe that a client can open: one free instance, never served.
    const std::string pipe =
        "\\\\.\\pipe\\varnex-test-" + std::to_string(GetCurrentProcessId()) + ".jvb";
    const HANDLE server =
        CreateNamedPipeW(std::filesystem::path(pipe).wstring().c_str(), PIPE_ACCESS_DUPLEX,
                         PIPE_TYPE_BYTE, 1, 4096, 4096, 0, nullptr);
    ASSERT_NE(server, INVALID_HANDLE_VALUE);
    // NUL and CON have no extension and get ".jvb", which still names the device.
    for (const auto &[argument, path] : std::vector<std::pair<std::string, std::string>>{
             {"NUL", "NUL.jvb"}, {"CON", "CON.jvb"}, {pipe, pipe}}) {
        const ProcessResult result = Run({"-c", "7", argument, "."});
        EXPECT_EQ(MessagesOf(result.output), "Error:  File not found (" + path + ")\n") << argument;
        EXPECT_EQ(result.exitCode, 2) << argument;
    }
    CloseHandle(server);
}

// "--json -": the records keep their bytes on standard output (no CR LF of
// their own), while the messages on standard error end with CR LF.
TEST_F(cliWindows, JsonLinesOnStandardOutputKeepTheirLineEnds) {
    const ProcessResult result =
        RunRaw({"--json", "-", std::string(VARNEX_SOURCE_DIR) + "/examples/sample.jvb"});
    EXPECT_EQ(result.exitCode, 0);
    int records = 0;
    for (std::size_t start = 0; start < result.output.size();) {
        const std::size_t end = result.output.find('\n', start);
        ASSERT_NE(end, std::string::npos);
        const std::string line = result.output.substr(start, end - start);
        if (line.starts_with("{")) {
            ++records;
            EXPECT_TRUE(line.ends_with("}")) << line;
        } else {
            EXPECT_TRUE(line.ends_with("\r")) << line;
        }
        start = end + 1;
    }
    EXPECT_EQ(records, 20);
}

// An output folder whose path is longer than 260 characters, given relative
// and with "/": the program reaches it through the \\?\ form, which needs the
// full path with "\". Wine allows long paths either way; Windows only so.
TEST_F(cliWindows, OutputFolderBeyondTheOldPathLimit) {
    BackupBuilder()
        .Add(Mode::Memo, fixture::Language::English, {MemoRecord("Shopping")})
        .WriteFile(Dir() / "memo.jvb");
    std::string output = "deep";
    for (char level = 'a'; level < 'f'; ++level) output += "/" + std::string(60, level);
    ASSERT_GT((Dir() / output).wstring().size(), 300u);
    std::filesystem::create_directories(Dir() / output);
    for (const std::vector<std::string> &form :
         {std::vector<std::string>{"-s"}, std::vector<std::string>{"-t", "6"}}) {
        std::vector<std::string> args = form;
        args.insert(args.end(), {"-c", "7", "memo.jvb", output});
        const ProcessResult result = Run(args);
        EXPECT_EQ(result.exitCode, 0) << result.output;
    }
    EXPECT_EQ(ReadFile(Dir() / output / "1" / "Shopping.txt"), "Shopping\r\n\r\n");
    EXPECT_TRUE(std::filesystem::is_regular_file(Dir() / output / "memo.xlsx"));
}

}  // namespace
}  // namespace varnex::testing
