// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The record-level entry and the JSON Lines form: ReadRecords hands over the
// records a conversion writes, with the same messages; every JSON line parses
// with a real JSON parser and carries the record's values, keys in order,
// texts as valid UTF-8 with every control byte escaped.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "backup_builder.h"
#include "test_platform.h"
#include "test_support.h"
#include "varnex/records.h"

namespace varnex {
namespace {

using fixture::BackupBuilder;
using fixture::Bytes;
using testing::ReadFile;
using testing::RunJob;
using testing::TempDir;
using Json = nlohmann::ordered_json;

// Built from the source directory given at build time, so the sample is found whatever the working
// directory of the test run.
const std::string kSample = std::string(VARNEX_SOURCE_DIR) + "/examples/sample.jvb";

// Everything one ReadRecords call hands out: its outcome, each record in the order handed over,
// and each message text.
struct RecordsRun {
    ExportOutcome outcome;
    std::vector<Record> records;
    std::vector<std::string> messages;
};

// The record callback gets a const reference, so each record is copied into the vector; each
// message view is turned into its own std::string before the call returns.
RecordsRun ReadAll(const std::string &backup, std::uint32_t modeMask = VARNEX_MODE_ALL) {
    RecordsRun run;
    run.outcome = ReadRecords(
        {backup, modeMask}, [&](const Record &record) { run.records.push_back(record); },
        [&](std::string_view text) { run.messages.emplace_back(text); });
    return run;
}

// Splits on newlines and parses each line on its own; Json::parse throws on a malformed line,
// failing the test, and a final newline adds no empty line.
std::vector<Json> ParseLines(const std::string &text) {
    std::vector<Json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
    return lines;
}

struct JsonRun {
    testing::JobRun job;
    std::string text;
};

// Only the stream callback is set, no output directory, so the collected text is every chunk the
// job wrote, appended in order.
JsonRun ExportJson(const std::string &backup) {
    JsonRun run;
    ExportRequest request;
    request.backupFilePath = backup;
    request.jsonLinesStream = [&](std::string_view bytes) { run.text.append(bytes); };
    run.job = RunJob(request);
    return run;
}

// The conversion run writes its files into out, while ReadRecords gets no directory at all; the
// fresh untouched directory must stay empty, and the messages must match the conversion's exactly.
TEST(ReadRecords, GivesTheRecordsAndMessagesOfAConversionAndWritesNothing) {
    TempDir out;
    ExportRequest request;
    request.backupFilePath = kSample;
    request.outputDirectory = out.Path().string();
    const testing::JobRun conversion = RunJob(request);

    TempDir untouched;
    const RecordsRun run = ReadAll(kSample);
    EXPECT_EQ(run.messages, conversion.messages);
    EXPECT_EQ(run.outcome.end, ExportEnd::Done);
    ASSERT_EQ(run.records.size(), 20u);
    EXPECT_TRUE(testing::ListFiles(untouched.Path()).empty());

    // Index 1 is the sample's second record, which as a Schedule record carries recordIndex 2.
    const Record &trip = run.records[1];
    EXPECT_EQ(trip.mode, Mode::Schedule);
    EXPECT_EQ(trip.recordIndex, 2);
    EXPECT_EQ(trip.endDate->day, 3);
    EXPECT_FALSE(trip.startTime.has_value());
    const Record &werkstatt = run.records[12];
    EXPECT_EQ(werkstatt.mode, Mode::Contacts);
    EXPECT_EQ(werkstatt.registerNumber, 2);
    EXPECT_EQ(werkstatt.language, Language::German);
    const Record &map = run.records[17];
    EXPECT_EQ(map.sketchNumber, 2);
    // The picture handed over must be as long as the Sketch2.bmp file the conversion wrote for the
    // same record.
    EXPECT_EQ(map.picture.size(), ReadFile(out / "Sketch2.bmp").size());
}

TEST(ReadRecords, AnEmptyRecordEndsTheWalkAndIsNotHandedOver) {
    TempDir dir;
    // The empty middle memo stops the walk, so "three" is never reached, and the count message
    // reports just the one record handed over.
    BackupBuilder()
        .Add(fixture::Mode::Memo, fixture::Language::English,
             {fixture::MemoRecord("one"), fixture::MemoRecord(""), fixture::MemoRecord("three")})
        .WriteFile(dir / "b.jvb");
    const RecordsRun run = ReadAll(dir / "b.jvb", VARNEX_MODE_MEMO);
    ASSERT_EQ(run.records.size(), 1u);
    EXPECT_EQ(run.records[0].texts, std::vector<std::string>{"one"});
    EXPECT_EQ(run.messages, (std::vector<std::string>{"Error: Memo1: Record length is zero",
                                                      "Memo1: 1 record(s) converted.", "Done."}));
}

TEST(ReadRecords, AMissingBackupIsTheSameMessage) {
    // Nothing is read, so only the file-not-found error is reported, in the same text a conversion
    // gives, double space included.
    const RecordsRun run = ReadAll("/nonexistent/x.jvb");
    EXPECT_EQ(run.outcome.end, ExportEnd::BackupNotOpened);
    EXPECT_EQ(run.messages,
              std::vector<std::string>{"Error:  File not found (/nonexistent/x.jvb)"});
}

// The JSON line of every record of the sample holds the values ReadRecords gives.
TEST(JsonLines, EveryLineOfTheSampleParsesAndCarriesTheRecordsValues) {
    // Both runs read the same sample, so line i must describe record i, and the message lists must
    // agree.
    const JsonRun json = ExportJson(kSample);
    const RecordsRun records = ReadAll(kSample);
    EXPECT_EQ(json.job.messages, records.messages);
    const std::vector<Json> lines = ParseLines(json.text);
    ASSERT_EQ(lines.size(), records.records.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Record &record = records.records[i];
        const Json &line = lines[i];
        SCOPED_TRACE(line.dump());
        EXPECT_EQ(line["register"], record.registerNumber);
        EXPECT_EQ(line["record"], record.recordIndex);
        std::vector<std::string> texts;
        // Record texts are Windows-1252 bytes; the JSON form must hold their UTF-8 conversion.
        for (const std::string &text : record.texts) texts.push_back(Utf8FromWindows1252(text));
        EXPECT_EQ(line["texts"].get<std::vector<std::string>>(), texts);
        EXPECT_EQ(line.contains("date"), record.date.has_value());
        EXPECT_EQ(line.contains("startTime"), record.startTime.has_value());
        // None of the sample's records has a value bad enough to be listed under "invalid".
        EXPECT_FALSE(line.contains("invalid"));
    }
    EXPECT_EQ(lines[3]["repeat"], "weekly");
    EXPECT_EQ(lines[18]["amount"], "12.50");
}

// Exact lines, keys in their order, for one record of each kind of value.
TEST(JsonLines, KeysComeInTheirOrderAndAbsentValuesAreOmitted) {
    // Fields chosen to hit each odd case: hour 25 and 2023-02-29 cannot be real, so they come out
    // as "00:00" and "1980-01-01" and are named under "invalid" after the texts; repeat kind 9
    // gives "unknown" plus the raw number; 2024-04-31 becomes an invalid due date.
    fixture::ScheduleFields schedule;
    schedule.code = 7;  // everything shown
    schedule.headTime = {25, 0};
    schedule.tailDate = {2023, 2, 29};
    schedule.text = "Dentist";
    fixture::ReminderFields reminder;
    reminder.repeatKind = 9;
    fixture::TodoFields todo;
    todo.doneFlag = 1;
    todo.dateTimeCode = 26;
    todo.priority = 1;
    todo.optionalDate = {2024, 4, 31};
    fixture::ExpenseFields expense;
    // The trailing dot is dropped in the output ("3.5"), and the Windows-1252 byte 0xE9 becomes
    // UTF-8 "é".
    expense.amount = "3.5.";
    expense.text1 = "Caf\xE9";
    expense.text2 = "Card";
    TempDir dir;
    BackupBuilder()
        .Add(fixture::Mode::Schedule, fixture::Language::English,
             {fixture::ScheduleRecord(schedule)})
        .Add(fixture::Mode::Reminder, fixture::Language::French,
             {fixture::ReminderRecord(reminder)})
        .Add(fixture::Mode::Todo, fixture::Language::Spanish, {fixture::TodoRecord(todo)})
        .Add(fixture::Mode::Memo, fixture::Language::English, {fixture::MemoRecord("a")})
        .Add(fixture::Mode::Memo, fixture::Language::Italian,
             {fixture::MemoRecord("b"), fixture::MemoRecord("c")})
        .Add(fixture::Mode::Sketch, fixture::Language::German,
             {fixture::SketchRecord("s", Bytes{'B', 'M', 0xFF, 0x00})})
        .Add(fixture::Mode::Expense, fixture::Language::English, {fixture::ExpenseRecord(expense)})
        .WriteFile(dir / "b.jvb");
    const JsonRun run = ExportJson(dir / "b.jvb");
    // Each line holds mode, register, record and language first, then the mode's own values, then
    // texts, and "invalid" last only when needed.
    const std::string expected =
        R"({"mode":"Schedule","register":1,"record":1,"language":"English","date":"2024-03-05",)"
        R"("endDate":"1980-01-01","startTime":"00:00","endTime":"10:45","alarmTime":"11:15",)"
        R"("timeShape":7,"texts":["Dentist"],"invalid":["endDate","startTime"]})"
        "\n"
        R"({"mode":"Reminder","register":1,"record":1,"language":"French","date":"2024-03-05",)"
        R"("timeShape":1,"repeat":"unknown","repeatKind":9,"texts":[""]})"
        "\n"
        R"({"mode":"Todo","register":1,"record":1,"language":"Spanish","done":true,)"
        R"("doneDate":"2024-03-05","category":"Business","date":"2024-03-08",)"
        R"("dueDate":"1980-01-01","dueTime":"14:30","texts":[""],"invalid":["dueDate"]})"
        "\n"
        R"({"mode":"Memo","register":1,"record":1,"language":"English","texts":["a"]})"
        "\n"
        R"({"mode":"Memo","register":2,"record":1,"language":"Italian","texts":["b"]})"
        "\n"
        R"({"mode":"Memo","register":2,"record":2,"language":"Italian","texts":["c"]})"
        "\n"
        R"({"mode":"Sketch","register":1,"record":1,"language":"German","picture":"Qk3/AA==",)"
        R"("texts":["s"]})"
        "\n"
        R"({"mode":"Expense","register":1,"record":1,"language":"English","date":"2024-03-05",)"
        R"("amount":"3.5","expense1":"Café","expense2":"Card","texts":[""]})"
        "\n";
    EXPECT_EQ(run.text, expected);
    EXPECT_EQ(run.job.messages.back(), "Done.");
}

TEST(JsonLines, EveryByteOfATextGivesValidEscapedUtf8) {
    std::string all;
    // Every byte value 0 to 255 in one text, so each control byte, each high byte and the bytes
    // that have no Windows-1252 character are all covered.
    for (int byte = 0; byte < 256; ++byte) all.push_back(static_cast<char>(byte));
    const std::string quoted = "say \"hi\" \\ back";
    TempDir dir;
    BackupBuilder()
        .Add(fixture::Mode::Business, fixture::Language::English,
             {fixture::ContactRecord({all, quoted, std::string("\0x", 2)})})
        .WriteFile(dir / "b.jvb");
    const JsonRun run = ExportJson(dir / "b.jvb");
    ASSERT_FALSE(run.text.empty());
    // One line: no raw control byte is left in it, the line end aside.
    const std::string line = run.text.substr(0, run.text.size() - 1);
    EXPECT_EQ(run.text.back(), '\n');
    EXPECT_TRUE(std::none_of(line.begin(), line.end(),
                             [](char c) { return static_cast<unsigned char>(c) < 0x20; }));
    const Json parsed = Json::parse(line);  // throws on invalid UTF-8
    const auto texts = parsed["texts"].get<std::vector<std::string>>();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], Utf8FromWindows1252(all));
    // The first 32 bytes are control characters; parsing the escapes must give them back
    // unchanged.
    EXPECT_EQ(texts[0].substr(0, 32), all.substr(0, 32));
    EXPECT_NE(texts[0].find("\xE2\x82\xAC"), std::string::npos);  // 0x80: the euro sign
    EXPECT_NE(texts[0].find("\xC2\x81"), std::string::npos);      // undefined 0x81: U+0081
    EXPECT_NE(texts[0].find("\xC3\xBF"), std::string::npos);      // 0xFF: y with diaeresis
    EXPECT_EQ(texts[1], quoted);
    // The NUL byte must not cut the text short: both bytes of the two-byte string survive.
    EXPECT_EQ(texts[2], std::string("\0x", 2));
}

TEST(JsonLines, WritesOnlyItsOwnFileCreatedWithTheFirstRecord) {
    TempDir dir;
    ExportRequest request;
    request.backupFilePath = kSample;
    request.outputDirectory = dir.Path().string();
    // With a file path given, the job writes only that file even though an output directory is
    // also set, and its contents match the streamed form.
    request.jsonLinesPath = dir / "records.jsonl";
    const testing::JobRun run = RunJob(request);
    EXPECT_EQ(run.outcome.end, ExportEnd::Done);
    EXPECT_EQ(testing::ListFiles(dir.Path()), std::vector<std::string>{"records.jsonl"});
    EXPECT_EQ(ReadFile(dir / "records.jsonl"), ExportJson(kSample).text);

    request.modeMask = VARNEX_MODE_EXPENSE;
    // The parent directory does not exist, so the file cannot be created; the job reports
    // outputFailed and puts the warning, with the system's reason, first among its messages.
    request.jsonLinesPath = (dir.Path() / "missing" / "x.jsonl").string();
    const testing::JobRun failed = RunJob(request);
    EXPECT_TRUE(failed.outcome.outputFailed);
    EXPECT_EQ(failed.messages.front(), "Warning: Cannot write " + request.jsonLinesPath + " (" +
                                           std::string(testing::kReasonNoSuchDirectory) + ")");
}

}  // namespace
}  // namespace varnex
