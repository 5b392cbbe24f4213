// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include "calendar_writer.h"

#include <array>

#include "dates.h"
#include "digits.h"
#include "ics_lines.h"
#include "iso_dates.h"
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

// A date, or a floating local date and time (the organizer knew no time
// zones), of any year the organizer's dates may hold (1 to 9999).
struct Moment {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    bool hasTime = false;

    static Moment Of(const Date &date) { return {date.year, date.month, date.day, 0, 0, false}; }
    static Moment Of(const Date &date, const Time &time) {
        return {date.year, date.month, date.day, time.hour, time.minute, true};
    }
    int Compare(const Moment &other) const {
        const std::array<int, 5> mine = {year, month, day, hour, minute};
        const std::array<int, 5> theirs = {other.year, other.month, other.day, other.hour,
                                           other.minute};
        return mine < theirs ? -1 : (mine == theirs ? 0 : 1);
    }
    // The same time a day later (a stored day past its month's end counts on
    // from that month's last day).
    Moment DayAfter() const {
        Moment next = *this;
        if (next.day < DaysInMonth(year, month)) {
            ++next.day;
        } else {
            next.day = 1;
            if (++next.month > 12) {
                next.month = 1;
                ++next.year;
            }
        }
        return next;
    }
    // 20240305 or 20240305T093000, behind out.
    void AppendText(std::string &out) const {
        AppendPadded(year, 4, out);
        AppendPadded(month, 2, out);
        AppendPadded(day, 2, out);
        if (!hasTime) return;
        out.push_back('T');
        AppendPadded(hour, 2, out);
        AppendPadded(minute, 2, out);
        out.append("00");
    }
};

// A date or date-time property: DTSTART;VALUE=DATE:20240305 or DTSTART:20240305T093000.
void AddMoment(IcsLines &lines, std::string_view name, const Moment &moment) {
    std::string &line = lines.Begin();
    line.append(name).append(moment.hasTime ? ":" : ";VALUE=DATE:");
    moment.AppendText(line);
    lines.AddMade();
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
    return std::to_string(WeekOfMonth(date.day)) +
           std::string(kWeekdays[DayOfWeek(date.year, date.month, date.day)]);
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
            return "FREQ=YEARLY;BYDAY=" + WeekdayOf(date) +
                   ";BYMONTH=" + std::to_string(date.month);
        default:
            return std::nullopt;
    }
}

// A duration of whole minutes: PT1H45M, -PT9H30M, PT0S.
std::string Duration(int seconds) {
    if (seconds == 0) return "PT0S";
    std::string text = seconds < 0 ? "-PT" : "PT";
    const int minutes = (seconds < 0 ? -seconds : seconds) / kSecondsPerMinute;
    if (minutes / 60 != 0) text += std::to_string(minutes / 60) + "H";
    if (minutes % 60 != 0) text += std::to_string(minutes % 60) + "M";
    return text;
}

// SUMMARY, and DESCRIPTION when the texts (joined in text) hold more;
// returns the summary, a part of text.
std::string_view AddText(IcsLines &lines, const Record &record, std::string &text) {
    AppendJoinedTexts(record, kLineBreak, text);
    const std::string_view summary = FirstLineWithText(text, kLineBreak);
    lines.AddText("SUMMARY", summary);
    if (summary != text) lines.AddText("DESCRIPTION", text);
    return summary;
}

// X-VARNEX-INVALID for each value that took its fallback.
template <typename T>
void AddIfInvalid(IcsLines &lines, const char *name, const std::optional<T> &value) {
    if (value && !value->valid) lines.Add("X-VARNEX-INVALID", name);
}

void AddAlarm(IcsLines &lines, const Record &record, std::string_view summary) {
    const int startMinutes = record.startTime ? MinutesOf(*record.startTime) : 0;
    const int offset = (MinutesOf(*record.alarmTime) - startMinutes) * kSecondsPerMinute;
    lines.Add("BEGIN:VALARM");
    lines.Add("ACTION:DISPLAY");
    lines.Add("TRIGGER", Duration(offset));
    lines.AddText("DESCRIPTION", summary.empty() ? InfoOf(record.mode).name : summary);
    lines.Add("END:VALARM");
}

// All day, from the date to the last day (DTEND is the day after it).
void AddAllDayTimes(IcsLines &lines, const Date &date, const Date &lastDay) {
    const Moment start = Moment::Of(date);
    Moment last = Moment::Of(lastDay);
    if (last.Compare(start) < 0) last = start;
    AddMoment(lines, "DTSTART", start);
    if (const Moment end = last.DayAfter(); end.year <= kLastYear) AddMoment(lines, "DTEND", end);
}

void AddEventTimes(IcsLines &lines, const Record &record) {
    const Date &date = *record.date;
    if (!record.startTime) {
        AddAllDayTimes(lines, date, record.endDate ? *record.endDate : date);
        return;
    }
    const Moment start = Moment::Of(date, *record.startTime);
    AddMoment(lines, "DTSTART", start);
    if (!record.endTime) return;
    Moment end = Moment::Of(record.endDate ? *record.endDate : date, *record.endTime);
    // An end before the start on the same date lies on the next day; an end
    // at the start is no end (DTEND must lie after DTSTART).
    if (!record.endDate && end.Compare(start) < 0) end = end.DayAfter();
    if (end.Compare(start) > 0 && end.year <= kLastYear) AddMoment(lines, "DTEND", end);
}

void AddEvent(IcsLines &lines, const Record &record) {
    AddEventTimes(lines, record);
    std::string text;
    const std::string_view summary = AddText(lines, record, text);
    lines.AddText("CATEGORIES", InfoOf(record.mode).name);
    if (record.mode == Mode::Reminder) {
        if (const auto rule = RecurrenceRule(*record.repeatKind, *record.date))
            lines.Add("RRULE", *rule);
        lines.Add("X-VARNEX-REPEAT", RepeatText(*record.repeatKind));
    }
    AddIfInvalid(lines, "date", record.date);
    AddIfInvalid(lines, "endDate", record.endDate);
    AddIfInvalid(lines, "startTime", record.startTime);
    AddIfInvalid(lines, "endTime", record.endTime);
    AddIfInvalid(lines, "alarmTime", record.alarmTime);
    if (record.alarmTime) AddAlarm(lines, record, summary);
}

// DTSTART and DUE: of one value type (the due date has a time, so the start
// is the to-do date at midnight), and no start after the due time.
void AddTodoTimes(IcsLines &lines, const Record &record) {
    if (!record.dueDate) {
        AddMoment(lines, "DTSTART", Moment::Of(*record.date));
        return;
    }
    const Moment start = Moment::Of(*record.date, Time{0, 0, true});
    const Moment due = Moment::Of(*record.dueDate, *record.dueTime);
    if (start.Compare(due) <= 0) AddMoment(lines, "DTSTART", start);
    AddMoment(lines, "DUE", due);
}

void AddTodo(IcsLines &lines, const Record &record) {
    AddTodoTimes(lines, record);
    std::string text;
    AddText(lines, record, text);
    for (const PriorityLevel &priority : kPriorityLevels)
        if (record.priority == priority.code) lines.Add("PRIORITY", std::to_string(priority.level));
    std::string &categories = lines.Begin();
    categories.append("CATEGORIES:");
    AppendEscapedText(InfoOf(record.mode).name, categories);
    if (record.category) {
        categories.push_back(',');
        AppendEscapedText(CategoryName(*record.category), categories);
    }
    lines.AddMade();
    if (record.doneDate) {
        lines.Add("STATUS:COMPLETED");
        lines.Add("PERCENT-COMPLETE:100");
        // COMPLETED is a UTC time; noon shows the done date in every time zone.
        std::string &completed = lines.Begin();
        completed.append("COMPLETED:");
        Moment::Of(*record.doneDate, Time{12, 0, true}).AppendText(completed);
        completed.push_back('Z');
        lines.AddMade();
    } else {
        lines.Add("STATUS:NEEDS-ACTION");
    }
    AddIfInvalid(lines, "date", record.date);
    AddIfInvalid(lines, "doneDate", record.doneDate);
    AddIfInvalid(lines, "dueDate", record.dueDate);
    AddIfInvalid(lines, "dueTime", record.dueTime);
}

}  // namespace

std::string_view CalendarHead() {
    return kHead;
}

std::string_view CalendarTail() {
    return kTail;
}

void AppendCalendarEntry(const Record &record, std::string_view uid, std::int64_t stamp,
                         std::string &out) {
    AppendCalendarEntry(record, uid, UtcStamp(stamp), out);
}

void AppendCalendarEntry(const Record &record, std::string_view uid, std::string_view stampText,
                         std::string &out) {
    IcsLines lines(out);
    const bool todo = record.mode == Mode::Todo;
    lines.Add(todo ? "BEGIN:VTODO" : "BEGIN:VEVENT");
    lines.AddText("UID", uid);
    lines.Add("DTSTAMP", stampText);
    if (todo)
        AddTodo(lines, record);
    else
        AddEvent(lines, record);
    lines.Add(todo ? "END:VTODO" : "END:VEVENT");
}

}  // namespace varnex
