#include "job.h"

namespace varnex {

ExportOutcome RunExport(const ExportRequest &, const MessageSink &sink) {
    sink("Error! not built yet");
    return {ExportEnd::NotSupported, false};
}

RegionalSettings RegionalSettings::FromProcessLocale() { return {}; }

}  // namespace varnex
