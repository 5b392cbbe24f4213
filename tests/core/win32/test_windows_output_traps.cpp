// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// What stands at an output name on Windows and is never followed, emptied or
// written: a second name of a file kept elsewhere, a directory, a symbolic
// link, and the backup file itself.
#include <windows.h>
#undef CreateFile

#include <gtest/gtest.h>

#include <filesystem>

#include "backup_builder.h"
#include "job_fixture.h"

namespace varnex::testing {
namespace {

using fixture::BackupBuilder;
using fixture::ContactRecord;
using fixture::Language;
using fixture::MemoRecord;
using fixture::Mode;
using Messages = std::vector<std::string>;

class WindowsOutputTrapsTest : public JobTest {
protected:
    void SetUp() override {
        Write(BackupBuilder()
                  .Add(Mode::Business, Language::English, {ContactRecord({"Ann"})})
                  .Add(Mode::Memo, Language::English, {MemoRecord("Note")}));
    }
    std::filesystem::path OutPath() const { return OutDir(); }
    std::filesystem::path Backup() const { return BackupPath(); }
    JobRun Export(const std::filesystem::path &backup) const {
        ExportRequest request = Request(VARNEX_MODE_BUSINESS | VARNEX_MODE_MEMO);
        request.backupFilePath = backup.string();
        return RunJob(request);
    }
};

TEST_F(WindowsOutputTrapsTest, ASecondNameOfAFileIsNotEmptied) {
    const std::filesystem::path elsewhere = Scratch() / "elsewhere.txt";
    WriteFile(elsewhere, "kept");
    ASSERT_TRUE(CreateHardLinkW((OutPath() / "Business.txt").wstring().c_str(),
                                elsewhere.wstring().c_str(), nullptr));
    const JobRun run = Export(Backup());
    ASSERT_FALSE(run.messages.empty());
    EXPECT_TRUE(run.messages[0].starts_with("Warning: Cannot write " + Out("Business.txt") + " ("))
        << run.messages[0];
    EXPECT_EQ(ReadFile(elsewhere), "kept");
    EXPECT_EQ(ReadFile(OutPath() / "Memo_1.txt"), "Note\r\n\r\n");
    EXPECT_TRUE(run.outcome.outputFailed);
}

TEST_F(WindowsOutputTrapsTest, ADirectoryAtAnOutputNameStays) {
    std::filesystem::create_directory(OutPath() / "Business.txt");
    WriteFile(OutPath() / "Business.txt" / "inside.txt", "kept");
    const JobRun run = Export(Backup());
    ASSERT_FALSE(run.messages.empty());
    EXPECT_TRUE(run.messages[0].starts_with("Warning: Cannot write " + Out("Business.txt") + " ("))
        << run.messages[0];
    EXPECT_EQ(ReadFile(OutPath() / "Business.txt" / "inside.txt"), "kept");
}

TEST_F(WindowsOutputTrapsTest, TheBackupFileIsNeverWritten) {
    // The backup itself stands where the Memo file would go.
    const std::filesystem::path backupInOutput = OutPath() / "Memo_1.txt";
    std::filesystem::copy_file(Backup(), backupInOutput);
    const std::string before = ReadFile(backupInOutput);
    const JobRun run = Export(backupInOutput);
    EXPECT_EQ(run.messages, (Messages{"Business1: 1 record(s) converted.",
                                      "Warning: Cannot write " + Out("Memo_1.txt") +
                                          " (it is the backup file being read)",
                                      "Memo1: 1 record(s) converted.", "Done."}));
    EXPECT_EQ(ReadFile(backupInOutput), before);
}

TEST_F(WindowsOutputTrapsTest, ALinkAtAnOutputNameIsNotFollowed) {
    const std::filesystem::path elsewhere = Scratch() / "elsewhere.txt";
    WriteFile(elsewhere, "kept");
    if (!CreateSymbolicLinkW((OutPath() / "Business.txt").wstring().c_str(),
                             elsewhere.wstring().c_str(), 0))
        GTEST_SKIP() << "symbolic links cannot be made here (error " << GetLastError() << ")";
    // Wine makes a link of the host system, which it does not show as a
    // reparse point: there the link cannot be told from its target.
    const DWORD attributes = GetFileAttributesW((OutPath() / "Business.txt").wstring().c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        GTEST_SKIP() << "links made here are not reparse points";
    const JobRun run = Export(Backup());
    ASSERT_FALSE(run.messages.empty());
    EXPECT_TRUE(run.messages[0].starts_with("Warning: Cannot write " + Out("Business.txt") + " ("))
        << run.messages[0];
    EXPECT_EQ(ReadFile(elsewhere), "kept");
}

}  // namespace
}  // namespace varnex::testing
