// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include "forms_fixture.h"

#include <string_view>

namespace varnex::fixture {

using namespace std::string_view_literals;

// The string_view literal keeps the embedded NUL and every byte after it; building the std::string
// from the plain char pointer would end the text at "NUL".
std::string AwkwardText() {
    return std::string(
        "Quote \" comma , semicolon ; backslash \\ CR\rLF\nCRLF\r\nNUL\0 bell\x07 tab\t "
        "high \x80\x81\x9F\xA0\xE9\xFF end"sv);
}

std::string FoldedSummary() {
    // The CR starts a second line, so the folded first line is followed by more text in the same
    // value.
    return std::string(66, 'a') + "\xE9 and more after the fold\rSecond line";
}

namespace {

std::vector<Bytes> ScheduleRecords() {
    std::vector<Bytes> records;
    // Each record takes one time-shape code and names it in its text, so a check can tell the
    // records apart: code 13 gives "Shape 13".
    for (std::uint8_t code : {1, 5, 13, 21, 29, 35, 99}) {
        ScheduleFields fields;
        fields.code = code;
        fields.text = "Shape " + std::to_string(code);
        records.push_back(ScheduleRecord(fields));
    }
    // Month 13 and a tail time of 25:00 are stored as given, since the field encodings do not
    // check their values.
    ScheduleFields invalid;
    invalid.headDate = {2024, 13, 1};
    invalid.code = 29;
    invalid.tailTime2 = {25, 0};
    invalid.text = "Invalid date and alarm";
    records.push_back(ScheduleRecord(invalid));
    // The tail time 01:30 lies before the head time 22:00 on the clock, so the entry runs past
    // midnight; its text is the awkward one.
    ScheduleFields overnight;
    overnight.code = 13;
    overnight.headTime = {22, 0};
    overnight.tailTime1 = {1, 30};
    overnight.text = AwkwardText();
    records.push_back(ScheduleRecord(overnight));
    ScheduleFields folded;
    folded.code = 5;
    folded.text = FoldedSummary();
    records.push_back(ScheduleRecord(folded));
    return records;
}

std::vector<Bytes> ReminderRecords() {
    std::vector<Bytes> records;
    // Even kinds take code 21 and odd ones code 1, so kind 4 gets 21 and kind 5 gets 1; kind 9
    // lies outside the run 0 to 5.
    for (std::uint8_t kind : {0, 1, 2, 3, 4, 5, 9}) {
        ReminderFields fields;
        fields.repeatKind = kind;
        fields.code = kind % 2 == 0 ? 21 : 1;
        fields.headDate = {2024, 5, 31};  // a Friday in the fifth week
        fields.text = "Repeat " + std::to_string(kind);
        records.push_back(ReminderRecord(fields));
    }
    // Same repeat kind as the loop's kind 3, but on a date in the second week rather than the
    // fifth.
    ReminderFields second;
    second.repeatKind = 3;
    second.headDate = {2024, 3, 12};  // the second Tuesday
    second.text = "Second Tuesday";
    records.push_back(ReminderRecord(second));
    return records;
}

std::vector<Bytes> TodoRecords() {
    std::vector<Bytes> records;
    const std::uint8_t priorities[] = {16, 32, 48, 7};
    const std::uint8_t categories[] = {0, 1, 2, 9};
    for (int i = 0; i < 4; ++i) {
        TodoFields fields;
        fields.doneFlag = i % 2 == 0 ? 1 : 0;
        fields.dateTimeCode = i < 2 ? 26 : 0;
        fields.priority = priorities[i];
        fields.category = categories[i];
        fields.text = "To-do " + std::to_string(i);
        records.push_back(TodoRecord(fields));
    }
    // 29 February 2023 is not a leap day and 12:60 is not a time; code 26 is set as in the first
    // two to-dos.
    TodoFields invalid;
    invalid.dateTimeCode = 26;
    invalid.optionalDate = {2023, 2, 29};
    invalid.time = {12, 60};
    invalid.text = AwkwardText();
    records.push_back(TodoRecord(invalid));
    return records;
}

// The head date and the tail date fall in different years, across the change from 1999 to 2000.
ScheduleFields Millennium() {
    ScheduleFields fields;
    fields.headDate = {1999, 12, 31};
    fields.code = 35;
    fields.tailDate = {2000, 1, 2};
    fields.text = "Millennium";
    return fields;
}

// text1 and text2 are fixed short texts within the 14-character limit, so only the date, amount
// and main text vary between expenses.
ExpenseFields Expense(Date date, std::string amount, std::string text) {
    ExpenseFields fields;
    fields.date = date;
    fields.amount = std::move(amount);
    fields.text1 = "Lunch";
    fields.text2 = "Cash";
    fields.text = std::move(text);
    return fields;
}

}  // namespace

BackupBuilder FormsBackup() {
    BackupBuilder backup;
    // Registers follow the order of the modes, with 16 zero bytes of junk after the first;
    // Schedule and Contacts each get two registers, the second Schedule one in German. The
    // contacts include empty and blank fields and a 71-letter name with high bytes, and the
    // expenses carry the amounts "12.50." and "7" and the date 30 February.
    backup.Add(Mode::Schedule, Language::English, ScheduleRecords())
        .Junk(16)
        .Add(Mode::Schedule, Language::German, {ScheduleRecord(Millennium())})
        .Add(Mode::Reminder, Language::English, ReminderRecords())
        .Add(Mode::Todo, Language::English, TodoRecords())
        .Add(Mode::Business, Language::English,
             {ContactRecord({"Miller", "John", "john.miller@example.com", "+44 (20) 7946-0000"}),
              ContactRecord({"", "  ", "Second name, first line\rsecond line", "12345"}),
              ContactRecord({std::string(71, 'b') + "\xE9\xE9\xE9 long name", AwkwardText()})})
        .Add(Mode::Personal, Language::English, {ContactRecord({"Anna"})})
        .Add(Mode::Contacts, Language::English,
             {ContactRecord({"One", "Two", "Three"}), ContactRecord({"Four"})})
        .Add(Mode::Contacts, Language::English,
             {ContactRecord({"A", "B", "C", "D", "E"}), ContactRecord({"F", "G"})})
        .Add(Mode::Memo, Language::English,
             {MemoRecord("Shopping\rMilk\rBread"), MemoRecord("Shopping\rAgain"),
              MemoRecord(AwkwardText())})
        .Add(Mode::Sketch, Language::English,
             {SketchRecord("House, with \"roof\"", SmallBmp(16, 8))})
        .Add(Mode::Expense, Language::English,
             {ExpenseRecord(Expense({2024, 3, 5}, "12.50.", "Team lunch, all")),
              ExpenseRecord(Expense({2024, 2, 30}, "7", AwkwardText()))});
    return backup;
}

}  // namespace varnex::fixture
