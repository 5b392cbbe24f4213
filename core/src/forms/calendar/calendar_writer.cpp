// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include "calendar_writer.h"

#include <libical/ical.h>

#include <array>
#include <memory>

#include "modes.h"
#include "portable_text.h"

namespace varnex {
namespace {

constexpr std::string_view kLineBreak = "\n";
constexpr std::string_view kHead =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Varnex//Varnex//EN\r\nCALSCALE:GREGORIAN\r\n";
constexpr std::string_view kTail = "END:VCALENDAR\r\n";

constexpr int kSecondsPerMinute = 60;
constexpr int kLastYear = 9999;

// The weekday names of BYDAY, Sunday first.
constexpr std::array<std::string_view, 7> kWeekdays = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};
enum RepeatKind : std::uint8_t { Daily, Weekly, Monthly1, Monthly2, Yearly1, Yearly2 };

// The priorities A, B and C on the scale of PRIORITY (1 highest, 9 lowest).
struct PriorityLevel {
    std::uint8_t code;
    int level;
};
constexpr std::array<PriorityLevel, 3> kPriorityLevels = {{{16, 1}, {32, 5}, {48, 9}}};

struct ComponentDeleter {
    void operator()(icalcomponent *component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentDeleter>;

struct BufferDeleter {
    void operator()(char *buffer) const { icalmemory_free_buffer(buffer); }
};
using Buffer = std::unique_ptr<char, BufferDeleter>;

icaltimetype DateValue(const Date &date) {
    icaltimetype value = icaltime_null_date();
    value.year = date.year;
    value.month = date.month;
    value.day = date.day;
    return value;
}

// A floating local time: no time zone.
icaltimetype DateTimeValue(const Date &date, const Time &time) {
    icaltimetype value = icaltime_null_time();
    value.year = date.year;
    value.month = date.month;
    value.day = date.day;
    value.hour = time.hour;
    value.minute = time.minute;
    return value;
}

// The day after, or nothing beyond the last year a date may hold.
std::optional<icaltimetype> DayAfter(icaltimetype value) {
    icaltime_adjust(&value, 1, 0, 0, 0);
    if (value.year > kLastYear) return std::nullopt;
    return value;
}

int MinutesOf(const Time &time) {
    return time.hour * 60 + time.minute;
}

// The week of the month a day lies in, as BYDAY counts it; the fifth week is
// the last one (-1), which every month with such a day has.
int WeekOfMonth(int day) {
    const int week = (day - 1) / 7 + 1;
    return week == 5 ? -1 : week;
}

std::string WeekdayOf(const Date &date) {
    const int weekday = icaltime_day_of_week(DateValue(date)) - 1;  // libical: 1 is Sunday
    return std::to_string(WeekOfMonth(date.day)) + std::string(kWeekdays[weekday]);
}

std::optional<std::string> RecurrenceRule(std::uint8_t repeatKind, const Date &date) {
    switch (repeatKind) {
        case Daily:
            return "FREQ=DAILY";
        case Weekly:
            return "FREQ=WEEKLY";
        case Monthly1:
            return "FREQ=MONTHLY";
        case Monthly2:
            return "FREQ=MONTHLY;BYDAY=" + WeekdayOf(date);
        case Yearly1:
            return "FREQ=YEARLY";
        case Yearly2:
            return "FREQ=YEARLY;BYMONTH=" + std::to_string(date.month) +
                   ";BYDAY=" + WeekdayOf(date);
        default:
            return std::nullopt;
    }
}

void AddX(icalcomponent *component, const char *name, const std::string &value) {
    icalproperty *property = icalproperty_new_x(value.c_str());
    icalproperty_set_x_name(property, name);
    icalcomponent_add_property(component, property);
}

// X-VARNEX-INVALID for each value that took its fallback.
class InvalidValues {
public:
    explicit InvalidValues(icalcomponent *component) : component_(component) {}
    template <typename T>
    void Check(const char *name, const std::optional<T> &value) {
        if (value && !value->valid) AddX(component_, "X-VARNEX-INVALID", name);
    }

private:
    icalcomponent *component_;
};

// SUMMARY, DESCRIPTION; returns the summary.
std::string AddText(icalcomponent *component, const Record &record) {
    const std::string text = JoinedTexts(record, kLineBreak);
    std::string summary(FirstLine(text, kLineBreak));
    if (!summary.empty())
        icalcomponent_add_property(component, icalproperty_new_summary(summary.c_str()));
    if (summary.size() < text.size())
        icalcomponent_add_property(component, icalproperty_new_description(text.c_str()));
    return summary;
}

void AddAlarm(icalcomponent *event, const Record &record, const std::string &summary) {
    const int startMinutes = record.startTime ? MinutesOf(*record.startTime) : 0;
    const int offset = (MinutesOf(*record.alarmTime) - startMinutes) * kSecondsPerMinute;
    icalcomponent *alarm = icalcomponent_new_valarm();
    icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
    icalcomponent_add_property(alarm, icalproperty_new_trigger(icaltriggertype_from_int(offset)));
    const std::string description =
        summary.empty() ? std::string(InfoOf(record.mode).name) : summary;
    icalcomponent_add_property(alarm, icalproperty_new_description(description.c_str()));
    icalcomponent_add_component(event, alarm);
}

// All day, from the date to the last day (DTEND is the day after it).
void AddAllDayTimes(icalcomponent *event, const Date &date, const Date &lastDay) {
    const icaltimetype start = DateValue(date);
    icaltimetype last = DateValue(lastDay);
    if (icaltime_compare(last, start) < 0) last = start;
    icalcomponent_add_property(event, icalproperty_new_dtstart(start));
    if (const auto end = DayAfter(last))
        icalcomponent_add_property(event, icalproperty_new_dtend(*end));
}

void AddEventTimes(icalcomponent *event, const Record &record) {
    const Date &date = *record.date;
    if (!record.startTime) {
        AddAllDayTimes(event, date, record.endDate ? *record.endDate : date);
        return;
    }
    const icaltimetype start = DateTimeValue(date, *record.startTime);
    icalcomponent_add_property(event, icalproperty_new_dtstart(start));
    if (!record.endTime) return;
    icaltimetype end = DateTimeValue(record.endDate ? *record.endDate : date, *record.endTime);
    // An end before the start on the same date lies on the next day; an end
    // at the start is no end (DTEND must lie after DTSTART).
    if (!record.endDate && icaltime_compare(end, start) < 0) icaltime_adjust(&end, 1, 0, 0, 0);
    if (icaltime_compare(end, start) > 0 && end.year <= kLastYear)
        icalcomponent_add_property(event, icalproperty_new_dtend(end));
}

void FillEvent(icalcomponent *event, const Record &record) {
    AddEventTimes(event, record);
    const std::string summary = AddText(event, record);
    if (record.mode == Mode::Reminder) {
        if (const auto rule = RecurrenceRule(*record.repeatKind, *record.date))
            icalcomponent_add_property(
                event, icalproperty_new_rrule(icalrecurrencetype_from_string(rule->c_str())));
        AddX(event, "X-VARNEX-REPEAT", RepeatText(*record.repeatKind));
    }
    if (record.alarmTime) AddAlarm(event, record, summary);
    InvalidValues invalid(event);
    invalid.Check("date", record.date);
    invalid.Check("endDate", record.endDate);
    invalid.Check("startTime", record.startTime);
    invalid.Check("endTime", record.endTime);
    invalid.Check("alarmTime", record.alarmTime);
}

void FillTodo(icalcomponent *component, const Record &record) {
    icalcomponent_add_property(component, icalproperty_new_dtstart(DateValue(*record.date)));
    if (record.dueDate)
        icalcomponent_add_property(
            component, icalproperty_new_due(DateTimeValue(*record.dueDate, *record.dueTime)));
    AddText(component, record);
    for (const PriorityLevel &priority : kPriorityLevels)
        if (record.priority == priority.code)
            icalcomponent_add_property(component, icalproperty_new_priority(priority.level));
    if (record.category) {
        const std::string category(CategoryName(*record.category));
        icalcomponent_add_property(component, icalproperty_new_categories(category.c_str()));
    }
    if (record.doneDate) {
        icalcomponent_add_property(component, icalproperty_new_status(ICAL_STATUS_COMPLETED));
        // COMPLETED is a UTC time; noon shows the done date in every time zone.
        icaltimetype completed = DateTimeValue(*record.doneDate, Time{12, 0});
        completed.zone = icaltimezone_get_utc_timezone();
        icalcomponent_add_property(component, icalproperty_new_completed(completed));
    } else {
        icalcomponent_add_property(component, icalproperty_new_status(ICAL_STATUS_NEEDSACTION));
    }
    InvalidValues invalid(component);
    invalid.Check("date", record.date);
    invalid.Check("doneDate", record.doneDate);
    invalid.Check("dueDate", record.dueDate);
    invalid.Check("dueTime", record.dueTime);
}

}  // namespace

bool CalendarFilesAvailable() {
    return true;
}

std::string_view CalendarHead() {
    return kHead;
}

std::string_view CalendarTail() {
    return kTail;
}

void AppendCalendarEntry(const Record &record, std::string_view uid, std::int64_t stamp,
                         std::string &out) {
    const bool todo = record.mode == Mode::Todo;
    Component entry(todo ? icalcomponent_new_vtodo() : icalcomponent_new_vevent());
    const std::string uidText(uid);
    icalcomponent_add_property(entry.get(), icalproperty_new_uid(uidText.c_str()));
    icalcomponent_add_property(
        entry.get(), icalproperty_new_dtstamp(icaltime_from_timet_with_zone(
                         static_cast<time_t>(stamp), 0, icaltimezone_get_utc_timezone())));
    if (todo)
        FillTodo(entry.get(), record);
    else
        FillEvent(entry.get(), record);
    const Buffer text(icalcomponent_as_ical_string_r(entry.get()));
    if (text) out.append(text.get());
}

}  // namespace varnex
