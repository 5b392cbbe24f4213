// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// Finding registers: the language order, the header forms, the one window
// that each search may look at, and the moves between registers and modes.
#include <gtest/gtest.h>

#include "backup_builder.h"
#include "exit_codes.h"
#include "job_fixture.h"

namespace varnex {
namespace {

using fixture::BackupBuilder;
using fixture::Bytes;
using fixture::Language;
using fixture::MemoRecord;
using fixture::Mode;
using fixture::RegisterSpec;
using testing::JobRun;
using testing::RunJob;
using Messages = std::vector<std::string>;

// Fixture for listing runs: List writes the builder's backup through the fixture and runs a list
// request for the given mode mask.
class RegisterSearchTest : public testing::JobTest {
protected:
    JobRun List(const BackupBuilder &builder, std::uint32_t mask) {
        Write(builder);
        return RunJob(ListRequest(mask));
    }
};

TEST_F(RegisterSearchTest, TheLanguageOrderDecidesNotThePosition) {
    // The German Schedule register stands first, then 10 junk bytes, then the English one; the
    // listing names only the English register, at offset 75, behind both.
    const auto run = List(BackupBuilder()
                              .Add(Mode::Schedule, Language::German, {})
                              .Junk(10)
                              .Add(Mode::Schedule, Language::English, {}),
                          VARNEX_MODE_SCHEDULE);
    // The German register before the English one is passed over, and the
    // search for a further register starts behind the English one.
    EXPECT_EQ(run.messages,
              (Messages{"Schedule1: English, offset 75, 0 record(s) in header, 0 decodable",
                        "Warning: No data item for conversion"}));
}

TEST_F(RegisterSearchTest, EveryLanguageIsFound) {
    // Each language in turn labels a register of every mode, with three junk bytes before each;
    // each listing must give exactly 10 messages and no error.
    for (Language language : fixture::kAllLanguages) {
        BackupBuilder builder;
        for (Mode mode : fixture::kAllModes) builder.Junk(3).Add(mode, language, {});
        const auto run = List(builder, VARNEX_MODE_ALL);
        ASSERT_EQ(run.messages.size(), 10u);
        for (const std::string &message : run.messages)
            EXPECT_EQ(message.find("Error"), std::string::npos) << message;
    }
}

TEST_F(RegisterSearchTest, ARepeatedSignatureMovesTheHeaderBehindTheSecondCopy) {
    // With the signature written twice, the header is read behind the second copy, and both
    // records still convert.
    RegisterSpec repeated =
        fixture::MakeRegister(Mode::Memo, Language::Italian, {MemoRecord("a"), MemoRecord("b")});
    repeated.repeatedSignature = true;
    EXPECT_EQ(Export(BackupBuilder().Add(repeated), VARNEX_MODE_MEMO).messages,
              (Messages{"Memo1: 2 record(s) converted.", "Done."}));
    // Each memo is written followed by an empty line, both ended by CRLF.
    EXPECT_EQ(Read("Memo_1.txt"), "a\r\n\r\nb\r\n\r\n");

    // A second copy at another distance is only part of the header extension.
    RegisterSpec apart = fixture::MakeRegister(Mode::Memo, Language::Italian, {MemoRecord("c")});
    apart.extension =
        fixture::Concat({Bytes(3, 0), fixture::Signature(Mode::Memo, Language::Italian)});
    EXPECT_EQ(Export(BackupBuilder().Add(apart), VARNEX_MODE_MEMO).messages,
              (Messages{"Memo1: 1 record(s) converted.", "Done."}));
    EXPECT_EQ(Read("Memo_1.txt"), "c\r\n\r\n");
}

TEST_F(RegisterSearchTest, ASignatureCutOffByTheFileEndIsNotFound) {
    // Dropping the last byte leaves the signature one byte short where the file ends, so no
    // register is found and the job ends on the unsupported-file message without "Done.".
    Bytes signature = fixture::Signature(Mode::Memo, Language::English);
    signature.pop_back();
    EXPECT_EQ(Export(BackupBuilder().Junk(50).Raw(signature), VARNEX_MODE_MEMO).messages,
              (Messages{"Error: Memo1: Register not found",
                        "Error! This software not yet support this JVB file! Please, send this "
                        "JVB file to support@varnex.example E-mail address for examination!"}));
}

TEST_F(RegisterSearchTest, AnEmptyRegisterLetsTheNextSearchStartBehindItsHeader) {
    RegisterSpec empty = fixture::MakeRegister(Mode::Memo, Language::English, {});
    // The seven filler bytes lie behind the empty register's header; the French register is still
    // found and counts as Memo2, and an empty register writes no Memo_1.txt.
    empty.extension = Bytes(7, 0xAA);
    const auto run =
        Export(BackupBuilder().Add(empty).Add(Mode::Memo, Language::French, {MemoRecord("second")}),
               VARNEX_MODE_MEMO);
    EXPECT_EQ(run.messages, (Messages{"Memo2: 1 record(s) converted.", "Done."}));
    EXPECT_FALSE(OutExists("Memo_1.txt"));
    EXPECT_EQ(Read("Memo_2.txt"), "second\r\n\r\n");
}

TEST_F(RegisterSearchTest, TheNextModeSearchesTheWindowItsPredecessorLeft) {
    // Modes are searched in a fixed order, each starting where the previous mode's search left
    // off, so Sketch behind Memo is found.
    const BackupBuilder memoThenSketch =
        BackupBuilder()
            .Add(Mode::Memo, Language::English, {MemoRecord("m")})
            .Add(Mode::Sketch, Language::English, {fixture::SketchRecord("s", {})});
    EXPECT_EQ(
        Export(memoThenSketch, VARNEX_MODE_MEMO | VARNEX_MODE_SKETCH).messages,
        (Messages{"Memo1: 1 record(s) converted.", "Sketch1: 1 record(s) converted.", "Done."}));

    // A register of the next mode that lies before the last register found is
    // not seen; after "Register not found" the search starts again at the top.
    const BackupBuilder sketchThenMemo =
        BackupBuilder()
            .Add(Mode::Sketch, Language::English, {fixture::SketchRecord("s", {})})
            .Add(Mode::Memo, Language::English, {MemoRecord("m")});
    EXPECT_EQ(Export(sketchThenMemo, VARNEX_MODE_MEMO | VARNEX_MODE_SKETCH | VARNEX_MODE_EXPENSE)
                  .messages,
              (Messages{"Memo1: 1 record(s) converted.", "Error: Sketch1: Register not found",
                        "Error: Expense1: Register not found", "Done."}));
    // Schedule is not found, the search restarts at the top, and the Sketch register before the
    // Memo one is then found.
    EXPECT_EQ(Export(sketchThenMemo, VARNEX_MODE_SCHEDULE | VARNEX_MODE_SKETCH).messages,
              (Messages{"Error: Schedule1: Register not found", "Sketch1: 1 record(s) converted.",
                        "Done."}));
}

TEST_F(RegisterSearchTest, AnUnselectedModeChangesNothing) {
    // The Schedule register is not selected, so it does not move where the Memo search starts.
    const BackupBuilder builder = BackupBuilder()
                                      .Add(Mode::Schedule, Language::English, {})
                                      .Add(Mode::Memo, Language::English, {MemoRecord("m")});
    EXPECT_EQ(Export(builder, VARNEX_MODE_MEMO).messages,
              (Messages{"Memo1: 1 record(s) converted.", "Done."}));
}

TEST_F(RegisterSearchTest, ASearchLooksAtOneWindowOnly) {
    // The first register's end starts the window for the further search; the junk gap sets how far
    // the second register lies inside that window.
    auto twoMemoRegisters = [](std::size_t gap) {
        return BackupBuilder()
            .Add(Mode::Memo, Language::English, {MemoRecord("first")})
            .Junk(gap)
            .Add(Mode::Memo, Language::English, {MemoRecord("second")})
            .Add(Mode::Sketch, Language::English, {fixture::SketchRecord("s", {})});
    };
    // The further register's signature ends right at the window's end.
    const std::size_t fits = 65500 - 21;
    EXPECT_EQ(Export(twoMemoRegisters(fits), VARNEX_MODE_MEMO | VARNEX_MODE_SKETCH).messages,
              (Messages{"Memo1: 1 record(s) converted.", "Memo2: 1 record(s) converted.",
                        "Sketch1: 1 record(s) converted.", "Done."}));
    EXPECT_EQ(
        Export(twoMemoRegisters(fits + 1), VARNEX_MODE_MEMO | VARNEX_MODE_SKETCH).messages,
        (Messages{"Memo1: 1 record(s) converted.", "Error: Sketch1: Register not found", "Done."}));
    // The first selected mode sees only the file's first window.
    EXPECT_EQ(
        Export(BackupBuilder().Junk(65500).Add(Mode::Memo, Language::English, {MemoRecord("late")}),
               VARNEX_MODE_MEMO)
            .messages[0],
        "Error: Memo1: Register not found");
}

TEST_F(RegisterSearchTest, ARegisterEndingAtTheFileEndIsComplete) {
    // The window after the Memo register is empty, so the later modes find nothing, yet the job
    // still ends Done.
    const auto run = Export(BackupBuilder().Add(Mode::Memo, Language::English, {MemoRecord("end")}),
                            VARNEX_MODE_MEMO | VARNEX_MODE_SKETCH | VARNEX_MODE_EXPENSE);
    // The empty window after the Memo register is handed on to Sketch.
    EXPECT_EQ(run.messages,
              (Messages{"Memo1: 1 record(s) converted.", "Error: Sketch1: Register not found",
                        "Error: Expense1: Register not found", "Done."}));
    EXPECT_EQ(run.outcome.end, ExportEnd::Done);
}

// One Memo record that fills the whole first window up to the file's end.
RegisterSpec WindowFillingMemo(std::uint16_t recordCount) {
    // The header takes 47 bytes and each memo 29 beyond its text, so the text is 65500 − 47 − 29 =
    // 65424 bytes and the register ends exactly at byte 65500, the file end.
    const std::size_t header = 21 + 26, recordOverhead = 20 + 3 + 6;
    RegisterSpec spec =
        fixture::MakeRegister(Mode::Memo, Language::English,
                              {MemoRecord(std::string(65500 - header - recordOverhead, 'w'))});
    // The header's record count is set on its own, without adding records, so it can claim more
    // records than are written.
    spec.recordCount = recordCount;
    return spec;
}

TEST_F(RegisterSearchTest, AFullWindowEndingWithTheLastRecordIsNoTruncation) {
    const auto run = Export(BackupBuilder().Add(WindowFillingMemo(1)), VARNEX_MODE_MEMO);
    EXPECT_EQ(run.messages, (Messages{"Memo1: 1 record(s) converted.", "Done."}));
}

TEST_F(RegisterSearchTest, AFileEndingBetweenTwoRecordsStopsTheJob) {
    // The header claims two records but the file ends after the first, so the job stops with
    // TruncatedBackup and exit code 1.
    const auto run = Export(BackupBuilder().Add(WindowFillingMemo(2)), VARNEX_MODE_MEMO);
    EXPECT_EQ(run.messages, Messages{"Error: Memo1: Out of file (3)"});
    EXPECT_EQ(run.outcome.end, ExportEnd::TruncatedBackup);
    EXPECT_EQ(cli::ExitCodeOf(run.outcome), 1);
    // The line written before the stop stays.
    EXPECT_EQ(Read("Memo_1.txt").size(), 65500 - 21 - 26 - 29 + 4u);
}

TEST_F(RegisterSearchTest, TheLinesBeforeAFatalStopAreAllWritten) {
    // Ten memos that end exactly where the first window and the file end.
    const std::size_t header = 21 + 26, recordOverhead = 20 + 3 + 6, text = 6000;
    std::vector<fixture::Bytes> records;
    for (int i = 0; i < 9; ++i) records.push_back(MemoRecord(std::string(text, 'a' + i)));
    records.push_back(
        MemoRecord(std::string(65500 - header - 10 * recordOverhead - 9 * text, 'z')));
    RegisterSpec spec = fixture::MakeRegister(Mode::Memo, Language::English, records);
    const auto whole = Export(BackupBuilder().Add(spec), VARNEX_MODE_MEMO);
    ASSERT_EQ(whole.messages, (Messages{"Memo1: 10 record(s) converted.", "Done."}));
    const std::string lines = Read("Memo_1.txt");

    // Claiming an eleventh record makes the job stop, but the ten lines already written must match
    // the complete run byte for byte.
    spec.recordCount = 11;
    const auto run = Export(BackupBuilder().Add(spec), VARNEX_MODE_MEMO);
    EXPECT_EQ(run.messages, Messages{"Error: Memo1: Out of file (3)"});
    EXPECT_EQ(Read("Memo_1.txt"), lines);
}

TEST_F(RegisterSearchTest, RecordsAcrossManyWindowsAreAllConverted) {
    std::vector<Bytes> records;
    std::string expected;
    for (int i = 0; i < 4000; ++i) {
        // Lengths vary so that records end at every distance from a window's end,
        // and some are longer than what a refill keeps ahead.
        const std::string text =
            "memo " + std::to_string(i) + std::string(i % 7 == 0 ? 6100 : i % 97, 'x');
        records.push_back(MemoRecord(text));
        expected += text + "\r\n\r\n";
    }
    RegisterSpec spec = fixture::MakeRegister(Mode::Memo, Language::Spanish, records);
    // The 1234 junk bytes shift the register so it does not start at the file's first byte.
    const auto run = Export(BackupBuilder().Junk(1234).Add(spec), VARNEX_MODE_MEMO);
    EXPECT_EQ(run.messages, (Messages{"Memo1: 4000 record(s) converted.", "Done."}));
    EXPECT_EQ(Read("Memo_1.txt"), expected);
}

}  // namespace
}  // namespace varnex
