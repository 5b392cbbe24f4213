// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include "backup_builder.h"

#include <array>
#include <fstream>
#include <stdexcept>

namespace varnex::fixture {
namespace {

// Writes the low 8 bits first, then the next 8, so 0x1234 becomes the bytes 0x34, 0x12; bits above
// 16 are dropped.
void PutU16(Bytes &out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

// The low half goes first, so the four bytes come out least significant first.
void PutU32(Bytes &out, std::uint32_t value) {
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

void Append(Bytes &out, const Bytes &more) {
    out.insert(out.end(), more.begin(), more.end());
}

// Overwrites bytes in place and never grows the block, so the block must already reach offset plus
// the field's size.
void Place(Bytes &block, std::size_t offset, const Bytes &field) {
    std::copy(field.begin(), field.end(), block.begin() + static_cast<std::ptrdiff_t>(offset));
}

// Base names of the register signatures, written out here on their own so
// that the tests check the decoder's table rather than share it.
const char *BaseName(Mode mode, Language language) {
    // Rows follow the Mode values from 1 (one row each for nine modes) and columns follow the
    // Language values from 0; the names with \x escapes are single bytes, not UTF-8.
    static constexpr std::array<std::array<const char *, 5>, 9> kNames = {{
        {"Schedule", "Agenda", "Terminplan", "Rendez-vous", "Plan de citas"},
        {"Reminder", "Promemoria", "Erinnerung", "Aide-m\xE9moire", "Recuerdo"},
        {"To-do", "Priorit\xE0", "Zu-Tun", "A faire", "Para-Hacer"},
        {"Bus. Contacts", "Contatti lavoro", "Berufliche Kontakte", "Contacts professionnels",
         "contactos negocio"},
        {"Personal Contacts", "Contatti privati", "Private Kontakte", "Contacts personnels",
         "contactos personal"},
        {"Contacts", "Contatti", "Kontakte", "Releations", "Contactos"},
        {"Memo", "Appunti", "Memo", "Memo", "Memo"},
        {"Sketch", "Schizzo", "Skizzen", "Croquis", "Esbozos"},
        {"Expense", "Spese", "Ausgaben", "D\xE9penses", "Gastos"},
    }};
    // The minus one means a Mode value of 0, or any value above 9, indexes outside the table.
    return kNames[static_cast<int>(mode) - 1][static_cast<int>(language)];
}

}  // namespace

Bytes ToBytes(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes &part : parts) Append(out, part);
    return out;
}

// Four bytes: a two-byte little-endian year, then one byte each for month and day.
Bytes DateField(Date date) {
    Bytes out;
    PutU16(out, static_cast<unsigned>(date.year));
    out.push_back(static_cast<std::uint8_t>(date.month));
    out.push_back(static_cast<std::uint8_t>(date.day));
    return out;
}

Bytes TimeField(Time time) {
    return {static_cast<std::uint8_t>(time.hour), static_cast<std::uint8_t>(time.minute)};
}

Bytes TextEntry(std::string_view text) {
    // Up to 254 bytes take the short form: one length byte, then the text; "Shopping" gives 0x08
    // and its 8 bytes.
    if (text.size() > 254) return LongTextEntry(text);
    Bytes out{static_cast<std::uint8_t>(text.size())};
    Append(out, ToBytes(text));
    return out;
}

Bytes LongTextEntry(std::string_view text) {
    if (text.size() > 0xFFFF) throw std::invalid_argument("text longer than 65535 bytes");
    // The 0xFF marker is followed by a two-byte length, so 255 bytes of text start with FF FF 00.
    Bytes out{0xFF};
    PutU16(out, static_cast<unsigned>(text.size()));
    Append(out, ToBytes(text));
    return out;
}

Bytes ReversedField(std::string_view text, std::size_t width) {
    if (text.size() > width) throw std::invalid_argument("text wider than its field");
    // The text is laid in backwards from the last byte and the unused front stays zero: "12.50" in
    // a width of 10 leaves bytes 0-4 zero and puts '0' at 5 and '1' at 9.
    Bytes out(width, 0);
    for (std::size_t i = 0; i < text.size(); ++i)
        out[width - 1 - i] = static_cast<std::uint8_t>(text[i]);
    return out;
}

Bytes Record(const Bytes &headBlock, const std::vector<Bytes> &entries, const Bytes &tailBlock) {
    // Twenty lead-in bytes plus every block, reserved up front so the appends do not reallocate.
    std::size_t size = 20 + headBlock.size() + tailBlock.size();
    for (const Bytes &entry : entries) size += entry.size();
    Bytes out;
    out.reserve(size);
    out.resize(20);  // record lead-in, not interpreted
    Append(out, headBlock);
    for (const Bytes &entry : entries) Append(out, entry);
    Append(out, tailBlock);
    return out;
}

Bytes MemoRecord(std::string_view text) {
    // No head block, one text entry and a six-byte zero tail.
    return Record({}, {TextEntry(text)}, Bytes(6, 0));
}

Bytes ContactRecord(const std::vector<std::string> &texts,
                    std::optional<std::uint16_t> entryCount) {
    Bytes head;
    // The count written can differ from the number of texts when entryCount is given, so a record
    // can claim more or fewer entries than it holds.
    PutU16(head, entryCount.value_or(static_cast<std::uint16_t>(texts.size())));
    std::vector<Bytes> entries;
    for (const std::string &text : texts) entries.push_back(TextEntry(text));
    return Record(head, entries, Bytes(6, 0));
}

namespace {
// Seven bytes: the four-byte date, a zero byte, then hour and minute.
Bytes ScheduleLikeHead(Date date, Time time) {
    Bytes head = DateField(date);
    head.push_back(0);
    Append(head, TimeField(time));
    return head;
}
}  // namespace

Bytes ScheduleRecord(const ScheduleFields &f) {
    // Fields land at fixed offsets in a zeroed 54-byte tail; the bytes between them stay zero.
    Bytes tail(54, 0);
    tail[0] = f.code;
    Place(tail, 9, TimeField(f.tailTime1));
    Place(tail, 12, TimeField(f.tailTime2));
    Place(tail, 14, DateField(f.tailDate));
    return Record(ScheduleLikeHead(f.headDate, f.headTime), {TextEntry(f.text)}, tail);
}

Bytes ReminderRecord(const ReminderFields &f) {
    Bytes tail(18, 0);
    tail[0] = f.code;
    Place(tail, 9, TimeField(f.tailTime1));
    Place(tail, 12, TimeField(f.tailTime2));
    tail[14] = f.repeatKind;
    return Record(ScheduleLikeHead(f.headDate, f.headTime), {TextEntry(f.text)}, tail);
}

Bytes TodoRecord(const TodoFields &f) {
    Bytes head = DateField(f.doneDate);
    // Pads the four-byte date to seven bytes so the head has the same size as the schedule-like
    // head.
    head.resize(7, 0);
    Bytes tail(36, 0);
    tail[0] = f.doneFlag;
    tail[1] = f.dateTimeCode;
    Place(tail, 12, DateField(f.todoDate));
    Place(tail, 20, TimeField(f.time));
    tail[22] = f.priority;
    Place(tail, 28, DateField(f.optionalDate));
    tail[32] = f.category;
    return Record(head, {TextEntry(f.text)}, tail);
}

Bytes ExpenseRecord(const ExpenseFields &f) {
    // Offsets 0-3 hold the date, 4-13 the amount, 15-28 and 30-43 the two reversed texts; the gaps
    // and the rest stay zero.
    Bytes head(48, 0);
    Place(head, 0, DateField(f.date));
    Place(head, 4, ReversedField(f.amount, 10));
    Place(head, 15, ReversedField(f.text1, 14));
    Place(head, 30, ReversedField(f.text2, 14));
    return Record(head, {TextEntry(f.text)}, Bytes(119, 0));
}

Bytes SketchRecord(std::string_view text, const Bytes &picture) {
    if (picture.size() > 0xFFFF) throw std::invalid_argument("picture longer than 65535 bytes");
    // The 54 zero bytes stay at the front; the picture's two-byte size, two zero bytes, the
    // picture and four more zero bytes are appended after them.
    Bytes tail(54, 0);
    PutU16(tail, static_cast<unsigned>(picture.size()));
    PutU16(tail, 0);
    Append(tail, picture);
    Append(tail, Bytes(4, 0));
    return Record({}, {TextEntry(text)}, tail);
}

Bytes SmallBmp(int width, int height, std::uint8_t seed) {
    // Each row of one bit per pixel is padded to a multiple of four bytes: a width of 10 and a
    // height of 5 give 4-byte rows, 20 pixel bytes and a file size of 82.
    const int rowBytes = ((width + 31) / 32) * 4;
    const std::uint32_t pixelBytes = static_cast<std::uint32_t>(rowBytes * height);
    Bytes out = ToBytes("BM");
    PutU32(out, 62 + pixelBytes);
    PutU32(out, 0);
    PutU32(out, 62);  // pixel data offset: headers and a 2-colour palette
    // Header size, width, height, one plane, one bit per pixel, no compression, image size,
    // resolutions and colour counts, in the order the BMP info header lays them out.
    PutU32(out, 40);
    PutU32(out, static_cast<std::uint32_t>(width));
    PutU32(out, static_cast<std::uint32_t>(height));
    PutU16(out, 1);
    PutU16(out, 1);
    PutU32(out, 0);
    PutU32(out, pixelBytes);
    PutU32(out, 2835);
    PutU32(out, 2835);
    PutU32(out, 2);
    PutU32(out, 0);
    Append(out, {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00});
    // The pixel bytes are a repeatable pattern from the seed, so different seeds give pictures
    // with different contents.
    for (std::uint32_t i = 0; i < pixelBytes; ++i)
        out.push_back(static_cast<std::uint8_t>((i * 37u + seed) & 0xFF));
    return out;
}

Bytes Signature(Mode mode, Language language) {
    const std::string base = BaseName(mode, language);
    Bytes out;
    // Three length-prefixed names, base plus "-1", "-2" and "-3"; "Memo" gives 6, "Memo-1", 6,
    // "Memo-2", 6, "Memo-3".
    for (const char *suffix : {"-1", "-2", "-3"}) {
        const std::string name = base + suffix;
        out.push_back(static_cast<std::uint8_t>(name.size()));
        Append(out, ToBytes(name));
    }
    return out;
}

RegisterSpec MakeRegister(Mode mode, Language language, std::vector<Bytes> records) {
    RegisterSpec spec;
    spec.mode = mode;
    spec.language = language;
    spec.records = std::move(records);
    return spec;
}

Bytes RegisterBytes(const RegisterSpec &spec) {
    const Bytes signature = Signature(spec.mode, spec.language);
    Bytes out = signature;
    // A second copy of the signature, after two zero bytes, is written only when the spec asks for
    // it.
    if (spec.repeatedSignature) {
        Append(out, {0x00, 0x00});
        Append(out, signature);
    }
    Append(out, Bytes(18, 0));
    // As in ContactRecord, a given recordCount replaces the real number of records, which lets a
    // register claim a count it does not hold.
    PutU16(out, spec.recordCount.value_or(static_cast<std::uint16_t>(spec.records.size())));
    Append(out, Bytes(4, 0));
    PutU16(out, static_cast<unsigned>(spec.extension.size()));
    Append(out, spec.extension);
    for (const Bytes &record : spec.records) Append(out, record);
    return out;
}

Bytes Transform(Bytes plain) {
    // XOR with the same byte twice gives back the input, so one function both makes and undoes the
    // stored form.
    for (std::uint8_t &byte : plain) byte ^= 0xE7;  // bits 0-2 and 5-7 inverted
    return plain;
}

BackupBuilder &BackupBuilder::Add(const RegisterSpec &spec) {
    // Registers accumulate in plain_ in the order they are added; nothing is transformed until
    // WriteFile.
    Append(plain_, RegisterBytes(spec));
    return *this;
}

BackupBuilder &BackupBuilder::Add(Mode mode, Language language, std::vector<Bytes> records) {
    return Add(MakeRegister(mode, language, std::move(records)));
}

// Appends count copies of value after whatever was added before, so a test can place filler
// between or after registers.
BackupBuilder &BackupBuilder::Junk(std::size_t count, std::uint8_t value) {
    plain_.insert(plain_.end(), count, value);
    return *this;
}

BackupBuilder &BackupBuilder::Raw(const Bytes &plain) {
    Append(plain_, plain);
    return *this;
}

void BackupBuilder::WriteFile(const std::filesystem::path &path) const {
    WriteStoredFile(path, plain_);
}

void WriteStoredFile(const std::filesystem::path &path, const Bytes &plain) {
    const Bytes stored = Transform(plain);
    // Truncates any existing file; a failed open leaves the stream failed as well, so both an open
    // and a write failure reach the throw below.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(stored.data()),
              static_cast<std::streamsize>(stored.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace varnex::fixture
