// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// Writes a large backup for the end-to-end benchmark: hundreds of thousands
// of records of all nine modes, laid out mode by mode in the order a job
// visits them, each mode in many registers that follow one another closely
// (a further register is only found within one read window of the last).
//
//   make_big_backup OUTPUT.jvb MEGABYTES [empty|contacts]
//
// With "empty" the backup is one run of Memo registers without records, one
// right behind the other: every register search starts a window's length
// before the next few hundred registers (an input that must stay linear).
// With "contacts" it is one run of Contacts registers of one card each: a
// file per register in most forms, and as many text column counts.
//
// Texts hold no empty line and never end with a line break, so that every
// record of a TXT file ends at the first CR LF CR LF after its start.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <random>
#include <string>
#include <vector>

#include "backup_builder.h"

using namespace varnex::fixture;

namespace {

constexpr std::size_t kRecordsPerRegister = 1000;

class TextMaker {
public:
    // Words, with a line break now and then and the bytes the encodings change.
    std::string Text(std::size_t minLength, std::size_t maxLength) {
        static const char *const words[] = {"meeting", "Ann",     "room",  "call",  "report;",
                                            "at",      "\"yes\"", "the",   "bill",  "2nd",
                                            "floor",   "bring",   "Milan", "notes", "phone"};
        const std::size_t length = minLength + random_() % (maxLength - minLength + 1);
        std::string text;
        while (text.size() < length) {
            if (!text.empty()) text += random_() % 12 == 0 ? '\r' : ' ';
            text += words[random_() % std::size(words)];
        }
        return text;
    }
    // One line, never empty.
    std::string Short(std::size_t maxLength) {
        std::string text = Text(1, maxLength).substr(0, maxLength);
        for (char &c : text)
            if (c == '\r') c = ' ';
        return text;
    }
    unsigned Number(unsigned below) { return static_cast<unsigned>(random_() % below); }

private:
    std::mt19937 random_{2024};
};

Date SomeDate(TextMaker &maker) {
    return {2000 + static_cast<int>(maker.Number(30)), 1 + static_cast<int>(maker.Number(12)),
            1 + static_cast<int>(maker.Number(28))};
}
Time SomeTime(TextMaker &maker) {
    return {static_cast<int>(maker.Number(24)), static_cast<int>(maker.Number(60))};
}

Bytes RecordOf(Mode mode, TextMaker &maker, int index) {
    switch (mode) {
        case Mode::Schedule: {
            ScheduleFields fields;
            fields.headDate = SomeDate(maker);
            fields.headTime = SomeTime(maker);
            fields.code = static_cast<std::uint8_t>(1 + maker.Number(40));
            fields.text = maker.Text(20, 200);
            return ScheduleRecord(fields);
        }
        case Mode::Reminder: {
            ReminderFields fields;
            fields.headDate = SomeDate(maker);
            fields.headTime = SomeTime(maker);
            fields.repeatKind = static_cast<std::uint8_t>(maker.Number(6));
            fields.text = maker.Text(20, 200);
            return ReminderRecord(fields);
        }
        case Mode::Todo: {
            TodoFields fields;
            fields.doneFlag = static_cast<std::uint8_t>(maker.Number(2));
            fields.priority = static_cast<std::uint8_t>(16 * (1 + maker.Number(3)));
            fields.category = static_cast<std::uint8_t>(maker.Number(3));
            fields.text = maker.Text(20, 200);
            return TodoRecord(fields);
        }
        case Mode::Business:
        case Mode::Personal:
        case Mode::Contacts: {
            std::vector<std::string> texts = {"Name " + std::to_string(index), maker.Short(20),
                                              "+44 20 7946 " + std::to_string(maker.Number(10000)),
                                              maker.Text(10, 80)};
            for (unsigned more = maker.Number(4); more > 0; --more)
                texts.push_back(maker.Short(30));
            return ContactRecord(texts);
        }
        case Mode::Memo:
            return MemoRecord("Memo " + std::to_string(index) + "\r" + maker.Text(50, 600));
        case Mode::Sketch:
            return SketchRecord("Sketch " + std::to_string(index),
                                SmallBmp(32, 16, static_cast<std::uint8_t>(index)));
        case Mode::Expense: {
            ExpenseFields fields;
            fields.date = SomeDate(maker);
            fields.amount =
                std::to_string(maker.Number(1000)) + "." + std::to_string(10 + maker.Number(90));
            fields.text1 = maker.Short(14);
            fields.text2 = maker.Short(14);
            fields.text = maker.Text(10, 120);
            return ExpenseRecord(fields);
        }
    }
    return {};
}

const Language kLanguages[] = {Language::English, Language::German, Language::French,
                               Language::Spanish};

}  // namespace

// Empty Memo registers up to the target size.
BackupBuilder EmptyRegisters(std::size_t target, std::size_t &registers) {
    BackupBuilder builder;
    while (builder.Size() < target) {
        builder.Add(Mode::Memo, Language::English);
        ++registers;
    }
    return builder;
}

// Contacts registers of one card each up to the target size.
BackupBuilder ContactRegisters(std::size_t target, std::size_t &registers) {
    TextMaker maker;
    BackupBuilder builder;
    while (builder.Size() < target) {
        ++registers;
        builder.Add(Mode::Contacts, Language::English,
                    {RecordOf(Mode::Contacts, maker, static_cast<int>(registers))});
    }
    return builder;
}

int main(int argc, char **argv) {
    const std::string flavour = argc == 4 ? argv[3] : "";
    const bool empty = flavour == "empty", contacts = flavour == "contacts";
    if ((argc != 3 && !empty && !contacts) || std::atoi(argv[2]) <= 0) {
        std::fprintf(stderr, "usage: make_big_backup OUTPUT.jvb MEGABYTES [empty|contacts]\n");
        return 2;
    }
    try {
        const std::size_t target = static_cast<std::size_t>(std::atoi(argv[2])) * 1000 * 1000;
        if (empty) {
            std::size_t registers = 0;
            EmptyRegisters(target, registers).WriteFile(argv[1]);
            std::printf("%s: %zu empty registers\n", argv[1], registers);
            return 0;
        }
        if (contacts) {
            std::size_t registers = 0;
            ContactRegisters(target, registers).WriteFile(argv[1]);
            std::printf("%s: %zu Contacts registers of one card\n", argv[1], registers);
            return 0;
        }
        TextMaker maker;
        BackupBuilder builder;
        builder.Junk(512, 0x20);
        std::size_t records = 0, registers = 0;
        for (Mode mode : kAllModes) {
            // Every picture becomes a file of its own: sketches get a small share.
            const std::size_t share = mode == Mode::Sketch ? target / 100 : target * 99 / 800;
            const std::size_t modeEnd = builder.Size() + share;
            int index = 0;
            while (builder.Size() < modeEnd) {
                std::vector<Bytes> batch;
                std::size_t batchBytes = 0;
                while (batch.size() < kRecordsPerRegister &&
                       builder.Size() + batchBytes < modeEnd) {
                    batch.push_back(RecordOf(mode, maker, ++index));
                    batchBytes += batch.back().size();
                }
                builder.Add(mode, kLanguages[registers % std::size(kLanguages)], batch)
                    .Junk(1 + maker.Number(200), 0xFF);
                records += batch.size();
                ++registers;
            }
        }
        builder.Junk(512);
        builder.WriteFile(argv[1]);
        std::printf("%s: %zu bytes, %zu records in %zu registers\n", argv[1], builder.Size(),
                    records, registers);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "make_big_backup: %s\n", error.what());
        return 1;
    }
    return 0;
}
