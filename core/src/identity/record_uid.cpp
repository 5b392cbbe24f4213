// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include "record_uid.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "iso_dates.h"
#include "json_text.h"
#include "modes.h"
#include "text_encoding.h"

namespace varnex {
namespace {

// FNV-1a, 64 bits: stable across machines and versions, unlike std::hash.
class Fnv1a {
public:
    // Each byte is mixed in by an xor and then a multiply, so the value depends on the order of
    // the bytes as well as on which bytes they are. The multiply wraps modulo 2 to the 64th, as
    // unsigned arithmetic does.
    void Add(char c) {
        hash_ ^= static_cast<unsigned char>(c);
        hash_ *= 0x100000001B3ULL;
    }
    void Add(std::string_view bytes) {
        for (const char c : bytes) Add(c);
    }
    std::uint64_t Value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xCBF29CE484222325ULL;
};

// The canonical text of a record's values, fed to the hash as it is made: an
// object of the record's place and values in a fixed order, texts in UTF-8
// with quotes, backslashes and control characters escaped, pictures in
// base64. It is the identity's own definition and changes with no output
// form; every identifier ever written depends on it, byte for byte.
class CanonicalText {
public:
    // The text is never stored: each piece goes straight into the referenced hash, which must
    // outlive this object. One object serves one record, since first_ and invalid_ are never
    // reset.
    explicit CanonicalText(Fnv1a &hash) : hash_(hash) {}

    void Begin() { hash_.Add('{'); }
    // Keys whose date or time was present but not valid are listed last, under "invalid", in the
    // order they were added. The closing brace and the newline are part of the hashed text.
    void End() {
        if (!invalid_.empty()) {
            Key("invalid");
            hash_.Add('[');
            for (std::size_t i = 0; i < invalid_.size(); ++i) {
                if (i > 0) hash_.Add(',');
                Utf8String(invalid_[i]);
            }
            hash_.Add(']');
        }
        hash_.Add('}');
        hash_.Add('\n');
    }
    void Number(std::string_view key, long long value) {
        Key(key);
        hash_.Add(std::to_string(value));
    }
    void Flag(std::string_view key, bool value) {
        Key(key);
        hash_.Add(value ? "true" : "false");
    }
    void Name(std::string_view key, std::string_view ascii) {
        Key(key);
        Utf8String(ascii);
    }
    // An absent text adds nothing, not even its key, so an absent value and an empty one ("") hash
    // differently.
    void Text(std::string_view key, const std::optional<std::string> &windows1252) {
        if (!windows1252) return;
        Key(key);
        OrganizerString(*windows1252);
    }
    void Value(std::string_view key, const std::optional<Date> &date) {
        if (!date) return;
        Name(key, IsoDate(*date));
        // The invalid value is still written under its own key, through IsoDate. Its key is also
        // kept for the "invalid" list that End adds.
        if (!date->valid) invalid_.push_back(key);
    }
    void Value(std::string_view key, const std::optional<Time> &time) {
        if (!time) return;
        Name(key, IsoTime(*time));
        if (!time->valid) invalid_.push_back(key);
    }
    void Texts(const std::vector<std::string> &texts) {
        // The key and the brackets are written even when there are no texts, which gives "[]".
        Key("texts");
        hash_.Add('[');
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (i > 0) hash_.Add(',');
            OrganizerString(texts[i]);
        }
        hash_.Add(']');
    }
    void Picture(const std::vector<std::uint8_t> &bytes) {
        Key("picture");
        hash_.Add('"');
        constexpr std::string_view kDigits =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        // Each three bytes become four digits, and a short last group is padded with '='. With two
        // bytes left, group holds bits 23..8 and gives three digits and one '='. With one byte
        // left, it gives two digits and "==".
        for (std::size_t at = 0; at < bytes.size(); at += 3) {
            const std::size_t left = bytes.size() - at;
            unsigned group = unsigned{bytes[at]} << 16;
            if (left > 1) group |= unsigned{bytes[at + 1]} << 8;
            if (left > 2) group |= bytes[at + 2];
            hash_.Add(kDigits[(group >> 18) & 63]);
            hash_.Add(kDigits[(group >> 12) & 63]);
            hash_.Add(left > 1 ? kDigits[(group >> 6) & 63] : '=');
            hash_.Add(left > 2 ? kDigits[group & 63] : '=');
        }
        hash_.Add('"');
    }

private:
    void Key(std::string_view key) {
        // A comma goes before every key but the first; this relies on Begin having opened the
        // object.
        if (!first_) hash_.Add(',');
        first_ = false;
        Utf8String(key);
        hash_.Add(':');
    }
    void Utf8String(std::string_view utf8) {
        hash_.Add('"');
        Escaped(kJsonByteEscapes, utf8);
        hash_.Add('"');
    }
    // The bytes of text escaped as the table has them.
    void Escaped(const JsonEscapeTable &table, std::string_view text) {
        while (!text.empty()) {
            // Eight bytes that both tables keep as they are go without a look
            // at the table.
            if (text.size() >= 8) {
                std::uint64_t eight = 0;
                std::memcpy(&eight, text.data(), 8);
                if (detail::AllKeptAscii(eight)) {
                    for (std::size_t i = 0; i < 8; ++i) hash_.Add(text[i]);
                    text.remove_prefix(8);
                    continue;
                }
            }
            // When the eight-byte path does not apply, up to eight bytes go through the table one
            // by one. The fast path is then tried again, and the hashed bytes are the same either
            // way.
            const std::size_t piece = std::min<std::size_t>(8, text.size());
            for (const char c : text.substr(0, piece)) {
                const auto byte = static_cast<unsigned char>(c);
                hash_.Add(std::string_view(table.bytes[byte].data(), table.length[byte]));
            }
            text.remove_prefix(piece);
        }
    }
    // Organizer texts are escaped with the Windows-1252 table, while keys and names use the byte
    // table.
    void OrganizerString(std::string_view windows1252) {
        hash_.Add('"');
        Escaped(kJsonWindows1252Escapes, windows1252);
        hash_.Add('"');
    }

    Fnv1a &hash_;
    bool first_ = true;
    std::vector<std::string_view> invalid_;
};

void AddDatedValues(const Record &record, CanonicalText &text) {
    switch (record.mode) {
        case Mode::Schedule:
        case Mode::Reminder:
            text.Value("date", record.date);
            text.Value("endDate", record.endDate);
            text.Value("startTime", record.startTime);
            text.Value("endTime", record.endTime);
            text.Value("alarmTime", record.alarmTime);
            // Schedule and reminder records are read as always carrying a time shape, which is
            // dereferenced here without a check.
            text.Number("timeShape", *record.timeShape);
            if (record.repeatKind) {
                const std::string_view key = RepeatKey(*record.repeatKind);
                // An unknown repeat kind hashes as "unknown" with its raw number beside it, so two
                // different unknown kinds still give different identifiers.
                text.Name("repeat", key.empty() ? "unknown" : key);
                text.Number("repeatKind", *record.repeatKind);
            }
            return;
        case Mode::Todo:
            text.Flag("done", *record.done);
            text.Value("doneDate", record.doneDate);
            if (record.priority) text.Name("priority", PriorityName(*record.priority));
            if (record.category) text.Name("category", CategoryName(*record.category));
            text.Value("date", record.date);
            text.Value("dueDate", record.dueDate);
            text.Value("dueTime", record.dueTime);
            return;
        case Mode::Expense:
            text.Value("date", record.date);
            text.Text("amount", record.amount);
            text.Text("expense1", record.expense1);
            text.Text("expense2", record.expense2);
            return;
        // Other modes add no dated values; their identity rests on their place, language, picture
        // and texts.
        default:
            return;
    }
}

}  // namespace

std::string RecordUid(const Record &record) {
    Fnv1a hash;
    CanonicalText text(hash);
    text.Begin();
    // The order of these calls fixes the key order of the canonical text, so reordering them
    // changes every identifier.
    text.Name("mode", InfoOf(record.mode).key);
    text.Number("register", record.registerNumber);
    text.Number("record", record.recordIndex);
    text.Name("language", LanguageName(static_cast<int>(record.language)));
    AddDatedValues(record, text);
    // Only modes of the picture kind hash their picture bytes.
    if (InfoOf(record.mode).kind == RecordKind::Picture) text.Picture(record.picture);
    text.Texts(record.texts);
    text.End();
    // The readable prefix repeats the mode, register and index, so only the hexadecimal part
    // depends on the record's values.
    std::string uid = "varnex-";
    uid.append(InfoOf(record.mode).idName)
        .append("-")
        .append(std::to_string(record.registerNumber))
        .append("-")
        .append(std::to_string(record.recordIndex))
        .append("-");
    // The hash in 16 lower-case hexadecimal digits.
    constexpr std::string_view kHex = "0123456789abcdef";
    const std::uint64_t value = hash.Value();
    // Shifts from 60 down to 0 in steps of 4 give 16 digits, most significant first: a hash of
    // 0x1F gives fourteen zeros and then "1f".
    for (int shift = 60; shift >= 0; shift -= 4) uid.push_back(kHex[(value >> shift) & 15]);
    return uid;
}

}  // namespace varnex
