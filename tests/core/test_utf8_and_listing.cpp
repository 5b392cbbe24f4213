// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// Two job options beyond plain conversion: texts written as UTF-8, and a
// listing of the registers that writes nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "backup_builder.h"
#include "exit_codes.h"
#include "job_fixture.h"
#include "text_encoding.h"

namespace varnex {
namespace {

using fixture::BackupBuilder;
using fixture::Language;
using fixture::MemoRecord;
using fixture::Mode;
using testing::JobRun;
using testing::ReadFile;
using testing::RunJob;
using Messages = std::vector<std::string>;

// Adds nothing to testing::JobTest, so each TEST_F below is a fresh JobTest with its own output
// directory.
class JobOptionsTest : public testing::JobTest {};

// One conversion case: the byte as the organizer stores it and the exact UTF-8 bytes the export
// must write for it.
struct Utf8Case {
    std::string windows1252;
    std::string utf8;
};

TEST_F(JobOptionsTest, Utf8ConvertsEveryTextByteAndNothingElse) {
    // Single bytes from plain ASCII up to 0xFF, each paired with the only output accepted for it
    // under VARNEX_OPTION_UTF8.
    const std::vector<Utf8Case> cases = {
        {"A", "A"},           {"\x80", "\xE2\x82\xAC"}, {"\x81", "\xC2\x81"},
        {"\x8D", "\xC2\x8D"}, {"\x8F", "\xC2\x8F"},     {"\x90", "\xC2\x90"},
        {"\x9D", "\xC2\x9D"}, {"\x8A", "\xC5\xA0"},     {"\x99", "\xE2\x84\xA2"},
        {"\x9F", "\xC5\xB8"}, {"\xA0", "\xC2\xA0"},     {"\xD7", "\xC3\x97"},
        {"\xE9", "\xC3\xA9"}, {"\xFF", "\xC3\xBF"},
    };
    // Both strings start with the same plain byte and then take every case in order, so one
    // contact field carries all of them and the two strings line up.
    std::string all1252 = "x", allUtf8 = "x";
    for (const Utf8Case &c : cases) {
        all1252 += c.windows1252;
        allUtf8 += c.utf8;
    }
    // The second field holds a semicolon and a lone CR, so each output form also shows how it
    // treats field separators and line breaks.
    const BackupBuilder builder = BackupBuilder().Add(
        Mode::Contacts, Language::English, {fixture::ContactRecord({all1252, "b;c\rd"})});

    Export(builder, VARNEX_MODE_CONTACTS, VARNEX_OPTION_UTF8);
    // Plain text: fields are joined by a tab, the lone CR becomes CR LF, and the record ends with
    // an empty line.
    EXPECT_EQ(Read("Contacts_1.txt"), allUtf8 + "\tb;c\r\nd\r\n\r\n");
    Export(builder, VARNEX_MODE_CONTACTS, VARNEX_OPTION_UTF8 | VARNEX_OPTION_PELTORA_CSV);
    // Peltora CSV begins the line with a semicolon, turns the text's semicolon into a comma and
    // writes the CR as two underscores.
    EXPECT_EQ(Read("Contacts_1.txt"), ";" + allUtf8 + ";b,c__d\r\n");
    // Only Excel CSV files begin with the byte order mark.
    Export(builder, VARNEX_MODE_CONTACTS, VARNEX_OPTION_UTF8 | VARNEX_OPTION_EXCEL_CSV);
    // Excel CSV puts the record inside double quotes, turns the text's semicolon into a comma and
    // gives the CR an LF.
    EXPECT_EQ(Read("Contacts_1.txt"), "\xEF\xBB\xBF\"" + allUtf8 + ";b,c\r\nd\"\r\n");
    // Without the option every byte stays as the organizer stored it.
    Export(builder, VARNEX_MODE_CONTACTS, VARNEX_OPTION_EXCEL_CSV);
    // No UTF-8 option here, so the bytes match all1252 exactly and the file has no byte order
    // mark.
    EXPECT_EQ(Read("Contacts_1.txt"), "\"" + all1252 + ";b,c\r\nd\"\r\n");
}

// The done mark, the to-do text and all three expense texts must all pass through the UTF-8
// conversion.
TEST_F(JobOptionsTest, Utf8CoversTheDoneMarkAndExpenseTexts) {
    fixture::TodoFields todo;
    todo.doneFlag = 1;
    todo.priority = 0;
    todo.category = 9;
    todo.text = "F\xEAte";
    fixture::ExpenseFields expense;
    expense.amount = "3.50";
    expense.text1 = "Caf\xE9";
    expense.text2 = "\x80";
    expense.text = "x";
    Export(BackupBuilder()
               .Add(Mode::Todo, Language::French, {fixture::TodoRecord(todo)})
               .Add(Mode::Expense, Language::French, {fixture::ExpenseRecord(expense)}),
           VARNEX_MODE_TODO | VARNEX_MODE_EXPENSE, VARNEX_OPTION_UTF8);
    // The done mark comes out as the same two bytes the table above expects for 0xD7.
    EXPECT_EQ(Read("Todo.txt"), "\xC3\x97\t03/05/24\t03/08/24\t\t\tF\xC3\xAAte\r\n\r\n");
    // The expense line holds text2 (the euro sign) before text1, then text.
    EXPECT_EQ(Read("Expense.txt"), "03/05/24\t3.50\t\xE2\x82\xAC\tCaf\xC3\xA9\tx\r\n\r\n");
}

// With single memo files, the memo's first line names the file, so the name must be converted as
// well as the content.
TEST_F(JobOptionsTest, Utf8NamesSingleMemoFilesInUtf8) {
    Export(BackupBuilder().Add(Mode::Memo, Language::English,
                               {MemoRecord("Cr\xE8me\rbr\xFBl\xE9"
                                           "e")}),
           VARNEX_MODE_MEMO, VARNEX_OPTION_UTF8 | VARNEX_OPTION_SINGLE_MEMOS);
    // OutFiles reports names as UTF-8 bytes: the stored 0xE8 turns into a two-byte character in
    // the file name.
    EXPECT_EQ(OutFiles(), std::vector<std::string>{"1/Cr\xC3\xA8me.txt"});
    // A u8 literal makes std::filesystem read the name as UTF-8 on every platform, so this opens
    // the very file listed above.
    EXPECT_EQ(
        ReadFile(std::filesystem::path(OutDir()) / std::filesystem::path(u8"1/Cr\u00E8me.txt")),
        "Cr\xC3\xA8me\r\nbr\xC3\xBBl\xC3\xA9"
        "e\r\n\r\n");
}

TEST_F(JobOptionsTest, Utf8CutsALongLineAtACharacterBoundary) {
    // 40000 bytes of 0xE9 need 80000 bytes as UTF-8.
    const std::string text(40000, '\xE9');
    // One memo record whose converted form is far longer than the raw record.
    const auto run = Export(BackupBuilder().Add(Mode::Memo, Language::English, {MemoRecord(text)}),
                            VARNEX_MODE_MEMO, VARNEX_OPTION_UTF8);
    // The over-long record is reported as an error but still counts as converted, and the job
    // still ends with Done.
    EXPECT_EQ(run.messages, (Messages{"Error: Memo1: Record is too long",
                                      "Memo1: 1 record(s) converted.", "Done."}));
    std::string expected;
    // The kept text is 32750 whole two-byte pairs, 65500 bytes, so the cut never leaves a lead
    // byte without the byte that follows it.
    for (int i = 0; i < 32750; ++i) expected += "\xC3\xA9";
    EXPECT_EQ(Read("Memo_1.txt"), expected + "\r\n\r\n");
}

// Drives CopyAsUtf8 with every output size from zero up to two bytes beyond the full converted
// length.
TEST(CopyAsUtf8, WritesWholeCharactersAsFarAsRoomAllows) {
    // ASCII runs mixed with single bytes that widen to two or three bytes, so many room sizes fall
    // in the middle of a character.
    const std::string text =
        "plain ascii run\xE9\x80"
        "abcdefghijklmnop\x81"
        "end";
    std::string whole;
    // whole is the complete conversion, used as the reference for every room size.
    AppendAsUtf8(text, whole);
    const auto *bytes = reinterpret_cast<const std::uint8_t *>(text.data());
    // Room sizes past whole.size() must give the same result as an exact fit.
    for (std::size_t room = 0; room <= whole.size() + 2; ++room) {
        // The buffer is one byte longer than the room, and 0xEE in that extra byte catches any
        // write past the limit.
        std::vector<std::uint8_t> out(room + 1, 0xEE);
        bool complete = false;
        const std::size_t written = CopyAsUtf8(bytes, text.size(), out.data(), room, complete);
        // The longest prefix of whole characters that fits.
        std::string expected;
        // Builds the expected prefix one stored byte at a time and stops at the first character
        // that does not fit whole. For example, room 16 holds the 15-byte ASCII run but not the
        // two bytes for 0xE9, so exactly 15 bytes are expected.
        for (char c : text) {
            const std::string_view utf8 = Utf8Of(static_cast<std::uint8_t>(c));
            if (expected.size() + utf8.size() > room) break;
            expected.append(utf8);
        }
        EXPECT_EQ(std::string(out.begin(), out.begin() + written), expected) << "room " << room;
        // complete may be true only when the whole conversion fit.
        EXPECT_EQ(complete, expected == whole) << "room " << room;
        EXPECT_EQ(out[room], 0xEE) << "wrote past the room";
    }
}

// The listing walks every mode in its fixed order and reports registers that are missing, empty or
// damaged, all without creating any output.
TEST_F(JobOptionsTest, TheListingShowsEveryRegisterAndWritesNothing) {
    // A register with a mode and a language but no records.
    fixture::RegisterSpec empty;
    empty.mode = Mode::Memo;
    empty.language = Language::Italian;
    // Junk(100) puts 100 bytes in front of the first register, so the first offset listed is 100.
    const BackupBuilder builder =
        BackupBuilder()
            .Junk(100)
            .Add(Mode::Contacts, Language::German, {fixture::ContactRecord({"a"})})
            .Add(Mode::Contacts, Language::German,
                 {fixture::ContactRecord({"b"}), fixture::ContactRecord({}),
                  fixture::ContactRecord({"c"})})
            .Add(Mode::Memo, Language::English, {MemoRecord("m1"), MemoRecord("m2")})
            .Add(empty)
            .Add(Mode::Sketch, Language::Spanish,
                 {fixture::SketchRecord("s", fixture::SmallBmp(8, 8))});
    Write(builder);
    // Single memo files are asked for here too, and the output directory must still stay empty.
    ExportRequest request = Request(VARNEX_MODE_ALL, VARNEX_OPTION_SINGLE_MEMOS);
    request.listOnly = true;
    const auto run = RunJob(request);
    // Modes with no register are errors. Contacts2 declares 3 records in its header but only 1 can
    // be decoded, and the empty Memo2 lists 0 and 0 with no error.
    EXPECT_EQ(run.messages, (Messages{
                                "Error: Schedule1: Register not found",
                                "Error: Reminder1: Register not found",
                                "Error: To-do1: Register not found",
                                "Error: Business1: Register not found",
                                "Error: Personal1: Register not found",
                                "Contacts1: German, offset 100, 1 record(s) in header, 1 decodable",
                                "Error: Contacts2: Record length is zero",
                                "Contacts2: German, offset 189, 3 record(s) in header, 1 decodable",
                                "Memo1: English, offset 336, 2 record(s) in header, 2 decodable",
                                "Memo2: Italian, offset 441, 0 record(s) in header, 0 decodable",
                                "Sketch1: Spanish, offset 497, 1 record(s) in header, 1 decodable",
                                "Error: Expense1: Register not found",
                                "Done.",
                            }));
    // The listing tells of the lost record as a conversion would.
    EXPECT_TRUE(run.outcome.dataLost);
    // Data loss found by the listing alone is enough for exit code 2.
    EXPECT_EQ(cli::ExitCodeOf(run.outcome), 2);
    EXPECT_TRUE(std::filesystem::is_empty(OutDir()));
}

}  // namespace
}  // namespace varnex
