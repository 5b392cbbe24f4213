// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The accessors of the C record view. None throws: a UTF-8 form that cannot
// be made for want of memory is handed over as absent.
#include "record_view.h"

#include <cstdint>
#include <optional>
#include <string>

#include "text_encoding.h"

namespace {

// The result points into text and copies nothing, so it stays usable only while that string lives:
// the record itself or a cache entry of the view.
varnex_text TextOf(const std::string &text) {
    return {text.data(), text.size()};
}

// The UTF-8 form of stored, made once per view and kept in cache.
const std::string *Utf8Of(const std::string &stored, std::optional<std::string> &cache) {
    // The conversion runs only on the first request for this string; later requests return the
    // cached copy. Any exception, such as a failed allocation, gives null, which every caller
    // reports as an absent value.
    try {
        if (!cache) cache = varnex::Utf8OfWindows1252(stored);
        return &*cache;
    } catch (...) {
        return nullptr;
    }
}

// Maps the C field to the record's member; VARNEX_DATE_FIELD_FORCE_INT32 and any other unlisted
// value give null, which varnex_record_date turns into 0.
const std::optional<varnex::Date> *DateField(const varnex::Record &record,
                                             varnex_date_field field) {
    switch (field) {
        case VARNEX_FIELD_DATE:
            return &record.date;
        case VARNEX_FIELD_END_DATE:
            return &record.endDate;
        case VARNEX_FIELD_DONE_DATE:
            return &record.doneDate;
        case VARNEX_FIELD_DUE_DATE:
            return &record.dueDate;
        case VARNEX_DATE_FIELD_FORCE_INT32:
            break;
    }
    return nullptr;
}

const std::optional<varnex::Time> *TimeField(const varnex::Record &record,
                                             varnex_time_field field) {
    switch (field) {
        case VARNEX_FIELD_START_TIME:
            return &record.startTime;
        case VARNEX_FIELD_END_TIME:
            return &record.endTime;
        case VARNEX_FIELD_ALARM_TIME:
            return &record.alarmTime;
        case VARNEX_FIELD_DUE_TIME:
            return &record.dueTime;
        case VARNEX_TIME_FIELD_FORCE_INT32:
            break;
    }
    return nullptr;
}

// Each result is widened to int32_t, so a stored priority of 3 comes out as 3; an absent member or
// an unlisted field gives no value.
std::optional<std::int32_t> NumberField(const varnex::Record &record, varnex_number_field field) {
    const auto widened = [](const std::optional<std::uint8_t> &value) {
        return value ? std::optional<std::int32_t>(*value) : std::nullopt;
    };
    switch (field) {
        case VARNEX_FIELD_TIME_SHAPE:
            return widened(record.timeShape);
        case VARNEX_FIELD_REPEAT_KIND:
            return widened(record.repeatKind);
        case VARNEX_FIELD_DONE:
            // The flag becomes 1 or 0; a record without it stays without it.
            return record.done ? std::optional<std::int32_t>(*record.done ? 1 : 0) : std::nullopt;
        case VARNEX_FIELD_PRIORITY:
            return widened(record.priority);
        case VARNEX_FIELD_CATEGORY:
            return widened(record.category);
        case VARNEX_FIELD_SKETCH_NUMBER:
            // Records of every other mode report no sketch number, whatever the member holds.
            if (record.mode != varnex::Mode::Sketch) return std::nullopt;
            return record.sketchNumber;
        case VARNEX_NUMBER_FIELD_FORCE_INT32:
            break;
    }
    return std::nullopt;
}

const std::optional<std::string> *StringField(const varnex::Record &record,
                                              varnex_string_field field) {
    switch (field) {
        case VARNEX_FIELD_AMOUNT:
            return &record.amount;
        case VARNEX_FIELD_EXPENSE1:
            return &record.expense1;
        case VARNEX_FIELD_EXPENSE2:
            return &record.expense2;
        case VARNEX_STRING_FIELD_FORCE_INT32:
            break;
    }
    return nullptr;
}

}  // namespace

varnex_mode varnex_record_mode(const varnex_record *view) {
    return static_cast<varnex_mode>(view->record.mode);
}

varnex_language varnex_record_language(const varnex_record *view) {
    return static_cast<varnex_language>(view->record.language);
}

int32_t varnex_record_register(const varnex_record *view) {
    return view->record.registerNumber;
}

int64_t varnex_record_index(const varnex_record *view) {
    return view->record.recordIndex;
}

// Fills out and returns 1 only when the field is known, present on this record and out is not
// null; otherwise returns 0 and leaves out untouched. A stored date that failed to decode still
// returns 1, with its valid member 0.
int varnex_record_date(const varnex_record *view, varnex_date_field field, varnex_date *out) {
    const std::optional<varnex::Date> *date = DateField(view->record, field);
    if (date == nullptr || !*date || out == nullptr) return 0;
    *out = {(*date)->year, (*date)->month, (*date)->day, (*date)->valid ? 1 : 0};
    return 1;
}

int varnex_record_time(const varnex_record *view, varnex_time_field field, varnex_time *out) {
    const std::optional<varnex::Time> *time = TimeField(view->record, field);
    if (time == nullptr || !*time || out == nullptr) return 0;
    *out = {(*time)->hour, (*time)->minute, (*time)->valid ? 1 : 0};
    return 1;
}

// As for dates: 0 for an unknown field, an absent value or a null out; a present value of 0 still
// returns 1.
int varnex_record_number(const varnex_record *view, varnex_number_field field, int32_t *out) {
    const std::optional<std::int32_t> number = NumberField(view->record, field);
    if (!number || out == nullptr) return 0;
    *out = *number;
    return 1;
}

int varnex_record_string(const varnex_record *view, varnex_string_field field,
                         varnex_encoding encoding, varnex_text *out) {
    const std::optional<std::string> *stored = StringField(view->record, field);
    if (stored == nullptr || !*stored || out == nullptr) return 0;
    // Any encoding other than VARNEX_AS_UTF8 hands over the stored bytes unconverted.
    if (encoding != VARNEX_AS_UTF8) {
        *out = TextOf(**stored);
        return 1;
    }
    // Only the three string fields pass StringField, and each has its own slot among the view's
    // three cached strings, indexed by the field's value.
    const std::string *utf8 = Utf8Of(**stored, view->utf8Strings[static_cast<std::size_t>(field)]);
    // A failed conversion is told as an absent field, with 0.
    if (utf8 == nullptr) return 0;
    *out = TextOf(*utf8);
    return 1;
}

size_t varnex_record_text_count(const varnex_record *view) {
    return view->record.texts.size();
}

varnex_text varnex_record_text(const varnex_record *view, size_t index, varnex_encoding encoding) {
    const std::vector<std::string> &texts = view->record.texts;
    // An index past the end and a failed conversion both give a null pointer; an empty text gives
    // a non-null pointer of length 0, so the pointer tells them apart.
    if (index >= texts.size()) return {nullptr, 0};
    if (encoding != VARNEX_AS_UTF8) return TextOf(texts[index]);
    try {
        // The record's text count never changes, so this resize happens at most once, before any
        // entry is filled; later calls never move the cached strings whose data earlier results
        // point into.
        if (view->utf8Texts.size() < texts.size()) view->utf8Texts.resize(texts.size());
    } catch (...) {
        return {nullptr, 0};
    }
    const std::string *utf8 = Utf8Of(texts[index], view->utf8Texts[index]);
    return utf8 != nullptr ? TextOf(*utf8) : varnex_text{nullptr, 0};
}

// An empty picture gives a null pointer with size 0, not a pointer to no bytes.
varnex_text varnex_record_picture(const varnex_record *view) {
    const std::vector<std::uint8_t> &picture = view->record.picture;
    if (picture.empty()) return {nullptr, 0};
    return {reinterpret_cast<const char *>(picture.data()), picture.size()};
}
