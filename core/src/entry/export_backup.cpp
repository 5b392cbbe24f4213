// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The entries of the core: RunExport and ReadRecords choose the job's output
// (the line form, JSON Lines, or the caller's record sink); ExportBackup is
// the C entry, which takes the regional settings from the process locale.
#include <string>

#include "csv_writer.h"
#include "job.h"
#include "json_writer.h"
#include "line_writer.h"
#include "modes.h"
#include "output_files.h"
#include "platform_paths.h"
#include "request_settings.h"
#include "standard_files.h"
#include "varnex/export.h"
#include "varnex/jvbdec.h"
#include "varnex/records.h"
#include "workbook_writer.h"

namespace varnex {
namespace {

// The caller's record sink as the job's output.
class RecordSinkOutput final : public RecordOutput {
public:
    explicit RecordSinkOutput(const RecordSink &sink) : sink_(sink) {}

    RecordVerdict Prepare(const Record &record) override {
        record_ = &record;
        return {};
    }
    void Write() override {
        if (sink_) sink_(*record_);
    }

private:
    const RecordSink &sink_;
    const Record *record_ = nullptr;
};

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
                           const Messages &messages, File backup) {
    const bool standard = request.optionFlags & VARNEX_OPTION_STANDARD_FILES;
    const bool workbook = !(request.optionFlags & VARNEX_OPTION_SPREADSHEET_CSV) &&
                          (request.optionFlags & VARNEX_OPTION_WORKBOOK);
    const MemoFiles memos = LineSettingsOf(request.optionFlags).memos;
    OutputFiles outputs(request.outputDirectory, {}, true, backup.Identity(), messages);
    if (standard) {
        StandardFilesWriter writer(outputs, request.regional.decimalSeparator,
                                   memos.tarvicExtensions, backup.ModificationTime());
        return RunJob(settings, messages, std::move(backup), writer);
    }
    if (workbook) {
        WorkbookWriter writer(outputs, WorkbookFileName(request.backupFilePath),
                              CountTextColumns(request));
        return RunJob(settings, messages, std::move(backup), writer);
    }
    CsvWriter writer(outputs, request.regional.decimalSeparator, memos, CountTextColumns(request));
    return RunJob(settings, messages, std::move(backup), writer);
}

bool WantsFileForms(const ExportRequest &request) {
    return !request.listOnly &&
           (request.optionFlags & (VARNEX_OPTION_STANDARD_FILES | VARNEX_OPTION_SPREADSHEET_CSV |
                                   VARNEX_OPTION_WORKBOOK));
}

}  // namespace

ExportOutcome RunExport(const ExportRequest &request, const MessageSink &sink) {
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
        return RunJob(settings, messages, std::move(backup), writer);
    }
    if (WantsFileForms(request))
        return RunFileForms(request, settings, messages, std::move(backup));
    const LineSettings line = LineSettingsOf(request.optionFlags);
    OutputFiles outputs(request.outputDirectory, line, !request.listOnly, backupIdentity, messages);
    LineWriter writer(line, request.regional, outputs);
    return RunJob(settings, messages, std::move(backup), writer);
}

ExportOutcome ReadRecords(const ReadRequest &request, const RecordSink &records,
                          const MessageSink &messageSink) {
    const Messages messages(messageSink);
    File backup = File::OpenForReading(request.backupFilePath);
    if (!backup.IsOpen()) {
        messages.FileNotFound(request.backupFilePath);
        return {ExportEnd::BackupNotOpened, false};
    }
    RecordSinkOutput output(records);
    return RunJob({request.modeMask, false, {}, {}}, messages, std::move(backup), output);
}

}  // namespace varnex

extern "C" void ExportBackup(const char *outputDirectory, const char *backupFilePath,
                             int32_t modeMask, int32_t optionFlags, MessageProc messageProc,
                             void *context) {
    varnex::ExportRequest request;
    request.outputDirectory = outputDirectory != nullptr ? outputDirectory : "";
    request.backupFilePath = backupFilePath != nullptr ? backupFilePath : "";
    request.modeMask = static_cast<std::uint32_t>(modeMask);
    request.optionFlags = static_cast<std::uint32_t>(optionFlags);
    request.regional = varnex::RegionalSettings::FromProcessLocale();
    varnex::RunExport(request, [&](std::string_view text) {
        if (messageProc == nullptr) return;
        const std::string terminated(text);
        messageProc(terminated.c_str(), context);
    });
}
