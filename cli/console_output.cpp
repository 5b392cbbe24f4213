#include "console_output.h"

#include <algorithm>
#include <array>

#include "console_line.h"
#include "console_platform.h"
#include "varnex/version.h"

namespace varnex::cli {

namespace {

constexpr std::string_view kTitleLine =
    "varnexcl v" VARNEX_DISPLAY_VERSION " - converts organizer backup files (JVB) to text files";
constexpr std::string_view kCreditLine =
    "Varnex project - reads the backup file only, never changes it";

constexpr std::array<std::string_view, 18> kUsageLines = {
    "Syntax: varnexcl [-s][-b][-t <filetype>][-c <m1> ...] <jvb file> <output path>",
    "",
    " -s           Memo files are exported as single files",
    " -b           Tarvic files use the extensions .bas, .app and .inc",
    "",
    " -t<filetype> specifies the export file type",
    "        filetype: 1 - TXT (default)",
    "                  2 - Peltora CSV",
    "                  3 - Excel CSV",
    "",
    " -c<m1>,...   specifies the modes to export. Multiple modes can be concatenated",
    "            mode: 1 - Schedule        4 - Business        7 - Memo",
    "                  2 - Todo            5 - Personal        8 - Sketch",
    "                  3 - Reminder        6 - Contacts        9 - Expense",
    "                  default: all",
    "",
    "Example call:",
    kExampleLine,
};

}  // namespace

void WriteLine(std::string_view text) {
    if (!PutConsoleLine(text)) throw StandardOutputFailed();
}

std::string ShownOnTerminal(std::string_view message) {
    std::string shown(message);
    std::replace_if(
        shown.begin(), shown.end(),
        [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return byte < 0x20 || byte == 0x7F;
        },
        '?');
    return shown;
}

void PrintTitleLine() {
    WriteLine(kTitleLine);
}

void PrintBanner() {
    WriteLine(kTitleLine);
    WriteLine(kCreditLine);
    WriteLine("");
}

void PrintUsage() {
    for (std::string_view line : kUsageLines) WriteLine(line);
}

}  // namespace varnex::cli
