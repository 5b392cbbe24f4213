// The two entries of the core: the C entry ExportBackup, which takes the
// regional settings from the process locale, and helpers of the C++ entry.
#include <string>

#include "platform_paths.h"
#include "varnex/export.h"
#include "varnex/jvbdec.h"

namespace varnex {

// A truncated backup gives 1; a backup not opened or not supported gives 2. A run that ended Done
// or with NoDataItem gives 2 when output failed or data was lost, otherwise 0: for example, Done
// with outputFailed set gives 2.
int ExitCodeOf(const ExportOutcome &outcome) {
    switch (outcome.end) {
        case ExportEnd::TruncatedBackup:
            return 1;
        case ExportEnd::BackupNotOpened:
        case ExportEnd::NotSupported:
            return 2;
        case ExportEnd::Done:
        case ExportEnd::NoDataItem:
            break;
    }
    return outcome.outputFailed || outcome.dataLost ? 2 : 0;
}

std::size_t ExtensionStart(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos) return std::string_view::npos;
    // A dot followed anywhere by one of platform::kExtensionStoppers starts no extension, so the
    // path is taken to have none.
    if (path.find_first_of(platform::kExtensionStoppers, dot) != std::string_view::npos)
        return std::string_view::npos;
    return dot;
}

}  // namespace varnex

extern "C" void ExportBackup(const char *outputDirectory, const char *backupFilePath,
                             int32_t modeMask, int32_t optionFlags, MessageProc messageProc,
                             void *context) {
    varnex::ExportRequest request;
    // Null pointers become empty strings.
    request.outputDirectory = outputDirectory != nullptr ? outputDirectory : "";
    request.backupFilePath = backupFilePath != nullptr ? backupFilePath : "";
    request.modeMask = static_cast<std::uint32_t>(modeMask);
    request.optionFlags = static_cast<std::uint32_t>(optionFlags);
    request.regional = varnex::RegionalSettings::FromProcessLocale();
    // Each message is copied into a null-terminated string for the C callback; with a null
    // messageProc, messages are dropped.
    varnex::RunExport(request, [&](std::string_view text) {
        if (messageProc == nullptr) return;
        const std::string terminated(text);
        messageProc(terminated.c_str(), context);
    });
}
