/*
 * Reads the mode-specific head and tail blocks of a record through a RecordCursor into
 * RecordValues, then builds from those values the line prefix that stands with the record's texts.
 * Both readers take their bytes from the same cursor, so the order they are called in decides
 * which bytes each one sees. BuildLinePrefix uses only the values that were filled in, and
 * PrefixPlaceOf tells whether the prefix goes in front of the texts, behind them or nowhere. Fixed
 * tables give the byte layout of each mode and the texts of its coded values. Every prefix field
 * ends with the 0x01 separator, and the whole prefix is cut to kLinePrefixLimit characters.
 */
#include "mode_steps.h"

#include <array>
#include <optional>

#include "regional.h"
#include "text_encoding.h"

namespace varnex {
namespace {

// --- block layouts ----------------------------------------------------------

struct BlockSizes {
    // Bytes taken before the texts; Memo and Sketch take none, since their head size is 0.
    std::size_t head;
    // For Sketch, the picture's own length is taken from the cursor after these 62 bytes.
    std::size_t tail;  // Sketch: without its picture
};

// SizesOf indexes this table by the mode's value minus one, so the entries must keep the order of
// the mode values, starting at entry 0.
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

// The ninth entry, Expense, gives a 48-byte head and a 119-byte tail.
const BlockSizes &SizesOf(Mode mode) {
    return kBlockSizes[static_cast<std::size_t>(mode) - 1];
}

// Head blocks.
constexpr std::size_t kHeadTimeOffset = 5;  // Schedule, Reminder
// The amount fills head bytes 4 to 13, the first text bytes 15 to 28 and the second text bytes 30
// to 43, all inside Expense's 48-byte head.
constexpr std::size_t kAmountOffset = 4, kAmountWidth = 10;
constexpr std::size_t kExpenseText1Offset = 15, kExpenseText2Offset = 30, kExpenseTextWidth = 14;

// Tail blocks of Schedule and Reminder.
constexpr std::size_t kTailTime1Offset = 9, kTailTime2Offset = 12;
// Schedule and Reminder use the same tail offset 14 for different things: a date here and a single
// repeat-kind byte below.
constexpr std::size_t kTailDateOffset = 14;    // Schedule
constexpr std::size_t kRepeatKindOffset = 14;  // Reminder

// Tail block of To-do.
constexpr std::size_t kTodoDateOffset = 12, kTodoTimeOffset = 20, kPriorityOffset = 22,
                      kOptionalDateOffset = 28, kCategoryOffset = 32;
// A doneFlag of 1 marks a done to-do, and a dateTimeCode of 26 makes the to-do line show its
// optional date and time.
constexpr std::uint8_t kDoneFlag = 1, kDateAndTimeShown = 26;

// Tail block of Sketch: 54 bytes, the picture length (4 bytes, of which the
// first two count), the picture, then 4 bytes.
constexpr std::size_t kPictureLengthOffset = 54, kPictureOffset = 58;

// --- value tables -------------------------------------------------------------

constexpr std::array<std::string_view, 6> kRepeatTexts = {"Daily  [D]",     "Weekly  [Wk]",
                                                          "Monthly 1 [M1]", "Monthly 2 [M2]",
                                                          "Yearly 1  [Y1]", "Yearly 2  [Y2]"};

struct CodedText {
    std::uint8_t code;
    std::string_view text;
};
constexpr std::array<CodedText, 3> kPriorities = {{{16, "A"}, {32, "B"}, {48, "C"}}};
constexpr std::array<CodedText, 3> kCategories = {{{0, "Business"}, {1, "Personal"}, {2, "Free"}}};

// Searches the table in order; a code not listed gives nullopt, so priority 0, for example, finds
// nothing.
std::optional<std::string_view> TextOfCode(std::span<const CodedText> table, std::uint8_t code) {
    for (const CodedText &entry : table)
        if (entry.code == code) return entry.text;
    return std::nullopt;
}

// Which of columns 2 to 5 a time-shape code shows.
struct ShownColumns {
    // Columns 2 to 5 of the line, in that order.
    bool tailDate, headTime, tailTime1, tailTime2;
};
struct TimeShape {
    std::uint8_t code;
    ShownColumns shown;
};
constexpr ShownColumns kAllColumns = {true, true, true, true};
// A code not in this table leaves all four columns shown. For example, code 13 shows the head time
// and the first tail time but not the tail date or the second tail time.
constexpr std::array<TimeShape, 6> kTimeShapes = {{
    {1, {false, false, false, false}},
    {5, {false, true, false, false}},
    {13, {false, true, true, false}},
    {21, {false, true, false, true}},
    {29, {false, true, true, true}},
    {35, {true, false, false, false}},  // Schedule only
}};
constexpr std::uint8_t kScheduleOnlyCode = 35;

// A Reminder skips the entry for code 35, so a Reminder with code 35 keeps all its time columns.
// For example, Schedule with code 21 shows the head time and the second tail time only.
ShownColumns ColumnsShown(Mode mode, std::uint8_t code) {
    ShownColumns shown = kAllColumns;
    for (const TimeShape &shape : kTimeShapes)
        if (shape.code == code && !(mode == Mode::Reminder && code == kScheduleOnlyCode))
            shown = shape.shown;
    if (mode == Mode::Reminder) shown.tailDate = false;  // its column 2 is always empty
    return shown;
}

// --- prefix building ------------------------------------------------------------

void EndField(std::string &prefix) {
    // The separator is the byte 0x01.
    prefix.push_back(static_cast<char>(kFieldSeparator));
}

void AppendDateField(const PrefixContext &context, DateValue date, std::string &prefix) {
    AppendDate(context.regional, date, prefix);
    EndField(prefix);
}

// A hidden time still ends its field, so the columns after it keep their places.
void AppendTimeField(const PrefixContext &context, TimeValue time, bool shown,
                     std::string &prefix) {
    if (shown) AppendTime(context.regional, time, prefix);
    EndField(prefix);
}

// A text of the organizer's own, or a byte the line adds to them: written as
// UTF-8 when the job asks for it.
void AppendOrganizerField(const PrefixContext &context, std::string_view text,
                          std::string &prefix) {
    // When the UTF-8 option is not set, the bytes are appended as they are.
    if (context.optionFlags & VARNEX_OPTION_UTF8)
        AppendAsUtf8(text, prefix);
    else
        prefix.append(text);
    EndField(prefix);
}

// Always appended unchanged; used for table texts and the sketch picture path.
void AppendTextField(std::string_view text, std::string &prefix) {
    prefix.append(text);
    EndField(prefix);
}

// Builds the head date, then the tail date (possibly empty), then three times. A Reminder adds its
// repeat text and, in Peltora CSV, four bare 0x01 bytes.
void BuildScheduleOrReminderPrefix(Mode mode, const RecordValues &v, const PrefixContext &context,
                                   std::string &prefix) {
    const ShownColumns shown = ColumnsShown(mode, v.timeShapeCode);
    AppendDateField(context, v.headDate, prefix);
    // The field is ended even when the date is hidden, so the time columns stay at the same
    // positions.
    if (shown.tailDate) AppendDate(context.regional, v.tailDate, prefix);
    EndField(prefix);
    AppendTimeField(context, v.headTime, shown.headTime, prefix);
    AppendTimeField(context, v.tailTime1, shown.tailTime1, prefix);
    AppendTimeField(context, v.tailTime2, shown.tailTime2, prefix);
    if (mode == Mode::Reminder) {
        // An unknown repeat kind, for example 7, gives "Unknown [7]".
        AppendTextField(RepeatText(v.repeatKind), prefix);
        if (context.optionFlags & VARNEX_OPTION_PELTORA_CSV) prefix.append(4, '\x01');
    }
}

void BuildTodoPrefix(const RecordValues &v, const PrefixContext &context, std::string &prefix) {
    // Done gives the done mark and the head date; not done gives two empty fields, so both cases
    // take two columns.
    if (v.doneFlag == kDoneFlag) {
        // The done mark is a single byte, 0xD7, and is turned into UTF-8 like any organizer text
        // when that option is set.
        AppendOrganizerField(context, std::string_view(&kDoneMark, 1), prefix);
        AppendDateField(context, v.headDate, prefix);
    } else {
        prefix.append(2, '\x01');
    }
    // A priority or category code that is not listed adds no field at all, not even a separator,
    // so that line has one column fewer.
    if (const auto priority = TextOfCode(kPriorities, v.priority))
        AppendTextField(*priority, prefix);
    if (const auto category = TextOfCode(kCategories, v.category))
        AppendTextField(*category, prefix);
    AppendDateField(context, v.todoDate, prefix);
    if (v.dateTimeCode == kDateAndTimeShown) {
        AppendDateField(context, v.optionalDate, prefix);
        AppendTimeField(context, v.todoTime, true, prefix);
    } else {
        // Two empty fields stand in place of the optional date and time.
        prefix.append(2, '\x01');
    }
}

// The second expense text is written before the first.
void BuildExpensePrefix(const RecordValues &v, const PrefixContext &context, std::string &prefix) {
    AppendDateField(context, v.headDate, prefix);
    AppendOrganizerField(context, v.amount, prefix);
    AppendOrganizerField(context, v.expenseText2, prefix);
    AppendOrganizerField(context, v.expenseText1, prefix);
}

}  // namespace

std::string RepeatText(std::uint8_t repeatKind) {
    if (repeatKind < kRepeatTexts.size()) return std::string(kRepeatTexts[repeatKind]);
    return "Unknown [" + std::to_string(repeatKind) + "]";
}

// For example, "12.50" with ',' becomes "12,50" and "100." becomes "100". For "1.2.3" only the
// first point changes, giving "1,2.3". The text "." becomes empty.
void NormaliseAmount(std::string &amount, char decimalSeparator) {
    if (!amount.empty() && amount.back() == '.') amount.pop_back();
    const std::size_t point = amount.find('.');
    if (point != std::string::npos) amount[point] = decimalSeparator;
}

// entryCount is set to 1 first; only Business, Personal and Contacts replace it with the count
// read from their head.
bool ReadHeadBlock(Mode mode, RecordCursor &cursor, char decimalSeparator, RecordValues &values) {
    const std::uint8_t *head = cursor.Take(SizesOf(mode).head);
    // Returns before any value is changed.
    if (head == nullptr) return false;
    values.entryCount = 1;
    switch (mode) {
        case Mode::Schedule:
        case Mode::Reminder:
            values.headDate = DecodeDate(head);
            values.headTime = DecodeTime(head + kHeadTimeOffset);
            break;
        case Mode::Todo:
            values.headDate = DecodeDate(head);
            break;
        case Mode::Business:
        case Mode::Personal:
        case Mode::Contacts:
            // The first two head bytes, least significant byte first.
            values.entryCount = ReadU16(head);
            break;
        case Mode::Expense:
            values.headDate = DecodeDate(head);
            values.amount = DecodeReversedText(head + kAmountOffset, kAmountWidth);
            NormaliseAmount(values.amount, decimalSeparator);
            values.expenseText1 = DecodeReversedText(head + kExpenseText1Offset, kExpenseTextWidth);
            values.expenseText2 = DecodeReversedText(head + kExpenseText2Offset, kExpenseTextWidth);
            break;
        case Mode::Memo:
        case Mode::Sketch:
            break;
    }
    return true;
}

bool ReadTailBlock(Mode mode, RecordCursor &cursor, RecordValues &values) {
    const std::uint8_t *tail = cursor.Take(SizesOf(mode).tail);
    // On a short tail, returns false with the values left as they were.
    if (tail == nullptr) return false;
    switch (mode) {
        case Mode::Schedule:
        case Mode::Reminder:
            values.timeShapeCode = tail[0];
            values.tailTime1 = DecodeTime(tail + kTailTime1Offset);
            values.tailTime2 = DecodeTime(tail + kTailTime2Offset);
            if (mode == Mode::Schedule)
                values.tailDate = DecodeDate(tail + kTailDateOffset);
            else
                values.repeatKind = tail[kRepeatKindOffset];
            break;
        case Mode::Todo:
            values.doneFlag = tail[0];
            values.dateTimeCode = tail[1];
            values.todoDate = DecodeDate(tail + kTodoDateOffset);
            values.todoTime = DecodeTime(tail + kTodoTimeOffset);
            values.priority = tail[kPriorityOffset];
            values.optionalDate = DecodeDate(tail + kOptionalDateOffset);
            values.category = tail[kCategoryOffset];
            break;
        case Mode::Sketch: {
            // The block is 62 bytes around a picture that stands behind the
            // length field: taking the picture's length more keeps it all checked.
            const std::size_t pictureLength = ReadU16(tail + kPictureLengthOffset);
            if (cursor.Take(pictureLength) == nullptr) return false;
            // The span points into the bytes the cursor returned; nothing is copied.
            values.picture = {tail + kPictureOffset, pictureLength};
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

// Schedule, Reminder, To-do and Expense fall to the default case and put their prefix in front.
PrefixPlace PrefixPlaceOf(Mode mode) {
    switch (mode) {
        case Mode::Business:
        case Mode::Personal:
        case Mode::Contacts:
        case Mode::Memo:
            return PrefixPlace::None;
        case Mode::Sketch:
            return PrefixPlace::Behind;
        default:
            return PrefixPlace::InFront;
    }
}

void BuildLinePrefix(Mode mode, const RecordValues &values, const PrefixContext &context,
                     std::string &prefix) {
    // Cleared first, so a reused string does not carry the previous record's prefix.
    prefix.clear();
    switch (mode) {
        case Mode::Schedule:
        case Mode::Reminder:
            BuildScheduleOrReminderPrefix(mode, values, context, prefix);
            break;
        case Mode::Todo:
            BuildTodoPrefix(values, context, prefix);
            break;
        case Mode::Expense:
            BuildExpensePrefix(values, context, prefix);
            break;
        case Mode::Sketch:
            // The sketch prefix is only the current picture path, always appended without UTF-8
            // conversion.
            AppendTextField(context.sketchPicturePath, prefix);
            break;
        case Mode::Business:
        case Mode::Personal:
        case Mode::Contacts:
        case Mode::Memo:
            break;
    }
    // Cutting the whole prefix once gives what cutting after every extension gives.
    if (prefix.size() > kLinePrefixLimit) prefix.resize(kLinePrefixLimit);
}

}  // namespace varnex
