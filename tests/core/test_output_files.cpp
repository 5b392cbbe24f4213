// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// Where encoded lines end up: the per-mode files, the numbered Contacts and
// Memo files, single memo files with their names and Tarvic extensions, and
// the warnings for files that cannot be written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "backup_builder.h"
#include "exit_codes.h"
#include "file_size_limit.h"
#include "job_fixture.h"
#include "line_encoding_reference.h"
#include "output_files.h"
#include "test_platform.h"

namespace varnex {
namespace {

using fixture::BackupBuilder;
using fixture::Bytes;
using fixture::ContactRecord;
using fixture::Language;
using fixture::MemoRecord;
using testing::ListFiles;
using testing::ReadFile;
using testing::RunJob;
using testing::TempDir;
using Messages = std::vector<std::string>;
using Files = std::vector<std::string>;

// Turns a plain string into the byte form MemoFileName takes, so the table below can hold cases
// with embedded zero bytes; those are built with an explicit length, because a C string would stop
// at the zero.
std::string NameOf(std::string_view line, bool tarvic) {
    const Bytes bytes(line.begin(), line.end());
    return MemoFileName(bytes, tarvic);
}

// A memo's text encoded in a form, as the record walk hands it on.
Bytes Encoded(OutputForm form, std::string_view text) {
    // The buffer is kRecordBufferSize long, as in the record walk, so EncodeLine has room for text
    // that grows when encoded. The text must fit in that size. EncodeLine reads `length` and
    // writes the encoded length back into it, and the resize then drops the unused tail.
    Bytes buffer(kRecordBufferSize);
    std::memcpy(buffer.data(), text.data(), text.size());
    auto length = static_cast<std::uint16_t>(text.size());
    EncodeLine(form, buffer.data(), length);
    buffer.resize(length);
    return buffer;
}

// The name is the first line, cut at the first CR or LF. Separators, colons and zero bytes become
// "_", and ".txt" is added only when the name holds no dot, so "Trip 2.0" and ".._x" get none.
// With Tarvic on, a leading "!" plus one known marker byte is stripped: " " gives ".bas", "*"
// gives ".inc" and "+" gives ".app". That extension is added even when the name has a dot, as
// "GAME.V2.bas" shows. An unknown marker keeps the "!" and falls back to the ".txt" rule.
TEST(MemoFileNameTest, TakesTheFirstLineAndTurnsTarvicMarkersIntoExtensions) {
    struct Case {
        std::string line;
        bool tarvic;
        std::string name;
    };
    const Case cases[] = {
        {.line = "Shopping\r\nMilk\r\n\r\n", .tarvic = false, .name = "Shopping.txt"},
        {.line = "Shopping\r\nMilk\r\n\r\n", .tarvic = true, .name = "Shopping.txt"},
        {.line = "Trip 2.0\r\n\r\n", .tarvic = false, .name = "Trip 2.0"},
        {.line = "Trip 2.0\r\n\r\n", .tarvic = true, .name = "Trip 2.0"},
        {.line = "! ROBOT\r\nPRINT 1\r\n\r\n", .tarvic = true, .name = "ROBOT.bas"},
        {.line = "! ROBOT\r\nPRINT 1\r\n\r\n", .tarvic = false, .name = "! ROBOT.txt"},
        {.line = "!*MATHLIB\r\n\r\n", .tarvic = true, .name = "MATHLIB.inc"},
        {.line = "!+DEMO\r\n\r\n", .tarvic = true, .name = "DEMO.app"},
        {.line = "! GAME.V2\r\n\r\n", .tarvic = true, .name = "GAME.V2.bas"},
        {.line = "!xTOOL\r\n\r\n", .tarvic = true, .name = "!xTOOL.txt"},
        {.line = "\r\n\r\n", .tarvic = false, .name = ".txt"},
        {.line = "\r\n\r\n", .tarvic = true, .name = ".txt"},
        // "!" with nothing after it on its line carries no marker.
        {.line = "!\r\n\r\n", .tarvic = true, .name = "!.txt"},
        {.line = "!\nrest\r\n\r\n", .tarvic = true, .name = "!.txt"},
        {.line = "!", .tarvic = true, .name = "!.txt"},
        // One byte after "!" is a marker even when the line ends right after it.
        {.line = "! \r\n\r\n", .tarvic = true, .name = ".bas"},
        {.line = "!*\r\n\r\n", .tarvic = true, .name = ".inc"},
        {.line = "!x\r\n\r\n", .tarvic = true, .name = "!x.txt"},
        {.line = "!x\r\n\r\n", .tarvic = false, .name = "!x.txt"},
        // Only a leading "!" is a marker lead.
        {.line = " ! ROBOT\r\n\r\n", .tarvic = true, .name = " ! ROBOT.txt"},
        // A lone LF ends the name as a CR does.
        {.line = "Notes\nmore\r\n\r\n", .tarvic = false, .name = "Notes.txt"},
        // Separators, colons and zero bytes never reach the file system.
        {.line = std::string("a\\b/c:d\0e\r\n\r\n", 13), .tarvic = false, .name = "a_b_c_d_e.txt"},
        {.line = "../x\r\n\r\n", .tarvic = false, .name = ".._x"},
        {.line = "/etc/x\r\n\r\n", .tarvic = false, .name = "_etc_x.txt"},
        {.line = "C:\\x.y\r\n\r\n", .tarvic = false, .name = "C__x.y"},
        // An unknown marker that is a separator is replaced like the rest.
        {.line = "!/x\r\n\r\n", .tarvic = true, .name = "!_x.txt"},
        {.line = std::string("!\0x\r\n\r\n", 7), .tarvic = true, .name = "!_x.txt"},
        {.line = "! a/b\r\n\r\n", .tarvic = true, .name = "a_b.bas"},
        // Bytes above 0x7F are kept as they are.
        {.line = "Caf\xE9\r\n\r\n", .tarvic = false, .name = "Caf\xE9.txt"},
    };
    // Each failure prints the line and the flag, so a broken case in the table can be found.
    for (const Case &c : cases)
        EXPECT_EQ(NameOf(c.line, c.tarvic), c.name) << "line: " << c.line << " tarvic " << c.tarvic;
}

// The same memo gives different names because the name is taken from the encoded line, not from
// the memo text. In Txt form it stops at the CR. In PeltoraCsv the line starts with ";" and has no
// CR left, so the name runs on to the LF. Passing both flag values shows that no encoded CSV line
// ever earns a Tarvic extension.
TEST(MemoFileNameTest, DependsOnTheOutputForm) {
    const std::string_view memo = "Shop; list\rMilk\nEggs";
    struct Case {
        OutputForm form;
        std::string name;
    };
    const Case cases[] = {
        {.form = OutputForm::Txt, .name = "Shop; list.txt"},
        // CRs became "__", so the name runs on to the first LF.
        {.form = OutputForm::PeltoraCsv, .name = ";Shop, list__Milk.txt"},
        // The opening quote is part of the name; POSIX accepts it.
        {.form = OutputForm::ExcelCsv, .name = "\"Shop, list.txt"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(MemoFileName(Encoded(c.form, memo), false), c.name);
        EXPECT_EQ(MemoFileName(Encoded(c.form, memo), true), c.name);
    }
    // A CSV line never begins with "!", so no Tarvic extension is given.
    EXPECT_EQ(MemoFileName(Encoded(OutputForm::PeltoraCsv, "! ROBOT"), true), ";! ROBOT.txt");
    // In Txt form the line still begins with "! ", so the same memo gets the ".bas" extension
    // here.
    EXPECT_EQ(MemoFileName(Encoded(OutputForm::Txt, "! ROBOT"), true), "ROBOT.bas");
}

// " (n)" goes in front of the last dot, or at the end when there is no dot. For "Trip 2.0" the
// last dot sits between "2" and "0", which gives "Trip 2 (12).0". For ".txt" the dot is at index
// 0, so the name starts with a space.
TEST(MemoFileNameTest, NumberedVariantGoesInFrontOfTheLastDot) {
    EXPECT_EQ(NumberedVariant("Shopping.txt", 2), "Shopping (2).txt");
    EXPECT_EQ(NumberedVariant(".txt", 2), " (2).txt");
    EXPECT_EQ(NumberedVariant("GAME.V2.bas", 3), "GAME.V2 (3).bas");
    EXPECT_EQ(NumberedVariant("Trip 2.0", 12), "Trip 2 (12).0");
    EXPECT_EQ(NumberedVariant("NoDot", 2), "NoDot (2)");
}

// Changes the working directory for the life of the object.
class WorkingDirectory {
public:
    // The previous directory is saved before the switch, so the destructor can go back to it. The
    // working directory belongs to the whole process, so everything that runs while the object
    // lives sees the change.
    explicit WorkingDirectory(const std::filesystem::path &path)
        : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(path);
    }
    ~WorkingDirectory() { std::filesystem::current_path(previous_); }
    // Copying is deleted so that only one object ever restores the saved directory.
    WorkingDirectory(const WorkingDirectory &) = delete;
    WorkingDirectory &operator=(const WorkingDirectory &) = delete;

private:
    std::filesystem::path previous_;
};

// Write, Out, Read, Request, OutFiles and the other helpers used below come from testing::JobTest.
class OutputFilesJobTest : public testing::JobTest {};

// Four files are seeded with "earlier run", so any file the job creates or truncates would show
// up. Only Business has a record. Personal has a register with no records, and Schedule and
// Contacts have no register at all, which gives the two "Register not found" errors. None of these
// three may touch its file.
TEST_F(OutputFilesJobTest, ModeFilesAreMadeOnlyAtTheirFirstLine) {
    Write(BackupBuilder()
              .Add(fixture::Mode::Business, Language::English, {ContactRecord({"Ann"})})
              .Add(fixture::Mode::Personal, Language::English, {}));
    for (const char *name : {"Business.txt", "Personal.txt", "Schedule.txt", "Contacts_1.txt"})
        testing::WriteFile(Out(name), "earlier run");
    const auto run = RunJob(Request(VARNEX_MODE_SCHEDULE | VARNEX_MODE_BUSINESS |
                                    VARNEX_MODE_PERSONAL | VARNEX_MODE_CONTACTS));
    EXPECT_EQ(run.messages,
              (Messages{"Error: Schedule1: Register not found", "Business1: 1 record(s) converted.",
                        "Error: Contacts1: Register not found", "Done."}));
    EXPECT_EQ(Read("Business.txt"), "Ann\r\n\r\n");
    // A register without records, and modes that are missing, leave files alone.
    EXPECT_EQ(Read("Personal.txt"), "earlier run");
    EXPECT_EQ(Read("Schedule.txt"), "earlier run");
    EXPECT_EQ(Read("Contacts_1.txt"), "earlier run");
}

// Two Schedule registers, with 30 junk bytes between them and different languages, must both go
// into the one Schedule.txt. The checks show that the first register's "First meeting" comes
// before "Second meeting", and that the second register's own copy of "First meeting" comes after
// it.
TEST_F(OutputFilesJobTest, ScheduleRegistersShareOneFileInTheOrderFound) {
    fixture::ScheduleFields first;
    first.text = "First meeting";
    fixture::ScheduleFields second;
    second.text = "Second meeting";
    Write(BackupBuilder()
              .Add(fixture::Mode::Schedule, Language::English, {fixture::ScheduleRecord(first)})
              .Junk(30)
              .Add(fixture::Mode::Schedule, Language::German,
                   {fixture::ScheduleRecord(second), fixture::ScheduleRecord(first)}));
    const auto run = RunJob(Request(VARNEX_MODE_SCHEDULE));
    EXPECT_EQ(run.messages, (Messages{"Schedule1: 1 record(s) converted.",
                                      "Schedule2: 2 record(s) converted.", "Done."}));
    EXPECT_EQ(OutFiles(), Files{"Schedule.txt"});
    const std::string text = Read("Schedule.txt");
    const auto firstAt = text.find("First meeting");
    const auto secondAt = text.find("Second meeting");
    ASSERT_NE(firstAt, std::string::npos);
    ASSERT_NE(secondAt, std::string::npos);
    EXPECT_LT(firstAt, secondAt);
    // Searching from secondAt finds the copy of "First meeting" written by the second register.
    // This proves the second register was appended to the file, not written over it.
    EXPECT_NE(text.find("First meeting", secondAt), std::string::npos);
}

// Files are numbered by the register's position in the backup, not by how many files have been
// written. The empty second register gets no file and no message, so the names jump from
// Contacts_1 to Contacts_3.
TEST_F(OutputFilesJobTest, ContactsGetANumberedFileForEachRegisterThatHasLines) {
    Write(BackupBuilder()
              .Add(fixture::Mode::Contacts, Language::English, {ContactRecord({"Ann"})})
              .Add(fixture::Mode::Contacts, Language::English, {})
              .Add(fixture::Mode::Contacts, Language::English,
                   {ContactRecord({"Bob"}), ContactRecord({"Cy"})}));
    const auto run = RunJob(Request(VARNEX_MODE_CONTACTS));
    EXPECT_EQ(run.messages, (Messages{"Contacts1: 1 record(s) converted.",
                                      "Contacts3: 2 record(s) converted.", "Done."}));
    EXPECT_EQ(OutFiles(), (Files{"Contacts_1.txt", "Contacts_3.txt"}));
    EXPECT_EQ(Read("Contacts_1.txt"), "Ann\r\n\r\n");
    EXPECT_EQ(Read("Contacts_3.txt"), "Bob\r\n\r\nCy\r\n\r\n");
}

// The output directory is named "v1.0". Its dot must not be mistaken for the place where the
// number goes, so the files are still Contacts_1.txt and Contacts_2.txt.
TEST_F(OutputFilesJobTest, NumberedNamesKeepTheDotsOfTheOutputDirectory) {
    // The extension of a numbered file is its own, not that of a directory.
    SetOutName("v1.0");
    Write(BackupBuilder()
              .Add(fixture::Mode::Contacts, Language::English, {ContactRecord({"Ann"})})
              .Add(fixture::Mode::Contacts, Language::English, {ContactRecord({"Bob"})}));
    const auto run = RunJob(Request(VARNEX_MODE_CONTACTS));
    EXPECT_EQ(run.messages, (Messages{"Contacts1: 1 record(s) converted.",
                                      "Contacts2: 1 record(s) converted.", "Done."}));
    EXPECT_EQ(OutFiles(), (Files{"Contacts_1.txt", "Contacts_2.txt"}));
}

// With single memos on, each register gets a directory named after its number, and each memo
// becomes its own file in it. The memo's CRs come out as CRLF, and the file ends with a blank
// line, as in the Memo file.
TEST_F(OutputFilesJobTest, SingleMemoFilesGoToADirectoryPerRegister) {
    Write(BackupBuilder()
              .Add(fixture::Mode::Memo, Language::English,
                   {MemoRecord("Shopping\rMilk"), MemoRecord("! ROBOT\rPRINT 1")})
              .Add(fixture::Mode::Memo, Language::Spanish, {MemoRecord("Shopping\rBread")}));
    const auto run = RunJob(
        Request(VARNEX_MODE_MEMO, VARNEX_OPTION_SINGLE_MEMOS | VARNEX_OPTION_TARVIC_EXTENSIONS));
    EXPECT_EQ(run.messages, (Messages{"Memo1: 2 record(s) converted.",
                                      "Memo2: 1 record(s) converted.", "Done."}));
    EXPECT_EQ(OutFiles(), (Files{"1/ROBOT.bas", "1/Shopping.txt", "2/Shopping.txt"}));
    EXPECT_EQ(Read("1/Shopping.txt"), "Shopping\r\nMilk\r\n\r\n");
    // The file holds the whole memo, its marker included.
    EXPECT_EQ(Read("1/ROBOT.bas"), "! ROBOT\r\nPRINT 1\r\n\r\n");
    EXPECT_EQ(Read("2/Shopping.txt"), "Shopping\r\nBread\r\n\r\n");
}

// Both jobs write into the same output directory. Removing Memo_1.txt between them means the
// second OutFiles check sees only what the Contacts job wrote.
TEST_F(OutputFilesJobTest, MemoOptionsOnlyActTogetherWithMemo) {
    Write(BackupBuilder()
              .Add(fixture::Mode::Contacts, Language::English, {ContactRecord({"Ann"})})
              .Add(fixture::Mode::Memo, Language::English, {MemoRecord("! ROBOT")}));
    // Tarvic extensions without single memos: the numbered Memo file as usual.
    const auto tarvicOnly = RunJob(Request(VARNEX_MODE_MEMO, VARNEX_OPTION_TARVIC_EXTENSIONS));
    EXPECT_EQ(tarvicOnly.messages, (Messages{"Memo1: 1 record(s) converted.", "Done."}));
    EXPECT_EQ(OutFiles(), Files{"Memo_1.txt"});
    EXPECT_EQ(Read("Memo_1.txt"), "! ROBOT\r\n\r\n");
    std::filesystem::remove(Out("Memo_1.txt"));

    // Single memos without Memo selected: Contacts is written as usual.
    const auto contacts = RunJob(Request(
        VARNEX_MODE_CONTACTS, VARNEX_OPTION_SINGLE_MEMOS | VARNEX_OPTION_TARVIC_EXTENSIONS));
    EXPECT_EQ(contacts.messages, (Messages{"Contacts1: 1 record(s) converted.", "Done."}));
    EXPECT_EQ(OutFiles(), Files{"Contacts_1.txt"});
    // No register directory "1" is made when Memo is not selected, even though the single-memo
    // option is set.
    EXPECT_FALSE(std::filesystem::exists(Out("1")));
}

// The form option bits pick the output form. 0 means Txt. With both CSV bits set, the result is
// the same as PeltoraCsv alone. The single file is named from the encoded line, as MemoFileName
// does.
TEST_F(OutputFilesJobTest, SingleMemoNamesFollowTheOutputForm) {
    Write(BackupBuilder().Add(fixture::Mode::Memo, Language::English,
                              {MemoRecord("Shopping\rMilk")}));
    struct Case {
        std::uint32_t form;
        std::string file;
        std::string contents;
    };
    const Case cases[] = {
        {.form = 0, .file = "1/Shopping.txt", .contents = "Shopping\r\nMilk\r\n\r\n"},
        {.form = VARNEX_OPTION_PELTORA_CSV,
         .file = "1/;Shopping__Milk.txt",
         .contents = ";Shopping__Milk\r\n"},
        {.form = VARNEX_OPTION_PELTORA_CSV | VARNEX_OPTION_EXCEL_CSV,
         .file = "1/;Shopping__Milk.txt",
         .contents = ";Shopping__Milk\r\n"},
        // Windows refuses the double quote; POSIX creates the file.
        {.form = VARNEX_OPTION_EXCEL_CSV,
         .file = "1/\"Shopping.txt",
         .contents = "\"Shopping\r\nMilk\"\r\n"},
    };
    for (const Case &c : cases) {
        // Each case starts with no register directory, so OutFiles shows only the file made by
        // this run.
        std::filesystem::remove_all(Out("1"));
        const auto run = RunJob(Request(VARNEX_MODE_MEMO, c.form | VARNEX_OPTION_SINGLE_MEMOS));
        // On Windows the double quote makes the write fail. The job then gives three messages: the
        // warning, the summary and "Done.". The warning names the full path and opens a
        // parenthesis for the system's reason.
        if (testing::kWindows && c.form == VARNEX_OPTION_EXCEL_CSV) {
            ASSERT_EQ(run.messages.size(), 3u);
            EXPECT_TRUE(run.messages[0].starts_with("Warning: Cannot write " + Out(c.file) + " ("))
                << run.messages[0];
            EXPECT_EQ(OutFiles(), Files{});
            continue;
        }
        EXPECT_EQ(run.messages, (Messages{"Memo1: 1 record(s) converted.", "Done."}));
        EXPECT_EQ(OutFiles(), Files{c.file});
        EXPECT_EQ(Read(c.file), c.contents);
    }
}

// The order of the memos fixes the numbers. The third "Shopping" memo finds both "Shopping.txt"
// and "Shopping (2).txt" taken, the second of them by a memo with that title, so it gets "(3)",
// and "Tea" gets "(4)". The second memo without a title collides with ".txt" and becomes "
// (2).txt".
TEST_F(OutputFilesJobTest, MemosOfTheSameNameAreNumberedWithinAJob) {
    Write(BackupBuilder().Add(
        fixture::Mode::Memo, Language::English,
        {MemoRecord("Shopping\rMilk"), MemoRecord("Shopping (2)"), MemoRecord("Shopping\rEggs"),
         MemoRecord("\rno title"), MemoRecord("\ragain no title"), MemoRecord("Shopping\rTea")}));
    testing::WriteFile(Out("Other.txt"), "left alone");
    const Files expected = {
        "1/ (2).txt",         "1/.txt",         "1/Shopping (2).txt", "1/Shopping (3).txt",
        "1/Shopping (4).txt", "1/Shopping.txt", "Other.txt"};
    // Running the job twice must give the same names. This shows that numbering counts only the
    // names used in the current job, not the files already on disk. "Other.txt" lies outside the
    // register directory and must stay in place.
    for (int job = 1; job <= 2; ++job) {
        // A later job replaces the files of an earlier one instead of numbering on.
        const auto run = RunJob(Request(VARNEX_MODE_MEMO, VARNEX_OPTION_SINGLE_MEMOS));
        EXPECT_EQ(run.messages, (Messages{"Memo1: 6 record(s) converted.", "Done."}));
        EXPECT_EQ(OutFiles(), expected) << "job " << job;
        EXPECT_EQ(Read("1/Shopping.txt"), "Shopping\r\nMilk\r\n\r\n");
        EXPECT_EQ(Read("1/Shopping (2).txt"), "Shopping (2)\r\n\r\n");
        EXPECT_EQ(Read("1/Shopping (3).txt"), "Shopping\r\nEggs\r\n\r\n");
        EXPECT_EQ(Read("1/Shopping (4).txt"), "Shopping\r\nTea\r\n\r\n");
        EXPECT_EQ(Read("1/.txt"), "\r\nno title\r\n\r\n");
        EXPECT_EQ(Read("1/ (2).txt"), "\r\nagain no title\r\n\r\n");
    }
}

// "..", "." and the 300-byte name still have no place to go after the unsafe bytes are replaced.
// "1/.." and "1/." name directories, and the long name is too long for the file system. Each gives
// a warning, but all seven records are still counted. The three other memos with separators come
// out as flat names inside "1".
TEST_F(OutputFilesJobTest, MemoNamesNeverLeaveTheRegisterDirectory) {
    const std::string longName(300, 'a');
    Write(BackupBuilder().Add(
        fixture::Mode::Memo, Language::English,
        {MemoRecord("a/b\\c:d"), MemoRecord("../escape"), MemoRecord("/etc/x"), MemoRecord(".."),
         MemoRecord("."), MemoRecord(longName), MemoRecord("Last")}));
    const auto run = RunJob(Request(VARNEX_MODE_MEMO, VARNEX_OPTION_SINGLE_MEMOS));
    EXPECT_EQ(run.messages, (Messages{"Warning: Cannot write " + Out("1/..") + " (" +
                                          std::string(testing::kReasonIsADirectory) + ")",
                                      "Warning: Cannot write " + Out("1/.") + " (" +
                                          std::string(testing::kReasonIsADirectory) + ")",
                                      "Warning: Cannot write " + Out("1/" + longName + ".txt") +
                                          " (" + std::string(testing::kReasonNameTooLong) + ")",
                                      "Memo1: 7 record(s) converted.", "Done."}));
    // Any write warning makes the exit code 2, even when the job ends normally.
    EXPECT_EQ(cli::ExitCodeOf(run.outcome), 2);
    // Listing the whole scratch directory, not just the output, shows that nothing was written
    // outside out/1.
    EXPECT_EQ(ListFiles(Scratch()), (Files{"backup.jvb", "out/1/.._escape", "out/1/Last.txt",
                                           "out/1/_etc_x.txt", "out/1/a_b_c_d.txt"}));
}

// The output directory does not exist, so every file fails. Each path is told once, however many
// lines go to it: three Business records give one warning. The two memos titled "Note" give a
// single warning for 1/Note.txt. Contacts_1 and Contacts_2 are separate paths, so each is told.
TEST_F(OutputFilesJobTest, AMissingOutputDirectoryIsReportedOncePerPath) {
    Write(BackupBuilder()
              .Add(fixture::Mode::Business, Language::English,
                   {ContactRecord({"A"}), ContactRecord({"B"}), ContactRecord({"C"})})
              .Add(fixture::Mode::Contacts, Language::English,
                   {ContactRecord({"D"}), ContactRecord({"E"})})
              .Add(fixture::Mode::Contacts, Language::English, {ContactRecord({"F"})})
              .Add(fixture::Mode::Memo, Language::English,
                   {MemoRecord("Note"), MemoRecord("Note"), MemoRecord("Other")})
              .Add(fixture::Mode::Sketch, Language::English,
                   {fixture::SketchRecord("One", fixture::SmallBmp(8, 8)),
                    fixture::SketchRecord("Two", fixture::SmallBmp(8, 8))}));
    ExportRequest request =
        Request(VARNEX_MODE_BUSINESS | VARNEX_MODE_CONTACTS | VARNEX_MODE_MEMO | VARNEX_MODE_SKETCH,
                VARNEX_OPTION_SINGLE_MEMOS);
    const std::string missing = ScratchPath("missing");
    request.outputDirectory = missing;
    const std::string reason = " (" + std::string(testing::kReasonNoSuchDirectory) + ")";
    const Messages expected = {
        "Warning: Cannot write " + missing + testing::Native("/Business.txt") + reason,
        "Business1: 3 record(s) converted.",
        "Warning: Cannot write " + missing + testing::Native("/Contacts_1.txt") + reason,
        "Contacts1: 2 record(s) converted.",
        "Warning: Cannot write " + missing + testing::Native("/Contacts_2.txt") + reason,
        "Contacts2: 1 record(s) converted.",
        // Only one level is made: the register directory cannot be.
        "Warning: Cannot write " + missing + testing::Native("/1/Note.txt") + reason,
        "Warning: Cannot write " + missing + testing::Native("/1/Other.txt") + reason,
        "Memo1: 3 record(s) converted.",
        "Warning: Cannot write " + missing + testing::Native("/Sketch1.bmp") + reason,
        "Warning: Cannot write " + missing + testing::Native("/Sketch.txt") + reason,
        "Warning: Cannot write " + missing + testing::Native("/Sketch2.bmp") + reason,
        "Sketch1: 2 record(s) converted.", "Done."};
    // Each job tells its own failures again.
    for (int job = 1; job <= 2; ++job) {
        // The same request runs twice, and both runs must give the full list of warnings again.
        // The job still ends as Done, with outputFailed set.
        const auto run = RunJob(request);
        EXPECT_EQ(run.messages, expected) << "job " << job;
        EXPECT_EQ(run.outcome.end, ExportEnd::Done);
        EXPECT_TRUE(run.outcome.outputFailed);
        // Every "Cannot write" counts, the summary does not.
        EXPECT_EQ(run.outcome.problems,
                  std::count_if(expected.begin(), expected.end(), [](const std::string &line) {
                      return line.starts_with("Warning: Cannot write");
                  }));
        EXPECT_EQ(cli::ExitCodeOf(run.outcome), 2);
    }
    // Neither job created the missing directory.
    EXPECT_FALSE(std::filesystem::exists(missing));
}

// The size limit works on each file, not on the job. Together the Business lines run past six
// bytes, so that file fails once. Among the memos, "Full of words" is too long, but "K\r\n\r\n" is
// five bytes and is still written afterwards.
TEST_F(OutputFilesJobTest, AFailedWriteIsReportedOncePerPath) {
    if (!testing::kFileSizeLimitWorks) GTEST_SKIP() << "no file size limit on this system";
    Write(BackupBuilder()
              .Add(fixture::Mode::Business, Language::English,
                   {ContactRecord({"A"}), ContactRecord({"B"}), ContactRecord({"C"})})
              .Add(fixture::Mode::Memo, Language::English,
                   {MemoRecord("Full of words"), MemoRecord("K")}));
    Messages messages;
    ExportOutcome outcome;
    {
        // Files open, but refuse every byte past the sixth.
        const testing::FileSizeLimit limit(6);
        const auto run =
            RunJob(Request(VARNEX_MODE_BUSINESS | VARNEX_MODE_MEMO, VARNEX_OPTION_SINGLE_MEMOS));
        messages = run.messages;
        outcome = run.outcome;
    }
    const std::string reason = " (File too large)";
    EXPECT_EQ(messages, (Messages{"Warning: Cannot write " + Out("Business.txt") + reason,
                                  "Business1: 3 record(s) converted.",
                                  "Warning: Cannot write " + Out("1/Full of words.txt") + reason,
                                  "Memo1: 2 record(s) converted.", "Done."}));
    EXPECT_EQ(cli::ExitCodeOf(outcome), 2);
    EXPECT_EQ(Read("1/K.txt"), "K\r\n\r\n");
}

// Enough contacts for their lines to pass the output buffer more than once.
std::vector<Bytes> ManyContacts(int count) {
    // Each record has a numbered name and a fixed phone number, so every line is different and the
    // total size grows with `count`.
    std::vector<Bytes> records;
    for (int i = 1; i <= count; ++i)
        records.push_back(ContactRecord({"Name " + std::to_string(i), "+44 20 7946 0000"}));
    return records;
}

// A first run with no limit gives the reference contents, which must be longer than two output
// buffers. The second run caps the file at one buffer plus 1000 bytes. One gathered piece fits and
// the next fails part way. The file must then hold exactly the first `limit` bytes of the
// reference, and the failure is told only once, even though thousands of lines follow.
TEST_F(OutputFilesJobTest, AGatheredWriteThatFailsIsToldOnceBeforeTheRegistersEnd) {
    if (!testing::kFileSizeLimitWorks) GTEST_SKIP() << "no file size limit on this system";
    constexpr int kCount = 5000;
    Write(BackupBuilder().Add(fixture::Mode::Business, Language::English, ManyContacts(kCount)));
    const auto whole = RunJob(Request(VARNEX_MODE_BUSINESS));
    const std::string expected = Read("Business.txt");
    ASSERT_GT(expected.size(), 2 * kOutputBufferSize);
    std::filesystem::remove(Out("Business.txt"));

    // The first gathered piece is written, the second fails part way.
    const std::size_t limit = kOutputBufferSize + 1000;
    testing::JobRun run;
    {
        const testing::FileSizeLimit sizeLimit(limit);
        run = RunJob(Request(VARNEX_MODE_BUSINESS));
    }
    EXPECT_EQ(
        run.messages,
        (Messages{"Warning: Cannot write " + Out("Business.txt") + " (File too large)",
                  "Business1: " + std::to_string(kCount) + " record(s) converted.", "Done."}));
    EXPECT_EQ(cli::ExitCodeOf(run.outcome), 2);
    EXPECT_EQ(Read("Business.txt"), expected.substr(0, limit));
    // The run with no limit has the same summary line and no warning.
    EXPECT_EQ(whole.messages, (Messages{run.messages[1], "Done."}));
}

// An error thrown by the message sink.
struct SinkStopped {};

// The full run gives four messages: the Business1, Contacts1 and Contacts2 summaries, and "Done.".
// Each pass throws from the sink at one of them. The exception must leave RunExport, and every
// file whose summary has already been told must be complete on disk. No later file may exist.
TEST_F(OutputFilesJobTest, AnErrorFromTheMessageSinkFindsTheLinesWritten) {
    Write(BackupBuilder()
              .Add(fixture::Mode::Business, Language::English, ManyContacts(3))
              .Add(fixture::Mode::Contacts, Language::English, ManyContacts(2))
              .Add(fixture::Mode::Contacts, Language::English, ManyContacts(4)));
    const std::uint32_t mask = VARNEX_MODE_BUSINESS | VARNEX_MODE_CONTACTS;
    const auto whole = RunJob(Request(mask));
    const Files files = OutFiles();
    std::vector<std::string> contents;
    for (const std::string &file : files) contents.push_back(Read(file));
    ASSERT_EQ(files, (Files{"Business.txt", "Contacts_1.txt", "Contacts_2.txt"}));

    // Stopped at each message in turn: every line before it is in its file.
    for (std::size_t stop = 0; stop < whole.messages.size(); ++stop) {
        std::filesystem::remove_all(OutDir());
        std::filesystem::create_directories(OutDir());
        std::size_t told = 0;
        EXPECT_THROW(RunExport(Request(mask),
                               [&](std::string_view) {
                                   // `told` counts the messages delivered. The throw happens on
                                   // the message at index `stop`, after the messages before it
                                   // have gone through.
                                   if (told++ == stop) throw SinkStopped();
                               }),
                     SinkStopped);
        // The message at index stop ends Business1, Contacts1, Contacts2 or the job.
        const std::size_t filesDone = std::min<std::size_t>(stop + 1, files.size());
        EXPECT_EQ(OutFiles(), Files(files.begin(), files.begin() + filesDone)) << stop;
        for (std::size_t i = 0; i < filesDone; ++i)
            EXPECT_EQ(Read(files[i]), contents[i]) << files[i] << " at message " << stop;
    }
}

// The sink creates the directory on every message, so it exists from the moment the first failure
// is told. Line A is lost. B and C must then be written, because a failed path is tried again on
// its next line. The single warning still makes the exit code 2.
TEST_F(OutputFilesJobTest, LinesAfterAFailureTryAgain) {
    Write(BackupBuilder().Add(fixture::Mode::Business, Language::English,
                              {ContactRecord({"A"}), ContactRecord({"B"}), ContactRecord({"C"})}));
    ExportRequest request = Request(VARNEX_MODE_BUSINESS);
    const std::string later = ScratchPath("later");
    request.outputDirectory = later;
    // The directory appears while the job runs, right after the first failure.
    Messages messages;
    const ExportOutcome outcome = RunExport(request, [&](std::string_view text) {
        messages.emplace_back(text);
        std::filesystem::create_directories(later);
    });
    EXPECT_EQ(messages,
              (Messages{"Warning: Cannot write " + later + testing::Native("/Business.txt") + " (" +
                            std::string(testing::kReasonNoSuchDirectory) + ")",
                        "Business1: 3 record(s) converted.", "Done."}));
    EXPECT_EQ(ReadFile(later + testing::Native("/Business.txt")), "B\r\n\r\nC\r\n\r\n");
    EXPECT_EQ(cli::ExitCodeOf(outcome), 2);
}

// A directory placed at the file's path makes the first line fail, and the sink removes it after
// that first message. The file made on the next line must start with its head and end with its
// tail: the BOM, the CSV header or BEGIN:VCALENDAR. The lost first record, "Dentist" or "A", must
// not appear.
TEST_F(OutputFilesJobTest, AFileMadeOnARetryBeginsWithItsHead) {
    fixture::ScheduleFields first, second;
    first.text = "Dentist";
    second.text = "Barber";
    Write(BackupBuilder()
              .Add(fixture::Mode::Schedule, Language::English,
                   {fixture::ScheduleRecord(first), fixture::ScheduleRecord(second)})
              .Add(fixture::Mode::Business, Language::English,
                   {ContactRecord({"A"}), ContactRecord({"B"})}));
    struct Case {
        std::uint32_t mask;
        std::uint32_t options;
        std::string file;
        std::string begins;  // what the file begins with
        std::string ends;
    };
    const Case cases[] = {
        {VARNEX_MODE_BUSINESS, VARNEX_OPTION_EXCEL_CSV | VARNEX_OPTION_UTF8, "Business.txt",
         "\xEF\xBB\xBF\"B\"\r\n", "\"B\"\r\n"},
        {VARNEX_MODE_SCHEDULE, VARNEX_OPTION_SPREADSHEET_CSV, "Schedule.csv",
         "\xEF\xBB\xBF"
         "Date,End date,Start time,End time,Alarm time,Text\r\n2024-03-05,",
         ",Barber\r\n"},
        {VARNEX_MODE_SCHEDULE, VARNEX_OPTION_STANDARD_FILES, "Schedule.ics", "BEGIN:VCALENDAR\r\n",
         "END:VCALENDAR\r\n"},
    };
    for (const Case &c : cases) {
        // Something stands at the file's name until its first failure is told.
        std::filesystem::remove_all(OutDir());
        // create_directories makes an empty directory named like the file. std::filesystem::remove
        // can delete it later only because it is empty.
        std::filesystem::create_directories(Out(c.file));
        Messages messages;
        const ExportOutcome outcome =
            RunExport(Request(c.mask, c.options), [&](std::string_view text) {
                messages.emplace_back(text);
                if (messages.size() == 1) std::filesystem::remove(Out(c.file));
            });
        ASSERT_EQ(messages.size(), 3u) << c.file;
        EXPECT_TRUE(messages[0].starts_with("Warning: Cannot write " + Out(c.file))) << messages[0];
        const std::string contents = Read(c.file);
        EXPECT_TRUE(contents.starts_with(c.begins)) << c.file << ": " << contents;
        EXPECT_TRUE(contents.ends_with(c.ends)) << c.file << ": " << contents;
        EXPECT_EQ(contents.find("Dentist"), std::string::npos);
        EXPECT_EQ(cli::ExitCodeOf(outcome), 2);
    }
}

// A JSON lines path follows the same rule as the other files. Record A is lost while a directory
// blocks the path, and record B is written once the path is free.
TEST_F(OutputFilesJobTest, AJsonLinesFileIsTriedAgainAfterAFailureLikeEveryFile) {
    Write(BackupBuilder().Add(fixture::Mode::Business, Language::English,
                              {ContactRecord({"A"}), ContactRecord({"B"})}));
    std::filesystem::create_directories(Out("records.jsonl"));
    ExportRequest request = Request(VARNEX_MODE_BUSINESS);
    request.jsonLinesPath = Out("records.jsonl");
    Messages messages;
    const ExportOutcome outcome = RunExport(request, [&](std::string_view text) {
        messages.emplace_back(text);
        if (messages.size() == 1) std::filesystem::remove(Out("records.jsonl"));
    });
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_TRUE(messages[0].starts_with("Warning: Cannot write " + Out("records.jsonl")));
    const std::string lines = Read("records.jsonl");
    EXPECT_EQ(lines.find("\"A\""), std::string::npos);
    EXPECT_NE(lines.find("\"texts\":[\"B\"]"), std::string::npos) << lines;
    EXPECT_EQ(cli::ExitCodeOf(outcome), 2);
}

// In the standard-files form every memo must be written, with no warning and exit code 0. Names
// are UTF-8 and cut to fit. The 300 ASCII bytes keep 251, which with ".txt" makes 255. Each "é"
// takes two bytes, so 125 of them fill 250 bytes, and the cut stops there rather than split a
// character. With ".txt" that makes 254.
TEST_F(OutputFilesJobTest, StandardFormMemosAreAlwaysWrittenWhateverTheirNames) {
    const std::string ascii(300, 'a');
    const std::string accented(200, '\xE9');  // é
    Write(BackupBuilder().Add(fixture::Mode::Memo, Language::English,
                              {MemoRecord(ascii + "\rlong"), MemoRecord(accented + "\rlong too"),
                               MemoRecord("Tab\there <?>\rodd"), MemoRecord("NUL\rdevice")}));
    const auto run = RunJob(Request(VARNEX_MODE_MEMO, VARNEX_OPTION_STANDARD_FILES));
    EXPECT_EQ(run.messages, (Messages{"Memo1: 4 record(s) converted.", "Done."}));
    EXPECT_EQ(cli::ExitCodeOf(run.outcome), 0);
    std::string cutAccented;
    for (int i = 0; i < 125; ++i) cutAccented += "\xC3\xA9";
    // Windows refuses a TAB, "<", "?" and ">" in a name, and takes NUL for a device.
    const std::string odd = testing::kWindows ? "Tab_here ___.txt" : "Tab\there <?>.txt";
    const std::string device = testing::kWindows ? "_NUL.txt" : "NUL.txt";
    Files expected = {"1/" + std::string(251, 'a') + ".txt", "1/" + cutAccented + ".txt",
                      "1/" + odd, "1/" + device};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(OutFiles(), expected);
    // A standard-form file ends each line with one CRLF and has no blank line at the end.
    EXPECT_EQ(Read("1/" + device), "NUL\r\ndevice\r\n");
}

// The same nine titles are tried in both the single-memo and the standard-files forms. On POSIX
// every title keeps its own name. On Windows, names that would end up on the same file are
// numbered instead. For example, "nul.txt" gets the "_" for devices, then collides with "_NUL.txt"
// when case is ignored, and becomes "_nul (2).txt".
TEST_F(OutputFilesJobTest, EveryMemoKeepsAFileOfItsOwnOnThisPlatform) {
    Write(
        BackupBuilder().Add(fixture::Mode::Memo, Language::English,
                            {MemoRecord("NUL"), MemoRecord("nul.txt"), MemoRecord("COM1"),
                             MemoRecord("Caf\xE9"), MemoRecord("a.b"), MemoRecord("a.b."),
                             MemoRecord("a.b "), MemoRecord("Shopping"), MemoRecord("SHOPPING")}));
    // Windows takes NUL and COM1 for devices, "a.b." and "a.b " for "a.b",
    // and "SHOPPING" for "Shopping"; its names are Unicode.
    const Files posix = {"1/COM1.txt", "1/NUL.txt", "1/SHOPPING.txt", "1/Shopping.txt",
                         "1/a.b",      "1/a.b ",    "1/a.b.",         "1/nul.txt"};
    const Files windows = {"1/SHOPPING (2).txt", "1/Shopping.txt", "1/_COM1.txt", "1/_NUL.txt",
                           "1/_nul (2).txt",     "1/a (2).b",      "1/a.b",       "1/a.b (2)"};
    for (const std::uint32_t form :
         {std::uint32_t{VARNEX_OPTION_SINGLE_MEMOS}, std::uint32_t{VARNEX_OPTION_STANDARD_FILES}}) {
        std::filesystem::remove_all(Out("1"));
        const auto run = RunJob(Request(VARNEX_MODE_MEMO, form));
        EXPECT_EQ(run.messages, (Messages{"Memo1: 9 record(s) converted.", "Done."}));
        // The organizer's "é" is a Unicode name on Windows and in the UTF-8 form.
        const std::string cafe =
            testing::kWindows || form == VARNEX_OPTION_STANDARD_FILES ? "Caf\xC3\xA9" : "Caf\xE9";
        Files expected = testing::kWindows ? windows : posix;
        expected.push_back("1/" + cafe + ".txt");
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(OutFiles(), expected) << "form " << form;
        const std::string device = testing::kWindows ? "_NUL.txt" : "NUL.txt";
        // The single-memo form ends the memo with a blank line, and the standard form does not.
        const std::string lineEnd = form == VARNEX_OPTION_SINGLE_MEMOS ? "\r\n\r\n" : "\r\n";
        EXPECT_EQ(Read("1/" + device), "NUL" + lineEnd);
        EXPECT_EQ(Read(testing::kWindows ? "1/SHOPPING (2).txt" : "1/SHOPPING.txt"),
                  "SHOPPING" + lineEnd);
    }
}

// An empty outputDirectory sends every file, the register directory included, into the current
// working directory. The fixture's own output directory must stay empty.
TEST_F(OutputFilesJobTest, AnEmptyOutputDirectoryIsTheCurrentDirectory) {
    Write(BackupBuilder()
              .Add(fixture::Mode::Business, Language::English, {ContactRecord({"Ann"})})
              .Add(fixture::Mode::Contacts, Language::English, {ContactRecord({"Bob"})})
              .Add(fixture::Mode::Memo, Language::English, {MemoRecord("Shopping")}));
    // `here` is declared before the inner block, so the working directory is restored before the
    // temporary directory is listed and later removed.
    const TempDir here;
    {
        const WorkingDirectory inHere(here.Path());
        ExportRequest request =
            Request(VARNEX_MODE_BUSINESS | VARNEX_MODE_CONTACTS | VARNEX_MODE_MEMO,
                    VARNEX_OPTION_SINGLE_MEMOS);
        // Clearing the field is what selects the current directory. Request fills it in otherwise.
        request.outputDirectory.clear();
        const auto run = RunJob(request);
        EXPECT_EQ(run.messages, (Messages{"Business1: 1 record(s) converted.",
                                          "Contacts1: 1 record(s) converted.",
                                          "Memo1: 1 record(s) converted.", "Done."}));
        EXPECT_EQ(cli::ExitCodeOf(run.outcome), 0);
    }
    EXPECT_EQ(ListFiles(here.Path()), (Files{"1/Shopping.txt", "Business.txt", "Contacts_1.txt"}));
    EXPECT_EQ(ReadFile(here.Path() / "Contacts_1.txt"), "Bob\r\n\r\n");
    EXPECT_TRUE(OutFiles().empty());
}

}  // namespace
}  // namespace varnex
