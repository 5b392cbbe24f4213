// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// Writes the bundled sample backup: a few registers of all nine modes in
// several languages, with junk between them as a real backup has.
//
//   make_sample examples/sample.jvb
#include <cstdio>
#include <exception>

#include "backup_builder.h"

using namespace varnex::fixture;

namespace {

// Builds a schedule record whose tail date is the head date's day plus two, with year and month
// kept: {2024, 3, 5} gives {2024, 3, 7}. Fields not set here keep ScheduleFields' defaults.
Bytes Schedule(Date date, Time time, std::uint8_t code, Time end, const char *text) {
    ScheduleFields fields;
    fields.headDate = date;
    fields.headTime = time;
    fields.code = code;
    fields.tailTime1 = end;
    fields.tailDate = {date.year, date.month, date.day + 2};
    fields.text = text;
    return ScheduleRecord(fields);
}

// Builds a reminder record from the head date and time, the code byte and the repeat kind. Other
// fields keep their defaults.
Bytes Reminder(Date date, Time time, std::uint8_t code, std::uint8_t repeat, const char *text) {
    ReminderFields fields;
    fields.headDate = date;
    fields.headTime = time;
    fields.code = code;
    fields.repeatKind = repeat;
    fields.text = text;
    return ReminderRecord(fields);
}

Bytes Todo(bool done, std::uint8_t priority, std::uint8_t category, std::uint8_t dateTimeCode,
           const char *text) {
    TodoFields fields;
    fields.doneFlag = done ? 1 : 0;
    fields.doneDate = {2024, 3, 4};
    fields.priority = priority;
    fields.category = category;
    fields.dateTimeCode = dateTimeCode;
    fields.text = text;
    return TodoRecord(fields);
}

Bytes Expense(Date date, const char *amount, const char *text1, const char *text2,
              const char *text) {
    ExpenseFields fields;
    // The amount is passed as text exactly as written, so "1200." keeps its trailing point.
    fields.date = date;
    fields.amount = amount;
    fields.text1 = text1;
    fields.text2 = text2;
    fields.text = text;
    return ExpenseRecord(fields);
}

BackupBuilder Sample() {
    // The chained calls lay out the file in call order, with junk before the first register,
    // between some registers and after the last. Contacts is added twice, in English and German,
    // so both forms appear. Texts hold "\r" line breaks, quotes and a ";" so that those cases are
    // in the sample.
    BackupBuilder builder;
    builder.Junk(300, 0x20)
        .Add(Mode::Schedule, Language::English,
             {Schedule({2024, 3, 5}, {9, 30}, 13, {10, 45}, "Dentist"),
              Schedule({2024, 5, 1}, {0, 0}, 35, {0, 0}, "Trip to the coast"),
              Schedule({2024, 12, 24}, {18, 0}, 5, {0, 0}, "Family dinner")})
        .Junk(64, 0xFF)
        .Add(Mode::Reminder, Language::English,
             {Reminder({2024, 1, 2}, {8, 0}, 5, 1, "Call mother"),
              Reminder({2024, 6, 15}, {0, 0}, 1, 4, "Anna's birthday")})
        .Junk(16)
        .Add(Mode::Todo, Language::English,
             {Todo(true, 16, 0, 26, "Send the invoice"), Todo(false, 32, 1, 0, "Buy paint"),
              Todo(false, 0, 2, 0, "Read the manual")})
        .Add(Mode::Business, Language::English,
             {ContactRecord({"Miller", "John", "Acme Ltd.", "+44 20 7946 0000", "", ""}),
              ContactRecord({"Rossi", "Maria", "Studio Rossi; Milano", "+39 02 1234567"})})
        .Add(Mode::Personal, Language::English,
             {ContactRecord({"Smith", "Anna", "12 High Street\rOxford", "+44 1865 000000"})})
        .Add(Mode::Contacts, Language::English, {ContactRecord({"Garage", "+44 1865 111111"})})
        .Junk(8)
        .Add(Mode::Contacts, Language::German, {ContactRecord({"Werkstatt", "+49 30 1234"})})
        .Add(Mode::Memo, Language::English,
             {MemoRecord("Shopping\rMilk\rBread\rCheese"),
              MemoRecord("! ROBOT\r10 PRINT \"HELLO\"\r20 GOTO 10"),
              MemoRecord("Ideas for the garden: roses, \"Ruby\" tomatoes")})
        .Add(Mode::Sketch, Language::English,
             {SketchRecord("House", SmallBmp(32, 16, 1)), SketchRecord("Map", SmallBmp(24, 24, 7))})
        .Add(Mode::Expense, Language::English,
             {Expense({2024, 3, 5}, "12.50", "Lunch", "Cash", "Team lunch"),
              Expense({2024, 3, 7}, "1200.", "Travel", "Card", "Train tickets")})
        .Junk(120, 0x00);
    // The builder is returned by value, and main writes it straight away.
    return builder;
}

}  // namespace

int main(int argc, char **argv) {
    // Exactly one argument, the output path, is accepted. Anything else prints the usage and exits
    // with 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sample OUTPUT.jvb\n");
        return 2;
    }
    // Any std::exception from building or writing ends with exit code 1 and its message on stderr.
    try {
        Sample().WriteFile(argv[1]);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "make_sample: %s\n", error.what());
        return 1;
    }
    return 0;
}
