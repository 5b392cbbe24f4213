// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The page's entry into the core: one export job on files in emscripten's
// file system, run by the page's worker (web/worker.js). Every message of the
// job goes to the worker as it is given, as the core's bytes.
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <cstdint>
#include <exception>
#include <string_view>

#include "varnex/export.h"

namespace {

// Hands one message to the worker (Module.onJobMessage) as a copy of its bytes.
// clang-format off
EM_JS(void, varnex_web_message, (const char *text, int length), {
    Module['onJobMessage'](HEAPU8.slice(text, text + length));
});
// clang-format on

// What the worker gets back: the job's end in the low bits, then whether an
// output file failed and whether data was lost; kJobFailed when the job
// could not run to its end.
constexpr int kOutputFailed = 1 << 8;
constexpr int kDataLost = 1 << 9;
constexpr int kJobFailed = -1;

int ResultCode(const varnex::ExportOutcome &outcome) {
    int code = static_cast<int>(outcome.end);
    if (outcome.outputFailed) code |= kOutputFailed;
    if (outcome.dataLost) code |= kDataLost;
    return code;
}

}  // namespace

// Converts the backup at backupPath into outputDirectory with the window
// program's mode mask and option flags; with isoDates the dates and times are
// ISO's, else the page's regional settings (platform/web) apply.
extern "C" EMSCRIPTEN_KEEPALIVE int varnex_web_export(const char *backupPath,
                                                      const char *outputDirectory,
                                                      std::uint32_t modeMask,
                                                      std::uint32_t optionFlags, int isoDates) {
    varnex::ExportRequest request;
    request.backupFilePath = backupPath;
    request.outputDirectory = outputDirectory;
    request.modeMask = modeMask;
    request.optionFlags = optionFlags;
    request.regional = varnex::RegionalSettings::FromProcessLocale();
    if (isoDates != 0) request.regional.UseIsoDates();
    try {
        return ResultCode(varnex::RunExport(request, [](std::string_view text) {
            varnex_web_message(text.data(), static_cast<int>(text.size()));
        }));
    } catch (const std::exception &) {
        return kJobFailed;
    }
}
