// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The job as a whole: which messages arrive in which order, which files are
// written, and how the job ends.
#include <gtest/gtest.h>

#include "backup_builder.h"
#include "exit_codes.h"
#include "job_fixture.h"
#include "varnex/records.h"

namespace varnex {
namespace {

using fixture::BackupBuilder;
using fixture::ContactRecord;
using fixture::Language;
using fixture::MemoRecord;
using fixture::Mode;
using fixture::RegisterSpec;
using testing::RunJob;
using Messages = std::vector<std::string>;

// The exact text is compared, including its wording and the address, so any change to the message
// must be made here too.
const std::string kNotSupported =
    "Error! This software not yet support this JVB file! Please, send this JVB file to "
    "support@varnex.example E-mail address for examination!";

class ExportJobTest : public testing::JobTest {};

// A carriage return inside a memo comes out as CRLF, and each record is followed by an empty line.
TEST_F(ExportJobTest, ConvertsAMemoRegisterToItsNumberedFile) {
    Write(BackupBuilder().Junk(100).Add(Mode::Memo, Language::English,
                                        {MemoRecord("Shopping\rMilk"), MemoRecord("Call Bob")}));
    const auto run = RunJob(Request(VARNEX_MODE_MEMO));
    EXPECT_EQ(run.messages, (Messages{"Memo1: 2 record(s) converted.", "Done."}));
    EXPECT_EQ(run.outcome.end, ExportEnd::Done);
    EXPECT_EQ(Read("Memo_1.txt"), "Shopping\r\nMilk\r\n\r\nCall Bob\r\n\r\n");
}

// Stopping throws ExportStopped out of RunExport instead of returning, and no message is sent at
// all, neither the register's summary nor "Done.".
TEST_F(ExportJobTest, StopsBetweenRecordsWithItsFileClosedAndNoSummary) {
    Write(BackupBuilder().Add(Mode::Memo, Language::English,
                              {MemoRecord("One"), MemoRecord("Two"), MemoRecord("Three")}));
    ExportRequest request = Request(VARNEX_MODE_MEMO);
    int asked = 0;
    // The callback is asked once before each record, so returning true on its third call stops the
    // job with two records written.
    request.stopRequested = [&asked] { return ++asked == 3; };  // before the third record
    Messages messages;
    EXPECT_THROW(RunExport(request, [&](std::string_view text) { messages.emplace_back(text); }),
                 ExportStopped);
    EXPECT_EQ(asked, 3);
    EXPECT_TRUE(messages.empty());
    // Complete lines only: the file was closed (and so flushed) on the way out.
    EXPECT_EQ(Read("Memo_1.txt"), "One\r\n\r\nTwo\r\n\r\n");
}

// Asking for progress must change neither the messages nor the files, and it reports once for each
// record across both registers.
TEST_F(ExportJobTest, TellsWhereItIsBeforeEveryRecordAndWritesTheSame) {
    Write(BackupBuilder()
              .Junk(100)
              .Add(Mode::Memo, Language::English, {MemoRecord("One"), MemoRecord("Two")})
              .Add(Mode::Memo, Language::English, {MemoRecord("Three")}));
    // A run without a progress callback gives the messages and files that the second run must
    // match.
    const auto quiet = RunJob(Request(VARNEX_MODE_MEMO));
    const std::string written = Read("Memo_1.txt") + Read("Memo_2.txt");
    ExportRequest request = Request(VARNEX_MODE_MEMO);
    std::vector<ExportProgress> told;
    request.progress = [&told](const ExportProgress &progress) { told.push_back(progress); };
    const auto run = RunJob(request);
    EXPECT_EQ(run.messages, quiet.messages);
    EXPECT_EQ(Read("Memo_1.txt") + Read("Memo_2.txt"), written);
    ASSERT_EQ(told.size(), 3U);
    EXPECT_EQ(told[0].mode, decltype(ExportProgress::mode)::Memo);
    // Register numbers count registers of the mode, so the two records of the first register both
    // report 1 and the record of the second reports 2.
    EXPECT_EQ(told[1].registerNumber, 1);
    EXPECT_EQ(told[2].registerNumber, 2);
    // The first position lies past the 100 junk bytes, and the positions only grow, staying inside
    // the file.
    EXPECT_GT(told[0].position, 100);
    EXPECT_LT(told[0].position, told[1].position);
    EXPECT_LT(told[1].position, told[2].position);
    EXPECT_LT(told[2].position,
              static_cast<std::int64_t>(std::filesystem::file_size(BackupPath())));
}

TEST_F(ExportJobTest, NoModeSelectedReadsNothingAndReportsTheFileUnsupported) {
    Write(BackupBuilder().Add(Mode::Memo, Language::English, {MemoRecord("x")}));
    // A mask of 0 selects no mode, so nothing is read and the job reports the file as unsupported,
    // which maps to exit code 2.
    const auto run = RunJob(Request(0));
    EXPECT_EQ(run.messages, Messages{kNotSupported});
    EXPECT_EQ(run.outcome.end, ExportEnd::NotSupported);
    EXPECT_EQ(cli::ExitCodeOf(run.outcome), 2);
}

TEST_F(ExportJobTest, ABackupThatCannotBeOpenedIsNamedExactlyAsGiven) {
    // A missing file, an empty path, a directory, and a path through a directory that does not
    // exist all fail to open.
    for (const std::string &path : {ScratchPath("missing.jvb"), std::string(), Scratch().string(),
                                    std::string("./no such/dir/../x.jvb")}) {
        ExportRequest request = Request(VARNEX_MODE_ALL);
        request.backupFilePath = path;
        const auto run = RunJob(request);
        // The path appears exactly as given, unresolved ("../" stays in it), after "Error:" and
        // two spaces.
        EXPECT_EQ(run.messages, Messages{"Error:  File not found (" + path + ")"});
        EXPECT_EQ(run.outcome.end, ExportEnd::BackupNotOpened);
        EXPECT_EQ(cli::ExitCodeOf(run.outcome), 2);
    }
}

TEST_F(ExportJobTest, AnEmptyBackupStopsAtTheFirstRead) {
    Write(BackupBuilder());
    // Schedule is the first mode the job tries; its first read fails, so the job ends there and
    // Memo is never tried.
    const auto run = RunJob(Request(VARNEX_MODE_SCHEDULE | VARNEX_MODE_MEMO));
    EXPECT_EQ(run.messages, Messages{"Error: Schedule1: Out of file (1)"});
    EXPECT_EQ(run.outcome.end, ExportEnd::TruncatedBackup);
    EXPECT_EQ(cli::ExitCodeOf(run.outcome), 1);
}

TEST_F(ExportJobTest, ToDoIsNamedToDoAndWritesTodoTxt) {
    fixture::TodoFields todo;
    todo.text = "Buy milk";
    const fixture::Bytes record = fixture::TodoRecord(todo);
    Write(BackupBuilder().Add(Mode::Todo, Language::English, {record, record, record}));
    const auto run = RunJob(Request(VARNEX_MODE_TODO));
    EXPECT_EQ(run.messages, (Messages{"To-do1: 3 record(s) converted.", "Done."}));
    EXPECT_TRUE(OutExists("Todo.txt"));
}

TEST_F(ExportJobTest, ARegisterWithoutRecordsIsFoundButConvertsNothing) {
    Write(BackupBuilder().Add(Mode::Contacts, Language::German, {}));
    const auto run = RunJob(Request(VARNEX_MODE_CONTACTS));
    // Finding a register with no records gives neither a summary line nor an output file, and the
    // job exits with 0.
    EXPECT_EQ(run.messages, Messages{"Warning: No data item for conversion"});
    EXPECT_EQ(run.outcome.end, ExportEnd::NoDataItem);
    EXPECT_EQ(cli::ExitCodeOf(run.outcome), 0);
    EXPECT_FALSE(OutExists("Contacts_1.txt"));
}

TEST_F(ExportJobTest, AMissingModeIsReportedAndTheOthersStillConvert) {
    Write(BackupBuilder().Add(Mode::Business, Language::French, {ContactRecord({"Ann", "Bee"})}));
    const auto run =
        RunJob(Request(VARNEX_MODE_SCHEDULE | VARNEX_MODE_BUSINESS | VARNEX_MODE_EXPENSE));
    // Each missing mode is reported in turn and the job goes on, ending with "Done." because
    // Business converted a record.
    EXPECT_EQ(run.messages,
              (Messages{"Error: Schedule1: Register not found", "Business1: 1 record(s) converted.",
                        "Error: Expense1: Register not found", "Done."}));
    // The entries of a contact record are joined by tabs.
    EXPECT_EQ(Read("Business.txt"), "Ann\tBee\r\n\r\n");
}

TEST_F(ExportJobTest, ContactsGetAFilePerRegisterOtherModesShareOne) {
    Write(
        BackupBuilder()
            .Add(Mode::Contacts, Language::English, {ContactRecord({"Ann"})})
            .Junk(40)
            .Add(Mode::Contacts, Language::Spanish, {ContactRecord({"Bob"}), ContactRecord({"Cy"})})
            .Add(Mode::Personal, Language::English, {ContactRecord({"P1"})})
            .Add(Mode::Personal, Language::Italian, {ContactRecord({"P2"})}));
    // Both Contacts registers lie before the Personal ones; with both modes selected the Contacts
    // search finds neither, while on its own it finds both.
    const auto run = RunJob(Request(VARNEX_MODE_CONTACTS | VARNEX_MODE_PERSONAL));
    // Personal comes before Contacts in the visit, so it searches from the start.
    EXPECT_EQ(run.messages,
              (Messages{"Personal1: 1 record(s) converted.", "Personal2: 1 record(s) converted.",
                        "Error: Contacts1: Register not found", "Done."}));
    // Personal registers share one file, in the order they appear in the backup.
    EXPECT_EQ(Read("Personal.txt"), "P1\r\n\r\nP2\r\n\r\n");

    const auto contactsOnly = RunJob(Request(VARNEX_MODE_CONTACTS));
    EXPECT_EQ(contactsOnly.messages, (Messages{"Contacts1: 1 record(s) converted.",
                                               "Contacts2: 2 record(s) converted.", "Done."}));
    // Each Contacts register gets a numbered file of its own, and the junk bytes between the two
    // registers do not stop the second from being found.
    EXPECT_EQ(Read("Contacts_1.txt"), "Ann\r\n\r\n");
    EXPECT_EQ(Read("Contacts_2.txt"), "Bob\r\n\r\nCy\r\n\r\n");
}

// The C entry: the same job, its messages through MessageProc with the
// context handed back unchanged.
void CollectMessage(const char *text, void *context) {
    // The context is the Messages vector passed to ExportBackup, handed back unchanged with each
    // message.
    static_cast<Messages *>(context)->emplace_back(text);
}

TEST_F(ExportJobTest, TheCEntryHandsEveryMessageAndTheContextToTheCallback) {
    Write(BackupBuilder().Add(Mode::Memo, Language::English, {MemoRecord("a"), MemoRecord("b")}));
    // This request is built only to get the output directory; the call below gives the mask and
    // options itself.
    const ExportRequest request = Request(0);
    Messages messages;
    ExportBackup(request.outputDirectory.c_str(), BackupPath().c_str(),
                 VARNEX_MODE_MEMO | VARNEX_MODE_SKETCH | 0x7FFFFE00, 0, CollectMessage, &messages);
    EXPECT_EQ(messages, (Messages{"Memo1: 2 record(s) converted.",
                                  "Error: Sketch1: Register not found", "Done."}));
    EXPECT_EQ(Read("Memo_1.txt"), "a\r\n\r\nb\r\n\r\n");

    // An empty backup ends the job early: the call returns all the same.
    Write(BackupBuilder());
    messages.clear();
    ExportBackup(request.outputDirectory.c_str(), BackupPath().c_str(), VARNEX_MODE_ALL, 0,
                 CollectMessage, &messages);
    // The job stops at the first read, and ExportBackup still returns to the caller after sending
    // that single message.
    EXPECT_EQ(messages, Messages{"Error: Schedule1: Out of file (1)"});
}

}  // namespace
}  // namespace varnex
