// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// varnexcl running real export jobs: the messages it prints, the files it
// writes and the exit code that each ending of a job gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "backup_builder.h"
#include "varnexcl_runner.h"

namespace varnex::testing {
namespace {

using fixture::BackupBuilder;
using fixture::MemoRecord;
using fixture::Mode;
using fixture::RegisterSpec;

RegisterSpec MemoRegister(std::vector<fixture::Bytes> records) {
    RegisterSpec spec;
    spec.mode = Mode::Memo;
    spec.records = std::move(records);
    return spec;
}

// One Memo register with a two-line memo and a memo holding a semicolon, so
// that each output form shows its own separators and line breaks.
void WriteMemoBackup(const std::filesystem::path &path) {
    BackupBuilder()
        .Junk(40)
        .Add(MemoRegister({MemoRecord("Shopping\rMilk"), MemoRecord("Call Ann; Bob")}))
        .Junk(40)
        .WriteFile(path);
}

class cliExport : public ::testing::Test {
protected:
    void SetUp() override {
        // SetUp runs before each test, so every test starts from its own temporary folder holding
        // memo.jvb and an empty out folder; tests may write over these freely.
        WriteMemoBackup(dir_ / "memo.jvb");
        // The program writes into an existing folder: OutputFileThatCannotBeWrittenGivesExitCode2
        // shows that a missing folder yields a warning and exit code 2 instead.
        std::filesystem::create_directory(dir_ / "out");
    }
    ProcessResult Run(const std::vector<std::string> &args) const {
        // The working directory is the temporary folder, so relative names in args such as
        // memo.jvb and out resolve there; RunVarnexcl turns console line ends into "\n", while
        // files read by ReadFile keep their CR LF.
        return RunVarnexcl(args, dir_.Path());
    }
    TempDir dir_;
};

// The messages after the three banner lines when both records of memo.jvb are converted.
const std::string kMemoConverted = "Memo1: 2 record(s) converted.\nDone.\n";

TEST_F(cliExport, ConvertsMemosToTxtLines) {
    // "-c 7" selects the Memo register, which the messages report as Memo1.
    const ProcessResult result = Run({"-c", "7", "memo.jvb", "out"});
    EXPECT_EQ(MessagesOf(result.output), kMemoConverted);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(ListFiles(dir_.Path() / "out"), std::vector<std::string>{"Memo_1.txt"});
    // Each CR inside a memo becomes CR LF, and each record ends with one more empty line:
    // "Shopping\rMilk" gives "Shopping\r\nMilk\r\n\r\n".
    EXPECT_EQ(ReadFile(dir_.Path() / "out/Memo_1.txt"),
              "Shopping\r\nMilk\r\n\r\nCall Ann; Bob\r\n\r\n");
}

// The table shows how several -t values combine: none removes another, 2 wins over 3 and 3 over 1;
// for example, "-t 3 -t 1" still gives the Excel form, and a bare number after "-t 2" is read as
// one more value.
TEST_F(cliExport, FileTypeValuesOnlyAddOptions) {
    const std::string txt = "Shopping\r\nMilk\r\n\r\nCall Ann; Bob\r\n\r\n";
    // Each record is one line starting with ";", the memo's line break becomes "__" and its
    // semicolon becomes a comma.
    const std::string peltora = ";Shopping__Milk\r\n;Call Ann, Bob\r\n";
    // Each record is quoted, so its inner CR LF stays inside one field; the semicolon again
    // becomes a comma.
    const std::string excel = "\"Shopping\r\nMilk\"\r\n\"Call Ann, Bob\"\r\n";
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"-t", "1"}, txt},
        {{"-t", "2"}, peltora},
        {{"-t", "3"}, excel},
        {{"-t", "2", "1"}, peltora},
        {{"-t", "3", "-t", "1"}, excel},
        {{"-t", "2", "-t", "3"}, peltora},
        {{"-t", "3", "2"}, peltora},
    };
    for (const auto &[typeArgs, contents] : cases) {
        std::vector<std::string> args = typeArgs;
        // The type options come before the mode and paths, and every run writes over
        // out/Memo_1.txt, so each case reads only its own result.
        args.insert(args.end(), {"-c", "7", "memo.jvb", "out"});
        const ProcessResult result = Run(args);
        EXPECT_EQ(MessagesOf(result.output), kMemoConverted) << ::testing::PrintToString(args);
        EXPECT_EQ(ReadFile(dir_.Path() / "out/Memo_1.txt"), contents)
            << ::testing::PrintToString(args);
    }
}

// The example call of the usage text: Memo and Sketch, single memo files with
// Tarvic extensions, TXT lines.
TEST_F(cliExport, UsageExampleWritesSingleMemoFilesWithTarvicExtensions) {
    // Without leading junk, this register starts at offset 0.
    BackupBuilder()
        .Add(MemoRegister({MemoRecord("! ROBOT\rPRINT 1"), MemoRecord("Shopping")}))
        .Junk(16)
        .WriteFile(dir_ / "testfile.jvb");
    // "-c 7 8" asks for Memo and Sketch; with -s each memo gets its own file in a folder named
    // after the register number, named after its first line.
    const ProcessResult result = Run({"-s", "-b", "-c", "7", "8", "testfile.jvb", "out"});
    // A mode whose register is absent gives an Error line, yet the run continues and still ends
    // with exit code 0 because the Memo register converted.
    EXPECT_EQ(MessagesOf(result.output),
              "Memo1: 2 record(s) converted.\nError: Sketch1: Register not found\nDone.\n");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(ListFiles(dir_.Path() / "out"),
              (std::vector<std::string>{"1/ROBOT.bas", "1/Shopping.txt"}));
    // The first line "! ROBOT" yields the name ROBOT with the .bas extension, while "Shopping"
    // keeps .txt.
    EXPECT_EQ(ReadFile(dir_.Path() / "out/1/ROBOT.bas"), "! ROBOT\r\nPRINT 1\r\n\r\n");
}

// With a single positional argument the output path is empty: the files go to
// the working directory.
TEST_F(cliExport, MissingOutputPathWritesToTheWorkingDirectory) {
    // "memo" has no extension, yet the run converts memo.jvb; with no output path the file lands
    // directly in the temporary folder.
    const ProcessResult result = Run({"-c", "7", "memo"});
    EXPECT_EQ(MessagesOf(result.output), kMemoConverted);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(ReadFile(dir_.Path() / "Memo_1.txt"),
              "Shopping\r\nMilk\r\n\r\nCall Ann; Bob\r\n\r\n");
}

TEST_F(cliExport, ExitCodeFollowsHowTheJobEnded) {
    // A register with no records gives only a warning and exit code 0.
    BackupBuilder().Add(MemoRegister({})).Junk(16).WriteFile(dir_ / "empty-register.jvb");
    // A builder with nothing added writes a file with no register; a run without -c then reports
    // Schedule1, as the table below shows.
    BackupBuilder().WriteFile(dir_ / "empty.jvb");
    std::filesystem::create_directory(dir_ / "folder.jvb");
    // Backups whose data is not converted whole.
    const fixture::Bytes header = fixture::RegisterBytes(MemoRegister({}));
    // Keeping only the first 30 bytes of a register's header gives "Register is incomplete".
    fixture::WriteStoredFile(dir_ / "cut-header.jvb",
                             fixture::Bytes(header.begin(), header.begin() + 30));
    RegisterSpec missingRecord = MemoRegister({MemoRecord("one")});
    // The header now claims two records while one is stored, so the second is reported as
    // incomplete and one is converted.
    missingRecord.recordCount = 2;
    fixture::WriteStoredFile(dir_ / "missing-record.jvb", fixture::RegisterBytes(missingRecord));
    // The second contact has no fields, which the program reports as "Record length is zero".
    fixture::WriteStoredFile(dir_ / "zero-length.jvb",
                             fixture::RegisterBytes(fixture::MakeRegister(
                                 Mode::Contacts, fixture::Language::English,
                                 {fixture::ContactRecord({"a"}), fixture::ContactRecord({})})));
    // 40000 bytes of 0xE9 need 80000 bytes as UTF-8.
    BackupBuilder()
        .Add(MemoRegister({MemoRecord(std::string(40000, '\xE9'))}))
        .WriteFile(dir_ / "long.jvb");
    struct Case {
        std::vector<std::string> args;
        std::string messages;
        int exitCode;
    };
    // Exit code 0 means a full conversion; 1 means the job stopped at a truncated backup; 2 covers
    // a missing file, nothing supported, or data that was not converted whole, even when a summary
    // and "Done." follow.
    const std::vector<Case> cases = {
        {{"-c", "7", "memo.jvb", "out"}, kMemoConverted, 0},
        {{"-c", "7", "empty-register.jvb", "out"}, "Warning: No data item for conversion\n", 0},
        {{"-c", "1", "memo.jvb", "out"},
         "Error: Schedule1: Register not found\n" + std::string(kNotSupported) + "\n",
         2},
        {{"-c", "memo.jvb", "out"}, std::string(kNotSupported) + "\n", 2},
        {{"missing.jvb", "out"}, "Error:  File not found (missing.jvb)\n", 2},
        {{"folder.jvb", "out"}, "Error:  File not found (folder.jvb)\n", 2},
        // a truncated backup stops the job at once, without a summary
        {{"empty.jvb", "out"}, "Error: Schedule1: Out of file (1)\n", 1},
        {{"-c", "7", "empty", "out"}, "Error: Memo1: Out of file (1)\n", 1},
        // data that was not converted whole
        {{"-c", "7", "cut-header.jvb", "out"},
         "Error: Memo1: Register is incomplete\nWarning: No data item for conversion\n",
         2},
        {{"-c", "7", "missing-record.jvb", "out"},
         "Error: Memo1: Record is incomplete\nMemo1: 1 record(s) converted.\nDone.\n",
         2},
        {{"-c", "6", "zero-length.jvb", "out"},
         "Error: Contacts1: Record length is zero\nContacts1: 1 record(s) converted.\nDone.\n",
         2},
        {{"-u", "-c", "7", "long.jvb", "out"},
         "Error: Memo1: Record is too long\nMemo1: 1 record(s) converted.\nDone.\n",
         2},
        {{"-l", "-c", "6", "zero-length.jvb"},
         "Error: Contacts1: Record length is zero\n"
         "Contacts1: English, offset 0, 2 record(s) in header, 1 decodable\nDone.\n",
         2},
    };
    for (const Case &c : cases) {
        const ProcessResult result = Run(c.args);
        // PrintToString(c.args) names the failing case in the test output.
        EXPECT_EQ(MessagesOf(result.output), c.messages) << ::testing::PrintToString(c.args);
        EXPECT_EQ(result.exitCode, c.exitCode) << ::testing::PrintToString(c.args);
    }
}

TEST_F(cliExport, OutputFileThatCannotBeWrittenGivesExitCode2) {
    const ProcessResult result = Run({"-c", "7", "memo.jvb", "no-such-dir"});
    const std::string messages = MessagesOf(result.output);
    // Native gives the path with the platform's separators; the reason in the parentheses comes
    // from the system, so only the start and end of the messages are compared.
    EXPECT_TRUE(
        messages.starts_with("Warning: Cannot write " + Native("no-such-dir/Memo_1.txt") + " ("))
        << messages;
    // The failed write is only a warning: both records still count as converted.
    EXPECT_TRUE(messages.ends_with(")\n" + kMemoConverted)) << messages;
    EXPECT_EQ(result.exitCode, 2);
}

TEST_F(cliExport, ListingPrintsTheRegistersAndWritesNothing) {
    // "-l" behaves like "-s": a later number still reads as a mode.
    const ProcessResult result = Run({"-c", "-l", "7", "memo.jvb"});
    // The offset 40 comes from the Junk(40) that WriteMemoBackup puts before the register.
    EXPECT_EQ(MessagesOf(result.output),
              "Memo1: English, offset 40, 2 record(s) in header, 2 decodable\nDone.\n");
    EXPECT_EQ(result.exitCode, 0);
    // ListFiles shows no output file; the empty out folder from SetUp does not appear in the list.
    EXPECT_EQ(ListFiles(dir_.Path()), std::vector<std::string>{"memo.jvb"});
}

TEST_F(cliExport, Utf8OptionConvertsTextsAndMarksExcelFiles) {
    BackupBuilder().Add(MemoRegister({MemoRecord("Caf\xE9")})).WriteFile(dir_.Path() / "cafe.jvb");
    ASSERT_EQ(Run({"-u", "-t", "3", "-c", "7", "cafe.jvb", "out"}).exitCode, 0);
    // With -u, 0xE9 becomes C3 A9 in UTF-8, and the Excel form starts with the UTF-8 byte order
    // mark EF BB BF.
    EXPECT_EQ(ReadFile(dir_.Path() / "out/Memo_1.txt"), "\xEF\xBB\xBF\"Caf\xC3\xA9\"\r\n");
    // Here -u comes after the mode number and is still read as an option; the TXT form gets no
    // byte order mark.
    ASSERT_EQ(Run({"-c", "7", "-u", "cafe.jvb", "out"}).exitCode, 0);
    EXPECT_EQ(ReadFile(dir_.Path() / "out/Memo_1.txt"), "Caf\xC3\xA9\r\n\r\n");
}

TEST_F(cliExport, JsonFormWritesOneObjectPerRecordToItsFileOnly) {
    // The JSON file name is resolved in the working directory, not in the output folder.
    const ProcessResult result = Run({"--json", "records.jsonl", "-c", "7", "memo.jvb", "out"});
    EXPECT_EQ(MessagesOf(result.output), kMemoConverted);
    EXPECT_EQ(result.exitCode, 0);
    // With --json, the out folder stays empty: the records go only to the JSON Lines file.
    EXPECT_TRUE(ListFiles(dir_.Path() / "out").empty());
    EXPECT_EQ(ReadFile(dir_.Path() / "records.jsonl"),
              R"({"mode":"Memo","register":1,"record":1,"language":"English",)"
              R"("texts":["Shopping\rMilk"]})"
              "\n"
              R"({"mode":"Memo","register":1,"record":2,"language":"English",)"
              R"("texts":["Call Ann; Bob"]})"
              "\n");
}

// The JSON Lines file is made like every output file: never over the backup
// being read, wherever the user points it.
TEST_F(cliExport, JsonFileIsNeverTheBackup) {
    const std::string before = ReadFile(dir_.Path() / "memo.jvb");
    const ProcessResult result = Run({"--json", "memo.jvb", "-c", "7", "memo.jvb", "out"});
    EXPECT_EQ(
        MessagesOf(result.output),
        "Warning: Cannot write memo.jvb (it is the backup file being read)\n" + kMemoConverted);
    EXPECT_EQ(result.exitCode, 2);
    // The backup is compared byte for byte, so any write over it fails here.
    EXPECT_EQ(ReadFile(dir_.Path() / "memo.jvb"), before);
}

// "--json -": standard output carries only JSON lines; the banner and the
// messages go to standard error.
TEST_F(cliExport, JsonToStandardOutputKeepsItPureJson) {
    if (kWindows) GTEST_SKIP() << "needs a POSIX shell to part the two streams";
    // Inside the shell, $0 is VARNEXCL_PATH, $1 the sample backup and $2 err.txt; RunProgram then
    // captures only what reached standard output.
    const ProcessResult result =
        RunProgram("/bin/sh",
                   {"-c", R"(exec "$0" --json - "$1" 2>"$2")", VARNEXCL_PATH,
                    std::string(VARNEX_SOURCE_DIR) + "/examples/sample.jvb", dir_ / "err.txt"},
                   dir_.Path());
    EXPECT_EQ(result.exitCode, 0);
    std::istringstream lines(result.output);
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        // nlohmann::json::parse throws on a line that is not JSON, so a stray message on standard
        // output fails the test.
        const nlohmann::json record = nlohmann::json::parse(line);
        EXPECT_TRUE(record.contains("mode")) << line;
    }
    // The sample backup holds 20 records in all.
    EXPECT_EQ(count, 20);
    const std::string errors = ReadFile(dir_.Path() / "err.txt");
    EXPECT_TRUE(BannerOf(errors).starts_with("varnexcl v"));
    EXPECT_TRUE(MessagesOf(errors).ends_with("Expense1: 2 record(s) converted.\nDone.\n"));
}

// Standard output and standard error of one run apart: the output is what
// reached standard output.
struct SeparateStreams {
    ProcessResult standardOutput;
    std::string standardError;
};

struct ArgumentCase {
    std::vector<std::string> args;
    std::string messages;
    int exitCode;
};

// "--json -" sends every line the program prints to standard error, decided
// from all arguments before the banner: also help, and argument errors found
// before or after that "--json".
TEST_F(cliExport, JsonToStandardOutputLeavesItEmptyWhenNoRecordIsWritten) {
    if (kWindows) GTEST_SKIP() << "needs a POSIX shell to part the two streams";
    const auto run = [this](const std::vector<std::string> &args) {
        // Standard error is written to err.txt in the working directory, replacing it on every
        // run.
        std::vector<std::string> shellArgs = {"-c", R"(exec "$0" "$@" 2>err.txt)", VARNEXCL_PATH};
        shellArgs.insert(shellArgs.end(), args.begin(), args.end());
        return SeparateStreams{RunProgram("/bin/sh", shellArgs, dir_.Path()),
                               ReadFile(dir_.Path() / "err.txt")};
    };
    const std::string invalidMode = "Error: Invalid parameter for -c\n";
    // Argument errors give exit code 1 and a missing backup gives 2; in every case the messages go
    // to standard error, even with a second "--json" naming a file.
    const std::vector<ArgumentCase> cases = {
        {{"--json", "-", "-c", "12", "x.jvb"}, invalidMode, 1},
        {{"-c", "12", "x.jvb", "--json", "-"}, invalidMode, 1},
        {{"--json", "-", "-x", "memo.jvb"}, "Error: Unknown option -x\n", 1},
        {{"--json", "records.jsonl", "--json", "-", "-c", "7", "memo.jvb", "a", "b"},
         "Error: Too many parameters\n",
         1},
        {{"--json", "-", "missing.jvb"}, "Error:  File not found (missing.jvb)\n", 2},
    };
    for (const ArgumentCase &c : cases) {
        const std::string trace = ::testing::PrintToString(c.args);
        const SeparateStreams result = run(c.args);
        EXPECT_EQ(result.standardOutput.output, "") << trace;
        EXPECT_EQ(result.standardOutput.exitCode, c.exitCode) << trace;
        EXPECT_TRUE(BannerOf(result.standardError).starts_with("varnexcl v")) << trace;
        EXPECT_EQ(MessagesOf(result.standardError), c.messages) << trace;
    }
    const SeparateStreams help = run({"--json", "-", "--help"});
    EXPECT_EQ(help.standardOutput.output, "");
    // The help text on standard error equals what "--help" alone prints on standard output.
    EXPECT_EQ(help.standardError, RunVarnexcl({"--help"}).output);
    // Neither records.jsonl nor any other file was written by these runs.
    EXPECT_EQ(ListFiles(dir_.Path()), (std::vector<std::string>{"err.txt", "memo.jvb"}));
}

// "--json" needs a file: at the end of the arguments or with an empty name (an
// unset shell variable) it is an argument error, and nothing is written.
TEST_F(cliExport, JsonWithoutItsFileIsAnArgumentError) {
    for (const std::vector<std::string> &args : std::vector<std::vector<std::string>>{
             {"-c", "7", "memo.jvb", "--json"},
             {"--json", "", "-c", "7", "memo.jvb"},
             {"--json", "", "-c", "7", "memo.jvb", "out"},
         }) {
        const ProcessResult result = Run(args);
        EXPECT_EQ(MessagesOf(result.output), "Error: Missing file for --json\n")
            << ::testing::PrintToString(args);
        EXPECT_EQ(result.exitCode, 1) << ::testing::PrintToString(args);
    }
    // None of the three runs wrote a file.
    EXPECT_EQ(ListFiles(dir_.Path()), std::vector<std::string>{"memo.jvb"});
}

}  // namespace
}  // namespace varnex::testing
