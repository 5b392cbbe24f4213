// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The lines each mode writes: dates and times in the job's regional formats,
// the columns of Schedule and Reminder, the fields of To-do and Expense, the
// sketch pictures and the plain-text modes, checked byte for byte in the
// output files of whole jobs.
#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "backup_builder.h"
#include "job_fixture.h"
#include "test_platform.h"

namespace varnex {
namespace {

using fixture::BackupBuilder;
using fixture::Bytes;
using fixture::Date;
using fixture::Language;
using fixture::Mode;
using fixture::Time;
using testing::JobRun;
using testing::ReadFile;
using testing::RunJob;
using Messages = std::vector<std::string>;

// What a job selects, writes and reports for a mode.
struct ModeFacts {
    // The VARNEX_MODE_ bit that Convert hands to the job, so only this mode's registers are
    // converted.
    std::uint32_t mask;
    // The output file Lines reads back after the job; Contacts and Memo carry a "_1" in their file
    // names, and Read takes it relative to the output directory.
    std::string file;
    // Lines builds the expected count message from it, e.g. "Schedule1: 2 record(s) converted."
    // for two Schedule records.
    std::string registerName;  // of the first register
};

ModeFacts FactsOf(Mode mode) {
    switch (mode) {
        case Mode::Schedule:
            return {VARNEX_MODE_SCHEDULE, "Schedule.txt", "Schedule1"};
        case Mode::Reminder:
            return {VARNEX_MODE_REMINDER, "Reminder.txt", "Reminder1"};
        case Mode::Todo:
            return {VARNEX_MODE_TODO, "Todo.txt", "To-do1"};
        case Mode::Business:
            return {VARNEX_MODE_BUSINESS, "Business.txt", "Business1"};
        case Mode::Personal:
            return {VARNEX_MODE_PERSONAL, "Personal.txt", "Personal1"};
        case Mode::Contacts:
            return {VARNEX_MODE_CONTACTS, "Contacts_1.txt", "Contacts1"};
        case Mode::Memo:
            return {VARNEX_MODE_MEMO, "Memo_1.txt", "Memo1"};
        case Mode::Sketch:
            return {VARNEX_MODE_SKETCH, "Sketch.txt", "Sketch1"};
        case Mode::Expense:
            return {VARNEX_MODE_EXPENSE, "Expense.txt", "Expense1"};
    }
    // Reached only for a value outside the listed enumerators; it gives a zero mask and empty
    // names.
    return {};
}

// One TXT line: the fields joined by TAB, then the line end and an empty line.
std::string Txt(const std::vector<std::string> &fields) {
    // Builds the TXT form by hand: Txt({"a", "", "b"}) gives "a\t\tb\r\n\r\n", and an empty list
    // gives just "\r\n\r\n".
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // A TAB goes between fields, never before the first one, so an empty first field still
        // shows as a leading TAB.
        if (i > 0) line.push_back('\t');
        line += fields[i];
    }
    return line + "\r\n\r\n";
}

// Picture bytes become a string so they compare directly with what Read and ReadFile return.
std::string AsText(const Bytes &bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// The fixture's regional settings and options_ stay as a test leaves them, so a test that changes
// them affects every later Lines or Convert call in that same test.
class ModeLinesTest : public testing::JobTest {
protected:
    // Converts one English register of the mode that holds the records.
    JobRun Convert(Mode mode, std::vector<Bytes> records) {
        // Each call builds a fresh backup with a single English register holding the records, and
        // runs a job over it with the current options_.
        return Export(BackupBuilder().Add(mode, Language::English, std::move(records)),
                      FactsOf(mode).mask, options_);
    }
    // The mode's output file after converting the records; the job must end well.
    std::string Lines(Mode mode, std::vector<Bytes> records) {
        // The count is taken before the records are moved into Convert.
        const std::size_t count = records.size();
        const ModeFacts facts = FactsOf(mode);
        const JobRun run = Convert(mode, std::move(records));
        // Exactly the register's count line and "Done." are allowed; any warning or error message
        // makes the expectation fail, so Lines suits only records that convert cleanly.
        EXPECT_EQ(run.messages, (Messages{facts.registerName + ": " + std::to_string(count) +
                                              " record(s) converted.",
                                          "Done."}));
        // Only the mode's line file is returned; pictures and other files are read separately by
        // the tests that need them.
        return Read(facts.file);
    }

    // Option bits for the job; 0 gives TXT lines, the form that Txt builds.
    std::uint32_t options_ = 0;
};

// --- dates and times ---------------------------------------------------------

fixture::ScheduleFields ScheduleOn(Date date) {
    // Only the head date is set; the other fields keep the fixture's defaults.
    fixture::ScheduleFields fields;
    fields.headDate = date;
    fields.code = 1;  // the head date alone
    return fields;
}

// Under the default pattern %m/%d/%y only the last two year digits show, so 2000 prints as "00"
// and 9999 as "99"; 29 February holds in 2000 and 2024 but not in 1900 or 2023, and years from
// 10000 up are invalid.
TEST_F(ModeLinesTest, InvalidDateFieldsComeOutAsFirstJanuary1980) {
    struct Case {
        Date date;
        std::string text;
    };
    const Case cases[] = {
        {{0, 0, 0}, "01/01/80"},      {{2023, 2, 29}, "01/01/80"}, {{2024, 2, 29}, "02/29/24"},
        {{1900, 2, 29}, "01/01/80"},  {{2000, 2, 29}, "02/29/00"}, {{2024, 4, 31}, "01/01/80"},
        {{2024, 13, 1}, "01/01/80"},  {{2024, 0, 1}, "01/01/80"},  {{2024, 1, 0}, "01/01/80"},
        {{2024, 12, 31}, "12/31/24"}, {{1, 1, 1}, "01/01/01"},     {{9999, 12, 31}, "12/31/99"},
        {{10000, 1, 1}, "01/01/80"},  {{65535, 1, 1}, "01/01/80"},
    };
    // The trace names the case, since every case calls the same Lines and the failure output would
    // otherwise not show which date failed.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text + " from " + std::to_string(c.date.year) + "-" +
                     std::to_string(c.date.month) + "-" + std::to_string(c.date.day));
        // Code 1 gives only the head date, and the trailing empty columns are trimmed, so the
        // whole line is one field.
        EXPECT_EQ(Lines(Mode::Schedule, {ScheduleRecord(ScheduleOn(c.date))}), Txt({c.text}));
    }
}

// Any hour above 23 or minute above 59 turns the whole time into midnight; seconds always print as
// 00 because the record holds none.
TEST_F(ModeLinesTest, InvalidTimeFieldsComeOutAsMidnight) {
    struct Case {
        Time time;
        std::string text;
    };
    const Case cases[] = {
        {{24, 0}, "00:00:00"},    {{23, 60}, "00:00:00"}, {{25, 0}, "00:00:00"},
        {{255, 255}, "00:00:00"}, {{23, 59}, "23:59:00"}, {{0, 0}, "00:00:00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.time.hour) + ":" + std::to_string(c.time.minute));
        fixture::ScheduleFields fields = ScheduleOn({2024, 3, 5});
        fields.code = 29;  // head time, tail time 1 and tail time 2
        fields.headTime = c.time;
        fields.tailTime1 = c.time;
        fields.tailTime2 = c.time;
        // The second column is the tail date, empty for code 29, so it stays as an empty field
        // between the head date and the times.
        EXPECT_EQ(Lines(Mode::Schedule, {ScheduleRecord(fields)}),
                  Txt({"03/05/24", "", c.text, c.text, c.text}));
    }
}

// The three pattern pairs show day-first and year-first dates and 12-hour clocks: hour 0 prints as
// 12 AM and hour 12 as 12 PM with %I.
TEST_F(ModeLinesTest, DatesAndTimesFollowTheRegionalPatterns) {
    fixture::ScheduleFields fields = ScheduleOn({2024, 3, 5});
    fields.code = 29;
    fields.headTime = {0, 5};
    fields.tailTime1 = {12, 0};
    fields.tailTime2 = {23, 59};
    fields.text = "Night";
    struct Case {
        std::string datePattern, timePattern;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {"%d.%m.%Y",
         "%I:%M:%S %p",
         {"05.03.2024", "", "12:05:00 AM", "12:00:00 PM", "11:59:00 PM", "Night"}},
        {"%Y-%m-%d",
         "%p %I:%M:%S",
         {"2024-03-05", "", "AM 12:05:00", "PM 12:00:00", "PM 11:59:00", "Night"}},
        {"%d/%m/%y", "%H.%M.%S", {"05/03/24", "", "00.05.00", "12.00.00", "23.59.00", "Night"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.datePattern + " " + c.timePattern);
        // Both patterns are set on every pass, since the regional settings carry over from one
        // case to the next.
        regional.shortDatePattern = c.datePattern;
        regional.longTimePattern = c.timePattern;
        EXPECT_EQ(Lines(Mode::Schedule, {ScheduleRecord(fields)}), Txt(c.fields));
    }
}

// Only the first 255 characters of a line prefix remain, separators included;
// the texts behind the prefix are not cut.
TEST_F(ModeLinesTest, ALinePrefixKeepsItsFirst255Characters) {
    // At 300 characters the text is longer than the 255-character cut, which shows that the cut
    // applies to the prefix only.
    const std::string text(300, 't');
    {
        SCOPED_TRACE("two dates of 130 characters");
        // Each date renders as 10 characters plus 120 dashes, 130 characters in all.
        regional.shortDatePattern = "%d.%m.%Y" + std::string(120, '-');
        const std::string date1 = "01.05.2024" + std::string(120, '-');
        const std::string date2 = "03.05.2024" + std::string(120, '-');
        fixture::ScheduleFields trip = ScheduleOn({2024, 5, 1});
        // Code 35 shows the head and tail dates and no times, as in the code table below.
        trip.code = 35;
        trip.tailDate = {2024, 5, 3};
        // The first date and its TAB take 131 characters, so 124 of the tail date's 130 fit; its
        // TAB and the empty time columns fall past the cut.
        trip.text = text;
        // 131 + 124: the cut falls in the tail date, and the text follows it at once.
        EXPECT_EQ(Lines(Mode::Schedule, {ScheduleRecord(trip)}),
                  Txt({date1, date2.substr(0, 124) + text}));
    }
    {
        SCOPED_TRACE("one date of 310 characters");
        // The rendered date would be 310 characters; only 255 survive, and the amount, both
        // expense texts and their separators all fall past the cut.
        regional.shortDatePattern = "%d.%m.%Y" + std::string(300, '=');
        fixture::ExpenseFields expense;
        expense.date = {2024, 3, 5};
        expense.text = text;
        // 10 date characters plus 245 "=" make exactly the 255 kept.
        const std::string date = "05.03.2024" + std::string(245, '=');
        EXPECT_EQ(Lines(Mode::Expense, {ExpenseRecord(expense)}), Txt({date + text}));
    }
    {
        SCOPED_TRACE("a prefix of exactly 255 characters keeps its last separator");
        // The rendered date is 10 + 244 = 254 characters.
        regional.shortDatePattern = "%d.%m.%Y" + std::string(244, '~');
        fixture::ExpenseFields expense;
        expense.date = {2024, 3, 5};
        // With an empty amount and, by the fixture's defaults, no expense texts, only their
        // separators lie between the date and the text.
        expense.amount = "";
        expense.text = "Taxi";
        // date (254) and its separator make 255; the empty amount's separator is cut.
        EXPECT_EQ(Lines(Mode::Expense, {ExpenseRecord(expense)}),
                  Txt({"05.03.2024" + std::string(244, '~'), "Taxi"}));
    }
    {
        SCOPED_TRACE("a sketch picture path of more than 255 characters");
        // A 240-character output name makes the picture path longer than 255 characters.
        SetOutName(std::string(240, 'd'));
        const Bytes picture = fixture::SmallBmp(8, 8);
        const std::string path = Out("Sketch1.bmp");
        // The guard makes sure the case really crosses the limit, whatever the temporary
        // directory's path length is.
        ASSERT_GT(path.size(), 255u);
        EXPECT_EQ(Lines(Mode::Sketch, {fixture::SketchRecord("Long", picture)}),
                  Txt({"Long", path.substr(0, 255)}));
        EXPECT_EQ(ReadFile(path), AsText(picture));
    }
}

// setlocale changes the locale of the whole process, so any later test in the same process sees
// the C locale.
TEST(RegionalSettingsTest, TheCLocaleGivesTheDefaultFormats) {
    std::setlocale(LC_ALL, "C");
    const RegionalSettings settings = RegionalSettings::FromProcessLocale();
    const RegionalSettings defaults;
    EXPECT_EQ(settings.shortDatePattern, defaults.shortDatePattern);
    EXPECT_EQ(settings.longTimePattern, defaults.longTimePattern);
    EXPECT_EQ(settings.decimalSeparator, defaults.decimalSeparator);
    EXPECT_EQ(defaults.shortDatePattern, "%m/%d/%y");
    EXPECT_EQ(defaults.longTimePattern, "%H:%M:%S");
    EXPECT_EQ(defaults.decimalSeparator, '.');
}

// --- Schedule and Reminder ---------------------------------------------------

TEST_F(ModeLinesTest, TheTimeShapeCodeChoosesTheColumns) {
    // Head date 03/05/24 9:30, tail times 10:45 and 11:15, tail date 03/06/24.
    const std::string d = "03/05/24", tailDate = "03/06/24", t0 = "09:30:00", t1 = "10:45:00",
                      t2 = "11:15:00";
    struct Case {
        std::uint8_t code;
        std::vector<std::string> schedule;  // columns 1 to 5
        std::vector<std::string> reminder;  // columns 1 to 5
    };
    // Listed codes choose fixed Schedule columns; Reminder never shows the tail date, and for code
    // 35 it shows all three times while Schedule shows both dates and no times.
    const Case cases[] = {
        {1, {d, "", "", "", ""}, {d, "", "", "", ""}},
        {5, {d, "", t0, "", ""}, {d, "", t0, "", ""}},
        {13, {d, "", t0, t1, ""}, {d, "", t0, t1, ""}},
        {21, {d, "", t0, "", t2}, {d, "", t0, "", t2}},
        {29, {d, "", t0, t1, t2}, {d, "", t0, t1, t2}},
        {35, {d, tailDate, "", "", ""}, {d, "", t0, t1, t2}},
        // Codes are whole values: parts and near misses of listed codes show all.
        {0, {d, tailDate, t0, t1, t2}, {d, "", t0, t1, t2}},
        {4, {d, tailDate, t0, t1, t2}, {d, "", t0, t1, t2}},
        {33, {d, tailDate, t0, t1, t2}, {d, "", t0, t1, t2}},
        {37, {d, tailDate, t0, t1, t2}, {d, "", t0, t1, t2}},
        {255, {d, tailDate, t0, t1, t2}, {d, "", t0, t1, t2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code));
        // Dates and times come from the fixture's defaults listed at the top of this test; only
        // the code and the text are set.
        fixture::ScheduleFields schedule;
        schedule.code = c.code;
        schedule.text = "Text";
        std::vector<std::string> expected = c.schedule;
        // The text always follows the five date and time columns.
        expected.push_back("Text");
        EXPECT_EQ(Lines(Mode::Schedule, {ScheduleRecord(schedule)}), Txt(expected));

        fixture::ReminderFields reminder;
        reminder.code = c.code;
        // Repeat kind 0 gives "Daily  [D]", which Reminder writes between the time columns and the
        // text.
        reminder.repeatKind = 0;
        reminder.text = "Text";
        expected = c.reminder;
        expected.push_back("Daily  [D]");
        expected.push_back("Text");
        EXPECT_EQ(Lines(Mode::Reminder, {ReminderRecord(reminder)}), Txt(expected));
    }
}

// Four Schedule records in one register: listed codes 13, 35 and 1, and the unlisted code 2, which
// shows every column.
TEST_F(ModeLinesTest, ScheduleExampleLines) {
    fixture::ScheduleFields dentist;
    dentist.code = 13;
    dentist.headDate = {2024, 3, 5};
    dentist.headTime = {9, 30};
    dentist.tailTime1 = {10, 45};
    dentist.text = "Dentist";
    fixture::ScheduleFields trip;
    trip.code = 35;
    trip.headDate = {2024, 5, 1};
    trip.tailDate = {2024, 5, 3};
    trip.text = "Trip";
    fixture::ScheduleFields christmas;
    christmas.code = 1;
    christmas.headDate = {2024, 12, 24};
    // An unlisted code with a tail date of four 0 bytes shows 1 January 1980.
    fixture::ScheduleFields unlisted;
    // Code 2 is unlisted, so every column shows: the head date and tail times from the defaults,
    // the zeroed tail date as 01/01/80, and hour 25 as midnight.
    unlisted.code = 2;
    unlisted.tailDate = {0, 0, 0};
    unlisted.headTime = {25, 0};
    unlisted.text = "Odd";
    const std::vector<Bytes> records = {ScheduleRecord(dentist), ScheduleRecord(trip),
                                        ScheduleRecord(christmas), ScheduleRecord(unlisted)};

    // The Christmas record has code 1 and no text, so its line is the head date alone.
    EXPECT_EQ(Lines(Mode::Schedule, records),
              Txt({"03/05/24", "", "09:30:00", "10:45:00", "", "Dentist"}) +
                  Txt({"05/01/24", "05/03/24", "", "", "", "Trip"}) + Txt({"12/24/24"}) +
                  Txt({"03/05/24", "01/01/80", "00:00:00", "10:45:00", "11:15:00", "Odd"}));

    // Peltora CSV adds no columns to Schedule lines.
    options_ = VARNEX_OPTION_PELTORA_CSV;
    // Peltora lines start with ";", join fields with ";" and end with a single CR LF and no empty
    // line; trailing empty fields are trimmed just as in TXT.
    EXPECT_EQ(Lines(Mode::Schedule, records),
              ";03/05/24;;09:30:00;10:45:00;;Dentist\r\n"
              ";05/01/24;05/03/24;;;;Trip\r\n"
              ";12/24/24\r\n"
              ";03/05/24;01/01/80;00:00:00;10:45:00;11:15:00;Odd\r\n");
}

// Reminder lines put the repeat text after the five date and time columns; Peltora CSV adds empty
// columns, and Excel CSV adds none.
TEST_F(ModeLinesTest, ReminderExampleLinesAndPeltoraColumns) {
    fixture::ReminderFields call;
    call.code = 5;
    call.headDate = {2024, 1, 2};
    call.headTime = {8, 0};
    call.repeatKind = 1;
    call.text = "Call";
    fixture::ReminderFields unlisted;
    // Code 3 is unlisted, so all times show, taken from the defaults.
    unlisted.code = 3;
    unlisted.repeatKind = 0;
    unlisted.text = "Pills";
    // A copy of the first reminder with no text: its line ends at the repeat text.
    fixture::ReminderFields silent = call;
    silent.text = "";
    const std::vector<Bytes> records = {ReminderRecord(call), ReminderRecord(unlisted),
                                        ReminderRecord(silent)};

    EXPECT_EQ(Lines(Mode::Reminder, records),
              Txt({"01/02/24", "", "08:00:00", "", "", "Weekly  [Wk]", "Call"}) +
                  Txt({"03/05/24", "", "09:30:00", "10:45:00", "11:15:00", "Daily  [D]", "Pills"}) +
                  Txt({"01/02/24", "", "08:00:00", "", "", "Weekly  [Wk]"}));

    // Peltora CSV: four empty columns behind the repeat text, trimmed when no
    // text follows them.
    options_ = VARNEX_OPTION_PELTORA_CSV;
    // Without a text, the four empty columns after the repeat text are trimmed along with it.
    EXPECT_EQ(Lines(Mode::Reminder, records),
              ";01/02/24;;08:00:00;;;Weekly  [Wk];;;;;Call\r\n"
              ";03/05/24;;09:30:00;10:45:00;11:15:00;Daily  [D];;;;;Pills\r\n"
              ";01/02/24;;08:00:00;;;Weekly  [Wk]\r\n");

    // Excel CSV adds nothing.
    options_ = VARNEX_OPTION_EXCEL_CSV;
    // Excel CSV quotes the whole line, joins fields with ";" and has no leading separator.
    EXPECT_EQ(Lines(Mode::Reminder, {ReminderRecord(call)}),
              "\"01/02/24;;08:00:00;;;Weekly  [Wk];Call\"\r\n");
}

// Kind 6 sits between kinds 3 and 4 in the list, so the test shows that an unknown kind leaves the
// following records' repeat texts unchanged.
TEST_F(ModeLinesTest, RepeatKindsNameTheirRepeatTextAndNothingCarriesOver) {
    const std::pair<std::uint8_t, std::string> kinds[] = {
        {0, "Daily  [D]"},     {1, "Weekly  [Wk]"},    {2, "Monthly 1 [M1]"},
        {3, "Monthly 2 [M2]"}, {6, "Unknown [6]"},     {4, "Yearly 1  [Y1]"},
        {5, "Yearly 2  [Y2]"}, {200, "Unknown [200]"}, {255, "Unknown [255]"},
    };
    std::vector<Bytes> records;
    std::string expected;
    for (const auto &[kind, text] : kinds) {
        fixture::ReminderFields reminder;
        // Code 1 shows only the head date, so four empty columns stand between the date and the
        // repeat text.
        reminder.code = 1;
        reminder.repeatKind = kind;
        reminder.text = "R";
        records.push_back(ReminderRecord(reminder));
        // Unknown kinds print their number in decimal, e.g. 200 gives "Unknown [200]".
        expected += Txt({"03/05/24", "", "", "", "", text, "R"});
    }
    EXPECT_EQ(Lines(Mode::Reminder, records), expected);
}

// --- To-do -------------------------------------------------------------------

fixture::TodoFields PlainTodo() {
    // With the done flag left at its default, priority 16 and category 0 give "A" and "Business",
    // and the date-time code is not 26, so the optional date and time stay empty.
    fixture::TodoFields todo;
    todo.doneDate = {2006, 3, 5};
    todo.todoDate = {2024, 3, 8};
    todo.optionalDate = {2006, 12, 31};
    todo.time = {14, 30};
    todo.priority = 16;
    todo.category = 0;
    todo.text = "Buy milk";
    return todo;
}

// Only flag value 1 gives the 0xD7 byte and the done date; 0, 2 and 255 leave both columns empty
// but present.
TEST_F(ModeLinesTest, TodoDoneFlagGivesTheDoneMarkAndDate) {
    struct Case {
        std::uint8_t flag;
        std::vector<std::string> head;
    };
    const Case cases[] = {
        {1, {"\xD7", "03/05/06"}},
        {0, {"", ""}},
        {2, {"", ""}},
        {255, {"", ""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("done flag " + std::to_string(c.flag));
        fixture::TodoFields todo = PlainTodo();
        todo.doneFlag = c.flag;
        std::vector<std::string> expected = c.head;
        expected.insert(expected.end(), {"A", "Business", "03/08/24", "", "", "Buy milk"});
        EXPECT_EQ(Lines(Mode::Todo, {TodoRecord(todo)}), Txt(expected));
    }
    // A done item whose done date is invalid shows 1 January 1980.
    fixture::TodoFields todo = PlainTodo();
    // The done date 2023-02-29 does not exist, so it prints as 01/01/80.
    todo.doneFlag = 1;
    todo.doneDate = {2023, 2, 29};
    EXPECT_EQ(Lines(Mode::Todo, {TodoRecord(todo)}),
              Txt({"\xD7", "01/01/80", "A", "Business", "03/08/24", "", "", "Buy milk"}));
}

// Priority 16, 32 and 48 give A, B and C, and category 0, 1 and 2 give Business, Personal and
// Free; any other value removes its column entirely, so the to-do date moves left.
TEST_F(ModeLinesTest, TodoPriorityAndCategoryAreAbsentForUnlistedCodes) {
    struct Case {
        std::uint8_t priority, category;
        std::vector<std::string> fields;  // between the done date and the to-do date
    };
    const Case cases[] = {
        {16, 0, {"A", "Business"}},
        {32, 1, {"B", "Personal"}},
        {48, 2, {"C", "Free"}},
        {0, 1, {"Personal"}},
        {16, 3, {"A"}},
        {17, 255, {}},
        {64, 2, {"Free"}},
        {1, 16, {}},
    };
    // Every case marks the item done, so the fields under test always follow the 0xD7 byte and
    // "03/05/06".
    for (const Case &c : cases) {
        SCOPED_TRACE("priority " + std::to_string(c.priority) + ", category " +
                     std::to_string(c.category));
        fixture::TodoFields todo = PlainTodo();
        todo.doneFlag = 1;
        todo.priority = c.priority;
        todo.category = c.category;
        std::vector<std::string> expected = {"\xD7", "03/05/06"};
        expected.insert(expected.end(), c.fields.begin(), c.fields.end());
        expected.insert(expected.end(), {"03/08/24", "", "", "Buy milk"});
        EXPECT_EQ(Lines(Mode::Todo, {TodoRecord(todo)}), Txt(expected));
    }
}

// Only code 26 exactly shows the optional date and time, and an invalid date or time there falls
// back like every other field; codes 25 and 27 show neither.
TEST_F(ModeLinesTest, TodoDateAndTimeCode26ShowsTheOptionalDateAndTime) {
    struct Case {
        std::uint8_t code;
        Date optionalDate;
        Time time;
        std::string dateText, timeText;
    };
    const Case cases[] = {
        {26, {2006, 12, 31}, {14, 30}, "12/31/06", "14:30:00"},
        {26, {2006, 13, 1}, {24, 0}, "01/01/80", "00:00:00"},
        {0, {2006, 12, 31}, {14, 30}, "", ""},
        {25, {2006, 12, 31}, {14, 30}, "", ""},
        {27, {2006, 12, 31}, {14, 30}, "", ""},
        {90, {2006, 12, 31}, {14, 30}, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.code));
        fixture::TodoFields todo = PlainTodo();
        todo.dateTimeCode = c.code;
        todo.optionalDate = c.optionalDate;
        todo.time = c.time;
        EXPECT_EQ(Lines(Mode::Todo, {TodoRecord(todo)}),
                  Txt({"", "", "A", "Business", "03/08/24", c.dateText, c.timeText, "Buy milk"}));
    }
}

TEST_F(ModeLinesTest, TodoLinesInCsvAndWithoutText) {
    fixture::TodoFields done = PlainTodo();
    done.doneFlag = 1;
    // Priority 0 drops the priority column, and category 1 gives "Personal".
    done.priority = 0;
    done.category = 1;
    done.dateTimeCode = 26;
    // Not done, no priority or category, no text: the to-do date still makes a line.
    fixture::TodoFields bare = PlainTodo();
    bare.priority = 0;
    // Category 7 is unlisted, so with priority 0 both columns are gone.
    bare.category = 7;
    bare.text = "";
    const std::vector<Bytes> records = {TodoRecord(done), TodoRecord(bare)};

    // The bare item keeps its two empty done columns and the to-do date; the empty optional date,
    // time and text are trimmed.
    EXPECT_EQ(Lines(Mode::Todo, records), Txt({"\xD7", "03/05/06", "Personal", "03/08/24",
                                               "12/31/06", "14:30:00", "Buy milk"}) +
                                              Txt({"", "", "03/08/24"}));
    options_ = VARNEX_OPTION_PELTORA_CSV;
    // In Peltora CSV the same two empty done columns show as ";;" after the leading ";".
    EXPECT_EQ(Lines(Mode::Todo, records),
              ";\xD7;03/05/06;Personal;03/08/24;12/31/06;14:30:00;Buy milk\r\n"
              ";;;03/08/24\r\n");
}

// --- Expense -----------------------------------------------------------------

TEST_F(ModeLinesTest, ExpenseAmountTakesTheRegionalDecimalSeparator) {
    // A single "." at the end is dropped first, and then the first remaining "." becomes the
    // separator: "12.." becomes "12." and then "12," with a comma, while "1.2.3" changes only its
    // first point.
    struct Case {
        std::string amount, withComma, withPoint;
    };
    const Case cases[] = {
        {"12.", "12", "12"},
        {"12.50", "12,50", "12.50"},
        {"1.2.3", "1,2.3", "1.2.3"},
        {".", "", ""},
        {"12", "12", "12"},
        {"", "", ""},
        {".5", ",5", ".5"},
        {"12..", "12,", "12."},
        {"1234567.89", "1234567,89", "1234567.89"},
    };
    // The separator is set before each group of cases and carries over into the rest of the test.
    for (const char separator : {',', '.'}) {
        regional.decimalSeparator = separator;
        for (const Case &c : cases) {
            SCOPED_TRACE("\"" + c.amount + "\" with \"" + std::string(1, separator) + "\"");
            fixture::ExpenseFields expense;
            expense.amount = c.amount;
            expense.text1 = "Food";
            expense.text2 = "Cash";
            expense.text = "Lunch";
            // The expense line order is date, amount, expense text 2 ("Cash"), expense text 1
            // ("Food"), then the text.
            EXPECT_EQ(Lines(Mode::Expense, {ExpenseRecord(expense)}),
                      Txt({"03/05/24", separator == ',' ? c.withComma : c.withPoint, "Cash", "Food",
                           "Lunch"}));
        }
    }
}

TEST_F(ModeLinesTest, ExpenseFieldsAreReversedAndExpenseText2ComesFirst) {
    fixture::ExpenseFields full;
    full.date = {2024, 2, 29};
    full.amount = "12.50";
    full.text1 = "ABCDEFGHIJKLMN";  // 14 characters: the whole width
    // Expense text 2 is also 14 characters, the full width of its field.
    full.text2 = "Taxi to airpor";
    full.text = "Trip";

    // A field ends at its first 0 byte from the end; a field whose last byte is
    // 0 is empty whatever bytes stand in front of it.
    Bytes head(48, 'x');
    // The record head is built byte by byte: the date at offset 0, the 10-byte amount at 4,
    // expense text 1 ending at 28 and expense text 2 ending at 43, each text stored last character
    // first.
    const Bytes date = fixture::DateField({2024, 3, 5});
    std::copy(date.begin(), date.end(), head.begin());
    const Bytes amount = fixture::ReversedField("7.5", 10);
    std::copy(amount.begin(), amount.end(), head.begin() + 4);
    // Read from the end, text 1 gives "a", then "b", then a 0 byte that stops it; the 'x' bytes in
    // front of that 0 byte never appear.
    head[15 + 13] = 'a';  // expense text 1: "ab", then a 0 byte
    head[15 + 12] = 'b';
    head[15 + 11] = 0;
    head[30 + 13] = 0;  // expense text 2: empty
    // This record is built from raw bytes rather than ExpenseFields, so the field layout itself is
    // what the test checks.
    const Bytes partial = fixture::Record(head, {fixture::TextEntry("Note")}, Bytes(119, 0));

    // With the comma separator, "12.50" becomes "12,50" and "7.5" becomes "7,5".
    regional.decimalSeparator = ',';
    EXPECT_EQ(Lines(Mode::Expense, {ExpenseRecord(full), partial}),
              Txt({"02/29/24", "12,50", "Taxi to airpor", "ABCDEFGHIJKLMN", "Trip"}) +
                  Txt({"03/05/24", "7,5", "", "ab", "Note"}));
}

// --- Sketch ------------------------------------------------------------------

TEST_F(ModeLinesTest, SketchPicturesAreWrittenBesideTheLines) {
    // The two pictures differ in size and seed, so a mix-up between files would show up in the
    // byte comparisons.
    const Bytes picture1 = fixture::SmallBmp(16, 8, 1);
    const Bytes picture3 = fixture::SmallBmp(40, 3, 9);
    // Only the first two bytes of the 4-byte length field count.
    Bytes tree = fixture::SketchRecord("Tree", picture3);
    // The offset of the picture's 4-byte length field within the record as the fixture builds it;
    // setting its upper two bytes still leaves Sketch3.bmp equal to picture3.
    const std::size_t lengthField = 20 + 1 + 4 + 54;
    tree[lengthField + 2] = 0xFF;
    tree[lengthField + 3] = 0x7F;
    // The empty sketch still gets a line, with an empty text and its own path, and an empty
    // Sketch2.bmp.
    EXPECT_EQ(Lines(Mode::Sketch, {fixture::SketchRecord("House", picture1),
                                   fixture::SketchRecord("", {}), tree}),
              Txt({"House", Out("Sketch1.bmp")}) + Txt({"", Out("Sketch2.bmp")}) +
                  Txt({"Tree", Out("Sketch3.bmp")}));
    EXPECT_EQ(OutFiles(), (std::vector<std::string>{"Sketch.txt", "Sketch1.bmp", "Sketch2.bmp",
                                                    "Sketch3.bmp"}));
    EXPECT_EQ(Read("Sketch1.bmp"), AsText(picture1));
    EXPECT_EQ(Read("Sketch2.bmp"), "");
    EXPECT_EQ(Read("Sketch3.bmp"), AsText(picture3));
}

// Pictures are numbered on through both registers, so the French register's sketches become
// Sketch4.bmp and Sketch5.bmp.
TEST_F(ModeLinesTest, SketchesAreNumberedAcrossRegistersAndAgainInEachJob) {
    std::vector<Bytes> pictures;
    for (std::uint8_t seed = 1; seed <= 5; ++seed)
        pictures.push_back(fixture::SmallBmp(8, 8, seed));
    auto sketches = [&](std::size_t from, std::size_t to) {
        std::vector<Bytes> records;
        for (std::size_t i = from; i < to; ++i)
            records.push_back(fixture::SketchRecord("S" + std::to_string(i + 1), pictures[i]));
        return records;
    };
    BackupBuilder()
        .Add(Mode::Sketch, Language::English, sketches(0, 3))
        .Junk(30)
        .Add(Mode::Sketch, Language::French, sketches(3, 5))
        .WriteFile(BackupPath());
    // RunJob is used directly because Lines expects messages for a single register.
    const JobRun run = RunJob(Request(VARNEX_MODE_SKETCH));
    EXPECT_EQ(run.messages, (Messages{"Sketch1: 3 record(s) converted.",
                                      "Sketch2: 2 record(s) converted.", "Done."}));
    std::string expected;
    for (int n = 1; n <= 5; ++n) {
        const std::string name = "Sketch" + std::to_string(n) + ".bmp";
        EXPECT_EQ(Read(name), AsText(pictures[n - 1])) << name;
        expected += Txt({"S" + std::to_string(n), Out(name)});
    }
    EXPECT_EQ(Read("Sketch.txt"), expected);

    // A later job starts again at Sketch1.bmp and replaces it.
    const Bytes other = fixture::SmallBmp(24, 2, 77);
    // Lines builds a new one-register backup, so this is a second job, and its first picture is
    // Sketch1.bmp again.
    EXPECT_EQ(Lines(Mode::Sketch, {fixture::SketchRecord("New", other)}),
              Txt({"New", Out("Sketch1.bmp")}));
    EXPECT_EQ(Read("Sketch1.bmp"), AsText(other));
}

TEST_F(ModeLinesTest, APictureThatCannotBeWrittenIsReportedOnceAndTheJobGoesOn) {
    // A directory under the second picture's name makes that one write fail.
    std::filesystem::create_directories(Out("Sketch2.bmp"));
    const Bytes picture = fixture::SmallBmp(8, 8, 3);
    const JobRun run = Convert(
        Mode::Sketch, {fixture::SketchRecord("A", picture), fixture::SketchRecord("B", picture),
                       fixture::SketchRecord("C", picture)});
    const std::string blocked = Out("Sketch2.bmp");
    // The warning comes first, and the count still includes all three records, since the failed
    // picture does not stop the job.
    EXPECT_EQ(run.messages, (Messages{"Warning: Cannot write " + blocked + " (" +
                                          std::string(testing::kReasonIsADirectory) + ")",
                                      "Sketch1: 3 record(s) converted.", "Done."}));
    // The outcome records the failed write even though the messages end with "Done.".
    EXPECT_TRUE(run.outcome.outputFailed);
    // The line for B still names the path that could not be written, and C goes on to Sketch3.bmp.
    EXPECT_EQ(Read("Sketch.txt"), Txt({"A", Out("Sketch1.bmp")}) + Txt({"B", blocked}) +
                                      Txt({"C", Out("Sketch3.bmp")}));
    EXPECT_EQ(Read("Sketch3.bmp"), AsText(picture));
}

TEST_F(ModeLinesTest, APictureRunningPastTheDataIsAnIncompleteRecord) {
    const Bytes picture = fixture::SmallBmp(64, 16, 5);
    Bytes cut = fixture::SketchRecord("Cut", picture);
    cut.resize(cut.size() - 40);  // the picture's end and the last 4 bytes are missing
    {
        SCOPED_TRACE("alone");
        // A register whose only record is incomplete gives no converted count and no "Done.", and
        // the job writes no files at all.
        const JobRun run = Convert(Mode::Sketch, {cut});
        EXPECT_EQ(run.messages, (Messages{"Error: Sketch1: Record is incomplete",
                                          "Warning: No data item for conversion"}));
        EXPECT_TRUE(OutFiles().empty());
    }
    {
        SCOPED_TRACE("behind a complete sketch");
        // The complete sketch is written and counted, and the incomplete one adds neither a line
        // nor a picture.
        const JobRun run = Convert(Mode::Sketch, {fixture::SketchRecord("Whole", picture), cut});
        EXPECT_EQ(run.messages, (Messages{"Error: Sketch1: Record is incomplete",
                                          "Sketch1: 1 record(s) converted.", "Done."}));
        EXPECT_EQ(OutFiles(), (std::vector<std::string>{"Sketch.txt", "Sketch1.bmp"}));
        EXPECT_EQ(Read("Sketch.txt"), Txt({"Whole", Out("Sketch1.bmp")}));
    }
}

// --- plain-text modes --------------------------------------------------------

TEST_F(ModeLinesTest, PlainModesJoinTheirEntriesAndTrimEmptyFieldsAtTheEnd) {
    // At 300 characters this text is not cut, because the 255 limit holds only for line prefixes.
    const std::string longText(300, 'L');
    // The entries are joined in order; a trailing 0x01 byte in the last entry of the third record
    // does not survive into its line either.
    const std::vector<Bytes> records = {
        fixture::ContactRecord({"Ann", "", "Smith", "", ""}),
        fixture::ContactRecord({"Bob", "", ""}),
        fixture::ContactRecord({"", "Cy", longText, "x\x01"}),
    };
    const std::string expected =
        Txt({"Ann", "", "Smith"}) + Txt({"Bob"}) + Txt({"", "Cy", longText, "x"});
    // The same records give the same lines in Business, Personal and Contacts.
    for (const Mode mode : {Mode::Business, Mode::Personal, Mode::Contacts}) {
        SCOPED_TRACE(FactsOf(mode).file);
        EXPECT_EQ(Lines(mode, records), expected);
    }
}

TEST_F(ModeLinesTest, AnEntryCountOfZeroGivesAnEmptyLineAndEndsTheRegister) {
    const JobRun run =
        Convert(Mode::Business, {fixture::ContactRecord({"Ann", "Bee"}), fixture::ContactRecord({}),
                                 fixture::ContactRecord({"Never"})});
    // The record with no entries is reported, and the record after it ("Never") is never
    // converted, so the count is 1.
    EXPECT_EQ(run.messages, (Messages{"Error: Business1: Record length is zero",
                                      "Business1: 1 record(s) converted.", "Done."}));
    // Only the first record's line is in the file.
    EXPECT_EQ(Read("Business.txt"), Txt({"Ann", "Bee"}));
}

}  // namespace
}  // namespace varnex
