// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// Builds JVB backup files for tests, benchmarks, fuzz seeds and the bundled
// sample: registers of every mode in any of the five languages, junk between
// them, and records made from their fields. Everything is built as plain
// (decoded) bytes; Stored() applies the file's byte transform.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnex::fixture {

using Bytes = std::vector<std::uint8_t>;

// The internal order of the modes (the order in which a job visits them).
enum class Mode {
    Schedule = 1,
    Reminder,
    Todo,
    Business,
    Personal,
    Contacts,
    Memo,
    Sketch,
    Expense
};
enum class Language { English, Italian, German, French, Spanish };

inline constexpr Mode kAllModes[] = {Mode::Schedule, Mode::Reminder, Mode::Todo,
                                     Mode::Business, Mode::Personal, Mode::Contacts,
                                     Mode::Memo,     Mode::Sketch,   Mode::Expense};
inline constexpr Language kAllLanguages[] = {Language::English, Language::Italian, Language::German,
                                             Language::French, Language::Spanish};

// Field values are stored as given, so invalid dates and times can be built.
struct Date {
    int year = 2024, month = 3, day = 5;
};
struct Time {
    int hour = 9, minute = 30;
};

// --- field encodings -------------------------------------------------------
Bytes DateField(Date date);
Bytes TimeField(Time time);
// A text field list entry: the short form for up to 254 bytes, else the long form.
Bytes TextEntry(std::string_view text);
// Always the long form (escape byte 255 and a 16-bit length).
Bytes LongTextEntry(std::string_view text);
// A reversed text field of the given width (the text's first character last).
Bytes ReversedField(std::string_view text, std::size_t width);
Bytes Concat(std::initializer_list<Bytes> parts);
Bytes ToBytes(std::string_view text);

// --- records ---------------------------------------------------------------
// A record from its parts: a 20-byte lead-in is put in front.
Bytes Record(const Bytes &headBlock, const std::vector<Bytes> &entries, const Bytes &tailBlock);

Bytes MemoRecord(std::string_view text);
// Business, Personal and Contacts; entryCount overrides the count in the head block.
Bytes ContactRecord(const std::vector<std::string> &texts,
                    std::optional<std::uint16_t> entryCount = std::nullopt);

struct ScheduleFields {
    Date headDate;
    Time headTime;
    std::uint8_t code = 1;  // time-shape code
    Time tailTime1{10, 45};
    Time tailTime2{11, 15};
    Date tailDate{2024, 3, 6};
    std::string text;
};
Bytes ScheduleRecord(const ScheduleFields &fields);

struct ReminderFields {
    Date headDate;
    Time headTime;
    std::uint8_t code = 1;
    Time tailTime1{10, 45};
    Time tailTime2{11, 15};
    std::uint8_t repeatKind = 0;
    std::string text;
};
Bytes ReminderRecord(const ReminderFields &fields);

struct TodoFields {
    Date doneDate;  // the head date
    std::uint8_t doneFlag = 0;
    std::uint8_t dateTimeCode = 0;
    Date todoDate{2024, 3, 8};
    Time time{14, 30};
    std::uint8_t priority = 16;  // 16 A, 32 B, 48 C
    Date optionalDate{2024, 3, 9};
    std::uint8_t category = 0;  // 0 Business, 1 Personal, 2 Free
    std::string text;
};
Bytes TodoRecord(const TodoFields &fields);

struct ExpenseFields {
    Date date;
    std::string amount = "12.50";
    std::string text1;  // at most 14 characters
    std::string text2;  // at most 14 characters
    std::string text;
};
Bytes ExpenseRecord(const ExpenseFields &fields);

// The picture bytes stand in the record as they are written out.
Bytes SketchRecord(std::string_view text, const Bytes &picture);
// A small valid BMP picture (1 bit per pixel) of the given size.
Bytes SmallBmp(int width, int height, std::uint8_t seed = 0);

// --- registers -------------------------------------------------------------
// The register signature of a mode in a language (three length-prefixed names).
Bytes Signature(Mode mode, Language language);

struct RegisterSpec {
    Mode mode = Mode::Memo;
    Language language = Language::English;
    std::vector<Bytes> records;
    std::optional<std::uint16_t> recordCount;  // default: records.size()
    bool repeatedSignature = false;            // the signature again 2 bytes after its end
    Bytes extension;                           // header extension
};
// A register of the given records, with the header's count matching them.
RegisterSpec MakeRegister(Mode mode, Language language, std::vector<Bytes> records);
Bytes RegisterBytes(const RegisterSpec &spec);

// The file's byte transform; applying it twice gives the bytes back.
Bytes Transform(Bytes plain);

class BackupBuilder {
public:
    BackupBuilder &Add(const RegisterSpec &spec);
    BackupBuilder &Add(Mode mode, Language language, std::vector<Bytes> records = {});
    BackupBuilder &Junk(std::size_t count, std::uint8_t value = 0x00);
    BackupBuilder &Raw(const Bytes &plain);
    std::size_t Size() const { return plain_.size(); }
    const Bytes &Plain() const { return plain_; }
    Bytes Stored() const { return Transform(plain_); }
    void WriteFile(const std::filesystem::path &path) const;

private:
    Bytes plain_;
};

void WriteStoredFile(const std::filesystem::path &path, const Bytes &plain);

}  // namespace varnex::fixture
