// What each mode adds to the record's texts: its head and tail blocks and the
// line prefix built from them (dates, times, repeat texts, done marks,
// priorities, categories, amounts, sketch picture paths).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "fields.h"
#include "record_cursor.h"
#include "signatures.h"
#include "varnex/export.h"

namespace varnex {

inline constexpr std::size_t kRecordLeadInSize = 20;
inline constexpr std::size_t kLinePrefixLimit = 255;
inline constexpr std::uint8_t kFieldSeparator = 0x01;
inline constexpr char kDoneMark = '\xD7';

// The values of a record's head and tail blocks that its line uses.
struct RecordValues {
    DateValue headDate;
    TimeValue headTime;
    std::uint16_t entryCount = 1;  // entries of the text field list
    std::string amount, expenseText1, expenseText2;

    std::uint8_t timeShapeCode = 0;
    TimeValue tailTime1, tailTime2;
    DateValue tailDate;
    std::uint8_t repeatKind = 0;

    std::uint8_t doneFlag = 0, dateTimeCode = 0, priority = 0, category = 0;
    DateValue todoDate, optionalDate;
    TimeValue todoTime;

    std::span<const std::uint8_t> picture;
};

// Read the mode's head block and tail block; false when the block runs past
// the bytes the cursor covers.
bool ReadHeadBlock(Mode mode, RecordCursor &cursor, char decimalSeparator, RecordValues &values);
bool ReadTailBlock(Mode mode, RecordCursor &cursor, RecordValues &values);

enum class PrefixPlace { None, InFront, Behind };
PrefixPlace PrefixPlaceOf(Mode mode);

struct PrefixContext {
    const RegionalSettings &regional;
    std::uint32_t optionFlags;
    std::string_view sketchPicturePath;  // of the current sketch
};

// The line prefix of a record, each field ended by the field separator, cut
// to its first kLinePrefixLimit characters.
void BuildLinePrefix(Mode mode, const RecordValues &values, const PrefixContext &context,
                     std::string &prefix);

// An amount text without a last "." and with its first "." as the regional
// decimal separator.
void NormaliseAmount(std::string &amount, char decimalSeparator);

// The repeat text of a reminder's repeat kind.
std::string RepeatText(std::uint8_t repeatKind);

}  // namespace varnex
