// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// Damaged and truncated backups: every way a file can end early or hold
// absurd lengths ends with a plain message, never with a read past the data.
#include <gtest/gtest.h>

#include "backup_builder.h"
#include "job_fixture.h"

namespace varnex {
namespace {

using fixture::BackupBuilder;
using fixture::Bytes;
using fixture::Language;
using fixture::MemoRecord;
using fixture::Mode;
using fixture::RegisterSpec;
using testing::JobRun;
using testing::ReadFile;
using testing::RunJob;
using Messages = std::vector<std::string>;

class DamagedBackupTest : public testing::JobTest {
protected:
    // Stores the given unencrypted bytes as the backup and runs one job over them; the last test
    // checks that the stored file equals fixture::Transform of those bytes, so callers build plain
    // data and never the stored form.
    JobRun ExportPlain(const Bytes &plain, std::uint32_t mask, std::uint32_t options = 0) {
        WritePlain(plain);
        return RunJob(Request(mask, options));
    }
};

// Every register these tests build is English, so only the mode and the records vary from case to
// case.
RegisterSpec Spec(Mode mode, std::vector<Bytes> records) {
    return fixture::MakeRegister(mode, Language::English, std::move(records));
}

// Both inputs must end the same way: Memo reports an incomplete register, the Sketch search still
// runs and finds nothing, and with no record converted the job closes on the no-data warning
// instead of "Done.".
TEST_F(DamagedBackupTest, AHeaderRunningPastTheDataLeavesTheRegisterEmpty) {
    const Bytes full = fixture::RegisterBytes(Spec(Mode::Memo, {}));
    // Cut inside the header, and a header whose extension claims more than there is.
    const Bytes cut(full.begin(), full.begin() + 30);
    RegisterSpec longExtension = Spec(Mode::Memo, {MemoRecord("x")});
    longExtension.extension = Bytes(10, 0);
    Bytes overlong = fixture::RegisterBytes(longExtension);
    // Low byte first, the two bytes give 0xEA60, that is 60000, against the ten extension bytes
    // really present.
    overlong[21 + 24] = 0x60;  // extension length 0xEA60
    overlong[21 + 25] = 0xEA;

    for (const Bytes &plain : {cut, overlong}) {
        const auto run = ExportPlain(plain, VARNEX_MODE_MEMO | VARNEX_MODE_SKETCH);
        EXPECT_EQ(run.messages, (Messages{"Error: Memo1: Register is incomplete",
                                          "Error: Sketch1: Register not found",
                                          "Warning: No data item for conversion"}));
    }
}

// A record that runs past the data must not undo the records before it: those are still written
// and counted, and the outcome records the loss.
TEST_F(DamagedBackupTest, ARecordRunningPastTheDataEndsTheRegisterBeforeIt) {
    RegisterSpec spec = Spec(Mode::Memo, {MemoRecord("one"), MemoRecord("two")});
    // The header now announces three records while only two follow, so the third read hits the end
    // of the data.
    spec.recordCount = 3;
    const auto run = ExportPlain(fixture::RegisterBytes(spec), VARNEX_MODE_MEMO);
    EXPECT_EQ(run.messages, (Messages{"Error: Memo1: Record is incomplete",
                                      "Memo1: 2 record(s) converted.", "Done."}));
    // Each memo is followed by an empty line, so two records give "one\r\n\r\n" and then
    // "two\r\n\r\n".
    EXPECT_EQ(Read("Memo_1.txt"), "one\r\n\r\ntwo\r\n\r\n");
    EXPECT_TRUE(run.outcome.dataLost);
    EXPECT_EQ(run.outcome.problems, 1);

    // A long entry whose length points far past the end of the file.
    Bytes absurd = fixture::Record({}, {fixture::LongTextEntry("short")}, Bytes(6, 0));
    // Both bytes of the long entry's length become 0xFF, far beyond the six bytes that follow.
    absurd[21] = 0xFF;
    absurd[22] = 0xFF;
    const auto run2 =
        ExportPlain(fixture::RegisterBytes(Spec(Mode::Memo, {absurd})), VARNEX_MODE_MEMO);
    // The only record is incomplete, so no summary line for Memo1 is written and the job ends on
    // the no-data warning.
    EXPECT_EQ(run2.messages, (Messages{"Error: Memo1: Record is incomplete",
                                       "Warning: No data item for conversion"}));
}

TEST_F(DamagedBackupTest, AContactRecordWithAbsurdlyManyEntriesIsIncomplete) {
    // The second argument claims 0xFFFF entries while only two are present, so reading the entries
    // runs past the record.
    const Bytes record = fixture::ContactRecord({"a", "b"}, 0xFFFF);
    const auto run =
        ExportPlain(fixture::RegisterBytes(Spec(Mode::Contacts, {record})), VARNEX_MODE_CONTACTS);
    EXPECT_EQ(run.messages, (Messages{"Error: Contacts1: Record is incomplete",
                                      "Warning: No data item for conversion"}));
}

TEST_F(DamagedBackupTest, ALineLongerThanTheRecordBufferIsCutAndWritten) {
    // A long regional date makes the prefix 255 characters; the second record
    // fills a whole window of its own.
    regional.shortDatePattern = std::string(120, 'D');
    // Code 0 is kept for both records so that only the text length differs between them.
    fixture::ScheduleFields small;
    small.code = 0;
    small.text = "small";
    fixture::ScheduleFields big = small;
    // With the 255-character prefix this gives a line of 65655 characters, more than the 65500
    // that end up written.
    big.text = std::string(65400, 'B');
    const Bytes plain = fixture::RegisterBytes(
        Spec(Mode::Schedule, {fixture::ScheduleRecord(small), fixture::ScheduleRecord(big)}));
    const auto run = ExportPlain(plain, VARNEX_MODE_SCHEDULE);
    // A cut line is reported as an error but still counts as converted, so the summary says two
    // records and the job ends with "Done.".
    EXPECT_EQ(run.messages, (Messages{"Error: Schedule1: Record is too long",
                                      "Schedule1: 2 record(s) converted.", "Done."}));
    const std::string out = Read("Schedule.txt");
    // The first record's line ends with "\r\n\r\n", so four characters past that pair is where the
    // second record's line starts.
    const std::size_t secondLine = out.find("\r\n\r\n") + 4;
    // The cut line keeps 65500 characters, and the 4 adds the CRLF that ends it and the CRLF of
    // the empty line after it.
    EXPECT_EQ(out.size() - secondLine, 65500u + 4);
    // The prefix is written before the text, so the 120 'D's of the date pattern open the line and
    // the 'B's are what gets cut.
    EXPECT_EQ(out.substr(secondLine, 120), std::string(120, 'D'));
}

// A backup holding every mode, cut at every length: each run ends with its
// summary (or, for the empty file, the fatal stop), and the file stays as it was.
TEST_F(DamagedBackupTest, EveryTruncationEndsWithAPlainMessage) {
    fixture::ScheduleFields schedule;
    schedule.text = "Dentist";
    fixture::ReminderFields reminder;
    reminder.text = "Call";
    fixture::TodoFields todo;
    todo.doneFlag = 1;
    todo.text = "Milk";
    fixture::ExpenseFields expense;
    expense.text = "Lunch";
    // Five junk bytes come first, then one register of every mode, each with at least one record
    // and several with another language, so every reader sees a cut somewhere inside its data.
    BackupBuilder builder;
    builder.Junk(5)
        .Add(Mode::Schedule, Language::English, {fixture::ScheduleRecord(schedule)})
        .Add(Mode::Reminder, Language::French, {fixture::ReminderRecord(reminder)})
        .Add(Mode::Todo, Language::German, {fixture::TodoRecord(todo)})
        .Add(Mode::Business, Language::Spanish, {fixture::ContactRecord({"Ann", "", "Bee"})})
        .Add(Mode::Personal, Language::Italian, {fixture::ContactRecord({"Pat"})})
        .Add(Mode::Contacts, Language::English, {fixture::ContactRecord({"Cy"})})
        .Add(Mode::Memo, Language::English, {MemoRecord("! ROBOT\rPRINT"), MemoRecord("note")})
        .Add(Mode::Sketch, Language::English,
             {fixture::SketchRecord("pic", fixture::SmallBmp(8, 8))})
        .Add(Mode::Expense, Language::English, {fixture::ExpenseRecord(expense)});
    const Bytes plain = builder.Plain();
    // The bound is inclusive, so the last run reads the whole backup without any cut.
    for (std::size_t length = 0; length <= plain.size(); ++length) {
        const Bytes cut(plain.begin(), plain.begin() + static_cast<std::ptrdiff_t>(length));
        // VARNEX_MODE_ALL plus both options makes every mode's reader and both optional paths run
        // on each prefix.
        const auto run = ExportPlain(cut, VARNEX_MODE_ALL,
                                     VARNEX_OPTION_SINGLE_MEMOS | VARNEX_OPTION_TARVIC_EXTENSIONS);
        ASSERT_FALSE(run.messages.empty());
        // Only the empty file may end as a truncated backup; any shorter cut must be handled
        // within the register it falls in.
        if (length == 0) {
            EXPECT_EQ(run.outcome.end, ExportEnd::TruncatedBackup);
        } else {
            EXPECT_NE(run.outcome.end, ExportEnd::TruncatedBackup) << "cut at " << length;
            const std::string &last = run.messages.back();
            // The three accepted endings are a normal finish, nothing converted, and the
            // unsupported-file error, which is matched by its prefix alone.
            EXPECT_TRUE(last == "Done." || last == "Warning: No data item for conversion" ||
                        last.rfind("Error! This software", 0) == 0)
                << "cut at " << length << ": " << last;
        }
        // The export only reads the backup: after each run the stored file still holds exactly the
        // transformed form of the cut bytes.
        const Bytes stored = fixture::Transform(cut);
        EXPECT_EQ(ReadFile(BackupPath()), std::string(stored.begin(), stored.end()));
    }
}

}  // namespace
}  // namespace varnex
