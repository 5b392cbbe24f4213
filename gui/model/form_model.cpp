// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include "form_model.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "varnex/jvbdec.h"
#include "varnex/records.h"

namespace varnex::form {
namespace {

// The captions follow the box order, so index 6 is Memo as kMemoIndex says; EnglishModeCaption
// reads this array.
constexpr std::array<std::string_view, kModeCount> kModeCaptions = {
    "Scheduler", "Todo", "Reminder", "Business", "Personal",
    "Contacts",  "Memo", "Sketch",   "Expense"};

// The mode box of a mode of the core: the users' numbering swaps Todo and
// Reminder against the core's order.
std::size_t ModeIndexOf(Mode mode) {
    switch (mode) {
        case Mode::Todo:
            return 1;
        case Mode::Reminder:
            return 2;
        default:
            return static_cast<std::size_t>(mode) - 1;
    }
}

// Each form maps to one option bit, and TXT maps to none, so OptionFlags carries no form bit for
// it.
std::uint32_t FormFlag(OutputForm form) {
    switch (form) {
        case OutputForm::PeltoraCsv:
            return VARNEX_OPTION_PELTORA_CSV;
        case OutputForm::ExcelCsv:
            return VARNEX_OPTION_EXCEL_CSV;
        case OutputForm::Txt:
            return 0;
        case OutputForm::StandardFiles:
            return VARNEX_OPTION_STANDARD_FILES;
        case OutputForm::SpreadsheetCsv:
            return VARNEX_OPTION_SPREADSHEET_CSV;
        case OutputForm::Workbook:
            return VARNEX_OPTION_WORKBOOK;
    }
    // Reached only by a value outside the named enumerators, which then adds no form bit.
    return 0;
}

// The count stays 0 unless given, so only the done-with-warnings statuses carry one.
Status MakeStatus(StatusReason reason, StatusKind kind, long problems = 0) {
    Status status;
    status.reason = reason;
    status.kind = kind;
    status.problems = problems;
    return status;
}

// One gives "1 warning" and 3 gives "3 warnings"; StatusOfOutcome never passes less than 1 here.
std::string Warnings(long count) {
    return count == 1 ? "1 warning" : std::to_string(count) + " warnings";
}

Status StatusOfOutcome(const ExportOutcome &outcome) {
    // Whatever the problem, at least one message tells of it.
    const long problems = std::max(outcome.problems, 1L);
    switch (outcome.end) {
        case ExportEnd::Done:
            // Failed output is checked before lost data, so when both are set the status names the
            // unwritten files only; dataLost with problems 0 gives DoneWithDataLost with a count
            // of 1.
            if (outcome.outputFailed)
                return MakeStatus(StatusReason::DoneWithOutputFailed, StatusKind::Warning,
                                  problems);
            if (outcome.dataLost)
                return MakeStatus(StatusReason::DoneWithDataLost, StatusKind::Warning, problems);
            // Done with neither flag is Information and carries no count.
            return MakeStatus(StatusReason::Done, StatusKind::Information);
        case ExportEnd::NoDataItem:
            return MakeStatus(StatusReason::NoDataItem, StatusKind::Warning);
        case ExportEnd::NotSupported:
            return MakeStatus(StatusReason::NotSupported, StatusKind::Error);
        case ExportEnd::BackupNotOpened:
            return MakeStatus(StatusReason::BackupNotOpened, StatusKind::Error);
        case ExportEnd::TruncatedBackup:
            return MakeStatus(StatusReason::TruncatedBackup, StatusKind::Error);
    }
    // Reached only for an end value outside the named cases.
    return MakeStatus(StatusReason::Failed, StatusKind::Error);
}

}  // namespace

std::string_view EnglishModeCaption(std::size_t modeIndex) {
    // An index past the last box gives an empty caption instead of reading past the array.
    return modeIndex < kModeCaptions.size() ? kModeCaptions[modeIndex] : std::string_view();
}

std::string EnglishStatusText(const Status &status) {
    // Both done-with-warnings sentences end with this clause.
    constexpr std::string_view kBackupUnchanged = " \u2014 nothing was changed in the backup";
    switch (status.reason) {
        case StatusReason::None:
            return {};
        case StatusReason::Running:
            return "Exporting...";
        case StatusReason::Done:
            return "Done.";
        case StatusReason::DoneWithOutputFailed:
            return "Done with " + Warnings(status.problems) + ": some files were not written" +
                   std::string(kBackupUnchanged);
        case StatusReason::DoneWithDataLost:
            return "Done with " + Warnings(status.problems) +
                   ": some records were not converted whole" + std::string(kBackupUnchanged);
        case StatusReason::NoDataItem:
            return "Nothing converted: the backup holds no data of the chosen modes.";
        case StatusReason::NotSupported:
            return "Nothing converted: this backup file is not supported.";
        case StatusReason::BackupNotOpened:
            return "Nothing converted: the backup file could not be opened.";
        case StatusReason::TruncatedBackup:
            return "Stopped early: the backup file ends inside a register; the files written so "
                   "far are kept.";
        case StatusReason::Stopped:
            return "Stopped.";
        case StatusReason::StoppedInRegister:
            // The caption comes from Status.modeIndex, so box 6 and register 3 read "Stopped in
            // Memo register 3."
            return "Stopped in " + std::string(EnglishModeCaption(status.modeIndex)) +
                   " register " + std::to_string(status.registerNumber) + ".";
        case StatusReason::Failed:
            // Without a detail the sentence ends after "failed".
            return status.detail.empty() ? "The export failed."
                                         : "The export failed: " + status.detail;
        case StatusReason::OpenFolderFailed:
            return "The folder could not be opened: " + status.detail;
    }
    return {};
}

namespace {

std::filesystem::path PathOf(const std::string &bytes) {
#ifdef _WIN32
    // The core's paths are UTF-8 on Windows.
    return {std::u8string(bytes.begin(), bytes.end())};
#else
    // Elsewhere the bytes go into the path unchanged.
    return {bytes};
#endif
}

}  // namespace

bool DirectoryExists(const std::string &directory) {
    // The error_code overload turns any failure, such as a missing path or no access, into false
    // instead of throwing.
    std::error_code error;
    return std::filesystem::is_directory(PathOf(directory), error);
}

std::int64_t FileSize(const std::string &file) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(PathOf(file), error);
    // Any error gives 0, the unknown size that ExportPressed and ProgressPermille treat as no
    // progress to show.
    return error ? 0 : static_cast<std::int64_t>(size);
}

bool FormModel::ExportAllowed() const {
    // Export needs a backup path, an output directory and at least one mode box.
    const bool anyMode =
        std::any_of(choices_.modes.begin(), choices_.modes.end(), [](bool on) { return on; });
    return !choices_.backupFile.empty() && !choices_.outputDirectory.empty() && anyMode;
}

ControlStates FormModel::Controls() const {
    ControlStates states;
    const bool memo = choices_.modes[kMemoIndex];
    // Standard files always hold every memo as a file of its own: the box
    // shows that, checked and greyed, and gets the user's check back with
    // another form. TXT and spreadsheet CSV write single memo files on
    // request; the other CSV forms take the file name from the encoded line,
    // which does not make a usable name, and the workbook holds every memo
    // register as a sheet.
    const bool standardFiles = choices_.form == OutputForm::StandardFiles;
    // Standard files force the shown check on, while choices_.singleMemos keeps the user's own
    // value for when another form is chosen.
    states.singleMemosChecked = standardFiles || choices_.singleMemos;
    states.singleMemosEnabled =
        memo && (choices_.form == OutputForm::Txt || choices_.form == OutputForm::SpreadsheetCsv);
    // Memo with Workbook disables both memo boxes; Memo with standard files disables the
    // single-memo box but keeps the Tarvic box enabled; Memo with TXT and single memos unchecked
    // disables the Tarvic box.
    states.tarvicExtensionsEnabled =
        memo && states.singleMemosChecked && (states.singleMemosEnabled || standardFiles);
    switch (state_) {
        case JobState::Idle:
            states.exportEnabled = ExportAllowed();
            break;
        // The button stays enabled while running because pressing it now stops the job.
        case JobState::Running:
            states.exportEnabled = true;
            states.exportSaysStop = true;
            break;
        // exportEnabled keeps its false default, so the button reads Stop but cannot be pressed
        // again.
        case JobState::Stopping:
            states.exportSaysStop = true;
            break;
    }
    states.progressVisible = state_ != JobState::Idle;
    // The probe runs on every call, so a folder removed after the job disables Open Folder at the
    // next refresh.
    states.openFolderEnabled =
        state_ == JobState::Idle && !folderToOpen_.empty() && directoryExists_(folderToOpen_);
    return states;
}

std::uint32_t FormModel::ModeMask() const {
    std::uint32_t mask = 0;
    for (std::size_t index = 0; index < kModeCount; ++index)
        if (choices_.modes[index]) mask |= 1U << index;
    return mask;
}

std::uint32_t FormModel::OptionFlags() const {
    // Going through Controls makes the flags follow the same enable rules the window shows.
    const ControlStates shown = Controls();
    std::uint32_t flags = FormFlag(choices_.form);
    // A disabled memo box does not apply to the chosen modes and form, so its
    // check mark does not count (standard files write single memo files
    // without it).
    if (shown.singleMemosEnabled && shown.singleMemosChecked) flags |= VARNEX_OPTION_SINGLE_MEMOS;
    if (shown.tarvicExtensionsEnabled && choices_.tarvicExtensions)
        flags |= VARNEX_OPTION_TARVIC_EXTENSIONS;
    // UTF-8 applies whatever the form and modes.
    if (choices_.utf8) flags |= VARNEX_OPTION_UTF8;
    return flags;
}

ExportRequest FormModel::Request(const RegionalSettings &regional) const {
    // The request copies the choices as they stand now, so later edits do not reach a running job.
    ExportRequest request;
    request.outputDirectory = choices_.outputDirectory;
    request.backupFilePath = choices_.backupFile;
    request.modeMask = ModeMask();
    request.optionFlags = OptionFlags();
    request.regional = regional;
    return request;
}

bool FormModel::ExportPressed(std::int64_t backupSize) {
    // Both Running and Stopping land here; StopPressed changes only Running, so pressing again
    // while stopping does nothing.
    if (state_ != JobState::Idle) {
        StopPressed();
        return false;
    }
    if (!ExportAllowed()) return false;
    state_ = JobState::Running;
    // A negative size is taken as 0, the unknown size.
    backupSize_ = std::max<std::int64_t>(backupSize, 0);
    // Progress of an earlier job must not show before this one reports.
    lastProgress_.reset();
    // Kept apart from choices_ so that editing the output box during the job does not change which
    // folder Open Folder offers afterwards.
    jobOutputDirectory_ = choices_.outputDirectory;
    // Clearing it disables Open Folder until a finished job sets it again.
    folderToOpen_.clear();
    status_ = MakeStatus(StatusReason::Running, StatusKind::Busy);
    return true;
}

void FormModel::StopPressed() {
    if (state_ == JobState::Running) state_ = JobState::Stopping;
}

void FormModel::JobProgress(const ExportProgress &progress) {
    // Reports that arrive after the job ended are dropped.
    if (state_ != JobState::Idle) lastProgress_ = progress;
}

int FormModel::ProgressPermille() const {
    // No report yet or an unknown size shows 0, and a size of 0 is never divided by.
    if (!lastProgress_ || backupSize_ <= 0) return 0;
    // Clamping keeps the result within 0..1000: a 2000-byte backup read to position 500 gives 250,
    // and a position past the end gives 1000.
    const std::int64_t read = std::clamp<std::int64_t>(lastProgress_->position, 0, backupSize_);
    return static_cast<int>(read * 1000 / backupSize_);
}

Status FormModel::StatusOf(const JobEnd &end) const {
    // A system failure outranks a stop, and a stop outranks the core's outcome.
    if (!end.failure.empty()) {
        Status failed = MakeStatus(StatusReason::Failed, StatusKind::Error);
        failed.detail = end.failure;
        return failed;
    }
    if (end.stopped) {
        // Without any progress report there is no register to name.
        if (!lastProgress_) return MakeStatus(StatusReason::Stopped, StatusKind::Information);
        Status stopped = MakeStatus(StatusReason::StoppedInRegister, StatusKind::Information);
        stopped.modeIndex = ModeIndexOf(lastProgress_->mode);
        stopped.registerNumber = lastProgress_->registerNumber;
        return stopped;
    }
    if (end.outcome) return StatusOfOutcome(*end.outcome);
    // An end carrying none of the three is reported as a failure without detail.
    return MakeStatus(StatusReason::Failed, StatusKind::Error);
}

void FormModel::JobEnded(const JobEnd &end) {
    // An end arriving while idle is ignored, so a repeated end changes nothing.
    if (state_ == JobState::Idle) return;
    state_ = JobState::Idle;
    // lastProgress_ is left as it is, so a stopped job's status can name the last register
    // reported.
    status_ = StatusOf(end);
    // Open Folder shows what a finished job wrote, and only a folder that is there.
    if (end.outcome && end.outcome->end == ExportEnd::Done && !end.stopped && end.failure.empty() &&
        directoryExists_(jobOutputDirectory_))
        folderToOpen_ = jobOutputDirectory_;
}

void FormModel::OpenFolderFailed() {
    // folderToOpen_ stays set, so Open Folder stays enabled and the detail names the folder that
    // could not be shown.
    status_ = MakeStatus(StatusReason::OpenFolderFailed, StatusKind::Error);
    status_.detail = folderToOpen_;
}

}  // namespace varnex::form
