// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// Varnex decoder core, C++ entry.
//
// RunExport runs the same job as ExportBackup, but takes the regional settings
// as a value (so that the result never depends on the machine's locales) and
// tells its caller how the job ended. It never ends the process and never
// prints: every message goes to the sink, in order. Exceptions thrown by the
// sink pass out of RunExport after every file and buffer of the job has been
// released.
//
// The C++ interface is written in this header over the C interface
// (varnex/varnex.h) and compiled into the program that uses it: the library's
// binary interface is the C one alone, so the types below can gain fields
// without breaking programs built against an older library. Everything lies
// in the inline namespace varnex::v1; an incompatible change of these types
// would come as varnex::v2.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

#include "varnex/api.h"
#include "varnex/jvbdec.h"
#include "varnex/varnex.h"

// The functions written in these headers stay inside each program or library
// that uses them, so that two of them built against different versions of the
// headers never share one copy (Windows binaries share no inline code).
#if (defined(__GNUC__) || defined(__clang__)) && !defined(_WIN32)
#define VARNEX_INLINE inline __attribute__((visibility("hidden")))
#else
#define VARNEX_INLINE inline
#endif

namespace varnex {
inline namespace v1 {

// Regional formats of dates, times and amounts. The patterns are strftime
// patterns; the defaults are those of the C locale (03/05/24, 09:30:00, ".").
struct RegionalSettings {
    std::string shortDatePattern = "%m/%d/%y";
    std::string longTimePattern = "%H:%M:%S";
    char decimalSeparator = '.';
    // Dates and times as the operating system formats them for the user's
    // regional settings; the two patterns are then not used. On Windows the
    // short date and the long time come from the user's locale this way.
    bool userLocaleFormats = false;

    // The user's settings: on POSIX systems the process locale (nl_langinfo
    // D_FMT and T_FMT, localeconv); on Windows the user's locale (short date,
    // long time, decimal separator).
    static RegionalSettings FromProcessLocale();

    // Dates as 2024-03-05 and times as 09:30:00 whatever the locale; the
    // decimal separator stays as it is.
    void UseIsoDates() {
        shortDatePattern = "%Y-%m-%d";
        longTimePattern = "%H:%M:%S";
        userLocaleFormats = false;
    }
};

// The output form of a job: exactly one (varnex_form).
enum class ExportForm : std::uint8_t {
    Text = VARNEX_FORM_TEXT,
    PeltoraCsv = VARNEX_FORM_PELTORA_CSV,
    ExcelCsv = VARNEX_FORM_EXCEL_CSV,
    StandardFiles = VARNEX_FORM_STANDARD_FILES,
    SpreadsheetCsv = VARNEX_FORM_SPREADSHEET_CSV,
    Workbook = VARNEX_FORM_WORKBOOK,
    JsonLines = VARNEX_FORM_JSON_LINES,
};

// The modes, in the internal order (varnex/records.h).
enum class Mode : std::uint8_t;

// Where a running job is: told before every record it reads
// (varnex_progress).
struct ExportProgress {
    std::int64_t position = 0;  // offset of the record in the backup file
    Mode mode{};
    int registerNumber = 0;  // as the messages count registers: 1, 2, ...
};

struct ExportRequest {
    // Empty: the current directory.
    std::string outputDirectory;
    std::string backupFilePath;
    std::uint32_t modeMask = VARNEX_MODE_ALL;
    ExportForm form = ExportForm::Text;
    // VARNEX_MODIFIER_SINGLE_MEMOS, _TARVIC_EXTENSIONS and _UTF8.
    std::uint32_t modifiers = 0;
    // The older way to choose form and modifiers: the VARNEX_OPTION_* bits of
    // varnex/jvbdec.h, whose precedence decides the form. When any is set,
    // form and modifiers are not used.
    std::uint32_t optionFlags = 0;
    RegionalSettings regional;
    // List the registers found instead of converting them: the same search and
    // record walk, one line per register, and no file or directory written.
    bool listOnly = false;
    // The JSON Lines form instead of the line form: every record as one JSON
    // object on a line of its own, handed to jsonLinesStream when it is set,
    // else written to the file jsonLinesPath, created anew when its first
    // record is written. No other file is written; the output directory and
    // the line options are not used. Either chooses the form on its own.
    std::string jsonLinesPath;
    std::function<void(std::string_view bytes)> jsonLinesStream;
    // Asked between two records; when it answers true the job stops there and
    // RunExport throws ExportStopped (no summary is given). May be called from
    // the job's thread while another thread sets what it answers.
    std::function<bool()> stopRequested;
    // Told where the job is, before every record and on the job's thread;
    // changes nothing the job writes or says.
    std::function<void(const ExportProgress &)> progress;
};

// Thrown out of RunExport when the request's stopRequested asked the job to
// stop; every file and buffer of the job has been released by then.
class VARNEX_API ExportStopped : public std::exception {
public:
    const char *what() const noexcept override { return "export stopped"; }
};

// Thrown when the library refuses a request (an unknown form or modifier)
// or fails for a reason of its own; memory
// exhaustion comes as std::bad_alloc.
class VARNEX_API Error : public std::runtime_error {
public:
    explicit Error(varnex_status status)
        : std::runtime_error(varnex_status_text(status)), status_(status) {}
    varnex_status Status() const noexcept { return status_; }

private:
    varnex_status status_;
};

// How a job ended. The summary values tell which summary message was given.
enum class ExportEnd {
    Done,             // "Done."
    NoDataItem,       // "Warning: No data item for conversion"
    NotSupported,     // "Error! This software not yet support this JVB file! ..."
    BackupNotOpened,  // "Error:  File not found (...)"; no summary
    TruncatedBackup,  // "Out of file (1|2|3)": the fatal stop; no summary
};

struct ExportOutcome {
    ExportEnd end = ExportEnd::Done;
    bool outputFailed = false;  // some output file could not be created or written
    // Some data of the backup was not converted whole: "Register is
    // incomplete", "Record is incomplete", "Record is too long" or "Record
    // length is zero" was delivered.
    bool dataLost = false;
    // How many messages told of a file not written or of data not converted
    // whole: the messages behind outputFailed and dataLost.
    long problems = 0;
    std::uint64_t records = 0;    // records decoded and handed to the output
    std::uint64_t registers = 0;  // registers walked
};

using MessageSink = std::function<void(std::string_view text)>;

// ----- Written over the C interface -----

namespace detail {

// The C callbacks of one call: each runs the caller's function and keeps what
// it throws, asking the job to stop; once one has thrown, none is run again.
struct Callbacks {
    const MessageSink *messages = nullptr;
    const ExportRequest *request = nullptr;
    std::exception_ptr failure;

    template <typename Function>
    int Guarded(Function &&function) noexcept {
        if (failure) return 1;
        try {
            function();
            return 0;
        } catch (...) {
            failure = std::current_exception();
            return 1;
        }
    }

    static Callbacks &Of(void *context) { return *static_cast<Callbacks *>(context); }

    static int OnMessage(const char *text, std::size_t size, void *context) {
        Callbacks &self = Of(context);
        return self.Guarded([&] {
            if (self.messages != nullptr && *self.messages) (*self.messages)({text, size});
        });
    }
    static int OnJsonLines(const char *bytes, std::size_t size, void *context) {
        Callbacks &self = Of(context);
        return self.Guarded([&] { self.request->jsonLinesStream({bytes, size}); });
    }
    static int ShouldStop(void *context) {
        Callbacks &self = Of(context);
        if (self.failure) return 1;
        bool stop = false;
        if (self.Guarded([&] { stop = self.request->stopRequested(); }) != 0) return 1;
        return stop ? 1 : 0;
    }
    // The reports before the records; the first and the last report, which
    // name no record, are not passed on.
    static int OnProgress(const varnex_progress *progress, void *context) {
        if (progress->mode == VARNEX_NO_MODE) return Of(context).failure ? 1 : 0;
        const ExportProgress where{static_cast<std::int64_t>(progress->position),
                                   static_cast<Mode>(progress->mode), progress->register_number};
        Callbacks &self = Of(context);
        return self.Guarded([&] { self.request->progress(where); });
    }
};

// The form that the VARNEX_OPTION_* bits choose: standard files win over
// spreadsheet CSV, which wins over the workbook, Peltora CSV, Excel CSV; none
// gives TXT lines.
VARNEX_INLINE varnex_form FormOfOptionFlags(std::uint32_t flags) {
    if (flags & VARNEX_OPTION_STANDARD_FILES) return VARNEX_FORM_STANDARD_FILES;
    if (flags & VARNEX_OPTION_SPREADSHEET_CSV) return VARNEX_FORM_SPREADSHEET_CSV;
    if (flags & VARNEX_OPTION_WORKBOOK) return VARNEX_FORM_WORKBOOK;
    if (flags & VARNEX_OPTION_PELTORA_CSV) return VARNEX_FORM_PELTORA_CSV;
    if (flags & VARNEX_OPTION_EXCEL_CSV) return VARNEX_FORM_EXCEL_CSV;
    return VARNEX_FORM_TEXT;
}

VARNEX_INLINE std::uint32_t ModifiersOfOptionFlags(std::uint32_t flags) {
    std::uint32_t modifiers = 0;
    if (flags & VARNEX_OPTION_SINGLE_MEMOS) modifiers |= VARNEX_MODIFIER_SINGLE_MEMOS;
    if (flags & VARNEX_OPTION_TARVIC_EXTENSIONS) modifiers |= VARNEX_MODIFIER_TARVIC_EXTENSIONS;
    if (flags & VARNEX_OPTION_UTF8) modifiers |= VARNEX_MODIFIER_UTF8;
    return modifiers;
}

constexpr std::uint32_t kOptionBits = VARNEX_OPTION_PELTORA_CSV | VARNEX_OPTION_EXCEL_CSV |
                                      VARNEX_OPTION_TARVIC_EXTENSIONS | VARNEX_OPTION_SINGLE_MEMOS |
                                      VARNEX_OPTION_UTF8 | VARNEX_OPTION_STANDARD_FILES |
                                      VARNEX_OPTION_SPREADSHEET_CSV | VARNEX_OPTION_WORKBOOK;

VARNEX_INLINE ExportEnd EndOf(varnex_end end) {
    switch (end) {
        case VARNEX_END_NO_DATA_ITEM:
            return ExportEnd::NoDataItem;
        case VARNEX_END_NOT_SUPPORTED:
            return ExportEnd::NotSupported;
        case VARNEX_END_TRUNCATED:
            return ExportEnd::TruncatedBackup;
        default:
            return ExportEnd::Done;
    }
}

// The outcome of a call, or what it throws: the callbacks' own exception
// first, then the library's failures; a stop asked for gives ExportStopped.
VARNEX_INLINE ExportOutcome OutcomeOf(varnex_status status, const varnex_outcome &outcome,
                                      const Callbacks &callbacks) {
    if (callbacks.failure) std::rethrow_exception(callbacks.failure);
    if (status == VARNEX_ERROR_BACKUP_NOT_OPENED) return {ExportEnd::BackupNotOpened};
    if (status == VARNEX_ERROR_OUT_OF_MEMORY) throw std::bad_alloc();
    if (status != VARNEX_OK) throw Error(status);
    if (outcome.end == VARNEX_END_STOPPED) throw ExportStopped();
    return {EndOf(outcome.end),     outcome.output_failed != 0,
            outcome.data_lost != 0, static_cast<long>(outcome.problems),
            outcome.records,        outcome.registers};
}

VARNEX_INLINE varnex_regional RegionalOf(const RegionalSettings &settings) {
    varnex_regional regional{};
    regional.size = sizeof regional;
    regional.short_date_pattern = settings.shortDatePattern.c_str();
    regional.long_time_pattern = settings.longTimePattern.c_str();
    regional.decimal_separator = settings.decimalSeparator;
    regional.user_locale_formats = settings.userLocaleFormats ? 1 : 0;
    return regional;
}

VARNEX_INLINE void ChooseForm(const ExportRequest &request, varnex_request &out) {
    const std::uint32_t flags = request.optionFlags & kOptionBits;
    out.form = flags != 0 ? FormOfOptionFlags(flags) : static_cast<varnex_form>(request.form);
    out.modifiers = flags != 0 ? ModifiersOfOptionFlags(flags) : request.modifiers;
    if (!request.jsonLinesPath.empty() || request.jsonLinesStream)
        out.form = VARNEX_FORM_JSON_LINES;
    if (request.listOnly) out.modifiers |= VARNEX_MODIFIER_LIST_REGISTERS;
    if (request.outputDirectory.empty()) out.modifiers |= VARNEX_MODIFIER_CURRENT_DIRECTORY;
}

}  // namespace detail

VARNEX_INLINE RegionalSettings RegionalSettings::FromProcessLocale() {
    RegionalSettings settings;
    varnex_process_regional(
        [](const varnex_regional *regional, void *context) {
            auto &out = *static_cast<RegionalSettings *>(context);
            out.shortDatePattern = regional->short_date_pattern;
            out.longTimePattern = regional->long_time_pattern;
            out.decimalSeparator = regional->decimal_separator;
            out.userLocaleFormats = regional->user_locale_formats != 0;
            return 0;
        },
        &settings);
    return settings;
}

VARNEX_INLINE ExportOutcome RunExport(const ExportRequest &request, const MessageSink &sink) {
    detail::Callbacks callbacks;
    callbacks.messages = &sink;
    callbacks.request = &request;
    const varnex_regional regional = detail::RegionalOf(request.regional);
    varnex_request call;
    varnex_request_init(&call);
    call.backup_path = request.backupFilePath.c_str();
    call.output_directory = request.outputDirectory.c_str();
    call.json_lines_path = request.jsonLinesPath.empty() ? nullptr : request.jsonLinesPath.c_str();
    call.modes = request.modeMask & VARNEX_MODE_ALL;  // further bits are not modes
    detail::ChooseForm(request, call);
    call.regional = &regional;
    call.on_message = detail::Callbacks::OnMessage;
    if (request.jsonLinesStream) call.on_json_lines = detail::Callbacks::OnJsonLines;
    if (request.stopRequested) call.should_stop = detail::Callbacks::ShouldStop;
    if (request.progress) call.on_progress = detail::Callbacks::OnProgress;
    call.context = &callbacks;
    varnex_outcome outcome;
    varnex_outcome_init(&outcome);
    const varnex_status status = varnex_export(&call, &outcome);
    return detail::OutcomeOf(status, outcome, callbacks);
}

}  // namespace v1
}  // namespace varnex
