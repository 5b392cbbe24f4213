// Decoding single records: where each mode's record ends, the two forms of
// text entries, and that a record cut anywhere is never read past its end.
#include <gtest/gtest.h>

#include "backup_builder.h"
#include "record_walk.h"

namespace varnex {
namespace {

using fixture::Bytes;

// One encoded record of a mode together with the texts that DecodeRecord must report for it, in
// order; the cases below compare the decoded spans against this list.
struct RecordCase {
    Mode mode;
    Bytes record;
    std::vector<std::string> texts;
};

// Covers the text forms and edge cases in one list: a 254-byte short entry, a 300-byte entry, an
// empty text, a contact with texts including an empty one, a contact with no texts, and a Contacts
// record assembled by hand from two LongTextEntry texts (one empty) and a six-byte tail.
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

// Span offsets count from the start of the whole buffer handed to DecodeRecord, not from the
// record's start, so a span of the second copy in the doubled buffer indexes past the first copy.
std::vector<std::string> TextsOf(const DecodedRecord &record, const Bytes &bytes) {
    std::vector<std::string> texts;
    for (const TextSpan &span : record.texts)
        texts.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(span.offset),
                           bytes.begin() + static_cast<std::ptrdiff_t>(span.offset + span.length));
    return texts;
}

// With the record written twice, the first decode must stop exactly at one copy's size (say 40 of
// 80 bytes), and decoding again from that end must land exactly on 80; the same DecodedRecord is
// reused, so the second call must overwrite end.
TEST(DecodeRecord, EachModeEndsRightBehindItsTailBlock) {
    for (const RecordCase &c : OneRecordOfEachMode()) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Another record follows, so the end must come from the layout alone.
        Bytes bytes = c.record;
        bytes.insert(bytes.end(), c.record.begin(), c.record.end());
        DecodedRecord record;
        ASSERT_TRUE(DecodeRecord(c.mode, bytes.data(), bytes.size(), 0, '.', record));
        EXPECT_EQ(record.end, c.record.size());
        EXPECT_EQ(TextsOf(record, bytes), c.texts);
        ASSERT_TRUE(DecodeRecord(c.mode, bytes.data(), bytes.size(), record.end, '.', record));
        EXPECT_EQ(record.end, bytes.size());
    }
}

TEST(DecodeRecord, ARecordCutAnywhereIsIncomplete) {
    for (const RecordCase &c : OneRecordOfEachMode()) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Lengths run from 0 to one byte short of the whole record, so every proper prefix,
        // including the empty one, must be rejected.
        for (std::size_t length = 0; length < c.record.size(); ++length) {
            // Only the first length bytes are valid; the copy holds no more.
            const Bytes cut(c.record.begin(),
                            c.record.begin() + static_cast<std::ptrdiff_t>(length));
            DecodedRecord record;
            EXPECT_FALSE(DecodeRecord(c.mode, cut.data(), cut.size(), 0, '.', record))
                << "cut at " << length;
        }
    }
}

TEST(DecodeRecord, TheSketchPictureIsTakenAsItStands) {
    // The picture must come back byte for byte equal to what was embedded, with no check or
    // rewrite of its contents.
    const Bytes picture = fixture::SmallBmp(8, 2, 3);
    const Bytes bytes = fixture::SketchRecord("", picture);
    DecodedRecord record;
    ASSERT_TRUE(DecodeRecord(Mode::Sketch, bytes.data(), bytes.size(), 0, '.', record));
    EXPECT_EQ(Bytes(record.values.picture.begin(), record.values.picture.end()), picture);
}

}  // namespace
}  // namespace varnex
