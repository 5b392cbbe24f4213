// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The C interface (varnex/varnex.h): checks a request, turns it into a job,
// runs it and tells the outcome as values. Nothing thrown inside the library
// passes out: every failure becomes a status.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <string_view>
#include <system_error>

#include "export_jobs.h"
#include "record_view.h"
#include "system_regional.h"
#include "text_encoding.h"
#include "varnex/varnex.h"

namespace varnex {
namespace {

// A structure of this version or of a later one whose further fields are all
// zero (so that nothing the caller asked for is left unread).
template <typename Structure>
bool SizeAccepted(const Structure &structure) {
    if (structure.size < sizeof(Structure)) return false;
    const auto *bytes = reinterpret_cast<const unsigned char *>(&structure);
    return std::all_of(bytes + sizeof(Structure), bytes + structure.size,
                       [](unsigned char byte) { return byte == 0; });
}

// The request's form as the caller's integer: the caller may have stored any
// value there, and only a known one may be read as a varnex_form.
static_assert(sizeof(varnex_form) == sizeof(std::int32_t));
std::int32_t FormOf(const varnex_request &request) {
    std::int32_t form = 0;
    std::memcpy(&form, &request.form, sizeof form);
    return form;
}

bool HasText(const char *text) {
    return text != nullptr && *text != '\0';
}

constexpr std::uint32_t kKnownModifiers =
    VARNEX_MODIFIER_SINGLE_MEMOS | VARNEX_MODIFIER_TARVIC_EXTENSIONS | VARNEX_MODIFIER_UTF8 |
    VARNEX_MODIFIER_CURRENT_DIRECTORY | VARNEX_MODIFIER_LIST_REGISTERS;

bool WritesIntoDirectory(const varnex_request &request) {
    return FormOf(request) != VARNEX_FORM_JSON_LINES &&
           !(request.modifiers & VARNEX_MODIFIER_LIST_REGISTERS);
}

bool RegionalAccepted(const varnex_regional *regional) {
    if (regional == nullptr) return true;
    if (!SizeAccepted(*regional)) return false;
    return regional->user_locale_formats != 0 ||
           (regional->short_date_pattern != nullptr && regional->long_time_pattern != nullptr);
}

bool ReadRequestAccepted(const varnex_request *request) {
    // An empty backup path names a file that cannot be opened: the job says so.
    return request != nullptr && SizeAccepted(*request) && request->backup_path != nullptr &&
           (request->modes & ~std::uint32_t{VARNEX_MODE_ALL}) == 0;
}

bool ExportRequestAccepted(const varnex_request *request) {
    if (!ReadRequestAccepted(request) || !RegionalAccepted(request->regional)) return false;
    if (FormOf(*request) < VARNEX_FORM_TEXT || FormOf(*request) > VARNEX_FORM_JSON_LINES)
        return false;
    if ((request->modifiers & ~kKnownModifiers) != 0) return false;
    const bool inCurrentDirectory = request->modifiers & VARNEX_MODIFIER_CURRENT_DIRECTORY;
    if (WritesIntoDirectory(*request) && !inCurrentDirectory && !HasText(request->output_directory))
        return false;
    const bool jsonLines = FormOf(*request) == VARNEX_FORM_JSON_LINES &&
                           !(request->modifiers & VARNEX_MODIFIER_LIST_REGISTERS);
    return !jsonLines || request->on_json_lines != nullptr || HasText(request->json_lines_path);
}

// The option bits of the job for the form and modifiers of a request.
std::uint32_t OptionFlagsOf(const varnex_request &request) {
    std::uint32_t flags = 0;
    switch (FormOf(request)) {
        case VARNEX_FORM_PELTORA_CSV:
            flags = VARNEX_OPTION_PELTORA_CSV;
            break;
        case VARNEX_FORM_EXCEL_CSV:
            flags = VARNEX_OPTION_EXCEL_CSV;
            break;
        case VARNEX_FORM_STANDARD_FILES:
            flags = VARNEX_OPTION_STANDARD_FILES;
            break;
        case VARNEX_FORM_SPREADSHEET_CSV:
            flags = VARNEX_OPTION_SPREADSHEET_CSV;
            break;
        case VARNEX_FORM_WORKBOOK:
            flags = VARNEX_OPTION_WORKBOOK;
            break;
        default:
            break;
    }
    if (request.modifiers & VARNEX_MODIFIER_SINGLE_MEMOS) flags |= VARNEX_OPTION_SINGLE_MEMOS;
    if (request.modifiers & VARNEX_MODIFIER_TARVIC_EXTENSIONS)
        flags |= VARNEX_OPTION_TARVIC_EXTENSIONS;
    if (request.modifiers & VARNEX_MODIFIER_UTF8) flags |= VARNEX_OPTION_UTF8;
    return flags;
}

RegionalSettings RegionalOf(const varnex_regional *regional) {
    if (regional == nullptr) return ProcessRegionalSettings();
    RegionalSettings settings;
    if (regional->short_date_pattern != nullptr)
        settings.shortDatePattern = regional->short_date_pattern;
    if (regional->long_time_pattern != nullptr)
        settings.longTimePattern = regional->long_time_pattern;
    settings.decimalSeparator = regional->decimal_separator;
    settings.userLocaleFormats = regional->user_locale_formats != 0;
    return settings;
}

// The size of the backup file; 0 when it cannot be learnt.
std::uint64_t SizeOf(const char *path) {
    std::error_code error;
    const std::u8string utf8(reinterpret_cast<const char8_t *>(path));
    const std::uintmax_t size = std::filesystem::file_size(std::filesystem::path(utf8), error);
    return error ? 0 : static_cast<std::uint64_t>(size);
}

// The request's callbacks as the job's sinks. A callback that answers
// nonzero asks the job to stop before its next record.
class CallbackSinks {
public:
    explicit CallbackSinks(const varnex_request &request) : request_(request) {}

    MessageSink Messages() {
        return [this](std::string_view text) {
            if (request_.on_message == nullptr) return;
            const std::string terminated(text);
            Note(request_.on_message(terminated.c_str(), terminated.size(), request_.context));
        };
    }
    std::function<bool()> StopRequested() {
        return [this] {
            if (!stop_ && request_.should_stop != nullptr)
                Note(request_.should_stop(request_.context));
            return stop_;
        };
    }
    std::function<void(std::string_view)> JsonLines() {
        if (request_.on_json_lines == nullptr) return {};
        return [this](std::string_view bytes) {
            Note(request_.on_json_lines(bytes.data(), bytes.size(), request_.context));
        };
    }
    std::function<void(const Record &)> Records() {
        return [this](const Record &record) {
            if (request_.on_record == nullptr) return;
            const varnex_record view(record);
            Note(request_.on_record(&view, request_.context));
        };
    }
    // The job's reports before its records, for the progress callback.
    std::function<void(const ExportProgress &)> Progress() {
        if (request_.on_progress == nullptr) return {};
        return [this](const ExportProgress &where) {
            Progress(static_cast<std::uint64_t>(where.position),
                     static_cast<varnex_mode>(where.mode), where.registerNumber);
        };
    }
    // The first report, before the job reads anything: the size is learnt here.
    void Started() {
        if (request_.on_progress == nullptr) return;
        backupSize_ = SizeOf(request_.backup_path);
        Progress(0, VARNEX_NO_MODE, 0);
    }
    // The last report, when the job has run to its end.
    void Ended() { Progress(backupSize_, VARNEX_NO_MODE, 0); }

private:
    const varnex_request &request_;
    bool stop_ = false;
    std::uint64_t backupSize_ = 0;

    void Progress(std::uint64_t position, varnex_mode mode, std::int32_t registerNumber) {
        if (request_.on_progress == nullptr) return;
        varnex_progress progress{};
        progress.size = sizeof progress;
        progress.position = position;
        progress.backup_size = backupSize_;
        progress.mode = mode;
        progress.register_number = registerNumber;
        Note(request_.on_progress(&progress, request_.context));
    }

    void Note(int answer) {
        if (answer != 0) stop_ = true;
    }
};

varnex_end EndOf(ExportEnd end) {
    switch (end) {
        case ExportEnd::Done:
            return VARNEX_END_DONE;
        case ExportEnd::NoDataItem:
            return VARNEX_END_NO_DATA_ITEM;
        case ExportEnd::NotSupported:
            return VARNEX_END_NOT_SUPPORTED;
        case ExportEnd::TruncatedBackup:
            return VARNEX_END_TRUNCATED;
        case ExportEnd::BackupNotOpened:
            break;
    }
    return VARNEX_END_NONE;
}

// Fills the caller's outcome: the fields of this version, and zero in those
// of a later one.
void Tell(varnex_outcome *outcome, varnex_end end, const ExportOutcome &job,
          const JobTally &tally) {
    if (outcome == nullptr) return;
    const std::size_t size = outcome->size;
    std::memset(outcome, 0, size);
    outcome->size = size;
    outcome->end = end;
    outcome->output_failed = job.outputFailed ? 1 : 0;
    outcome->data_lost = job.dataLost ? 1 : 0;
    outcome->problems = static_cast<std::uint64_t>(tally.problems);
    outcome->records = tally.records;
    outcome->registers = tally.registers;
}

// Runs a job and turns how it ended, or what it threw, into a status.
template <typename Job>
varnex_status RunGuarded(varnex_outcome *outcome, Job &&job) {
    JobTally tally;
    try {
        const ExportOutcome result = job(tally);
        if (result.end == ExportEnd::BackupNotOpened) {
            Tell(outcome, VARNEX_END_NONE, result, tally);
            return VARNEX_ERROR_BACKUP_NOT_OPENED;
        }
        Tell(outcome, EndOf(result.end), result, tally);
        return VARNEX_OK;
    } catch (const ExportStopped &) {
        Tell(outcome, VARNEX_END_STOPPED, {}, tally);
        return VARNEX_OK;
    } catch (const std::bad_alloc &) {
        Tell(outcome, VARNEX_END_NONE, {}, tally);
        return VARNEX_ERROR_OUT_OF_MEMORY;
    } catch (...) {
        Tell(outcome, VARNEX_END_NONE, {}, tally);
        return VARNEX_ERROR_INTERNAL;
    }
}

bool OutcomeAccepted(const varnex_outcome *outcome) {
    return outcome == nullptr || outcome->size >= sizeof(varnex_outcome);
}

ExportRequest ExportRequestOf(const varnex_request &request, CallbackSinks &sinks) {
    ExportRequest job;
    job.backupFilePath = request.backup_path;
    const bool inCurrentDirectory = request.modifiers & VARNEX_MODIFIER_CURRENT_DIRECTORY;
    if (!inCurrentDirectory && request.output_directory != nullptr)
        job.outputDirectory = request.output_directory;
    job.modeMask = request.modes;
    job.optionFlags = OptionFlagsOf(request);
    job.regional = RegionalOf(request.regional);
    job.listOnly = request.modifiers & VARNEX_MODIFIER_LIST_REGISTERS;
    if (FormOf(request) == VARNEX_FORM_JSON_LINES) {
        job.jsonLinesStream = sinks.JsonLines();
        if (!job.jsonLinesStream) job.jsonLinesPath = request.json_lines_path;
    }
    job.stopRequested = sinks.StopRequested();
    job.progress = sinks.Progress();
    return job;
}

// Runs a job between two progress reports of its own: nothing read yet, and
// the whole file read when the job has ended.
template <typename Job>
ExportOutcome WithProgress(CallbackSinks &sinks, Job &&job) {
    sinks.Started();
    const ExportOutcome result = job();
    if (result.end != ExportEnd::BackupNotOpened) sinks.Ended();
    return result;
}

// Copies what convert makes of text into out as far as capacity allows and
// returns its whole size; 0 when memory ran out.
template <typename Convert>
std::size_t CopyConverted(const char *text, std::size_t size, char *out, std::size_t capacity,
                          Convert convert) {
    try {
        const std::string result = convert(std::string_view(text == nullptr ? "" : text, size));
        if (out != nullptr) std::copy_n(result.data(), std::min(capacity, result.size()), out);
        return result.size();
    } catch (...) {
        return 0;
    }
}

}  // namespace
}  // namespace varnex

varnex_status varnex_export(const varnex_request *request, varnex_outcome *outcome) {
    using namespace varnex;
    if (!ExportRequestAccepted(request) || !OutcomeAccepted(outcome))
        return VARNEX_ERROR_INVALID_ARGUMENT;
    CallbackSinks sinks(*request);
    return RunGuarded(outcome, [&](JobTally &tally) {
        const ExportRequest job = ExportRequestOf(*request, sinks);
        return WithProgress(sinks, [&] { return RunExportJob(job, sinks.Messages(), tally); });
    });
}

varnex_status varnex_read_records(const varnex_request *request, varnex_outcome *outcome) {
    using namespace varnex;
    if (!ReadRequestAccepted(request) || !OutcomeAccepted(outcome))
        return VARNEX_ERROR_INVALID_ARGUMENT;
    CallbackSinks sinks(*request);
    return RunGuarded(outcome, [&](JobTally &tally) {
        const RecordJob job{request->backup_path, request->modes, sinks.Records(),
                            sinks.StopRequested(), sinks.Progress()};
        return WithProgress(sinks, [&] { return ReadRecordsJob(job, sinks.Messages(), tally); });
    });
}

int varnex_process_regional(varnex_regional_callback callback, void *context) {
    if (callback == nullptr) return 0;
    // The C locale's formats when the process locale's cannot be had for
    // want of memory.
    varnex::RegionalSettings settings;
    try {
        settings = varnex::ProcessRegionalSettings();
    } catch (...) {  // NOLINT(bugprone-empty-catch): the defaults stand
    }
    const varnex_regional regional = varnex::detail::RegionalOf(settings);
    return callback(&regional, context);
}

size_t varnex_utf8_from_windows1252(const char *text, size_t size, char *out, size_t capacity) {
    return varnex::CopyConverted(text, size, out, capacity, varnex::Utf8OfWindows1252);
}

size_t varnex_utf8_for_display(const char *text, size_t size, char *out, size_t capacity) {
    return varnex::CopyConverted(text, size, out, capacity, varnex::DisplayTextOf);
}

int32_t varnex_version_number(void) {
    return VARNEX_VERSION_NUMBER;
}

const char *varnex_version_string(void) {
    return VARNEX_VERSION_STRING;
}

const char *varnex_status_text(varnex_status status) {
    switch (status) {
        case VARNEX_OK:
            return "done";
        case VARNEX_ERROR_INVALID_ARGUMENT:
            return "invalid argument";
        case VARNEX_ERROR_BACKUP_NOT_OPENED:
            return "the backup file could not be opened";
        case VARNEX_ERROR_OUT_OF_MEMORY:
            return "out of memory";
        case VARNEX_ERROR_INTERNAL:
            return "internal error";
        case VARNEX_STATUS_FORCE_INT32:
            break;
    }
    return "unknown status";
}
