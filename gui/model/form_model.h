// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The main window without any window toolkit: what the user has chosen, which
// controls are enabled, the request that Export starts, the job's life from
// start to outcome, and the status line that tells how it ended. Every window
// program (Qt on the desktop, the native Windows window) is a view of it: the
// view copies the user's input into the model, runs the job the model asks
// for on a thread of its own, reports the job's progress and end, and shows
// what the model says.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "varnex/export.h"

namespace varnex::form {

// The mode boxes, in the users' numbering: box n (1..9) has the mask bit
// 1 << (n - 1). Index 0 is Scheduler, 6 is Memo.
inline constexpr std::size_t kModeCount = 9;
inline constexpr std::size_t kMemoIndex = 6;

// The radio buttons of "Output as", in the window's order.
enum class OutputForm {
    PeltoraCsv,      // RbtOutput1
    ExcelCsv,        // RbtOutput2
    Txt,             // RbtOutput3, selected at start
    StandardFiles,   // RbtOutput4
    SpreadsheetCsv,  // RbtOutput5
    Workbook,        // RbtOutput6
};

// The user's choices, as the controls hold them. Paths are the file system's
// bytes (UTF-8 on Windows), as the core takes them.
struct FormChoices {
    std::string backupFile;
    std::string outputDirectory;
    std::array<bool, kModeCount> modes = {false, false, false, false, false,
                                          false, true,  false, false};
    OutputForm form = OutputForm::Txt;
    // The user's own check of "Extract Memos as single files"; standard files
    // show the box checked whatever it is (FormModel::Controls).
    bool singleMemos = true;
    bool tarvicExtensions = true;
    bool utf8 = false;
};

enum class JobState {
    Idle,      // Export starts a job
    Running,   // the Export button says "Stop"
    Stopping,  // a stop was asked for; the job ends after its current record
};

// What the controls show, as the enable rules make it.
struct ControlStates {
    bool singleMemosEnabled = true;
    bool singleMemosChecked = true;  // as shown: checked and greyed for standard files
    bool tarvicExtensionsEnabled = true;
    bool exportEnabled = false;  // the Export button, also while it says "Stop"
    bool exportSaysStop = false;
    bool openFolderEnabled = false;
    bool progressVisible = false;
};

// How the last job ended, or what else the status line has to say.
enum class StatusReason {
    None,                  // no job yet: the status line is empty
    Running,               // "Exporting..."
    Done,                  // "Done."
    DoneWithOutputFailed,  // some files were not written
    DoneWithDataLost,      // some records were not converted whole
    NoDataItem,            // nothing of the chosen modes in the backup
    NotSupported,          // no register of any mode found
    BackupNotOpened,       // the backup file could not be opened
    TruncatedBackup,       // the backup ends inside a register
    Stopped,               // stopped by the user before any record
    StoppedInRegister,     // stopped by the user in a register
    Failed,                // the job failed for a reason of the system (detail)
    OpenFolderFailed,      // the output directory could not be shown (detail)
};

enum class StatusKind { None, Busy, Information, Warning, Error };

struct Status {
    StatusReason reason = StatusReason::None;
    StatusKind kind = StatusKind::None;
    long problems = 0;  // DoneWithOutputFailed, DoneWithDataLost
    // StoppedInRegister: the mode box (0..8, users' numbering) and register.
    std::size_t modeIndex = 0;
    int registerNumber = 0;
    std::string detail;  // Failed: the system's reason; OpenFolderFailed: the directory
};

// The English status line; a view with translations builds its own from the
// same Status.
std::string EnglishStatusText(const Status &status);

// The window's English caption of a mode box (index 0..8).
std::string_view EnglishModeCaption(std::size_t modeIndex);

// How a job the view ran came to its end.
struct JobEnd {
    std::optional<ExportOutcome> outcome;  // the core returned
    bool stopped = false;                  // the core stopped at the user's request
    std::string failure;                   // the job failed otherwise (the system's words)
};

// Whether a directory is there, as the file system says; tests can replace it.
using DirectoryProbe = bool (*)(const std::string &directory);
bool DirectoryExists(const std::string &directory);
// The size of a file in bytes; 0 when it cannot be told.
std::int64_t FileSize(const std::string &file);

class FormModel {
public:
    explicit FormModel(DirectoryProbe directoryExists = DirectoryExists)
        : directoryExists_(directoryExists) {}

    FormChoices &Choices() { return choices_; }
    const FormChoices &Choices() const { return choices_; }

    ControlStates Controls() const;

    // The mode mask and option flags that Export passes to the core.
    std::uint32_t ModeMask() const;
    std::uint32_t OptionFlags() const;
    // The job's request; the view adds its stop question and progress report.
    ExportRequest Request(const RegionalSettings &regional) const;

    JobState State() const { return state_; }
    // Export pressed (or Enter): true when a job is to start now, with
    // backupSize the backup file's size for the progress (0 when unknown).
    // While a job runs it asks the job to stop instead and answers false.
    bool ExportPressed(std::int64_t backupSize);
    // The user asked the running job to stop (Stop, or closing the window).
    void StopPressed();
    bool StopRequested() const { return state_ == JobState::Stopping; }
    void JobProgress(const ExportProgress &progress);
    // Progress in thousandths (0..1000) of the backup read.
    int ProgressPermille() const;
    void JobEnded(const JobEnd &end);

    // Closing the window: true when a job runs and the user is to be asked
    // "Stop the export and close?" first.
    bool CloseNeedsConfirmation() const { return state_ != JobState::Idle; }

    const Status &CurrentStatus() const { return status_; }
    // The directory Open Folder shows: the output directory of the last job
    // that wrote files.
    const std::string &FolderToOpen() const { return folderToOpen_; }
    void OpenFolderFailed();

private:
    bool ExportAllowed() const;
    Status StatusOf(const JobEnd &end) const;

    FormChoices choices_;
    DirectoryProbe directoryExists_;
    JobState state_ = JobState::Idle;
    Status status_;
    std::string jobOutputDirectory_;  // of the running job
    std::string folderToOpen_;
    std::int64_t backupSize_ = 0;
    std::optional<ExportProgress> lastProgress_;
};

}  // namespace varnex::form
