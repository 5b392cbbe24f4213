// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The jobs of the library's entries: RunExportJob and ReadRecordsJob choose
// the job's output (the line form, JSON Lines, the file forms, or the
// caller's record sink); ExportBackup is the design's C entry, which takes
// the regional settings from the process locale.
#include <string>

#include "csv_writer.h"
#include "export_jobs.h"
#include "job.h"
#include "json_writer.h"
#include "line_writer.h"
#include "modes.h"
#include "output_files.h"
#include "platform_paths.h"
#include "request_settings.h"
#include "standard_files.h"
#include "system_regional.h"
#include "varnex/export.h"
#include "varnex/jvbdec.h"
#include "varnex/records.h"
#include "workbook_writer.h"

namespace varnex {
namespace {

// The caller's record sink as the job's output.
class RecordSinkOutput final : public RecordOutput {
public:
    using Sink = std::function<void(const Record &record)>;
    explicit RecordSinkOutput(const Sink &sink) : sink_(sink) {}

    RecordVerdict Prepare(const Record &record) override {
        record_ = &record;
        return {};
    }
    void Write() override {
        if (sink_) sink_(*record_);
    }

private:
    const Sink &sink_;
    const Record *record_ = nullptr;
};

// An output that counts what passes through it on to another.
class CountedOutput final : public RecordOutput {
public:
    CountedOutput(RecordOutput &output, JobTally &tally) : output_(output), tally_(tally) {}

    bool Takes(Mode mode) const override { return output_.Takes(mode); }
    RecordVerdict Prepare(const Record &record) override { return output_.Prepare(record); }
    void Write() override {
        output_.Write();
        ++tally_.records;
    }
    void EndRegister(Mode mode) override {
        output_.EndRegister(mode);
        ++tally_.registers;
    }
    void EndMode(Mode mode) override { output_.EndMode(mode); }
    void EndJob() override { output_.EndJob(); }
    void Flush() override { output_.Flush(); }
    bool AnyFailed() const override { return output_.AnyFailed(); }

private:
    RecordOutput &output_;
    JobTally &tally_;
};

ExportOutcome RunCounted(const JobSettings &settings, const Messages &messages, File backup,
                         RecordOutput &output, JobTally &tally) {
    CountedOutput counted(output, tally);
    try {
        const ExportOutcome outcome = RunJob(settings, messages, std::move(backup), counted);
        tally.problems = outcome.problems;
        return outcome;
    } catch (const ExportStopped &) {
        // A stopped job tells what it had met so far all the same.
        tally.problems = messages.ProblemCount();
        throw;
    }
}

bool WantsJsonLines(const ExportRequest &request) {
    return !request.listOnly &&
           (!request.jsonLinesPath.empty() || static_cast<bool>(request.jsonLinesStream));
}

// The modes whose spreadsheet files have as many text columns as their
// widest record has texts.
constexpr std::uint32_t kCountedTextModes =
    VARNEX_MODE_BUSINESS | VARNEX_MODE_PERSONAL | VARNEX_MODE_CONTACTS;

// The text columns of the spreadsheet files: a first walk that writes and
// tells nothing, so that every address file's header is as wide as its widest
// record while no more than one record is held. It visits the same modes as
// the job, since where a register is found depends on the modes searched
// before it.
TextColumnCounts CountTextColumns(const ExportRequest &request) {
    TextColumnCounter counter;
    File backup = File::OpenForReading(request.backupFilePath);
    if ((request.modeMask & kCountedTextModes) == 0 || !backup.IsOpen()) return {};
    const MessageSink silent = [](std::string_view) {};
    const Messages messages(silent);
    RunJob({request.modeMask, false, request.stopRequested, {}}, messages, std::move(backup),
           counter);
    return counter.Counts();
}

// The files of the standard, spreadsheet and workbook forms; the standard
// form always writes memos as single files, the workbook holds them as sheets.
ExportOutcome RunFileForms(const ExportRequest &request, const JobSettings &settings,
                           const Messages &messages, File backup, JobTally &tally) {
    const bool standard = request.optionFlags & VARNEX_OPTION_STANDARD_FILES;
    const bool workbook = !(request.optionFlags & VARNEX_OPTION_SPREADSHEET_CSV) &&
                          (request.optionFlags & VARNEX_OPTION_WORKBOOK);
    const MemoFiles memos = LineSettingsOf(request.optionFlags).memos;
    OutputFiles outputs(request.outputDirectory, {}, true, backup.Identity(), messages);
    if (standard) {
        StandardFilesWriter writer(outputs, request.regional.decimalSeparator,
                                   memos.tarvicExtensions, backup.ModificationTime());
        return RunCounted(settings, messages, std::move(backup), writer, tally);
    }
    if (workbook) {
        WorkbookWriter writer(outputs, WorkbookFileName(request.backupFilePath),
                              CountTextColumns(request));
        return RunCounted(settings, messages, std::move(backup), writer, tally);
    }
    CsvWriter writer(outputs, request.regional.decimalSeparator, memos, CountTextColumns(request));
    return RunCounted(settings, messages, std::move(backup), writer, tally);
}

bool WantsFileForms(const ExportRequest &request) {
    return !request.listOnly &&
           (request.optionFlags & (VARNEX_OPTION_STANDARD_FILES | VARNEX_OPTION_SPREADSHEET_CSV |
                                   VARNEX_OPTION_WORKBOOK));
}

}  // namespace

ExportOutcome RunExportJob(const ExportRequest &request, const MessageSink &sink, JobTally &tally) {
    const Messages messages(sink);
    File backup = File::OpenForReading(request.backupFilePath);
    if (!backup.IsOpen()) {
        messages.FileNotFound(request.backupFilePath);
        return {ExportEnd::BackupNotOpened, false};
    }
    const JobSettings settings{request.modeMask, request.listOnly, request.stopRequested,
                               request.progress};
    // No output file may be the backup itself, wherever it lies.
    const FileIdentity backupIdentity = backup.Identity();
    if (WantsJsonLines(request)) {
        JsonWriter writer(request.jsonLinesPath, request.jsonLinesStream, backupIdentity, messages);
        return RunCounted(settings, messages, std::move(backup), writer, tally);
    }
    if (WantsFileForms(request))
        return RunFileForms(request, settings, messages, std::move(backup), tally);
    const LineSettings line = LineSettingsOf(request.optionFlags);
    OutputFiles outputs(request.outputDirectory, line, !request.listOnly, backupIdentity, messages);
    LineWriter writer(line, request.regional, outputs);
    return RunCounted(settings, messages, std::move(backup), writer, tally);
}

ExportOutcome ReadRecordsJob(const RecordJob &job, const MessageSink &messageSink,
                             JobTally &tally) {
    const Messages messages(messageSink);
    File backup = File::OpenForReading(job.backupFilePath);
    if (!backup.IsOpen()) {
        messages.FileNotFound(job.backupFilePath);
        return {ExportEnd::BackupNotOpened, false};
    }
    RecordSinkOutput output(job.records);
    return RunCounted({job.modeMask, false, job.stopRequested, job.progress}, messages,
                      std::move(backup), output, tally);
}

}  // namespace varnex

// The design's entry: the job's messages as terminated texts, the regional
// settings of the process locale, and nothing that could end the process
// passes out of it (a failure of the job ends it without a further message).
extern "C" void ExportBackup(const char *outputDirectory, const char *backupFilePath,
                             int32_t modeMask, int32_t optionFlags, MessageProc messageProc,
                             void *context) {
    try {
        varnex::ExportRequest request;
        request.outputDirectory = outputDirectory != nullptr ? outputDirectory : "";
        request.backupFilePath = backupFilePath != nullptr ? backupFilePath : "";
        request.modeMask = static_cast<std::uint32_t>(modeMask);
        request.optionFlags = static_cast<std::uint32_t>(optionFlags);
        request.regional = varnex::ProcessRegionalSettings();
        varnex::JobTally tally;
        varnex::RunExportJob(
            request,
            [&](std::string_view text) {
                if (messageProc == nullptr) return;
                const std::string terminated(text);
                messageProc(terminated.c_str(), context);
            },
            tally);
    } catch (...) {  // NOLINT(bugprone-empty-catch): the entry has no way to report it
    }
}
