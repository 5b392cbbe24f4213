// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// Decoding single records: where each mode's record ends, the two forms of
// text entries, that a record cut anywhere is never read past its end, and the
// values each mode's record gives, with what its codes show and hide.
#include <gtest/gtest.h>

#include <cstdio>
#include <span>
#include <type_traits>

#include "backup_builder.h"
#include "record_decoder.h"

namespace varnex {
namespace {

using fixture::Bytes;

// One record of a given mode, together with the texts that decoding must yield in order. An empty
// entry still takes up a slot, so {""} and {} are different expectations.
struct RecordCase {
    Mode mode;
    Bytes record;
    std::vector<std::string> texts;
};

// Builds nine cases that cross both forms of text entry. The reminder's 254-character text is the
// longest short entry and the expense's 300 characters are long. The to-do has one empty text, and
// Personal is a contact with no texts at all. Contacts is built by hand from two long-form
// entries, one of them empty, followed by six zero bytes.
std::vector<RecordCase> OneRecordOfEachMode() {
    fixture::ScheduleFields schedule;
    schedule.text = "Dentist";
    fixture::ReminderFields reminder;
    reminder.text = std::string(254, 'r');  // the longest short entry
    fixture::TodoFields todo;
    todo.text = "";
    fixture::ExpenseFields expense;
    expense.text = std::string(300, 'e');  // a long entry
    return {
        {Mode::Schedule, fixture::ScheduleRecord(schedule), {"Dentist"}},
        {Mode::Reminder, fixture::ReminderRecord(reminder), {std::string(254, 'r')}},
        {Mode::Todo, fixture::TodoRecord(todo), {""}},
        {Mode::Business, fixture::ContactRecord({"a", "", "ccc"}), {"a", "", "ccc"}},
        {Mode::Personal, fixture::ContactRecord({}), {}},
        {Mode::Contacts,
         fixture::Record({0x02, 0x00},
                         {fixture::LongTextEntry("long form"), fixture::LongTextEntry("")},
                         Bytes(6, 0)),
         {"long form", ""}},
        {Mode::Memo, fixture::MemoRecord("note"), {"note"}},
        {Mode::Sketch, fixture::SketchRecord("pic", fixture::SmallBmp(16, 4)), {"pic"}},
        {Mode::Expense, fixture::ExpenseRecord(expense), {std::string(300, 'e')}},
    };
}

// Appending a copy of the record means a decoder that read to the end of the buffer would report a
// size other than c.record.size(). Decoding the second half through a span that starts exactly at
// the copy checks that the first size lands on the record boundary.
TEST(DecodeRecord, EachModeEndsRightBehindItsTailBlock) {
    for (const RecordCase &c : OneRecordOfEachMode()) {
        // The mode is traced by its integer value, since the case carries no name.
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Another record follows, so the end must come from the layout alone.
        Bytes bytes = c.record;
        bytes.insert(bytes.end(), c.record.begin(), c.record.end());
        Record record;
        // DecodeRecord returns an optional size. An empty optional never equals the expected byte
        // count, so a failed decode fails here too.
        EXPECT_EQ(DecodeRecord(c.mode, bytes, record), c.record.size());
        EXPECT_EQ(record.texts, c.texts);
        const std::span<const std::uint8_t> second(bytes.data() + c.record.size(), c.record.size());
        // The same Record is reused for the second decode; only the returned size is checked.
        EXPECT_EQ(DecodeRecord(c.mode, second, record), c.record.size());
    }
}

// Each prefix shorter than the record must be rejected, from zero bytes up to one byte short of
// the whole.
TEST(DecodeRecord, ARecordCutAnywhereIsIncomplete) {
    for (const RecordCase &c : OneRecordOfEachMode()) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // For a 10-byte record this tries the lengths 0 through 9; the full length is covered by
        // the test above.
        for (std::size_t length = 0; length < c.record.size(); ++length) {
            // Only the first length bytes are valid; the copy holds no more.
            const Bytes cut(c.record.begin(),
                            c.record.begin() + static_cast<std::ptrdiff_t>(length));
            Record record;
            // The cut length is printed so a failure names the exact prefix that was accepted.
            EXPECT_FALSE(DecodeRecord(c.mode, cut, record)) << "cut at " << length;
        }
    }
}

// MeasureRecord must agree with DecodeRecord on whether the bytes hold a whole record and on its
// size. Its empty flag must also match RecordIsEmpty applied to the decoded record.
TEST(MeasureRecord, EndsWhereDecodingEndsAndFindsTheSameEmptyRecords) {
    std::vector<RecordCase> cases = OneRecordOfEachMode();
    // Records with nothing to show, and one that does not count as empty.
    cases.push_back({Mode::Contacts, fixture::ContactRecord({"", "\x01\x01", ""}), {}});
    cases.push_back({Mode::Memo, fixture::MemoRecord("\x01\x01"), {}});
    // The expected texts of these added cases stay empty because this test compares only sizes and
    // emptiness.
    cases.push_back({Mode::Sketch, fixture::SketchRecord("", fixture::SmallBmp(8, 2)), {}});
    for (const RecordCase &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Whole, followed by more bytes, and cut anywhere.
        Bytes longer = c.record;
        // Forty trailing 0x01 bytes mean that every length past the record must still measure just
        // the record. For a record of n bytes, the loop visits n + 41 lengths.
        longer.insert(longer.end(), 40, 0x01);
        for (std::size_t length = 0; length <= longer.size(); ++length) {
            const Bytes bytes(longer.begin(), longer.begin() + static_cast<std::ptrdiff_t>(length));
            Record record;
            const std::optional<std::size_t> decoded = DecodeRecord(c.mode, bytes, record);
            const std::optional<RecordExtent> measured = MeasureRecord(c.mode, bytes);
            // ASSERT_EQ returns from the whole test, so the first disagreement ends the checks for
            // all remaining modes.
            ASSERT_EQ(measured.has_value(), decoded.has_value()) << "length " << length;
            // An incomplete prefix has no size or emptiness to compare.
            if (!decoded) continue;
            EXPECT_EQ(measured->size, *decoded);
            EXPECT_EQ(measured->empty, RecordIsEmpty(record));
        }
    }
}

// The picture must come back byte for byte equal to the bitmap that was embedded.
TEST(DecodeRecord, TheSketchPictureIsTakenAsItStands) {
    const Bytes picture = fixture::SmallBmp(8, 2, 3);
    const Bytes bytes = fixture::SketchRecord("", picture);
    Record record;
    ASSERT_TRUE(DecodeRecord(Mode::Sketch, bytes, record));
    EXPECT_EQ(record.picture, picture);
}

// --- values -------------------------------------------------------------------

// A date or time as "2024-03-05" / "09:30", with "!" behind a fallback, or "-"
// when absent: one readable string per value keeps the table short.
std::string Show(const std::optional<varnex::Date> &date) {
    if (!date) return "-";
    // snprintf truncates at the buffer size, so an oversized field cannot overrun the array.
    char text[24];
    // A value whose valid flag is false gets "!" appended, as in "1980-01-01!".
    std::snprintf(text, sizeof text, "%04d-%02d-%02d%s", date->year, date->month, date->day,
                  date->valid ? "" : "!");
    return text;
}
std::string Show(const std::optional<varnex::Time> &time) {
    if (!time) return "-";
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d%s", time->hour, time->minute,
                  time->valid ? "" : "!");
    return text;
}
// Strings are shown verbatim and numbers go through std::to_string, so a code such as 48 prints as
// digits.
template <typename T>
std::string Show(const std::optional<T> &value) {
    if (!value) return "-";
    if constexpr (std::is_same_v<T, std::string>)
        return *value;
    else
        return std::to_string(*value);
}

// The values of a record in a fixed order, absent ones as "-".
std::string ValuesOf(const Record &r) {
    // Every field is always printed, so each expected string must spell out each absent value as
    // "-". Groups are separated by "|": dates and times with shape and repeat, then the to-do
    // values, then the amount and the two expense texts.
    return Show(r.date) + " " + Show(r.endDate) + " " + Show(r.startTime) + " " + Show(r.endTime) +
           " " + Show(r.alarmTime) + " shape " + Show(r.timeShape) + " repeat " +
           Show(r.repeatKind) + " | done " + Show(r.done) + " " + Show(r.doneDate) + " prio " +
           Show(r.priority) + " cat " + Show(r.category) + " due " + Show(r.dueDate) + " " +
           Show(r.dueTime) + " | " + Show(r.amount) + " / " + Show(r.expense1) + " / " +
           Show(r.expense2);
}

struct ValueCase {
    const char *name;
    Mode mode;
    Bytes record;
    std::string values;
};

// Only the code and the text are set; the dates and times come from the fixture defaults, which
// the expectations show as 2024-03-05, 09:30, 10:45 and 11:15.
fixture::ScheduleFields Schedule(std::uint8_t code) {
    fixture::ScheduleFields fields;
    fields.code = code;
    fields.text = "x";
    return fields;
}
fixture::ReminderFields Reminder(std::uint8_t code, std::uint8_t repeatKind) {
    fixture::ReminderFields fields;
    fields.code = code;
    fields.repeatKind = repeatKind;
    return fields;
}

std::vector<ValueCase> ValueCases() {
    // The shared tail for every mode that has no to-do or expense values.
    constexpr const char *kNoTodo = " | done - - prio - cat - due - - | - / - / -";
    constexpr const char *kNoRepeat = " repeat -";
    std::vector<ValueCase> cases;
    // The lambda captures cases by reference, so each call appends to the vector being returned.
    auto schedule = [&](const char *name, const fixture::ScheduleFields &f, std::string values) {
        cases.push_back({name, Mode::Schedule, fixture::ScheduleRecord(f), values});
    };
    schedule("Schedule code 1: the date only", Schedule(1),
             std::string("2024-03-05 - - - - shape 1") + kNoRepeat + kNoTodo);
    schedule("Schedule code 13: head time and tail time 1", Schedule(13),
             std::string("2024-03-05 - 09:30 10:45 - shape 13") + kNoRepeat + kNoTodo);
    schedule("Schedule code 21", Schedule(21),
             std::string("2024-03-05 - 09:30 - 11:15 shape 21") + kNoRepeat + kNoTodo);
    schedule("Schedule code 35: the tail date, no times", Schedule(35),
             std::string("2024-03-05 2024-03-06 - - - shape 35") + kNoRepeat + kNoTodo);
    // With the unlisted code 7, every date and time slot is filled. The out-of-range inputs (29
    // February 2023, an all-zero date, hour 24 and minute 60) come back as 1980-01-01 or 00:00
    // marked "!". The untouched tail time 10:45 stays valid.
    fixture::ScheduleFields invalid = Schedule(7);
    invalid.headDate = {2023, 2, 29};
    invalid.tailDate = {0, 0, 0};
    invalid.headTime = {24, 0};
    invalid.tailTime2 = {9, 60};
    schedule(
        "Schedule with an unlisted code: everything, fallbacks marked", invalid,
        std::string("1980-01-01! 1980-01-01! 00:00! 10:45 00:00! shape 7") + kNoRepeat + kNoTodo);

    auto reminder = [&](const char *name, const fixture::ReminderFields &f, std::string values) {
        cases.push_back({name, Mode::Reminder, fixture::ReminderRecord(f), values});
    };
    reminder("Reminder code 5, weekly", Reminder(5, 1),
             std::string("2024-03-05 - 09:30 - - shape 5 repeat 1") + kNoTodo);
    // In Reminder mode, code 35 gives all three times but no end date, the reverse of Schedule's
    // code 35. The repeat kind 200 passes through as a plain number.
    reminder("Reminder code 35 is not the Schedule's: all times, no end date", Reminder(35, 200),
             std::string("2024-03-05 - 09:30 10:45 11:15 shape 35 repeat 200") + kNoTodo);

    constexpr const char *kNoDates = "- - - - - shape - repeat - | ";
    auto todo = [&](const char *name, const fixture::TodoFields &f, std::string values) {
        cases.push_back({name, Mode::Todo, fixture::TodoRecord(f), values});
    };
    // A default to-do shows the date 2024-03-08, done 0, priority 16 and category 0, and nothing
    // for the done date or due values.
    fixture::TodoFields open;
    todo("To-do not done, code 0: no done date, no due date and time", open,
         "2024-03-08 - - - - shape - repeat - | done 0 - prio 16 cat 0 due - - | - / - / -");
    fixture::TodoFields done;
    done.doneFlag = 1;
    // Code 26 brings in the done date and the due date and time. Month 13 and hour 24 fall back to
    // 1980-01-01! and 00:00!.
    done.dateTimeCode = 26;
    done.priority = 48;
    done.category = 2;
    done.optionalDate = {2006, 13, 31};
    done.time = {24, 0};
    todo("To-do done with code 26: done date, due date and time with fallbacks", done,
         "2024-03-08 - - - - shape - repeat - | done 1 2024-03-05 prio 48 cat 2 due 1980-01-01! "
         "00:00! | - / - / -");
    fixture::TodoFields unlisted;
    // A done flag of 2 still decodes as done 0, while priority 0 and category 3 both decode as
    // absent.
    unlisted.doneFlag = 2;
    unlisted.priority = 0;
    unlisted.category = 3;
    todo("To-do with unlisted priority and category codes: both absent", unlisted,
         "2024-03-08 - - - - shape - repeat - | done 0 - prio - cat - due - - | - / - / -");

    fixture::ExpenseFields expense;
    // The stored amount "12.50." is shown as "12.50", with only its last point dropped.
    expense.amount = "12.50.";
    expense.text1 = "Taxi";
    expense.text2 = "Work";
    cases.push_back({"Expense: amount without its last point, both texts", Mode::Expense,
                     fixture::ExpenseRecord(expense),
                     "2024-03-05 - - - - shape - repeat - | done - - prio - cat - due - - | "
                     "12.50 / Taxi / Work"});
    cases.push_back({"Memo: texts only", Mode::Memo, fixture::MemoRecord("note"),
                     std::string(kNoDates) + "done - - prio - cat - due - - | - / - / -"});
    return cases;
}

TEST(DecodeRecord, GivesTheValuesItsModeAndCodesShow) {
    for (const ValueCase &c : ValueCases()) {
        SCOPED_TRACE(c.name);
        Record record;
        // ASSERT_TRUE ends the test at the first case that fails to decode, so later cases are not
        // checked.
        ASSERT_TRUE(DecodeRecord(c.mode, c.record, record));
        EXPECT_EQ(record.mode, c.mode);
        EXPECT_EQ(ValuesOf(record), c.values);
    }
}

// Three records of shrinking content are decoded into one Record. The texts must end up as exactly
// {"x"} and the sketch's picture must be gone, so decoding has to reset fields rather than
// overwrite only what the new record holds.
TEST(DecodeRecord, AReusedRecordKeepsNothingOfTheRecordBefore) {
    Record record;
    ASSERT_TRUE(
        DecodeRecord(Mode::Sketch, fixture::SketchRecord("a", fixture::SmallBmp(8, 2)), record));
    ASSERT_TRUE(
        DecodeRecord(Mode::Contacts, fixture::ContactRecord({"one", "two", "three"}), record));
    ASSERT_TRUE(DecodeRecord(Mode::Contacts, fixture::ContactRecord({"x"}), record));
    EXPECT_EQ(record.texts, std::vector<std::string>{"x"});
    EXPECT_TRUE(record.picture.empty());
}

// Contacts made of separator texts, or of no texts, count as empty. A memo with a letter does not,
// and neither does a to-do built from defaults, since it carries values of its own.
TEST(RecordIsEmpty, OnlyModesWithoutOwnValuesWithSeparatorTextsAreEmpty) {
    Record record;
    ASSERT_TRUE(DecodeRecord(Mode::Contacts, fixture::ContactRecord({"", "\x01\x01", ""}), record));
    EXPECT_TRUE(RecordIsEmpty(record));
    ASSERT_TRUE(DecodeRecord(Mode::Contacts, fixture::ContactRecord({}), record));
    EXPECT_TRUE(RecordIsEmpty(record));
    // The literal is split so that 'a' is not parsed as part of the hex escape; a single "\x01a"
    // would be one character.
    ASSERT_TRUE(DecodeRecord(Mode::Memo,
                             fixture::MemoRecord("\x01"
                                                 "a"),
                             record));
    EXPECT_FALSE(RecordIsEmpty(record));
    fixture::TodoFields todo;
    ASSERT_TRUE(DecodeRecord(Mode::Todo, fixture::TodoRecord(todo), record));
    EXPECT_FALSE(RecordIsEmpty(record));
}

}  // namespace
}  // namespace varnex
