// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include "json_writer.h"

#include <array>
#include <charconv>
#include <utility>

#include "iso_dates.h"
#include "json_text.h"
#include "modes.h"
#include "paths.h"
#include "portable_text.h"
#include "varnex/records.h"

namespace varnex {
namespace {

// The 64 digits a 6-bit value from 0 to 63 picks, in the order Base64 uses.
constexpr std::string_view kBase64Digits =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Encodes bytes as padded Base64. Each 3 bytes become 4 digits, and a last 1 or 2 bytes become 2
// or 3 digits filled to 4 with "=". For 5 bytes, one full group gives 4 digits and the 2 left give
// 3 digits and one "=", 8 in all, which is what the reserve computes: (5 + 2) / 3 * 4 = 8. An
// empty vector gives an empty text.
std::string Base64(const std::vector<std::uint8_t> &bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t at = 0;
    for (; at + 3 <= bytes.size(); at += 3) {
        // The three bytes are packed into 24 bits and read from the top as four 6-bit digits, at
        // shifts 18, 12, 6 and 0.
        const unsigned group =
            unsigned{bytes[at]} << 16 | unsigned{bytes[at + 1]} << 8 | bytes[at + 2];
        for (int shift = 18; shift >= 0; shift -= 6)
            text.push_back(kBase64Digits[(group >> shift) & 63]);
    }
    const std::size_t left = bytes.size() - at;
    if (left > 0) {
        // A missing byte counts as zero, so the last digit before the padding takes its low bits
        // from zeros.
        unsigned group = unsigned{bytes[at]} << 16;
        if (left == 2) group |= unsigned{bytes[at + 1]} << 8;
        text.push_back(kBase64Digits[(group >> 18) & 63]);
        text.push_back(kBase64Digits[(group >> 12) & 63]);
        text.push_back(left == 2 ? kBase64Digits[(group >> 6) & 63] : '=');
        text.push_back('=');
    }
    return text;
}

// Writes the object key by key, in order, straight behind out, and notes the
// keys whose stored value took its fallback.
class ObjectBuilder {
public:
    // The object is open from construction. Finish must be called once to close it, and no Put may
    // follow it.
    explicit ObjectBuilder(std::string &out) : out_(out) { out_.push_back('{'); }

    // An absent date writes nothing. A present one is written even when it is not valid, and its
    // key is then listed under "invalid".
    void Put(const char *key, const std::optional<Date> &date) {
        if (!date) return;
        PutValue(key, IsoDate(*date));
        if (!date->valid) invalid_.emplace_back(key);
    }
    void Put(const char *key, const std::optional<Time> &time) {
        if (!time) return;
        PutValue(key, IsoTime(*time));
        if (!time->valid) invalid_.emplace_back(key);
    }
    void PutText(const char *key, const std::optional<std::string> &text) {
        if (!text) return;
        Key(key);
        AppendJsonStringOfWindows1252(*text, out_);
    }
    void PutValue(const char *key, std::string_view utf8) {
        Key(key);
        AppendJsonString(utf8, out_);
    }
    // Without this overload a string literal would pick the bool overload, because pointer-to-bool
    // is a standard conversion and wins over the conversion to string_view.
    void PutValue(const char *key, const char *utf8) { PutValue(key, std::string_view(utf8)); }
    void PutValue(const char *key, bool value) {
        Key(key);
        out_.append(value ? "true" : "false");
    }
    void PutValue(const char *key, long long value) {
        Key(key);
        char digits[24];
        const auto written = std::to_chars(digits, digits + sizeof digits, value);
        out_.append(digits, written.ptr);
    }
    // The key is always written, so an empty list gives "texts":[].
    void PutTexts(const std::vector<std::string> &windows1252) {
        Key("texts");
        out_.push_back('[');
        for (std::size_t i = 0; i < windows1252.size(); ++i) {
            if (i > 0) out_.push_back(',');
            AppendJsonStringOfWindows1252(windows1252[i], out_);
        }
        out_.push_back(']');
    }
    // "invalid" is the last key and is written only when some value fell back. It lists the keys
    // in the order they were put.
    void Finish() {
        if (!invalid_.empty()) {
            Key("invalid");
            out_.push_back('[');
            for (std::size_t i = 0; i < invalid_.size(); ++i) {
                if (i > 0) out_.push_back(',');
                AppendJsonString(invalid_[i], out_);
            }
            out_.push_back(']');
        }
        out_.push_back('}');
    }

private:
    // Keys are plain names, which JSON writes as they are.
    void Key(const char *key) {
        // Only the first key is written without a leading comma.
        out_.append(first_ ? "\"" : ",\"").append(key).append("\":");
        first_ = false;
    }

    std::string &out_;
    bool first_ = true;
    // These are views of the keys passed in. Every caller here passes a string literal, so the
    // views stay valid until Finish.
    std::vector<std::string_view> invalid_;
};

void PutScheduleOrReminder(const Record &record, ObjectBuilder &object) {
    object.Put("date", record.date);
    object.Put("endDate", record.endDate);
    object.Put("startTime", record.startTime);
    object.Put("endTime", record.endTime);
    object.Put("alarmTime", record.alarmTime);
    // Read without a check, because a schedule or reminder record is expected to carry its time
    // shape.
    object.PutValue("timeShape", static_cast<long long>(*record.timeShape));
    if (record.repeatKind) {
        const std::uint8_t kind = *record.repeatKind;
        // A kind that has no key is still written, as "unknown", with its number beside it under
        // "repeatKind".
        object.PutValue("repeat", RepeatKey(kind).empty() ? "unknown" : RepeatKey(kind));
        object.PutValue("repeatKind", static_cast<long long>(kind));
    }
}

void PutTodo(const Record &record, ObjectBuilder &object) {
    object.PutValue("done", *record.done);
    object.Put("doneDate", record.doneDate);
    if (record.priority) object.PutValue("priority", PriorityName(*record.priority));
    if (record.category) object.PutValue("category", CategoryName(*record.category));
    object.Put("date", record.date);
    object.Put("dueDate", record.dueDate);
    object.Put("dueTime", record.dueTime);
}

void PutExpense(const Record &record, ObjectBuilder &object) {
    object.Put("date", record.date);
    object.PutText("amount", record.amount);
    object.PutText("expense1", record.expense1);
    object.PutText("expense2", record.expense2);
}

}  // namespace

// Keys come in a fixed order: mode, register, record and language, then those of the record's
// mode, then texts, then invalid. The address and memo modes add no keys of their own.
void AppendJsonLine(const Record &record, std::string &out) {
    ObjectBuilder object(out);
    object.PutValue("mode", InfoOf(record.mode).key);
    object.PutValue("register", static_cast<long long>(record.registerNumber));
    object.PutValue("record", static_cast<long long>(record.recordIndex));
    object.PutValue("language", LanguageName(static_cast<int>(record.language)));
    switch (record.mode) {
        case Mode::Schedule:
        case Mode::Reminder:
            PutScheduleOrReminder(record, object);
            break;
        case Mode::Todo:
            PutTodo(record, object);
            break;
        case Mode::Expense:
            PutExpense(record, object);
            break;
        case Mode::Sketch:
            object.PutValue("picture", Base64(record.picture));
            break;
        case Mode::Business:
        case Mode::Personal:
        case Mode::Contacts:
        case Mode::Memo:
            break;
    }
    object.PutTexts(record.texts);
    object.Finish();
    // This line end is what makes each object one line of JSON Lines.
    out += '\n';
}

JsonWriter::JsonWriter(std::string path, Stream stream, FileIdentity backupFile,
                       const Messages &messages)
    : path_(std::move(path)),
      stream_(std::move(stream)),
      backupFile_(backupFile),
      messages_(messages) {}

File JsonWriter::CreateFile(int &error) const {
    // The directory is opened first, and the file is then made in it by name, with the backup
    // file's identity passed along.
    const auto [directoryPath, name] = SplitPath(path_);
    const Directory directory = Directory::Open(std::string(directoryPath), error);
    if (!directory.IsOpen()) return {};
    return directory.CreateFile(std::string(name), backupFile_, error);
}

// Builds the whole line in line_, whose buffer is reused between records, and reports nothing.
// Write sends what the last Prepare built.
RecordVerdict JsonWriter::Prepare(const Record &record) {
    line_.clear();
    AppendJsonLine(record, line_);
    return {};
}

void JsonWriter::Write() {
    // When a stream is set, the file is never opened.
    if (stream_) {
        stream_(line_);
        return;
    }
    int error = 0;
    // As every output file: a file that could not be made is tried again at
    // the next line, and a failure is told once.
    if (!file_.IsOpen()) {
        // If this fails, file_ stays closed, so the next Write tries again to make the file.
        file_ = BufferedFile(CreateFile(error));
        if (!file_.IsOpen()) {
            Fail(error);
            return;
        }
    }
    if (!file_.Append({reinterpret_cast<const std::uint8_t *>(line_.data()), line_.size()}, error))
        Fail(error);
}

void JsonWriter::Flush() {
    int error = 0;
    if (!file_.Flush(error)) Fail(error);
}

void JsonWriter::Fail(int error) {
    // Only the first failure is reported. Later ones just keep failed_ set, which AnyFailed
    // returns.
    if (!failed_) messages_.CannotWrite(path_, error);
    failed_ = true;
}

}  // namespace varnex
