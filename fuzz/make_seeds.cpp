// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// Writes the seed corpus of the two fuzz targets, built with the fixture
// builder: DIR/fuzz_export/ gets backups of every mode in every language,
// files spanning several read windows, truncated files and memos with names
// that try to leave the output directory; DIR/fuzz_encoding/ gets lines and
// replacements that reach the length limit.
//
//   make_fuzz_seeds DIR
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "backup_builder.h"

namespace fs = std::filesystem;
using namespace varnex::fixture;

namespace {

// The mode mask bit of a mode (the users' numbering swaps To-do and Reminder).
unsigned MaskBit(Mode mode) {
    // Mode masks put To-do on bit 1 and Reminder on bit 2. Every other mode uses bit (value - 1),
    // so a mode whose value is 1 gets mask 1.
    switch (mode) {
        case Mode::Reminder:
            return 4;
        case Mode::Todo:
            return 2;
        default:
            return 1u << (static_cast<int>(mode) - 1);
    }
}

// Bits 0-8 together, the nine bits that fuzz_export reads as the mode mask.
constexpr unsigned kAllModes511 = 0x1FF;
// Option flags. Export shifts them to bits 9-13, where fuzz_export takes them back with (choice >>
// 9) & 0x1F.
constexpr unsigned kPeltora = 1, kExcel = 2, kTarvic = 4, kSingleMemos = 8, kUtf8 = 16;
// These match fuzz_export's listing and long-path bits. They are passed as extras, which Export
// ORs in unshifted.
constexpr unsigned kListing = 1u << 14, kLongPath = 1u << 15;
// Bits 0-1 of the third byte pick one of four regional sets; set 0 leaves the defaults.
constexpr unsigned kRegionalSets = 4;
// The output form in bits 2-3 of the third byte, beside the regional set.
constexpr unsigned kStandardFiles = 1u << 2, kSpreadsheetCsv = 2u << 2, kJsonLines = 3u << 2;

// Writes each seed as a file in one directory, throwing on any failure so that main can report it
// and return 1.
class SeedWriter {
public:
    // The non-error_code overload of create_directories throws filesystem_error on failure, which
    // main's std::exception handler catches.
    explicit SeedWriter(fs::path directory) : directory_(std::move(directory)) {
        fs::create_directories(directory_);
    }
    // Replaces any earlier file of the same name.
    void Write(const std::string &name, const Bytes &bytes) {
        std::ofstream out(directory_ / name, std::ios::binary);
        out.write(reinterpret_cast<const char *>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // A file that failed to open or write leaves the stream failed.
        if (!out) throw std::runtime_error("cannot write seed " + name);
    }
    // An export seed: the mode mask, option flags, listing, long output path
    // and the third byte (regional set and output form), then the stored backup.
    void Export(const std::string &name, unsigned modeMask, unsigned optionFlags,
                const Bytes &stored, unsigned extras = 0, unsigned regional = 0) {
        // The masks keep the mode and option fields from spilling into the bits above them. For
        // example, mask 0x1FF with options 12 gives 0x1FF | 0x1800 = 0x19FF.
        const unsigned choice = (modeMask & 0x1FF) | ((optionFlags & 0x1F) << 9) | extras;
        // The choice is stored little-endian, as fuzz_export reads it (0x19FF gives 0xFF, 0x19).
        // The third byte keeps only the low eight bits of regional.
        Bytes seed{static_cast<std::uint8_t>(choice & 0xFF), static_cast<std::uint8_t>(choice >> 8),
                   static_cast<std::uint8_t>(regional)};
        seed.insert(seed.end(), stored.begin(), stored.end());
        Write(name, seed);
    }

private:
    fs::path directory_;
};

// A few records of the mode with texts that hold the bytes the encodings know.
std::vector<Bytes> RecordsOf(Mode mode) {
    switch (mode) {
        case Mode::Schedule: {
            ScheduleFields a;
            // The ";" and the CR are bytes that the CSV forms and all the line forms rewrite.
            a.text = "Dentist; room 2\rBring card";
            ScheduleFields b;
            b.code = 35;
            b.headDate = {2024, 2, 30};  // not a date: the fallback
            // A quote right before CR is the "\"\r" pattern, which the Excel CSV form turns into
            // "\" \r".
            b.text = "Trip \"north\"\r";
            return {ScheduleRecord(a), ScheduleRecord(b)};
        }
        case Mode::Reminder: {
            ReminderFields a;
            a.repeatKind = 4;
            a.text = "Birthday";
            ReminderFields b;
            b.repeatKind = 9;
            // The hour and minute lie outside any clock's range.
            b.headTime = {25, 61};
            // Holds a CR LF pair inside the text, not only a lone CR.
            b.text = "Odd repeat\r\nline";
            return {ReminderRecord(a), ReminderRecord(b)};
        }
        case Mode::Todo: {
            TodoFields a;
            a.doneFlag = 1;
            a.dateTimeCode = 26;
            a.text = "Send invoice";
            TodoFields b;
            b.priority = 48;
            b.category = 2;
            // Both CSV forms turn ";" into "," before the field separators become ";".
            b.text = "Paint; fence";
            return {TodoRecord(a), TodoRecord(b)};
        }
        case Mode::Business:
        case Mode::Personal:
        case Mode::Contacts:
            // The three contact modes share these records.
            return {ContactRecord({"Miller", "John", "Acme; Ltd.", "+44 20 7946 0000", "", ""}),
                    ContactRecord({"Smith", "", "12 High St\rOxford"}),
                    ContactRecord({"Count", "says", "more"}, 7)};
        case Mode::Memo:
            // The first line of a memo is what the memo-name seeds below vary.
            return {MemoRecord("Shopping\rMilk\rBread"), MemoRecord("! ROBOT\r10 PRINT \"HI\"\r")};
        case Mode::Sketch:
            return {SketchRecord("House", SmallBmp(16, 8, 1)),
                    SketchRecord("Map", SmallBmp(8, 8, 2))};
        case Mode::Expense: {
            ExpenseFields a;
            a.text = "Team lunch";
            a.text1 = "Lunch";
            a.text2 = "Cash";
            ExpenseFields b;
            // The amount ends in a bare decimal point, which meets regional set 3's "," separator.
            b.amount = "1200.";
            b.text1 = "Travel;Train";
            b.text = "Tickets\r";
            return {ExpenseRecord(a), ExpenseRecord(b)};
        }
    }
    // Reached only for a value outside the enumerators.
    return {};
}

// Puts junk before the first mode and after each mode's register, so registers do not sit back to
// back.
BackupBuilder AllModes(Language language) {
    BackupBuilder builder;
    builder.Junk(40, 0x20);
    for (Mode mode : kAllModes) builder.Add(mode, language, RecordsOf(mode)).Junk(8, 0xFF);
    return builder;
}

void ExportSeeds(SeedWriter &seeds) {
    // Indexed by the Language value, so this array must follow the enum's order and cover every
    // language.
    const char *languages[] = {"en", "it", "de", "fr", "es"};
    for (Language language : kAllLanguages) {
        const std::string tag = languages[static_cast<int>(language)];
        for (Mode mode : kAllModes) {
            BackupBuilder builder;
            builder.Junk(16).Add(mode, language, RecordsOf(mode)).Junk(4);
            // Names such as "mode3-de". Each mask holds only that mode's bit, so the job reads one
            // mode.
            seeds.Export("mode" + std::to_string(static_cast<int>(mode)) + "-" + tag, MaskBit(mode),
                         0, builder.Stored());
        }
        // Built once per language and shared by the seeds that follow.
        const Bytes all = AllModes(language).Stored();
        seeds.Export("all-" + tag + "-txt", kAllModes511, 0, all);
        seeds.Export("all-" + tag + "-peltora", kAllModes511, kPeltora, all);
        seeds.Export("all-" + tag + "-excel", kAllModes511, kExcel, all);
        seeds.Export("all-" + tag + "-single-memos", kAllModes511, kSingleMemos | kTarvic, all);
        // Each regional set once per language, with UTF-8 texts in turn.
        for (unsigned regional = 1; regional < kRegionalSets; ++regional)
            seeds.Export("all-" + tag + "-regional" + std::to_string(regional), kAllModes511,
                         regional % 2 == 0 ? kUtf8 : kExcel | kUtf8, all, 0, regional);
    }
    // The English backup is reused for the form, listing and long-path seeds below.
    const Bytes all = AllModes(Language::English).Stored();
    seeds.Export("all-listing", kAllModes511, 0, all, kListing);
    seeds.Export("all-standard-files", kAllModes511, 0, all, 0, kStandardFiles);
    seeds.Export("all-standard-files-memos", kAllModes511, kSingleMemos | kTarvic, all, 0,
                 kStandardFiles | 1);
    seeds.Export("all-spreadsheet-csv", kAllModes511, 0, all, 0, kSpreadsheetCsv);
    seeds.Export("all-spreadsheet-csv-memos", kAllModes511, kSingleMemos, all, 0,
                 kSpreadsheetCsv | 3);
    seeds.Export("all-json-lines", kAllModes511, 0, all, 0, kJsonLines);
    // Listing and JSON Lines together: fuzz_export then expects an empty output directory on both
    // counts.
    seeds.Export("all-json-lines-listing", kAllModes511, 0, all, kListing, kJsonLines);
    seeds.Export("all-standard-files-long-path", kAllModes511, 0, all, kLongPath, kStandardFiles);
    // Regional set 2 (12-hour times) with the default line forms, below the deep directory.
    seeds.Export("all-long-path", kAllModes511, kSingleMemos | kUtf8, all, kLongPath, 2);

    // Truncated backups: every mode's registers cut inside a header, a record
    // and a picture.
    for (std::size_t cut = 1; cut < all.size(); cut += all.size() / 23 + 1)
        seeds.Export("truncated-" + std::to_string(cut), kAllModes511, 0,
                     Bytes(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(cut)));
    // The seed is only the three choice bytes, so the target writes a zero-length backup file.
    seeds.Export("empty", kAllModes511, 0, {});

    // Register headers: a repeated signature, a count of 0, a long extension,
    // a count beyond the records there are.
    {
        RegisterSpec repeated;
        repeated.records = {MemoRecord("a")};
        repeated.repeatedSignature = true;
        // The extension is forty bytes, each 0x33.
        repeated.extension = Bytes(40, 0x33);
        RegisterSpec empty;
        empty.recordCount = 0;
        RegisterSpec overcounted;
        overcounted.records = {MemoRecord("b")};
        // The header claims nine records where one follows.
        overcounted.recordCount = 9;
        BackupBuilder builder;
        builder.Add(repeated).Add(empty).Add(overcounted);
        seeds.Export("headers", MaskBit(Mode::Memo), 0, builder.Stored());
    }

    // Several read windows: registers of more than 65500 bytes, a further
    // register and the next mode behind them, and a long text.
    {
        // Each memo holds at least 97 text bytes, so 700 of them pass 65500 bytes in one register.
        std::vector<Bytes> memos;
        for (int i = 0; i < 700; ++i)
            memos.push_back(
                MemoRecord("Memo " + std::to_string(i) + "\r" + std::string(90, 'a' + i % 26)));
        std::vector<Bytes> contacts;
        for (int i = 0; i < 500; ++i)
            contacts.push_back(
                ContactRecord({"Name " + std::to_string(i), "x;y", std::string(60, 'c')}));
        BackupBuilder builder;
        // The order is 1000 junk bytes, contacts, 30000 junk bytes, the memo register, a one-memo
        // register whose single line is 6000 bytes, 20000 junk bytes, then expenses.
        builder.Junk(1000)
            .Add(Mode::Contacts, Language::German, contacts)
            .Junk(30000)
            .Add(Mode::Memo, Language::English, memos)
            .Add(Mode::Memo, Language::Italian, {MemoRecord(std::string(6000, 'L') + "\r\"end\"")})
            .Junk(20000)
            .Add(Mode::Expense, Language::Spanish, RecordsOf(Mode::Expense));
        seeds.Export("windows", kAllModes511, 0, builder.Stored());
        seeds.Export("windows-single-memos", kAllModes511, kSingleMemos, builder.Stored());
    }

    // Memo names that try to leave the output directory.
    {
        // The explicit length 5 keeps the zero byte inside "nul\0x"; a plain literal would end at
        // it.
        const std::vector<std::string> names = {"../x",
                                                "/etc/x",
                                                "..",
                                                ".",
                                                "...",
                                                "a/../../b",
                                                std::string(300, 'n'),
                                                "\x01\x02\x1F",
                                                std::string("nul\0x", 5),
                                                "!",
                                                "! ",
                                                "!x",
                                                "..\\..\\x"};
        std::vector<Bytes> records;
        // Each name becomes the memo's first line, with "body" after the CR.
        for (const std::string &name : names) records.push_back(MemoRecord(name + "\rbody"));
        BackupBuilder builder;
        // The same records go into two registers, so every name appears twice.
        builder.Add(Mode::Memo, Language::English, records)
            .Add(Mode::Memo, Language::French, records);
        seeds.Export("memo-names", MaskBit(Mode::Memo), kSingleMemos | kTarvic, builder.Stored());
        seeds.Export("memo-names-plain", MaskBit(Mode::Memo), kSingleMemos, builder.Stored());
        seeds.Export("memo-names-long-path", MaskBit(Mode::Memo), kSingleMemos | kUtf8,
                     builder.Stored(), kLongPath);
    }
}

// Joins the parts into one fuzz_encoding input.
Bytes Encoding(std::initializer_list<Bytes> parts) {
    return Concat(parts);
}
// Little-endian, as Input::U16 reads it. Bits above 16 are cut off.
Bytes U16(unsigned value) {
    return {static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>(value >> 8)};
}

void EncodingSeeds(SeedWriter &seeds) {
    // 49 bytes holding ";", two 0x01 separators, CRs, a quote before a CR and a trailing LF.
    const Bytes line = ToBytes("Call Ann; Bob\x01Room 5\r2nd floor\x01Say \"yes\"\rthen go\n");
    const char *forms[] = {"txt", "excel", "peltora"};
    for (std::uint8_t form = 0; form < 3; ++form) {
        const std::string name = forms[form];
        // Byte 0 = 1 selects EncodeLine and byte 1 picks the form at size class 0. The target adds
        // 1 to the length, so U16(48) gives back the 49-byte line; this works only while the
        // length is below 256.
        seeds.Write("encode-" + name,
                    Encoding({{1, form}, U16(static_cast<unsigned>(line.size()) - 1), line}));
        // Setting bit 3 selects size class 2, the full 16-bit length. U16(65499) then yields 1 +
        // 65499 % 65500 = 65500 bytes, the line limit.
        seeds.Write("encode-" + name + "-limit", Encoding({{1, static_cast<std::uint8_t>(form | 8)},
                                                           U16(65499),
                                                           ToBytes("abc\r;\x01\"\r")}));
    }
    auto replace = [&seeds](const std::string &name, std::string_view pattern,
                            std::string_view replacement, unsigned maxLength, unsigned length,
                            bool terminate, std::string_view material) {
        // Byte 0 = 0 selects ReplaceBytes. Flag bytes 6 and 7 put size class 3 in bits 1-2, so the
        // data length is used in full; 7 also sets terminate.
        seeds.Write("replace-" + name, Encoding({{0, static_cast<std::uint8_t>(pattern.size()),
                                                  static_cast<std::uint8_t>(replacement.size())},
                                                 U16(maxLength),
                                                 U16(length),
                                                 {static_cast<std::uint8_t>(terminate ? 7 : 6)},
                                                 ToBytes(pattern),
                                                 ToBytes(replacement),
                                                 ToBytes(material)}));
    };
    replace("grow", "\r", "\r\n", 65500, 300, false, "line\rnext;");
    // The 6-byte material puts about 10834 CRs in 65000 bytes. Growth stops after 500
    // replacements, when 65500 is reached.
    replace("grow-limit", "\r", "\r\n", 65500, 65000, false, "\r\r\rabc");
    // The search resumes behind each write, so each "aaab" is replaced once: 750 replacements take
    // 3000 bytes to 3750.
    replace("overlapping", "aa", "aaa", 4000, 3000, true, "aaab");
    // A shrink resumes at the occurrence itself, so "abb" becomes "ab" and then "a".
    replace("shrink", "ab", "a", 100, 90, true, "abbab");
    replace("same", ";", ",", 500, 400, false, "a;b;;c");
    // An empty pattern leaves the data unchanged with a count of 0 in the reference.
    replace("empty-pattern", "", "x", 10, 5, true, "abc");
}

}  // namespace

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds DIR\n");
        return 2;
    }
    try {
        // Export seeds come first. A throw from either writer stops the rest and returns 1.
        SeedWriter exportSeeds(fs::path(argv[1]) / "fuzz_export");
        ExportSeeds(exportSeeds);
        SeedWriter encodingSeeds(fs::path(argv[1]) / "fuzz_encoding");
        EncodingSeeds(encodingSeeds);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "make_fuzz_seeds: %s\n", error.what());
        return 1;
    }
    return 0;
}
