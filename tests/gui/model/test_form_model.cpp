// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The form model: the enable rules and the request of Export, the job's life
// and the status line it ends with, the message lines of the pane.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form_model.h"
#include "pane_text.h"
#include "test_support.h"
#include "varnex/jvbdec.h"
#include "varnex/records.h"

namespace varnex::form {
namespace {

// A directory check that says no directory exists; it is passed to FormModel below so that a
// finished job's folder counts as gone.
bool NoDirectory(const std::string & /*directory*/) {
    return false;
}

// A model with everything Export needs: a backup, a directory, Memo.
FormModel ReadyModel(const std::string &directory = "/tmp") {
    // Only the file and the directory are set; the default choices already select Memo, as the
    // Request check further down confirms.
    FormModel model;
    model.Choices().backupFile = "/backups/b.jvb";
    model.Choices().outputDirectory = directory;
    return model;
}

// One row: the memo-related choices on the left, then what the controls and option flags must show
// for them.
struct MemoRule {
    const char *name;
    bool memo;
    OutputForm form;
    bool singleMemos;
    bool tarvic;
    // expected
    bool singleMemosEnabled;
    bool singleMemosShownChecked;
    bool tarvicEnabled;
    // The exact OptionFlags result. The Txt form adds no form flag of its own.
    std::uint32_t flags;
};

// Each row sets the Memo mode, the output form and both memo boxes, then checks whether each box
// is enabled, what is shown checked, and the flags sent.
TEST(FormModel, MemoBoxesAndOptionFlagsFollowModeAndForm) {
    constexpr std::uint32_t kSingle = VARNEX_OPTION_SINGLE_MEMOS;
    constexpr std::uint32_t kTarvic = VARNEX_OPTION_TARVIC_EXTENSIONS;
    const std::vector<MemoRule> rules = {
        {"txt", true, OutputForm::Txt, true, true, true, true, true, kSingle | kTarvic},
        {"txt, no single files", true, OutputForm::Txt, false, true, true, false, false, 0},
        {"txt, no tarvic", true, OutputForm::Txt, true, false, true, true, true, kSingle},
        {"no memo", false, OutputForm::Txt, true, true, false, true, false, 0},
        // Disabled boxes keep their checks but pass no flag.
        {"excel csv", true, OutputForm::ExcelCsv, true, true, false, true, false,
         VARNEX_OPTION_EXCEL_CSV},
        {"peltora csv", true, OutputForm::PeltoraCsv, true, true, false, true, false,
         VARNEX_OPTION_PELTORA_CSV},
        {"spreadsheet", true, OutputForm::SpreadsheetCsv, true, true, true, true, true,
         VARNEX_OPTION_SPREADSHEET_CSV | kSingle | kTarvic},
        {"workbook", true, OutputForm::Workbook, true, true, false, true, false,
         VARNEX_OPTION_WORKBOOK},
        // Standard files always write single memo files: shown checked,
        // greyed, the tarvic box open.
        {"standard, unchecked by the user", true, OutputForm::StandardFiles, false, true, false,
         true, true, VARNEX_OPTION_STANDARD_FILES | kTarvic},
        {"standard, no memo", false, OutputForm::StandardFiles, false, true, false, true, false,
         VARNEX_OPTION_STANDARD_FILES},
    };
    // Each row starts from a new model, so no row depends on the one before it.
    for (const MemoRule &rule : rules) {
        SCOPED_TRACE(rule.name);
        FormModel model;
        model.Choices().modes[kMemoIndex] = rule.memo;
        model.Choices().form = rule.form;
        model.Choices().singleMemos = rule.singleMemos;
        model.Choices().tarvicExtensions = rule.tarvic;
        const ControlStates states = model.Controls();
        EXPECT_EQ(states.singleMemosEnabled, rule.singleMemosEnabled);
        EXPECT_EQ(states.singleMemosChecked, rule.singleMemosShownChecked);
        EXPECT_EQ(states.tarvicExtensionsEnabled, rule.tarvicEnabled);
        EXPECT_EQ(model.OptionFlags(), rule.flags);
        // The user's own check comes back with another form.
        model.Choices().form = OutputForm::Txt;
        EXPECT_EQ(model.Controls().singleMemosChecked, rule.singleMemos);
    }
    // A default model sends the single-memo and tarvic flags, so both boxes start checked; utf8
    // only adds its own flag.
    FormModel utf8;
    utf8.Choices().utf8 = true;
    EXPECT_EQ(utf8.OptionFlags(), kSingle | kTarvic | VARNEX_OPTION_UTF8);
}

// Export is enabled only when both paths are non-empty and at least one mode is chosen;
// ExportPressed starts a job under exactly the same rule.
TEST(FormModel, ExportNeedsAFileADirectoryAndAMode) {
    struct Case {
        const char *backup;
        const char *directory;
        bool anyMode;
        bool enabled;
    };
    for (const Case &c : std::vector<Case>{{"b.jvb", "out", true, true},
                                           {"", "out", true, false},
                                           {"b.jvb", "", true, false},
                                           {"b.jvb", "out", false, false},
                                           {" ", " ", true, true}}) {
        FormModel model;
        model.Choices().backupFile = c.backup;
        model.Choices().outputDirectory = c.directory;
        // Memo is the only mode these models select, so clearing it leaves no mode at all.
        model.Choices().modes[kMemoIndex] = c.anyMode;
        EXPECT_EQ(model.Controls().exportEnabled, c.enabled) << c.backup << "|" << c.directory;
        // The argument is the backup size; 0 means the size is unknown, as the progress test
        // shows.
        EXPECT_EQ(model.ExportPressed(0), c.enabled);
    }
}

// Choice index i sets bit i: all nine give 511 (nine low bits), and indexes 7 and 8 give 128 + 256
// = 384.
TEST(FormModel, ModeMaskFollowsTheUsersNumbering) {
    FormModel model;
    model.Choices().modes.fill(true);
    EXPECT_EQ(model.ModeMask(), 511U);
    model.Choices().modes = {false, false, false, false, false, false, false, true, true};
    EXPECT_EQ(model.ModeMask(), 384U);
    model.Choices().modes = {false, true, true, false, false, false, false, false, false};
    // Indexes 1 and 2 stand for To-do and Reminder in the user's numbering, whatever order the
    // core keeps.
    EXPECT_EQ(model.ModeMask(), unsigned{VARNEX_MODE_TODO | VARNEX_MODE_REMINDER});
    // Request copies the backup path, the output directory and the mode mask unchanged.
    const ExportRequest request = ReadyModel("out").Request(RegionalSettings{});
    EXPECT_EQ(request.backupFilePath, "/backups/b.jvb");
    EXPECT_EQ(request.outputDirectory, "out");
    EXPECT_EQ(request.modeMask, unsigned{VARNEX_MODE_MEMO});
}

// While a job runs, the Export button turns into Stop. One press asks the job to stop, and the
// button then stays disabled until JobEnded.
TEST(FormModel, ExportBecomesStopWhileAJobRuns) {
    FormModel model = ReadyModel();
    ASSERT_TRUE(model.ExportPressed(1000));
    EXPECT_EQ(model.State(), JobState::Running);
    ControlStates states = model.Controls();
    EXPECT_TRUE(states.exportEnabled);
    EXPECT_TRUE(states.exportSaysStop);
    EXPECT_TRUE(states.progressVisible);
    EXPECT_FALSE(states.openFolderEnabled);
    EXPECT_TRUE(model.CloseNeedsConfirmation());
    EXPECT_EQ(model.CurrentStatus().kind, StatusKind::Busy);

    // Pressing it again (Enter, a click) asks the job to stop, starts nothing.
    EXPECT_FALSE(model.ExportPressed(1000));
    // The second press starts no job; it only sets the stop request.
    EXPECT_TRUE(model.StopRequested());
    states = model.Controls();
    EXPECT_FALSE(states.exportEnabled);
    EXPECT_TRUE(states.exportSaysStop);

    // A JobEnd with no outcome and the stopped flag set: the job was stopped before it produced an
    // outcome.
    model.JobEnded({std::nullopt, true, {}});
    EXPECT_EQ(model.State(), JobState::Idle);
    EXPECT_FALSE(model.CloseNeedsConfirmation());
    states = model.Controls();
    EXPECT_FALSE(states.exportSaysStop);
    EXPECT_TRUE(states.exportEnabled);
    EXPECT_FALSE(states.progressVisible);
}

// Progress is bytes read out of the size given to ExportPressed, in thousandths: 500 of 2000 gives
// 250.
TEST(FormModel, ProgressIsTheShareOfTheBackupRead) {
    FormModel model = ReadyModel();
    EXPECT_EQ(model.ProgressPermille(), 0);
    ASSERT_TRUE(model.ExportPressed(2000));
    model.JobProgress({500, Mode::Memo, 1});
    EXPECT_EQ(model.ProgressPermille(), 250);
    model.JobProgress({5000, Mode::Memo, 1});
    // 5000 read of 2000 is capped at 1000.
    EXPECT_EQ(model.ProgressPermille(), 1000);
    // Ends the job so the model is idle again before the next one is made.
    model.JobEnded({ExportOutcome{}, false, {}});

    FormModel unknownSize = ReadyModel();
    ASSERT_TRUE(unknownSize.ExportPressed(0));
    unknownSize.JobProgress({500, Mode::Memo, 1});
    // With an unknown size (0), progress stays at 0 however much has been read.
    EXPECT_EQ(unknownSize.ProgressPermille(), 0);
}

// One way a job can end, an optional last progress report, and the status the model must show.
struct EndCase {
    const char *name;
    JobEnd end;
    std::optional<ExportProgress> progress;
    StatusReason reason;
    StatusKind kind;
    std::string text;
};

TEST(FormModel, StatusLineTellsHowTheJobEnded) {
    // Builds the JobEnd of a job that ran to an outcome: not stopped, no failure text.
    const auto outcome = [](ExportEnd end, bool outputFailed, bool dataLost, long problems) {
        ExportOutcome value;
        value.end = end;
        value.outputFailed = outputFailed;
        value.dataLost = dataLost;
        value.problems = problems;
        return JobEnd{value, false, {}};
    };
    // When writes failed and data was also lost, the failed writes decide the text. Counts of 1
    // use the singular "warning".
    const std::vector<EndCase> cases = {
        {"done", outcome(ExportEnd::Done, false, false, 0), std::nullopt, StatusReason::Done,
         StatusKind::Information, "Done."},
        {"files not written", outcome(ExportEnd::Done, true, false, 7), std::nullopt,
         StatusReason::DoneWithOutputFailed, StatusKind::Warning,
         "Done with 7 warnings: some files were not written \u2014 nothing was changed in the "
         "backup"},
        {"files not written and data lost", outcome(ExportEnd::Done, true, true, 1), std::nullopt,
         StatusReason::DoneWithOutputFailed, StatusKind::Warning,
         "Done with 1 warning: some files were not written \u2014 nothing was changed in the "
         "backup"},
        {"data lost", outcome(ExportEnd::Done, false, true, 2), std::nullopt,
         StatusReason::DoneWithDataLost, StatusKind::Warning,
         "Done with 2 warnings: some records were not converted whole \u2014 nothing was "
         "changed in the backup"},
        {"no data item", outcome(ExportEnd::NoDataItem, false, false, 0), std::nullopt,
         StatusReason::NoDataItem, StatusKind::Warning,
         "Nothing converted: the backup holds no data of the chosen modes."},
        {"not supported", outcome(ExportEnd::NotSupported, false, false, 0), std::nullopt,
         StatusReason::NotSupported, StatusKind::Error,
         "Nothing converted: this backup file is not supported."},
        {"not opened", outcome(ExportEnd::BackupNotOpened, false, false, 0), std::nullopt,
         StatusReason::BackupNotOpened, StatusKind::Error,
         "Nothing converted: the backup file could not be opened."},
        {"truncated", outcome(ExportEnd::TruncatedBackup, false, false, 0), std::nullopt,
         StatusReason::TruncatedBackup, StatusKind::Error,
         "Stopped early: the backup file ends inside a register; the files written so far are "
         "kept."},
        {"stopped before any record",
         {std::nullopt, true, {}},
         std::nullopt,
         StatusReason::Stopped,
         StatusKind::Information,
         "Stopped."},
        // The core's order puts Reminder second; the users count it third.
        {"stopped in a register",
         {std::nullopt, true, {}},
         ExportProgress{10, Mode::Reminder, 4},
         StatusReason::StoppedInRegister,
         StatusKind::Information,
         "Stopped in Reminder register 4."},
        {"stopped in a memo register",
         {std::nullopt, true, {}},
         ExportProgress{10, Mode::Memo, 2},
         StatusReason::StoppedInRegister,
         StatusKind::Information,
         "Stopped in Memo register 2."},
        {"failed",
         {std::nullopt, false, "out of memory"},
         std::nullopt,
         StatusReason::Failed,
         StatusKind::Error,
         "The export failed: out of memory"},
    };
    // Every case runs on a fresh ready model, from the press, through an optional progress report,
    // to the end.
    for (const EndCase &c : cases) {
        SCOPED_TRACE(c.name);
        FormModel model = ReadyModel();
        ASSERT_TRUE(model.ExportPressed(100));
        // Until the job ends, the status reads "Exporting...".
        EXPECT_EQ(EnglishStatusText(model.CurrentStatus()), "Exporting...");
        // Only the stopped cases that carry a progress report name a register; without one the
        // text is just "Stopped.".
        if (c.progress) model.JobProgress(*c.progress);
        model.JobEnded(c.end);
        EXPECT_EQ(model.CurrentStatus().reason, c.reason);
        EXPECT_EQ(model.CurrentStatus().kind, c.kind);
        EXPECT_EQ(EnglishStatusText(model.CurrentStatus()), c.text);
    }
}

// Open Folder is offered only after a Done outcome, and only while the chosen directory still
// exists.
TEST(FormModel, OpenFolderOnlyForAJobThatWroteIntoAnExistingDirectory) {
    const testing::TempDir temp;
    const std::string there = temp.Path().string();
    const std::string missing = temp / "no-such-dir";
    struct Case {
        const char *name;
        std::string directory;
        JobEnd end;
        bool enabled;
    };
    ExportOutcome done;
    ExportOutcome failedWrites;
    failedWrites.outputFailed = true;
    failedWrites.problems = 3;
    ExportOutcome noData;
    noData.end = ExportEnd::NoDataItem;
    // Only the first row both ends in Done and names a directory that exists. Failed writes into a
    // missing directory, no data, a stop and a failure all leave Open Folder off.
    const std::vector<Case> cases = {
        {"done", there, {done, false, {}}, true},
        {"directory missing", missing, {failedWrites, false, {}}, false},
        {"nothing converted", there, {noData, false, {}}, false},
        {"stopped", there, {std::nullopt, true, {}}, false},
        {"failed", there, {std::nullopt, false, "broken"}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FormModel model = ReadyModel(c.directory);
        ASSERT_TRUE(model.ExportPressed(0));
        model.JobEnded(c.end);
        EXPECT_EQ(model.Controls().openFolderEnabled, c.enabled);
        // FolderToOpen is empty exactly when Open Folder is disabled.
        EXPECT_EQ(model.FolderToOpen().empty(), !c.enabled);
    }

    // A folder removed after the job is not offered; a failure to show it is told.
    FormModel model(NoDirectory);
    // Takes the ready choices from another model, since this one is built with a different
    // directory check.
    model.Choices() = ReadyModel(there).Choices();
    ASSERT_TRUE(model.ExportPressed(0));
    model.JobEnded({done, false, {}});
    EXPECT_FALSE(model.Controls().openFolderEnabled);
    FormModel shown = ReadyModel(there);
    ASSERT_TRUE(shown.ExportPressed(0));
    shown.JobEnded({done, false, {}});
    // A failure to show the folder makes the status an error that names the folder.
    shown.OpenFolderFailed();
    EXPECT_EQ(shown.CurrentStatus().kind, StatusKind::Error);
    EXPECT_EQ(EnglishStatusText(shown.CurrentStatus()), "The folder could not be opened: " + there);
    // The next job starts without the last job's folder.
    ASSERT_TRUE(shown.ExportPressed(0));
    EXPECT_TRUE(shown.FolderToOpen().empty());
}

// Valid UTF-8 lines pass through unchanged; any other line is read as Windows-1252 and converted
// to UTF-8.
TEST(PaneLine, KeepsUtf8AndShowsOtherBytesAsWindows1252) {
    EXPECT_EQ(PaneLine("Done."), "Done.");
    EXPECT_EQ(PaneLine("Caf\xc3\xa9"), "Caf\xc3\xa9");
    // One invalid byte is enough for the whole line to be treated as Windows-1252, so the 0x80
    // byte becomes three bytes.
    EXPECT_EQ(PaneLine("Caf\xe9 \x80"), "Caf\xc3\xa9 \xe2\x82\xac");
}

}  // namespace
}  // namespace varnex::form
