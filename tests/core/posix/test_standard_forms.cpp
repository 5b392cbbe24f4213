// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The standard files form (-t 4) and the spreadsheet CSV form (-t 5): every
// calendar file parses with libical without a parse or restriction error and
// holds the records' values; vCard lines fold at 75 octets without splitting a
// character; CSV fields are quoted and padded as RFC 4180 asks; two runs write
// the same bytes. The files are also read by Python's readers (test_cli).
#include <gtest/gtest.h>
#include <libical/ical.h>
#include <sys/stat.h>

#include <map>
#include <memory>
#include <optional>
#include <set>

#include "card_writer.h"
#include "csv_writer.h"
#include "forms_fixture.h"
#include "job_fixture.h"
#include "portable_text.h"
#include "record_decoder.h"
#include "varnex/records.h"

namespace varnex {
namespace {

using testing::ReadFile;
using testing::RunJob;

// The example backup under the source tree; only the test that compares the standard-files form
// with the default lines form reads it.
const std::string kSample = std::string(VARNEX_SOURCE_DIR) + "/examples/sample.jvb";

// Frees the whole parsed tree, nested events, to-dos and alarms included, when a Component goes
// out of scope; the raw pointers that Entries hands out point into that tree and are valid only
// while their Component lives.
struct ComponentDeleter {
    void operator()(icalcomponent *component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentDeleter>;

// Reads every record of the backup through the C++ ReadRecords interface, keeps those of one mode
// in backup order and drops the messages. The tests pair the i-th record with the i-th calendar
// entry, so they rely on the writer keeping that order.
std::vector<Record> RecordsOf(const std::string &backup, Mode mode) {
    std::vector<Record> records;
    ReadRecords(
        {backup, VARNEX_MODE_ALL},
        [&](const Record &record) {
            if (record.mode == mode) records.push_back(record);
        },
        [](std::string_view) {});
    return records;
}

// The X-LIC-ERROR properties libical adds for what it could not parse or
// what breaks a restriction, anywhere in the component.
std::vector<std::string> LibicalErrors(icalcomponent *component) {
    std::vector<std::string> errors;
    for (icalproperty *property =
             icalcomponent_get_first_property(component, ICAL_XLICERROR_PROPERTY);
         property != nullptr;
         property = icalcomponent_get_next_property(component, ICAL_XLICERROR_PROPERTY))
        errors.emplace_back(icalproperty_get_xlicerror(property));
    // Recursion into each nested component collects errors at any depth, the outer component's own
    // errors first and then those of its children in file order.
    for (icalcomponent *inner = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT);
         inner != nullptr; inner = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT))
        for (const std::string &error : LibicalErrors(inner)) errors.push_back(error);
    return errors;
}

// Parses a whole written file and expects no X-LIC-ERROR both before and after the restriction
// check. Failures are EXPECTs, so a file that does not parse yields a null Component and the test
// carries on and reports further failures.
Component ParseCalendar(const std::string &path) {
    const std::string text = ReadFile(path);
    Component calendar(icalparser_parse_string(text.c_str()));
    EXPECT_NE(calendar, nullptr) << path;
    if (!calendar) return calendar;
    EXPECT_EQ(LibicalErrors(calendar.get()), std::vector<std::string>{}) << path;
    // icalrestriction_check returns 1 when every restriction holds; otherwise it adds X-LIC-ERROR
    // properties, which the second scan then reports by their text.
    EXPECT_EQ(icalrestriction_check(calendar.get()), 1) << path;
    EXPECT_EQ(LibicalErrors(calendar.get()), std::vector<std::string>{}) << path;
    return calendar;
}

// Direct children of one kind, in file order. They are gathered into a vector first, so a caller's
// loops do not share libical's per-component iterator with this walk.
std::vector<icalcomponent *> Entries(icalcomponent *calendar, icalcomponent_kind kind) {
    std::vector<icalcomponent *> entries;
    for (icalcomponent *entry = icalcomponent_get_first_component(calendar, kind); entry != nullptr;
         entry = icalcomponent_get_next_component(calendar, kind))
        entries.push_back(entry);
    return entries;
}

// Joins the values of every X- property with exactly this name, comma-separated: two
// X-VARNEX-INVALID lines "date" and "endTime" give "date,endTime". The result is empty when there
// is no such property, so an expected "" also holds when the property is left out.
std::string XValue(icalcomponent *entry, std::string_view name) {
    std::string values;
    for (icalproperty *property = icalcomponent_get_first_property(entry, ICAL_X_PROPERTY);
         property != nullptr; property = icalcomponent_get_next_property(entry, ICAL_X_PROPERTY))
        if (icalproperty_get_x_name(property) == name) {
            if (!values.empty()) values += ",";
            values += icalproperty_get_x(property);
        }
    return values;
}

// Builds the comma list of fields that are present but flagged invalid, in a fixed order: date
// first, then the to-do fields or the event fields. An absent field is never listed. Because the
// result is compared with X-VARNEX-INVALID as a whole string, the writer must list names in this
// same order.
std::string InvalidNames(const Record &record) {
    std::string names;
    const auto note = [&](const char *name, bool invalid) {
        if (!invalid) return;
        if (!names.empty()) names += ",";
        names += name;
    };
    // An absent value counts as valid here; only a present value with its valid flag cleared is
    // noted.
    const auto invalidDate = [](const std::optional<Date> &d) { return d && !d->valid; };
    const auto invalidTime = [](const std::optional<Time> &t) { return t && !t->valid; };
    note("date", invalidDate(record.date));
    if (record.mode == Mode::Todo) {
        note("doneDate", invalidDate(record.doneDate));
        note("dueDate", invalidDate(record.dueDate));
        note("dueTime", invalidTime(record.dueTime));
    } else {
        note("endDate", invalidDate(record.endDate));
        note("startTime", invalidTime(record.startTime));
        note("endTime", invalidTime(record.endTime));
        note("alarmTime", invalidTime(record.alarmTime));
    }
    return names;
}

// Compares the calendar day only; time of day, zone and value type are checked by the callers
// where they matter.
void ExpectDate(icaltimetype value, const Date &date) {
    EXPECT_EQ(value.year, date.year);
    EXPECT_EQ(value.month, date.month);
    EXPECT_EQ(value.day, date.day);
}

// An entry's title and description (none when the text has one line) and its
// alarm in seconds from the start, as written out by hand from the forms
// backup (tests/support/forms_fixture.cpp).
struct Written {
    std::string summary;
    std::optional<std::string> description;
    // Seconds of the alarm trigger relative to the start, negative when the alarm comes before it;
    // empty when the entry must carry no VALARM.
    std::optional<int> alarm;
};

// The awkward text with one kind of line break (LF, as the parsed values
// have it), NUL and BEL as their pictures and the high bytes as UTF-8.
const std::string kAwkwardFirstLine = "Quote \" comma , semicolon ; backslash \\ CR";
const std::string kAwkwardWhole = kAwkwardFirstLine +
                                  "\nLF\nCRLF\nNUL\xE2\x90\x80 bell\xE2\x90\x87 tab\t high "
                                  "\xE2\x82\xAC\xEF\xBF\xBD\xC5\xB8\xC2\xA0\xC3\xA9\xC3\xBF end";
// Sixty-six letters and then a two-byte character. Behind an 8-octet name such as SUMMARY: the
// letters reach octet 74, and the character would end at octet 76, so the writer has to fold
// before the character rather than between its bytes.
const std::string kFoldedFirstLine = std::string(66, 'a') + "\xC3\xA9 and more after the fold";
// That is 105 minutes, or 6300 seconds, after a start at 09:30.
constexpr int kAlarmAt1115 = (60 + 45) * 60;  // 09:30 to 11:15

// The summary is always compared. The description must equal the expected text when there is one
// and must be wholly absent otherwise, so a one-line text must not also be written as DESCRIPTION.
// Alarms are checked by ExpectEvent.
void ExpectWritten(icalcomponent *entry, const Written &written) {
    EXPECT_EQ(icalcomponent_get_summary(entry), written.summary);
    const char *description = icalcomponent_get_description(entry);
    // A missing description is compared as "" instead of building a std::string from a null
    // pointer, so it fails as an ordinary mismatch.
    if (written.description)
        EXPECT_EQ(std::string(description != nullptr ? description : ""), *written.description);
    else
        EXPECT_EQ(description, nullptr);
}

// Compares one VEVENT with its record. The start is a DATE exactly when there is no start time,
// and it is always floating. DTEND is checked only for all-day entries with an end date, or for
// timed entries with an end time. The alarm must be present exactly when one is expected. The
// invalid-field list must match.
void ExpectEvent(icalcomponent *event, const Record &record, const Written &written) {
    // Labels every failure below with the record's first text; a record with no texts gets an
    // empty label.
    SCOPED_TRACE(record.texts.empty() ? "" : record.texts[0]);
    const icaltimetype start = icalcomponent_get_dtstart(event);
    ExpectDate(start, *record.date);
    EXPECT_EQ(static_cast<bool>(start.is_date), !record.startTime.has_value());
    EXPECT_EQ(start.zone, nullptr);  // floating
    if (record.startTime) {
        EXPECT_EQ(start.hour, record.startTime->hour);
        EXPECT_EQ(start.minute, record.startTime->minute);
    }
    // An all-day DTEND is exclusive, so one day is taken off before comparing: a record ending on
    // 31 May must be written with DTEND on 1 June.
    if (record.endDate && !record.startTime) {
        icaltimetype dayAfter = icalcomponent_get_dtend(event);
        icaltime_adjust(&dayAfter, -1, 0, 0, 0);
        ExpectDate(dayAfter, *record.endDate);
    } else if (record.startTime && record.endTime) {
        const icaltimetype end = icalcomponent_get_dtend(event);
        if (record.endDate) ExpectDate(end, *record.endDate);
        EXPECT_EQ(end.hour, record.endTime->hour);
        EXPECT_EQ(end.minute, record.endTime->minute);
        EXPECT_GT(icaltime_compare(end, start), 0);
    }
    icalcomponent *alarm = icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT);
    EXPECT_EQ(alarm != nullptr, written.alarm.has_value());
    if (alarm != nullptr && written.alarm) {
        const icaltriggertype trigger = icalproperty_get_trigger(
            icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY));
        // The trigger is a duration from the start: 6300 for an alarm at 11:15 against a start at
        // 09:30.
        EXPECT_EQ(icaldurationtype_as_int(trigger.duration), *written.alarm);
    }
    ExpectWritten(event, written);
    // Empty when nothing is invalid, which also holds when the writer leaves the property out.
    EXPECT_EQ(XValue(event, "X-VARNEX-INVALID"), InvalidNames(record));
}

// The recurrence rule each repeat kind gets (in libical's order of the parts), for a date of the
// fifth week (31 May 2024, a Friday) and of the second (12 March 2024, a Tuesday).
std::string ExpectedRule(const Record &record) {
    // Only the two test dates are told apart: day 31 stands for the fifth-week date, and any other
    // day for the second-week one.
    const bool fifthWeek = record.date->day == 31;
    switch (*record.repeatKind) {
        case 0:
            return "FREQ=DAILY";
        case 1:
            return "FREQ=WEEKLY";
        case 2:
            return "FREQ=MONTHLY";
        case 3:
            // A fifth Friday is written as the last Friday (-1FR), since not every month has a
            // fifth one; 12 March is the second Tuesday (2TU).
            return fifthWeek ? "FREQ=MONTHLY;BYDAY=-1FR" : "FREQ=MONTHLY;BYDAY=2TU";
        case 4:
            return "FREQ=YEARLY";
        case 5:
            return "FREQ=YEARLY;BYDAY=-1FR;BYMONTH=5";
        // Kinds outside 0 to 5, such as the unknown kind 9, get no RRULE, which RuleOf reports as
        // "".
        default:
            return "";
    }
}

// Reads the first RRULE and serialises it with libical itself, so the comparison does not depend
// on how the writer ordered the parts; returns "" when there is no RRULE.
std::string RuleOf(icalcomponent *event) {
    icalproperty *rule = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY);
    if (rule == nullptr) return "";
    // The rule is copied into a heap temporary that lives until the end of this statement, only to
    // have an address to pass. The _r variant returns a buffer the caller owns, which is freed
    // once it has been copied.
    char *text = icalrecurrencetype_as_string_r(
        &*std::make_unique<icalrecurrencetype>(icalproperty_get_rrule(rule)));
    std::string result = text;
    icalmemory_free_buffer(text);
    return result;
}

// Before each test, exports the generated forms backup in every mode to the standard files form.
// The ASSERT in SetUp skips the test body when the job did not end with "Done.".
class StandardFiles : public testing::JobTest {
protected:
    void SetUp() override {
        const testing::JobRun run =
            Export(fixture::FormsBackup(), VARNEX_MODE_ALL, VARNEX_OPTION_STANDARD_FILES);
        ASSERT_EQ(run.messages.back(), "Done.");
    }
};

TEST_F(StandardFiles, ScheduleEventsHoldTheRecordsValues) {
    const Component calendar = ParseCalendar(Out("Schedule.ics"));
    const std::vector<Record> records = RecordsOf(BackupPath(), Mode::Schedule);
    const auto events = Entries(calendar.get(), ICAL_VEVENT_COMPONENT);
    // Both size checks keep the index loop within records, events and written alike.
    ASSERT_EQ(events.size(), records.size());
    const std::vector<Written> written = {
        {"Shape 1", {}, {}},
        {"Shape 5", {}, {}},
        {"Shape 13", {}, {}},
        {"Shape 21", {}, kAlarmAt1115},
        {"Shape 29", {}, kAlarmAt1115},
        {"Shape 35", {}, {}},
        {"Shape 99", {}, kAlarmAt1115},
        // The invalid alarm time reads as midnight, before the start at 09:30.
        {"Invalid date and alarm", {}, -(9 * 60 + 30) * 60},
        {kAwkwardFirstLine, kAwkwardWhole, {}},
        {kFoldedFirstLine, kFoldedFirstLine + "\nSecond line", {}},
        {"Millennium", {}, {}},
    };
    ASSERT_EQ(events.size(), written.size());
    for (std::size_t i = 0; i < events.size(); ++i) ExpectEvent(events[i], records[i], written[i]);
}

TEST_F(StandardFiles, RemindersRepeatByTheirKindAndKeepTheRepeatText) {
    const Component calendar = ParseCalendar(Out("Reminder.ics"));
    const std::vector<Record> records = RecordsOf(BackupPath(), Mode::Reminder);
    const auto events = Entries(calendar.get(), ICAL_VEVENT_COMPONENT);
    ASSERT_EQ(events.size(), records.size());
    // X-VARNEX-REPEAT keeps the backup's repeat label exactly, double spaces included, even for
    // the unknown kind 9, which gets no RRULE.
    const std::vector<std::string> repeatTexts = {
        "Daily  [D]",     "Weekly  [Wk]",   "Monthly 1 [M1]", "Monthly 2 [M2]",
        "Yearly 1  [Y1]", "Yearly 2  [Y2]", "Unknown [9]",    "Monthly 2 [M2]"};
    // Kinds 0, 2 and 4 have a start time and an alarm, the others neither.
    const std::vector<Written> written = {
        {"Repeat 0", {}, kAlarmAt1115}, {"Repeat 1", {}, {}},
        {"Repeat 2", {}, kAlarmAt1115}, {"Repeat 3", {}, {}},
        {"Repeat 4", {}, kAlarmAt1115}, {"Repeat 5", {}, {}},
        {"Repeat 9", {}, {}},           {"Second Tuesday", {}, {}},
    };
    ASSERT_EQ(events.size(), written.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        ExpectEvent(events[i], records[i], written[i]);
        EXPECT_EQ(RuleOf(events[i]), ExpectedRule(records[i])) << i;
        EXPECT_EQ(XValue(events[i], "X-VARNEX-REPEAT"), repeatTexts[i]);
    }
}

TEST_F(StandardFiles, TodosHoldDatesPriorityCategoryAndStatus) {
    const Component calendar = ParseCalendar(Out("Todo.ics"));
    const std::vector<Record> records = RecordsOf(BackupPath(), Mode::Todo);
    const auto todos = Entries(calendar.get(), ICAL_VTODO_COMPONENT);
    ASSERT_EQ(todos.size(), records.size());
    // Maps the stored priorities 16, 32 and 48 to the iCalendar priorities 1, 5 and 9 (1 highest,
    // 9 lowest). at() throws on any other stored value, which fails the test.
    const std::map<int, int> priorities = {{16, 1}, {32, 5}, {48, 9}};
    const std::vector<Written> written = {{"To-do 0", {}, {}},
                                          {"To-do 1", {}, {}},
                                          {"To-do 2", {}, {}},
                                          {"To-do 3", {}, {}},
                                          {kAwkwardFirstLine, kAwkwardWhole, {}}};
    ASSERT_EQ(todos.size(), written.size());
    for (std::size_t i = 0; i < todos.size(); ++i) {
        const Record &record = records[i];
        icalcomponent *todo = todos[i];
        // DTSTART and DUE are of one value type, and DTSTART never lies
        // after DUE: it is left out where the to-do date would.
        icalproperty *start = icalcomponent_get_first_property(todo, ICAL_DTSTART_PROPERTY);
        icalproperty *due = icalcomponent_get_first_property(todo, ICAL_DUE_PROPERTY);
        // DUE is written exactly when the record has a due date.
        EXPECT_EQ(due != nullptr, record.dueDate.has_value());
        if (start != nullptr) {
            const icaltimetype value = icalproperty_get_dtstart(start);
            ExpectDate(value, *record.date);
            // With a DUE, DTSTART must be a date-time like DUE; without one it is a plain DATE.
            EXPECT_EQ(value.is_date != 0, due == nullptr);
        }
        if (due != nullptr) {
            const icaltimetype value = icalproperty_get_due(due);
            ExpectDate(value, *record.dueDate);
            // Every to-do of this backup that has a due date also has a due time. Only its hour is
            // compared here.
            EXPECT_EQ(value.hour, record.dueTime->hour);
            EXPECT_FALSE(value.is_date);
            if (start != nullptr) {
                EXPECT_LE(icaltime_compare(icalproperty_get_dtstart(start), value), 0);
            }
        } else {
            // A to-do without DUE must still carry DTSTART, so no to-do is written without any
            // date.
            EXPECT_NE(start, nullptr);
        }
        icalproperty *priority = icalcomponent_get_first_property(todo, ICAL_PRIORITY_PROPERTY);
        // A record without priority must have no PRIORITY property at all, rather than the value
        // 0.
        if (record.priority)
            EXPECT_EQ(icalproperty_get_priority(priority), priorities.at(*record.priority));
        else
            EXPECT_EQ(priority, nullptr);
        // libical reads each value of the list as a property of its own.
        std::string categories;
        for (icalproperty *category =
                 icalcomponent_get_first_property(todo, ICAL_CATEGORIES_PROPERTY);
             category != nullptr;
             category = icalcomponent_get_next_property(todo, ICAL_CATEGORIES_PROPERTY))
            categories +=
                std::string(categories.empty() ? "" : ",") + icalproperty_get_categories(category);
        // Category codes 0, 1 and 2 each add one value after the fixed "To-do"; a record without a
        // category gets "To-do" alone.
        const std::map<std::uint8_t, std::string> expected = {
            {0, "To-do,Business"}, {1, "To-do,Personal"}, {2, "To-do,Free"}};
        EXPECT_EQ(categories, record.category ? expected.at(*record.category) : "To-do");
        EXPECT_EQ(icalcomponent_get_status(todo),
                  *record.done ? ICAL_STATUS_COMPLETED : ICAL_STATUS_NEEDSACTION);
        icalproperty *percent =
            icalcomponent_get_first_property(todo, ICAL_PERCENTCOMPLETE_PROPERTY);
        // PERCENT-COMPLETE (always 100) and COMPLETED appear only on done to-dos; an open to-do
        // has neither.
        EXPECT_EQ(percent != nullptr, *record.done);
        if (percent != nullptr) {
            EXPECT_EQ(icalproperty_get_percentcomplete(percent), 100);
        }
        icalproperty *completed = icalcomponent_get_first_property(todo, ICAL_COMPLETED_PROPERTY);
        EXPECT_EQ(completed != nullptr, *record.done);
        // COMPLETED is compared with the done date by day only.
        if (completed != nullptr)
            ExpectDate(icalproperty_get_completed(completed), *record.doneDate);
        ExpectWritten(todo, written[i]);
        EXPECT_EQ(XValue(todo, "X-VARNEX-INVALID"), InvalidNames(record));
    }
}

// UIDs are collected over all three files, so a UID repeated in two calendars also fails. Every
// DTSTAMP must be in UTC and equal to the backup's modification time, to the second, rather than
// the time of the run.
TEST_F(StandardFiles, EveryEntryHasItsOwnUidAndTheBackupsTimeAsStamp) {
    std::set<std::string> uids;
    std::size_t entries = 0;
    for (const char *name : {"Schedule.ics", "Reminder.ics", "Todo.ics"}) {
        const Component calendar = ParseCalendar(Out(name));
        for (icalcomponent_kind kind : {ICAL_VEVENT_COMPONENT, ICAL_VTODO_COMPONENT})
            for (icalcomponent *entry : Entries(calendar.get(), kind)) {
                ++entries;
                uids.insert(icalcomponent_get_uid(entry));
                const icaltimetype stamp = icalcomponent_get_dtstamp(entry);
                EXPECT_TRUE(icaltime_is_utc(stamp));
                struct stat info {};
                ASSERT_EQ(stat(BackupPath().c_str(), &info), 0);
                // st_mtime holds whole seconds, and icaltime_as_timet of a UTC time gives seconds
                // since the epoch, so the two compare directly.
                EXPECT_EQ(icaltime_as_timet(stamp), info.st_mtime);
            }
    }
    EXPECT_EQ(uids.size(), entries);
}

TEST_F(StandardFiles, LongLinesFoldWithinSeventyFiveOctetsAndWholeCharacters) {
    for (const char *name : {"Schedule.ics", "Business.vcf"}) {
        const std::string text = Read(name);
        std::size_t start = 0, folds = 0;
        // Splits on CR LF and checks each physical line without its line break.
        for (std::size_t end = text.find("\r\n"); end != std::string::npos;
             start = end + 2, end = text.find("\r\n", start)) {
            const std::string line = text.substr(start, end - start);
            // The 75-octet limit counts bytes, not characters.
            EXPECT_LE(line.size(), 75u) << name << ": " << line;
            if (line.starts_with(" ")) ++folds;
            // A continuation never starts inside a character.
            if (line.size() > 1 && line[0] == ' ') {
                EXPECT_NE(static_cast<unsigned char>(line[1]) & 0xC0, 0x80) << name << ": " << line;
            }
        }
        // At least one fold must occur, so the check cannot pass merely because every line happens
        // to be short.
        EXPECT_GT(folds, 0u) << name;
        // If the file did not end with CR LF, the bytes after the last break would be left
        // unscanned and start would stop short of the end.
        EXPECT_EQ(start, text.size()) << name << ": every line ends with CR LF";
    }
}

// Each form is exported twice into two separate fixtures. The same list of files and
// byte-identical contents show that nothing in the output depends on the run.
TEST(StandardFilesForm, TwoRunsWriteTheSameBytes) {
    for (std::uint32_t flags : {std::uint32_t{VARNEX_OPTION_STANDARD_FILES},
                                std::uint32_t{VARNEX_OPTION_SPREADSHEET_CSV}}) {
        const testing::JobFixture first, second;
        first.Export(fixture::FormsBackup(), VARNEX_MODE_ALL, flags);
        second.Export(fixture::FormsBackup(), VARNEX_MODE_ALL, flags);
        const std::vector<std::string> files = first.OutFiles();
        ASSERT_EQ(files, second.OutFiles());
        for (const std::string &file : files)
            EXPECT_EQ(first.Read(file), second.Read(file)) << file;
    }
}

TEST(StandardFilesForm, TheSampleGivesTheFilesOfItsModesAndTheMessagesOfAConversion) {
    const testing::JobFixture standardJob, linesJob;
    ExportRequest request = standardJob.Request(VARNEX_MODE_ALL, VARNEX_OPTION_STANDARD_FILES);
    request.backupFilePath = kSample;
    const testing::JobRun standard = RunJob(request);
    request = linesJob.Request(VARNEX_MODE_ALL);
    request.backupFilePath = kSample;
    const testing::JobRun txt = RunJob(request);
    // The standard form changes only which files are written, not the messages the job reports.
    EXPECT_EQ(standard.messages, txt.messages);
    EXPECT_EQ(standardJob.OutFiles(),
              (std::vector<std::string>{
                  "1/! ROBOT.txt", "1/Ideas for the garden_ roses, \"Ruby\" tomatoes.txt",
                  "1/Shopping.txt", "Business.vcf", "Contacts_1.vcf", "Contacts_2.vcf",
                  "Expense.csv", "Personal.vcf", "Reminder.ics", "Schedule.ics", "Sketch.csv",
                  "Sketch1.bmp", "Sketch2.bmp", "Todo.ics"}));
    // Each calendar is parsed only for its error checks; the returned Component is freed at once.
    for (const char *name : {"Schedule.ics", "Reminder.ics", "Todo.ics"})
        ParseCalendar(standardJob.Out(name));
    // Memos are still written as text files, each line ending in CR LF, the last one included.
    EXPECT_EQ(standardJob.Read("1/Shopping.txt"), "Shopping\r\nMilk\r\nBread\r\nCheese\r\n");
}

// --- the pieces ---------------------------------------------------------------

TEST(CardText, EscapesBackslashCommaSemicolonAndLineBreaks) {
    // Backslash, comma and semicolon get a backslash and a line feed becomes \n, while the colon
    // and the double quote are left as they are.
    EXPECT_EQ(EscapedText("a\\b,c;d\ne:f\"g"), "a\\\\b\\,c\\;d\\ne:f\"g");
}

// "NOTE:" and 69 letters make 74 octets. The next character has two bytes and would end at 76, so
// the first line must break before it. Unfolding, by dropping the leading space of each
// continuation and joining the pieces, must give back the input exactly.
TEST(CardText, FoldingKeepsEveryLineWithinLimitAndCharactersWhole) {
    std::string out;
    const std::string line =
        "NOTE:" + std::string(69, 'x') + "\xC3\xA9\xE2\x82\xAC" + std::string(80, 'y');
    AppendFoldedLine(line, out);
    EXPECT_EQ(out.substr(0, 76), "NOTE:" + std::string(69, 'x') + "\r\n");
    std::string unfolded;
    // Only pieces followed by CR LF are collected, so the output must end with CR LF or its last
    // piece would be missing from the unfolded text.
    for (std::size_t start = 0, end; (end = out.find("\r\n", start)) != std::string::npos;
         start = end + 2) {
        std::string piece = out.substr(start, end - start);
        EXPECT_LE(piece.size(), 75u);
        unfolded += start == 0 ? piece : piece.substr(1);
    }
    EXPECT_EQ(unfolded, line);
}

TEST(CardText, PlainAddressesAndNumbers) {
    struct Case {
        std::string_view text;
        bool email, telephone;
    };
    // Surrounding spaces are accepted, but an inner space, a second @, a missing local part or a
    // domain without a dot is not. A number needs more than bare digits, text in front rejects it,
    // and shapes of dates are rejected even though they are made of digits and separators.
    for (const Case &c : std::initializer_list<Case>{{"john@example.com", true, false},
                                                     {" john@example.com ", true, false},
                                                     {"john@example", false, false},
                                                     {"@example.com", false, false},
                                                     {"a@b@example.com", false, false},
                                                     {"john doe@example.com", false, false},
                                                     {"+44 (20) 7946-0000", false, true},
                                                     {"030/12345", false, true},
                                                     {"12345", false, false},
                                                     {"Tel. 123456", false, false},
                                                     // Dates are no telephone numbers.
                                                     {"24/12/1980", false, false},
                                                     {"1980-12-24", false, false},
                                                     {"24-12-80", false, false},
                                                     {"0221-1234-567", false, true},
                                                     {"", false, false}}) {
        EXPECT_EQ(IsPlainEmailAddress(c.text), c.email) << c.text;
        EXPECT_EQ(IsPlainTelephoneNumber(c.text), c.telephone) << c.text;
    }
}

TEST(CsvRow, QuotesOnlyWhatMustBeQuotedAndPadsToTheWidth) {
    std::string out;
    // Seven fields padded to a width of 9 get two more empty fields.
    AppendCsvRow({"plain", "a,b", "say \"hi\"", "two\r\nlines", "lf\nonly", "cr\ronly", ""}, 9,
                 out);
    // Comma, quote, CR and LF each force quotes, and inner quotes are doubled. Empty fields stay
    // unquoted. The row ends in CR LF.
    EXPECT_EQ(out,
              "plain,\"a,b\",\"say \"\"hi\"\"\",\"two\r\nlines\",\"lf\nonly\",\"cr\ronly\",,,\r\n");
}

TEST(PortableTexts, LineBreaksAreOneKindAndControlBytesVisible) {
    // CR, LF and CR LF each become one break of the given kind, so "d\r\r" ends in two breaks,
    // while CR LF counts as one.
    EXPECT_EQ(PortableText("a\rb\nc\r\nd\r\r", "\r\n"), "a\r\nb\r\nc\r\nd\r\n\r\n");
    // NUL, BEL and DEL become visible pictures, the tab is kept, and the high bytes are read as
    // Windows-1252.
    EXPECT_EQ(PortableText(std::string("\0\x07\t\x7F\x80\xE9", 6), "\n"),
              "\xE2\x90\x80\xE2\x90\x87\t\xE2\x90\xA1\xE2\x82\xAC\xC3\xA9");
    // The five bytes Windows-1252 leaves undefined: U+FFFD, no C1 control.
    EXPECT_EQ(PortableText("\x81\x8D\x8F\x90\x9D", "\n"),
              "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(SpreadsheetCells, NoTextIsTakenForAFormula) {
    const testing::JobFixture job;
    // Texts beginning with = or @, or with "- ", are written with a leading apostrophe. A sign
    // followed by digits, leading zeros, a lone + or - and an = inside the text are left alone.
    const std::vector<std::string> texts = {
        "=1+1", "@SUM(A1)", "+49 221 1234",      "007", "-5", "- item",
        "+",    "-",        "=HYPERLINK(\"x\")", "a=b"};
    const testing::JobRun run =
        job.Export(fixture::BackupBuilder().Add(fixture::Mode::Business, fixture::Language::English,
                                                {fixture::ContactRecord(texts)}),
                   VARNEX_MODE_ALL, VARNEX_OPTION_SPREADSHEET_CSV);
    ASSERT_EQ(run.messages.back(), "Done.");
    // The header names one column per text, ten in all. The prefixed HYPERLINK text is quoted and
    // its inner quotes doubled after the apostrophe is added.
    EXPECT_EQ(
        job.Read("Business.csv"),
        "\xEF\xBB\xBFText 1,Text 2,Text 3,Text 4,Text 5,Text 6,Text 7,Text 8,Text 9,Text "
        "10\r\n'=1+1,'@SUM(A1),+49 221 1234,007,-5,'- item,+,-,\"'=HYPERLINK(\"\"x\"\")\",a=b\r\n");
}

}  // namespace
}  // namespace varnex
