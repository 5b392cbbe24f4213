// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// Record identities are pinned: every calendar entry and card ever written
// carries one, and a second import finds its entries again only when the same
// record gives the same identity, whatever becomes of the output forms.
#include <gtest/gtest.h>

#include "record_uid.h"

namespace varnex {
namespace {

Record Placed(Mode mode, int registerNumber, long index, std::vector<std::string> texts) {
    Record record;
    record.mode = mode;
    record.registerNumber = registerNumber;
    record.recordIndex = index;
    record.texts = std::move(texts);
    return record;
}

TEST(RecordUidTest, IdentitiesStayAsTheyWere) {
    Record schedule = Placed(Mode::Schedule, 1, 3, {"Dentist \"Dr. M\xFCller\"\r\n\tRoom 2\x01"});
    schedule.date = Date{2024, 3, 5, true};
    schedule.endDate = Date{2024, 3, 6, true};
    schedule.startTime = Time{9, 30, true};
    schedule.endTime = Time{0, 0, false};
    schedule.timeShape = 1;

    Record reminder = Placed(Mode::Reminder, 2, 1, {"Birthday"});
    reminder.date = Date{1980, 12, 24, true};
    reminder.timeShape = 0;
    reminder.repeatKind = 9;

    Record todo = Placed(Mode::Todo, 1, 7, {"Taxes", "\\back\bslash\x1F"});
    todo.done = true;
    todo.doneDate = Date{2024, 4, 1, true};
    todo.priority = 16;
    todo.category = 2;
    todo.date = Date{2024, 3, 8, true};

    Record expense = Placed(Mode::Expense, 1, 2, {"Lunch"});
    expense.date = Date{2024, 3, 5, true};
    expense.amount = "12.50";
    expense.expense1 = "Food";
    expense.expense2 = "\x80";

    Record sketch = Placed(Mode::Sketch, 1, 1, {"Cat"});
    sketch.picture = {0x42, 0x4D, 0x00, 0xFF};

    const Record card = Placed(Mode::Contacts, 4, 12, {"Ann", "", "+49 221 1234"});

    EXPECT_EQ(RecordUid(schedule), "varnex-schedule-1-3-3c310b1928a97be5");
    EXPECT_EQ(RecordUid(reminder), "varnex-reminder-2-1-7163890e399f3a2c");
    EXPECT_EQ(RecordUid(todo), "varnex-todo-1-7-3b57bf71e8f82a82");
    EXPECT_EQ(RecordUid(expense), "varnex-expense-1-2-1d87e39c3837824c");
    EXPECT_EQ(RecordUid(sketch), "varnex-sketch-1-1-41f1cd331319e391");
    EXPECT_EQ(RecordUid(card), "varnex-contacts-4-12-94ffc762d5c8356c");
}

}  // namespace
}  // namespace varnex
