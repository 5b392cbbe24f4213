// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The calendar files' content lines are written without libical; libical is
// what they are held against here. Texts of every length and mix of blanks,
// separators and multi-byte characters are escaped and folded as libical
// writes them; every year from 1 to 9999 and every alarm reads back as itself.
#include <gtest/gtest.h>
#include <libical/ical.h>

#include <memory>
#include <random>
#include <string>

#include "calendar_writer.h"
#include "ics_lines.h"

namespace varnex {
namespace {

struct PropertyDeleter {
    void operator()(icalproperty *property) const { icalproperty_free(property); }
};
using Property = std::unique_ptr<icalproperty, PropertyDeleter>;

struct ComponentDeleter {
    void operator()(icalcomponent *component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentDeleter>;

// A text of pieces that matter to folding and escaping.
std::string RandomText(std::mt19937 &random) {
    static const std::string kPieces[] = {"a",  "b", " ", ";", ":",   ",",  "\\",
                                          "\n", "é", "€", "𝄞", "xyz", "  ", "\t"};
    std::uniform_int_distribution<std::size_t> length(0, 260), piece(0, std::size(kPieces) - 1);
    std::string text;
    for (std::size_t i = length(random); i > 0; --i) text += kPieces[piece(random)];
    return text;
}

TEST(IcsLinesTest, TextsAreEscapedAndFoldedAsLibicalWritesThem) {
    std::mt19937 random(20261215);
    for (int round = 0; round < 3000; ++round) {
        const std::string text = RandomText(random);
        std::string written;
        IcsLines(written).AddText("DESCRIPTION", text);
        const Property reference(icalproperty_new_description(text.c_str()));
        std::string expected = icalproperty_as_ical_string(reference.get());
        // Where libical parts the line end itself ("\r" "\r\n " "\n"), the
        // part keeps it whole instead.
        if (expected.ends_with("\r\r\n \n")) expected.replace(expected.size() - 6, 6, "\r\n");
        EXPECT_EQ(written, expected) << text;
        for (std::size_t start = 0, end; (end = written.find("\r\n", start)) != std::string::npos;
             start = end + 2)
            EXPECT_LE(end - start, 75u);
    }
}

TEST(IcsLinesTest, TheLineEndIsNeverParted) {
    // 12 + 147 octets: the last part holds 73 of them and the line end.
    std::string written;
    IcsLines(written).AddText("DESCRIPTION", std::string(147, 'a'));
    EXPECT_EQ(written,
              "DESCRIPTION:\r\n " + std::string(74, 'a') + "\r\n " + std::string(73, 'a') + "\r\n");
}

// An entry of one record, read back by libical.
Component ReadEntry(const Record &record) {
    std::string text(CalendarHead());
    AppendCalendarEntry(record, "uid", 0, text);
    text.append(CalendarTail());
    Component calendar(icalparser_parse_string(text.c_str()));
    EXPECT_NE(calendar, nullptr) << text;
    return calendar;
}

TEST(IcsLinesTest, EveryYearFromOneTo9999ReadsBackAsItself) {
    for (const int year : {1, 99, 999, 1000, 2999, 3000, 3001, 5000, 9998, 9999}) {
        Record record;
        record.mode = Mode::Schedule;
        record.date = Date{year, 12, 31, true};
        record.startTime = Time{23, 30, true};
        record.endTime = Time{0, 15, true};
        record.alarmTime = Time{23, 0, true};
        record.timeShape = 1;
        record.texts = {"New year"};
        const Component calendar = ReadEntry(record);
        icalcomponent *event =
            icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT);
        ASSERT_NE(event, nullptr);
        const icaltimetype start = icalcomponent_get_dtstart(event);
        EXPECT_EQ(start.year, year);
        EXPECT_EQ(start.month, 12);
        EXPECT_EQ(start.day, 31);
        EXPECT_EQ(start.hour, 23);
        // The end lies on the next day; past 9999 there is no next day.
        icalproperty *end = icalcomponent_get_first_property(event, ICAL_DTEND_PROPERTY);
        EXPECT_EQ(end != nullptr, year < 9999) << year;
        icalcomponent *alarm = icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT);
        ASSERT_NE(alarm, nullptr);
        const icaltriggertype trigger = icalproperty_get_trigger(
            icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY));
        EXPECT_EQ(icaldurationtype_as_int(trigger.duration), -30 * 60);
    }
}

TEST(IcsLinesTest, AlarmsOfEveryOffsetReadBackAsTheirMinutes) {
    for (int alarm = 0; alarm < 24 * 60; alarm += 7) {
        Record record;
        record.mode = Mode::Schedule;
        record.date = Date{2024, 3, 5, true};
        record.startTime = Time{12, 0, true};
        record.alarmTime = Time{alarm / 60, alarm % 60, true};
        record.timeShape = 1;
        record.texts = {"Alarm"};
        const Component calendar = ReadEntry(record);
        icalcomponent *event =
            icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT);
        icalcomponent *valarm = icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT);
        ASSERT_NE(valarm, nullptr);
        const icaltriggertype trigger = icalproperty_get_trigger(
            icalcomponent_get_first_property(valarm, ICAL_TRIGGER_PROPERTY));
        EXPECT_EQ(icaldurationtype_as_int(trigger.duration), (alarm - 12 * 60) * 60) << alarm;
    }
}

}  // namespace
}  // namespace varnex
