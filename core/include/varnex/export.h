// Varnex decoder core, C++ entry.
//
// RunExport runs the same job as ExportBackup, but takes the regional settings
// as a value (so that the result never depends on the machine's locales) and
// tells its caller how the job ended. It never ends the process and never
// prints: every message goes to the sink, in order. Exceptions thrown by the
// sink pass out of RunExport after every file and buffer of the job has been
// released.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "varnex/jvbdec.h"

namespace varnex {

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
};

struct ExportRequest {
    std::string outputDirectory;
    std::string backupFilePath;
    std::uint32_t modeMask = VARNEX_MODE_ALL;
    std::uint32_t optionFlags = 0;
    RegionalSettings regional;
    // List the registers found instead of converting them: the same search and
    // record walk, one line per register, and no file or directory written.
    bool listOnly = false;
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
};

using MessageSink = std::function<void(std::string_view text)>;

ExportOutcome RunExport(const ExportRequest &request, const MessageSink &sink);

// Exit code of the console program for an outcome: 0 for a job that ran to its
// end with "Done." or the no-data warning, 1 for the fatal stop, 2 when the
// backup file could not be opened, nothing it holds could be found, an
// output file could not be written, or some data was not converted whole.
int ExitCodeOf(const ExportOutcome &outcome);

// Where the extension of a path begins: the position of its last "." when no
// path separator follows it, or std::string_view::npos when it has none.
std::size_t ExtensionStart(std::string_view path);

}  // namespace varnex
