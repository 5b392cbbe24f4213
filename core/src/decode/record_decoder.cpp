// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include "record_decoder.h"

#include <algorithm>
#include <array>

#include "fields.h"
#include "modes.h"
#include "record_cursor.h"

namespace varnex {
namespace {

// --- block layouts ----------------------------------------------------------

struct BlockSizes {
    std::size_t head;
    std::size_t tail;  // Sketch: without its picture
};

constexpr std::array<BlockSizes, 9> kBlockSizes = {{
    {7, 54},    // Schedule
    {7, 18},    // Reminder
    {7, 36},    // To-do
    {2, 6},     // Business
    {2, 6},     // Personal
    {2, 6},     // Contacts
    {0, 6},     // Memo
    {0, 62},    // Sketch
    {48, 119},  // Expense
}};

const BlockSizes &SizesOf(Mode mode) {
    return kBlockSizes[static_cast<std::size_t>(mode) - 1];
}

// Head blocks.
constexpr std::size_t kHeadTimeOffset = 5;  // Schedule, Reminder
constexpr std::size_t kAmountOffset = 4, kAmountWidth = 10;
constexpr std::size_t kExpenseText1Offset = 15, kExpenseText2Offset = 30, kExpenseTextWidth = 14;

// Tail blocks of Schedule and Reminder.
constexpr std::size_t kTailTime1Offset = 9, kTailTime2Offset = 12;
constexpr std::size_t kTailDateOffset = 14;    // Schedule
constexpr std::size_t kRepeatKindOffset = 14;  // Reminder

// Tail block of To-do.
constexpr std::size_t kTodoDateOffset = 12, kTodoTimeOffset = 20, kPriorityOffset = 22,
                      kOptionalDateOffset = 28, kCategoryOffset = 32;
constexpr std::uint8_t kDoneFlag = 1, kDateAndTimeShown = 26;

// Tail block of Sketch: 54 bytes, the picture length (4 bytes, of which the
// first two count), the picture, then 4 bytes.
constexpr std::size_t kPictureLengthOffset = 54, kPictureOffset = 58;

constexpr std::uint8_t kLongEntryEscape = 0xFF;

// --- value tables -------------------------------------------------------------

// A code of a listed value (a priority or category), or nothing.
std::optional<std::uint8_t> ListedCode(std::string_view (*nameOf)(std::uint8_t),
                                       std::uint8_t code) {
    if (nameOf(code).empty()) return std::nullopt;
    return code;
}

// Which dates and times besides the head date a time-shape code shows.
struct ShownValues {
    bool tailDate, headTime, tailTime1, tailTime2;
};
struct TimeShape {
    std::uint8_t code;
    ShownValues shown;
};
constexpr ShownValues kAllValues = {true, true, true, true};
constexpr std::array<TimeShape, 6> kTimeShapes = {{
    {1, {false, false, false, false}},
    {5, {false, true, false, false}},
    {13, {false, true, true, false}},
    {21, {false, true, false, true}},
    {29, {false, true, true, true}},
    {35, {true, false, false, false}},  // Schedule only
}};
constexpr std::uint8_t kScheduleOnlyCode = 35;

ShownValues ValuesShown(Mode mode, std::uint8_t code) {
    ShownValues shown = kAllValues;
    for (const TimeShape &shape : kTimeShapes)
        if (shape.code == code && !(mode == Mode::Reminder && code == kScheduleOnlyCode))
            shown = shape.shown;
    if (mode == Mode::Reminder) shown.tailDate = false;  // a reminder has no tail date
    return shown;
}

template <typename T>
std::optional<T> ShownIf(bool shown, const T &value) {
    return shown ? std::optional<T>(value) : std::nullopt;
}

// --- blocks -------------------------------------------------------------------

void ClearValues(Record &record) {
    record.date.reset();
    record.endDate.reset();
    record.startTime.reset();
    record.endTime.reset();
    record.alarmTime.reset();
    record.timeShape.reset();
    record.repeatKind.reset();
    record.done.reset();
    record.doneDate.reset();
    record.priority.reset();
    record.category.reset();
    record.dueDate.reset();
    record.dueTime.reset();
    record.amount.reset();
    record.expense1.reset();
    record.expense2.reset();
    record.picture.clear();
}

// An amount text without a last "."; "." stays the decimal point.
void DropLastPoint(std::string &amount) {
    if (!amount.empty() && amount.back() == '.') amount.pop_back();
}

// The text of an optional text value, made present; its buffer is kept.
std::string &Reused(std::optional<std::string> &value) {
    if (!value) value.emplace();
    return *value;
}

// The values of the head block that the record keeps until its tail block.
struct HeadValues {
    Date date;
    Time time;
    std::uint16_t entryCount = 1;  // entries of the text field list
};

HeadValues ReadHeadBlock(Mode mode, const std::uint8_t *head, Record &record) {
    HeadValues values;
    switch (mode) {
        case Mode::Schedule:
        case Mode::Reminder:
            values.date = DecodeDate(head);
            values.time = DecodeTime(head + kHeadTimeOffset);
            break;
        case Mode::Todo:
            values.date = DecodeDate(head);
            break;
        case Mode::Business:
        case Mode::Personal:
        case Mode::Contacts:
            values.entryCount = ReadU16(head);
            break;
        case Mode::Expense:
            record.date = DecodeDate(head);
            AssignReversedText<kAmountWidth>(head + kAmountOffset, Reused(record.amount));
            DropLastPoint(*record.amount);
            AssignReversedText<kExpenseTextWidth>(head + kExpenseText1Offset,
                                                  Reused(record.expense1));
            AssignReversedText<kExpenseTextWidth>(head + kExpenseText2Offset,
                                                  Reused(record.expense2));
            break;
        case Mode::Memo:
        case Mode::Sketch:
            break;
    }
    return values;
}

// The text of the entry at the cursor: its length byte (kLongEntryEscape: a
// 2-byte length follows) and the text, checked against the bytes left in one
// comparison. False, with the cursor unmoved, when the entry runs past them.
bool TakeTextEntry(RecordCursor &cursor, const std::uint8_t *&text, std::size_t &length) {
    const std::size_t left = cursor.Left();
    if (left == 0) return false;
    const std::uint8_t *at = cursor.Here();
    std::size_t lengthBytes = 1;
    length = at[0];
    if (length == kLongEntryEscape) {
        if (left < 3) return false;
        length = ReadU16(at + 1);
        lengthBytes = 3;
    }
    if (length > left - lengthBytes) return false;
    text = at + lengthBytes;
    cursor.Skip(lengthBytes + length);
    return true;
}

bool ReadTextFieldList(RecordCursor &cursor, std::uint16_t entryCount,
                       std::vector<std::string> &texts) {
    // Filling the texts already there keeps their buffers.
    if (texts.size() > entryCount) texts.resize(entryCount);
    for (std::size_t entry = 0; entry < entryCount; ++entry) {
        const std::uint8_t *text = nullptr;
        std::size_t length = 0;
        if (!TakeTextEntry(cursor, text, length)) return false;
        if (entry == texts.size()) texts.emplace_back();
        // Cleared and appended: a text that fits its buffer is copied with no
        // further checks.
        std::string &into = texts[entry];
        into.clear();
        into.append(reinterpret_cast<const char *>(text), length);
    }
    return true;
}

void ReadScheduleOrReminderTail(Mode mode, const std::uint8_t *tail, const HeadValues &head,
                                Record &record) {
    const std::uint8_t code = tail[0];
    const ShownValues shown = ValuesShown(mode, code);
    record.timeShape = code;
    record.date = head.date;
    if (mode == Mode::Schedule)
        record.endDate = ShownIf(shown.tailDate, DecodeDate(tail + kTailDateOffset));
    else
        record.repeatKind = tail[kRepeatKindOffset];
    record.startTime = ShownIf(shown.headTime, head.time);
    record.endTime = ShownIf(shown.tailTime1, DecodeTime(tail + kTailTime1Offset));
    record.alarmTime = ShownIf(shown.tailTime2, DecodeTime(tail + kTailTime2Offset));
}

void ReadTodoTail(const std::uint8_t *tail, const HeadValues &head, Record &record) {
    const bool done = tail[0] == kDoneFlag;
    record.done = done;
    record.doneDate = ShownIf(done, head.date);
    record.priority = ListedCode(PriorityName, tail[kPriorityOffset]);
    record.category = ListedCode(CategoryName, tail[kCategoryOffset]);
    record.date = DecodeDate(tail + kTodoDateOffset);
    const bool dateAndTimeShown = tail[1] == kDateAndTimeShown;
    record.dueDate = ShownIf(dateAndTimeShown, DecodeDate(tail + kOptionalDateOffset));
    record.dueTime = ShownIf(dateAndTimeShown, DecodeTime(tail + kTodoTimeOffset));
}

bool ReadTailBlock(Mode mode, RecordCursor &cursor, const HeadValues &head, Record &record) {
    const std::uint8_t *tail = cursor.Take(SizesOf(mode).tail);
    if (tail == nullptr) return false;
    switch (mode) {
        case Mode::Schedule:
        case Mode::Reminder:
            ReadScheduleOrReminderTail(mode, tail, head, record);
            break;
        case Mode::Todo:
            ReadTodoTail(tail, head, record);
            break;
        case Mode::Sketch: {
            // The block is 62 bytes around a picture that stands behind the
            // length field: taking the picture's length more keeps it all checked.
            const std::size_t pictureLength = ReadU16(tail + kPictureLengthOffset);
            if (cursor.Take(pictureLength) == nullptr) return false;
            record.picture.assign(tail + kPictureOffset, tail + kPictureOffset + pictureLength);
            break;
        }
        case Mode::Business:
        case Mode::Personal:
        case Mode::Contacts:
        case Mode::Memo:
        case Mode::Expense:
            break;
    }
    return true;
}

}  // namespace

std::optional<RecordExtent> MeasureRecord(Mode mode, std::span<const std::uint8_t> bytes) {
    RecordCursor cursor(bytes.data(), bytes.size());
    if (cursor.Take(kRecordLeadInSize) == nullptr) return std::nullopt;
    const std::uint8_t *head = cursor.Take(SizesOf(mode).head);
    if (head == nullptr) return std::nullopt;
    const bool addressMode =
        mode == Mode::Business || mode == Mode::Personal || mode == Mode::Contacts;
    const std::size_t entryCount = addressMode ? ReadU16(head) : 1;
    bool allTextsEmpty = true;
    for (std::size_t entry = 0; entry < entryCount; ++entry) {
        const std::uint8_t *text = nullptr;
        std::size_t length = 0;
        if (!TakeTextEntry(cursor, text, length)) return std::nullopt;
        if (allTextsEmpty)
            allTextsEmpty = TextIsEmpty({reinterpret_cast<const char *>(text), length});
    }
    const std::uint8_t *tail = cursor.Take(SizesOf(mode).tail);
    if (tail == nullptr) return std::nullopt;
    if (mode == Mode::Sketch && cursor.Take(ReadU16(tail + kPictureLengthOffset)) == nullptr)
        return std::nullopt;
    return RecordExtent{cursor.Position(),
                        InfoOf(mode).kind == RecordKind::TextOnly && allTextsEmpty};
}

std::optional<std::size_t> DecodeRecord(Mode mode, std::span<const std::uint8_t> bytes,
                                        Record &record) {
    // Every record of a mode sets all values of its mode, so the values of
    // another mode need clearing only when the mode changes.
    if (record.mode != mode) {
        ClearValues(record);
        record.mode = mode;
    }
    RecordCursor cursor(bytes.data(), bytes.size());
    if (cursor.Take(kRecordLeadInSize) == nullptr) return std::nullopt;
    const std::uint8_t *head = cursor.Take(SizesOf(mode).head);
    if (head == nullptr) return std::nullopt;
    const HeadValues headValues = ReadHeadBlock(mode, head, record);
    if (!ReadTextFieldList(cursor, headValues.entryCount, record.texts)) return std::nullopt;
    if (!ReadTailBlock(mode, cursor, headValues, record)) return std::nullopt;
    return cursor.Position();
}

}  // namespace varnex
