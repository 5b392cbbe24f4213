// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The C interface: every status and end as values, requests refused before
// anything is read, callbacks that are NULL or ask to stop, the record view
// against the JSON Lines form, and the C++ interface written over it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "backup_builder.h"
#include "json_writer.h"
#include "test_support.h"
#include "varnex/export.h"
#include "varnex/records.h"
#include "varnex/varnex.h"

namespace varnex {
namespace {

using fixture::BackupBuilder;
using fixture::Bytes;
using testing::TempDir;

// The example backup from the source tree. With no callbacks it gives 20 records.
const std::string kSample = std::string(VARNEX_SOURCE_DIR) + "/examples/sample.jvb";

// What the callbacks of one call saw.
struct Seen {
    std::vector<std::string> messages;
    std::vector<std::string> jsonLines;  // AppendJsonLine of the record made from each view
    std::string jsonStream;
    // The callback answers nonzero once more messages than this have arrived, so 0 stops on the
    // first message; -1 never stops.
    int stopAfterMessages = -1;  // answer nonzero from this message on
    // Works the same way for records: 2 lets two records pass and stops on the third.
    int stopAfterRecords = -1;
    int records = 0;
};

int OnMessage(const char *text, size_t size, void *context) {
    auto &seen = *static_cast<Seen *>(context);
    // The text must also be NUL-terminated at size, not only bounded by it; the copy uses size.
    EXPECT_EQ(text[size], '\0');  // also terminated
    seen.messages.emplace_back(text, size);
    return seen.stopAfterMessages >= 0 &&
           static_cast<int>(seen.messages.size()) > seen.stopAfterMessages;
}

int OnRecord(const varnex_record *view, void *context) {
    auto &seen = *static_cast<Seen *>(context);
    std::string line;
    // The view is turned back into a C++ Record and written with the same writer the JSON Lines
    // form uses, so equal lines show that the view loses no value.
    AppendJsonLine(detail::RecordOf(view), line);
    seen.jsonLines.push_back(line);
    ++seen.records;
    return seen.stopAfterRecords >= 0 && seen.records > seen.stopAfterRecords;
}

int OnJsonLines(const char *bytes, size_t size, void *context) {
    // Each chunk is appended whole, so the stream is compared as a whole however the library
    // splits it.
    static_cast<Seen *>(context)->jsonStream.append(bytes, size);
    return 0;
}

// Both init functions run before any field is set, so the request and outcome carry their size and
// defaults. The request points at this object's own path and seen, so a Call must stay where it
// was built and must not be copied.
struct Call {
    varnex_request request{};
    varnex_outcome outcome{};
    Seen seen;

    explicit Call(const std::string &backup) : path(backup) {
        varnex_request_init(&request);
        varnex_outcome_init(&outcome);
        request.backup_path = path.c_str();
        request.on_message = OnMessage;
        request.on_record = OnRecord;
        request.on_json_lines = OnJsonLines;
        request.context = &seen;
    }
    varnex_status Export() { return varnex_export(&request, &outcome); }
    varnex_status Read() { return varnex_read_records(&request, &outcome); }

    std::string path;
};

// Splits on LF and adds it back to each line, because the lines built by OnRecord are compared to
// these with their line breaks included.
std::vector<std::string> Lines(const std::string &text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line + "\n");
    return lines;
}

// Every mode, and values of every kind: invalid dates, absent times, texts
// beyond ASCII, a picture.
void WriteEveryKindOfRecord(const std::string &path) {
    // The records end up in this order: schedule, to-do, business, two memos, sketch and expense,
    // seven in all, which is what the view test indexes.
    fixture::ScheduleFields schedule;
    schedule.headDate = {2024, 3, 5};
    schedule.code = 7;
    // Month 13 and day 40 make an invalid end date; the amount "3.5." is malformed in the same
    // way.
    schedule.tailDate = {2024, 13, 40};
    schedule.text = "Dentist \x80";
    fixture::TodoFields todo;
    todo.doneFlag = 1;
    todo.doneDate = {2024, 3, 5};
    todo.dateTimeCode = 3;
    fixture::ExpenseFields expense;
    expense.amount = "3.5.";
    expense.text1 = "Caf\xE9";
    BackupBuilder()
        .Add(fixture::Mode::Schedule, fixture::Language::English,
             {fixture::ScheduleRecord(schedule)})
        .Add(fixture::Mode::Todo, fixture::Language::Spanish, {fixture::TodoRecord(todo)})
        .Add(fixture::Mode::Business, fixture::Language::German,
             {fixture::ContactRecord({"M\xFCller", "", "x"})})
        .Add(fixture::Mode::Memo, fixture::Language::Italian,
             {fixture::MemoRecord("a"), fixture::MemoRecord("b")})
        .Add(fixture::Mode::Sketch, fixture::Language::French,
             {fixture::SketchRecord("s", fixture::SmallBmp(8, 4))})
        .Add(fixture::Mode::Expense, fixture::Language::English, {fixture::ExpenseRecord(expense)})
        .WriteFile(path);
}

TEST(CInterface, TheRecordViewCarriesEveryValueOfTheJsonLinesForm) {
    TempDir dir;
    WriteEveryKindOfRecord(dir / "b.jvb");
    // For both backups, reading records and exporting as JSON Lines must agree line for line, give
    // the same messages and count the same records.
    for (const std::string &backup : {kSample, dir / "b.jvb"}) {
        SCOPED_TRACE(backup);
        Call json(backup);
        json.request.form = VARNEX_FORM_JSON_LINES;
        ASSERT_EQ(json.Export(), VARNEX_OK);
        Call read(backup);
        ASSERT_EQ(read.Read(), VARNEX_OK);
        EXPECT_EQ(read.seen.jsonLines, Lines(json.seen.jsonStream));
        EXPECT_EQ(read.seen.messages, json.seen.messages);
        EXPECT_EQ(read.outcome.end, VARNEX_END_DONE);
        EXPECT_EQ(read.outcome.records, read.seen.jsonLines.size());
        EXPECT_EQ(json.outcome.records, read.outcome.records);
    }
}

// The values of the generated backup's records as C sees them.
struct ViewValues {
    std::vector<std::string> utf8Texts, storedTexts;
    // -1 means not yet asked; each query writes 0 or 1.
    int dateFound = -1;
    varnex_date date{};
    int endTimeFound = -1;
    std::string expense1;
    size_t pictureSize = 0;
    // Starts non-null, so the test can tell that the out-of-range call overwrote it.
    varnex_text pastTheEnd{"x", 1};
    int sketchNumber = 0;
};

// Every query is made on every record, whatever its mode, so fields a mode lacks show up as not
// found. A null text is recorded as "", the same as an empty one.
int CollectView(const varnex_record *view, void *context) {
    auto &values = *static_cast<std::vector<ViewValues> *>(context);
    ViewValues &v = values.emplace_back();
    for (size_t i = 0; i < varnex_record_text_count(view); ++i) {
        const varnex_text utf8 = varnex_record_text(view, i, VARNEX_AS_UTF8);
        const varnex_text stored = varnex_record_text(view, i, VARNEX_AS_STORED);
        v.utf8Texts.emplace_back(utf8.data == nullptr ? "" : std::string(utf8.data, utf8.size));
        v.storedTexts.emplace_back(stored.data == nullptr ? ""
                                                          : std::string(stored.data, stored.size));
    }
    // Index equal to the count is one past the last text; it must return a null text of size 0.
    v.pastTheEnd = varnex_record_text(view, varnex_record_text_count(view), VARNEX_AS_UTF8);
    v.dateFound = varnex_record_date(view, VARNEX_FIELD_END_DATE, &v.date);
    varnex_time time{};
    v.endTimeFound = varnex_record_time(view, VARNEX_FIELD_END_TIME, &time);
    varnex_text text{};
    if (varnex_record_string(view, VARNEX_FIELD_EXPENSE1, VARNEX_AS_UTF8, &text))
        v.expense1.assign(text.data, text.size);
    v.pictureSize = varnex_record_picture(view).size;
    std::int32_t number = 0;
    if (varnex_record_number(view, VARNEX_FIELD_SKETCH_NUMBER, &number)) v.sketchNumber = number;
    return 0;
}

TEST(CInterface, TheRecordViewGivesTextsStoredAndAsUtf8AndTellsAbsentValues) {
    TempDir dir;
    WriteEveryKindOfRecord(dir / "b.jvb");
    std::vector<ViewValues> values;
    varnex_request request;
    varnex_request_init(&request);
    const std::string path = dir / "b.jvb";
    request.backup_path = path.c_str();
    request.on_record = CollectView;
    request.context = &values;
    // The outcome may be null when the caller does not want it.
    ASSERT_EQ(varnex_read_records(&request, nullptr), VARNEX_OK);
    ASSERT_EQ(values.size(), 7u);
    const ViewValues &schedule = values[0];
    EXPECT_EQ(schedule.storedTexts.front(), "Dentist \x80");
    EXPECT_EQ(schedule.utf8Texts.front(), "Dentist \xE2\x82\xAC");
    EXPECT_EQ(schedule.dateFound, 1);
    // The date is found, so the field exists, yet it is marked invalid and carries the kept value.
    EXPECT_EQ(schedule.date.valid, 0);  // 2024-13-40 is kept as 1980-01-01
    EXPECT_EQ(schedule.date.year, 1980);
    EXPECT_EQ(schedule.pastTheEnd.data, nullptr);
    EXPECT_EQ(schedule.pastTheEnd.size, 0u);
    const ViewValues &business = values[2];
    EXPECT_EQ(business.utf8Texts, (std::vector<std::string>{"M\xC3\xBCller", "", "x"}));
    EXPECT_EQ(business.dateFound, 0);
    EXPECT_EQ(business.endTimeFound, 0);
    EXPECT_EQ(business.pictureSize, 0u);
    // Still 0 because varnex_record_number reported no sketch number for a contact.
    EXPECT_EQ(business.sketchNumber, 0);
    const ViewValues &sketch = values[5];
    EXPECT_EQ(sketch.pictureSize, fixture::SmallBmp(8, 4).size());
    EXPECT_EQ(sketch.sketchNumber, 1);
    EXPECT_EQ(values[6].expense1, "Caf\xC3\xA9");
}

TEST(CInterface, AMissingBackupIsAStatusWithItsMessage) {
    TempDir dir;
    // The same answer holds for a missing file and an empty path, from both entry points: the
    // status, no end, and one message naming the path.
    for (const std::string &path : {dir / "missing.jvb", std::string()}) {
        for (const bool read : {false, true}) {
            Call call(path);
            // An output directory is set so that the export request itself is acceptable and it is
            // the backup that fails.
            call.request.output_directory = "out";
            EXPECT_EQ(read ? call.Read() : call.Export(), VARNEX_ERROR_BACKUP_NOT_OPENED);
            EXPECT_EQ(call.outcome.end, VARNEX_END_NONE);
            EXPECT_EQ(call.seen.messages,
                      std::vector<std::string>{"Error:  File not found (" + path + ")"});
        }
    }
}

TEST(CInterface, RequestsItCannotRunAreRefusedBeforeAnythingHappens) {
    TempDir dir;
    const std::string out = dir.Path().string();
    struct Case {
        const char *name;
        void (*spoil)(varnex_request &);
    };
    // Each case spoils one field of an otherwise valid request. A size smaller than the structure
    // is refused like a bad value.
    const Case cases[] = {
        {"null backup", [](varnex_request &r) { r.backup_path = nullptr; }},
        {"null output directory", [](varnex_request &r) { r.output_directory = nullptr; }},
        {"empty output directory", [](varnex_request &r) { r.output_directory = ""; }},
        {"older size", [](varnex_request &r) { r.size = sizeof r - 1; }},
        {"unknown form", [](varnex_request &r) { r.form = static_cast<varnex_form>(99); }},
        {"negative form",
         [](varnex_request &r) {
             // memcpy stores -1 in the enum's storage without going through an enum conversion.
             const std::int32_t form = -1;
             std::memcpy(&r.form, &form, sizeof form);
         }},
        {"unknown modifier", [](varnex_request &r) { r.modifiers = 1u << 20; }},
        {"unknown mode", [](varnex_request &r) { r.modes = 1u << 9; }},
        {"JSON Lines going nowhere",
         [](varnex_request &r) {
             r.form = VARNEX_FORM_JSON_LINES;
             r.on_json_lines = nullptr;
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Call call(kSample);
        call.request.output_directory = out.c_str();
        c.spoil(call.request);
        call.outcome.end = VARNEX_END_DONE;
        // A refusal comes before anything else: no message is sent and no file is created in the
        // output directory.
        EXPECT_EQ(call.Export(), VARNEX_ERROR_INVALID_ARGUMENT);
        EXPECT_TRUE(call.seen.messages.empty());
        EXPECT_TRUE(testing::ListFiles(dir.Path()).empty());
    }
    EXPECT_EQ(varnex_export(nullptr, nullptr), VARNEX_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(varnex_read_records(nullptr, nullptr), VARNEX_ERROR_INVALID_ARGUMENT);
    Call small(kSample);
    // A too-small outcome size is refused even when reading, which writes no files.
    small.outcome.size = sizeof small.outcome - 1;
    EXPECT_EQ(small.Read(), VARNEX_ERROR_INVALID_ARGUMENT);
}

TEST(CInterface, ALaterStructureIsTakenWhenItsFurtherFieldsAreZero) {
    struct Later {
        varnex_request request;
        std::uint64_t further;
    } later{};
    varnex_request_init(&later.request);
    // The size covers the wider structure. Its extra bytes are accepted while zero, and refused
    // once any of them is set.
    later.request.size = sizeof later;
    later.request.backup_path = kSample.c_str();
    EXPECT_EQ(varnex_read_records(&later.request, nullptr), VARNEX_OK);
    later.further = 1;
    EXPECT_EQ(varnex_read_records(&later.request, nullptr), VARNEX_ERROR_INVALID_ARGUMENT);
}

TEST(CInterface, NullCallbacksAreAllowedAndTheJobStillRuns) {
    TempDir dir;
    varnex_request request;
    varnex_request_init(&request);
    request.backup_path = kSample.c_str();
    const std::string out = dir.Path().string();
    request.output_directory = out.c_str();
    varnex_outcome outcome;
    varnex_outcome_init(&outcome);
    ASSERT_EQ(varnex_export(&request, &outcome), VARNEX_OK);
    EXPECT_EQ(outcome.end, VARNEX_END_DONE);
    // Without callbacks the export still writes files and counts all 20 records; the same outcome
    // is then reused for reading.
    EXPECT_EQ(outcome.records, 20u);
    EXPECT_FALSE(testing::ListFiles(dir.Path()).empty());
    ASSERT_EQ(varnex_read_records(&request, &outcome), VARNEX_OK);
    EXPECT_EQ(outcome.records, 20u);
}

// What the progress callback was told, and whether it asks to stop.
struct Reports {
    std::vector<varnex_progress> told;
    // Reports are numbered from 1, so 3 answers nonzero to the third report.
    std::size_t stopAt = 0;  // answer nonzero to this report (1, 2, ...); 0 never
};

int OnProgress(const varnex_progress *progress, void *context) {
    auto &reports = *static_cast<Reports *>(context);
    // Every report must carry the size of this structure.
    EXPECT_EQ(progress->size, sizeof(varnex_progress));
    reports.told.push_back(*progress);
    // The report is stored first, so told also holds the report that asks to stop.
    return reports.told.size() == reports.stopAt ? 1 : 0;
}

// 100 junk bytes come before the data. Both entry points must give six reports: one at position 0,
// one before each of the four records, and one at the file size. The register numbers count within
// a mode (the second memo register is 2), and positions strictly increase.
TEST(CInterface, ProgressIsToldBeforeEveryRecordBetweenNothingReadAndTheWholeFile) {
    TempDir dir;
    BackupBuilder()
        .Junk(100)
        .Add(fixture::Mode::Memo, fixture::Language::English,
             {fixture::MemoRecord("a"), fixture::MemoRecord("b")})
        .Add(fixture::Mode::Memo, fixture::Language::English, {fixture::MemoRecord("c")})
        .Add(fixture::Mode::Expense, fixture::Language::English, {fixture::ExpenseRecord({})})
        .WriteFile(dir / "b.jvb");
    const std::string backup = dir / "b.jvb";
    const auto size = static_cast<std::uint64_t>(std::filesystem::file_size(backup));
    for (const bool read : {true, false}) {
        SCOPED_TRACE(read ? "records" : "export");
        Reports reports;
        varnex_request request;
        varnex_request_init(&request);
        request.backup_path = backup.c_str();
        request.modes = VARNEX_MODE_MEMO | VARNEX_MODE_EXPENSE;
        request.form = VARNEX_FORM_JSON_LINES;
        // JSON Lines needs a sink, as the refusal test shows; this one discards the output.
        request.on_json_lines = [](const char *, size_t, void *) { return 0; };
        request.on_progress = OnProgress;
        request.context = &reports;
        ASSERT_EQ(read ? varnex_read_records(&request, nullptr) : varnex_export(&request, nullptr),
                  VARNEX_OK);
        const std::vector<varnex_progress> &told = reports.told;
        ASSERT_EQ(told.size(), 6U);
        EXPECT_EQ(told.front().position, 0U);
        EXPECT_EQ(told.back().position, size);
        // The reports at nothing read and at the whole file name no mode and no register.
        for (const varnex_progress &report : {told.front(), told.back()}) {
            EXPECT_EQ(report.backup_size, size);
            EXPECT_EQ(report.mode, VARNEX_NO_MODE);
            EXPECT_EQ(report.register_number, 0);
        }
        const std::pair<varnex_mode, int> where[] = {
            {VARNEX_MEMO, 1}, {VARNEX_MEMO, 1}, {VARNEX_MEMO, 2}, {VARNEX_EXPENSE, 1}};
        for (std::size_t i = 1; i <= 4; ++i) {
            EXPECT_EQ(std::make_pair(told[i].mode, int{told[i].register_number}), where[i - 1]);
            EXPECT_EQ(told[i].backup_size, size);
            EXPECT_GT(told[i].position, told[i - 1].position);
            EXPECT_LT(told[i].position, size);
        }
        // The first record is reported only after the junk.
        EXPECT_GT(told[1].position, 100U);
    }

    // A report answered nonzero stops the job before the record it names.
    Reports stopping;
    stopping.stopAt = 3;
    Call stopped(backup);
    stopped.request.modes = VARNEX_MODE_MEMO;
    stopped.request.on_progress = OnProgress;
    stopped.request.context = &stopping;
    stopped.request.on_message = nullptr;
    stopped.request.on_record = nullptr;
    // A stop is not an error: the status is OK and the end says STOPPED.
    ASSERT_EQ(stopped.Read(), VARNEX_OK);
    EXPECT_EQ(stopped.outcome.end, VARNEX_END_STOPPED);
    // The third report comes before the second memo, so only the first memo counts.
    EXPECT_EQ(stopped.outcome.records, 1U);
    EXPECT_EQ(stopping.told.size(), 3U);
}

TEST(CInterface, ACallbackThatAsksToStopEndsTheJobBeforeTheNextRecord) {
    TempDir dir;
    const std::string out = dir.Path().string();
    Call byRecord(kSample);
    byRecord.seen.stopAfterRecords = 2;
    ASSERT_EQ(byRecord.Read(), VARNEX_OK);
    EXPECT_EQ(byRecord.outcome.end, VARNEX_END_STOPPED);
    // The record that asked to stop has been delivered, so three are seen, and the job ends
    // without its final "Done." message.
    EXPECT_EQ(byRecord.seen.records, 3);
    EXPECT_NE(byRecord.seen.messages.back(), "Done.");

    Call byMessage(kSample);
    byMessage.request.output_directory = out.c_str();
    // The very first message asks to stop, so fewer than the sample's 20 records are handled.
    byMessage.seen.stopAfterMessages = 0;
    ASSERT_EQ(byMessage.Export(), VARNEX_OK);
    EXPECT_EQ(byMessage.outcome.end, VARNEX_END_STOPPED);
    EXPECT_LT(byMessage.outcome.records, 20u);

    Call asked(kSample);
    asked.request.output_directory = out.c_str();
    // Asked before the first record, so no record is counted.
    asked.request.should_stop = [](void *) { return 1; };
    ASSERT_EQ(asked.Export(), VARNEX_OK);
    EXPECT_EQ(asked.outcome.end, VARNEX_END_STOPPED);
    EXPECT_EQ(asked.outcome.records, 0u);
}

TEST(CInterface, EndsAndFlagsComeAsValues) {
    TempDir dir;
    BackupBuilder()
        .Add(fixture::Mode::Contacts, fixture::Language::German, {})
        .WriteFile(dir / "nodata.jvb");
    BackupBuilder().Junk(64).WriteFile(dir / "junk.jvb");
    BackupBuilder().WriteFile(dir / "empty.jvb");
    struct Case {
        std::string backup;
        std::uint32_t modes;
        varnex_end end;
    };
    // An empty contacts register, a file of junk bytes and an empty file each end the job with
    // their own end value while the status stays OK. The same modifiers are used in every case.
    const Case cases[] = {
        {dir / "nodata.jvb", VARNEX_MODE_CONTACTS, VARNEX_END_NO_DATA_ITEM},
        {dir / "junk.jvb", VARNEX_MODE_ALL, VARNEX_END_NOT_SUPPORTED},
        {dir / "empty.jvb", VARNEX_MODE_SCHEDULE | VARNEX_MODE_MEMO, VARNEX_END_TRUNCATED},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.backup);
        Call call(c.backup);
        call.request.modes = c.modes;
        call.request.modifiers = VARNEX_MODIFIER_CURRENT_DIRECTORY | VARNEX_MODIFIER_LIST_REGISTERS;
        ASSERT_EQ(call.Export(), VARNEX_OK);
        EXPECT_EQ(call.outcome.end, c.end);
    }

    const std::string missing = dir / "missing";
    Call failed(kSample);
    // The output directory does not exist. The job still ends DONE but sets output_failed, and
    // every "Warning: Cannot write" message counts as one problem.
    failed.request.output_directory = missing.c_str();
    ASSERT_EQ(failed.Export(), VARNEX_OK);
    EXPECT_EQ(failed.outcome.end, VARNEX_END_DONE);
    EXPECT_EQ(failed.outcome.output_failed, 1);
    const auto cannotWrite = std::count_if(
        failed.seen.messages.begin(), failed.seen.messages.end(),
        [](const std::string &message) { return message.starts_with("Warning: Cannot write"); });
    EXPECT_GT(cannotWrite, 0);
    EXPECT_EQ(failed.outcome.problems, static_cast<std::uint64_t>(cannotWrite));

    // Of the three business contacts the middle one has no texts; reading that backup sets
    // data_lost and counts one problem.
    BackupBuilder()
        .Add(fixture::Mode::Business, fixture::Language::English,
             {fixture::ContactRecord({"b"}), fixture::ContactRecord({}),
              fixture::ContactRecord({"c"})})
        .WriteFile(dir / "lost.jvb");
    Call lost(dir / "lost.jvb");
    ASSERT_EQ(lost.Read(), VARNEX_OK);
    EXPECT_EQ(lost.outcome.data_lost, 1);
    EXPECT_EQ(lost.outcome.problems, 1U);
}

TEST(CInterface, VersionAndStatusTexts) {
    EXPECT_EQ(varnex_version_number(), VARNEX_VERSION_NUMBER);
    EXPECT_STREQ(varnex_version_string(), VARNEX_VERSION_STRING);
    const int number = varnex_version_number();
    // The number packs major*10000 + minor*100 + patch, so 10203 must read "1.2.3".
    EXPECT_EQ(std::to_string(number / 10000) + "." + std::to_string(number / 100 % 100) + "." +
                  std::to_string(number % 100),
              varnex_version_string());
    EXPECT_STREQ(varnex_status_text(VARNEX_OK), "done");
    EXPECT_STREQ(varnex_status_text(VARNEX_ERROR_OUT_OF_MEMORY), "out of memory");
    // A status value with no text gets "unknown status" rather than a null pointer.
    EXPECT_STREQ(varnex_status_text(static_cast<varnex_status>(42)), "unknown status");
}

TEST(CInterface, TextConversionsTellTheWholeSizeAndWriteNoMoreThanRoom) {
    const char text[] = "\x80 M\xFC";
    char out[4] = {'#', '#', '#', '#'};
    // Four input bytes need seven output bytes, and that whole size is returned even with no
    // buffer or too little room.
    EXPECT_EQ(varnex_utf8_from_windows1252(text, 4, nullptr, 0), 7u);
    // With room for 3 only the first character's three bytes fit; nothing is written past them,
    // and the fourth '#' stays.
    EXPECT_EQ(varnex_utf8_from_windows1252(text, 4, out, 3), 7u);
    EXPECT_EQ(std::string(out, 4), "\xE2\x82\xAC#");
    // Text that is already UTF-8 is kept, and the stray high byte is converted.
    EXPECT_EQ(Utf8ForDisplay("\xC3\xBC \xFC"), "\xC3\xBC \xC3\xBC");
}

// ----- The C++ interface over the C one -----

TEST(CppInterface, TheFormEnumAndTheOptionBitsChooseTheSameFiles) {
    TempDir byEnum, byBits;
    ExportRequest request;
    request.backupFilePath = kSample;
    request.outputDirectory = byEnum.Path().string();
    // The form chosen by enum and the form chosen by option bits under the Text form must produce
    // the same file names, and the first of them must be a CSV file.
    request.form = ExportForm::SpreadsheetCsv;
    const ExportOutcome outcome = RunExport(request, {});
    EXPECT_EQ(outcome.end, ExportEnd::Done);
    EXPECT_EQ(outcome.records, 20u);
    request.form = ExportForm::Text;
    request.outputDirectory = byBits.Path().string();
    request.optionFlags = VARNEX_OPTION_SPREADSHEET_CSV | VARNEX_OPTION_PELTORA_CSV;
    RunExport(request, {});
    EXPECT_EQ(testing::ListFiles(byEnum.Path()), testing::ListFiles(byBits.Path()));
    EXPECT_NE(testing::ListFiles(byEnum.Path()).front().find(".csv"), std::string::npos);
}

TEST(CppInterface, WhatASinkThrowsPassesOutAndNoSinkIsCalledAgain) {
    struct Thrown {};
    int messages = 0;
    int records = 0;
    // The first exception from the record sink ends the read, so the sink runs once, and the
    // exception reaches the caller with its own type.
    EXPECT_THROW(ReadRecords(
                     {kSample, VARNEX_MODE_ALL},
                     [&](const Record &) {
                         ++records;
                         throw Thrown();
                     },
                     [&](std::string_view) { ++messages; }),
                 Thrown);
    EXPECT_EQ(records, 1);
    const int messagesBefore = messages;
    TempDir dir;
    ExportRequest request;
    request.backupFilePath = kSample;
    request.outputDirectory = dir.Path().string();
    // An exception thrown by a message sink passes out of RunExport with its own type as well.
    EXPECT_THROW(RunExport(request, [&](std::string_view) { throw Thrown(); }), Thrown);
    EXPECT_EQ(messages, messagesBefore);
}

TEST(CppInterface, StopsRefusalsAndNullSinks) {
    ExportRequest request;
    request.backupFilePath = kSample;
    request.listOnly = true;
    // In C++ a stop request becomes an ExportStopped exception instead of an end value.
    request.stopRequested = [] { return true; };
    EXPECT_THROW(RunExport(request, {}), ExportStopped);
    request.stopRequested = nullptr;
    // Empty sinks are allowed; ReadRecords with none still counts the sample's 20 records.
    EXPECT_EQ(RunExport(request, {}).end, ExportEnd::Done);  // a null message sink
    EXPECT_EQ(ReadRecords({kSample, VARNEX_MODE_ALL}, {}, {}).records, 20u);
    request.form = static_cast<ExportForm>(42);
    try {
        RunExport(request, {});
        ADD_FAILURE() << "an unknown form was taken";
    } catch (const Error &error) {
        EXPECT_EQ(error.Status(), VARNEX_ERROR_INVALID_ARGUMENT);
    }
}

}  // namespace
}  // namespace varnex
