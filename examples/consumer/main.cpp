// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// Uses the installed Varnex core in two ways:
//   varnex_consumer <jvb file> <output directory>   converts every mode into
//       TXT files (the C entry), printing the job's messages as they come;
//   varnex_consumer --records <jvb file>             prints one line per record
//       (the record-level C++ entry), writing no file.
#include <varnex/jvbdec.h>
#include <varnex/records.h>
#include <varnex/version.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace {

struct JobLog {
    bool done = false;  // the last message was the summary "Done."
};

void PrintMessage(const char *text, void *context) {
    std::printf("%s\n", text);
    static_cast<JobLog *>(context)->done = std::strcmp(text, "Done.") == 0;
}

int Convert(const char *backup, const char *outputDirectory) {
    JobLog log;
    ExportBackup(outputDirectory, backup, VARNEX_MODE_ALL, 0, PrintMessage, &log);
    return log.done ? 0 : 1;
}

const char *NameOf(varnex::Mode mode) {
    static const char *const kNames[] = {"Schedule", "Reminder", "Todo",   "Business", "Personal",
                                         "Contacts", "Memo",     "Sketch", "Expense"};
    return kNames[static_cast<int>(mode) - 1];
}

// "Schedule 1.2 2024-05-01: Trip to the coast"
void PrintRecord(const varnex::Record &record) {
    std::string line = std::string(NameOf(record.mode)) + " " +
                       std::to_string(record.registerNumber) + "." +
                       std::to_string(record.recordIndex);
    if (record.date) {
        char date[16];
        std::snprintf(date, sizeof date, " %04d-%02d-%02d", record.date->year, record.date->month,
                      record.date->day);
        line += date;
    }
    line += ":";
    if (!record.texts.empty()) {
        const std::string first = varnex::Utf8FromWindows1252(record.texts.front());
        line += " " + first.substr(0, first.find('\r'));
    }
    std::printf("%s\n", line.c_str());
}

int ListRecords(const char *backup) {
    const varnex::ExportOutcome outcome =
        varnex::ReadRecords({backup, VARNEX_MODE_ALL}, PrintRecord, [](std::string_view text) {
            std::printf("%.*s\n", static_cast<int>(text.size()), text.data());
        });
    return outcome.end == varnex::ExportEnd::Done ? 0 : 1;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc != 3) {
        std::fprintf(stderr,
                     "usage: varnex_consumer <jvb file> <output directory>\n"
                     "       varnex_consumer --records <jvb file>\n");
        return 2;
    }
    std::printf("Varnex core %s\n", VARNEX_DISPLAY_VERSION);
    if (std::string_view(argv[1]) == "--records") return ListRecords(argv[2]);
    return Convert(argv[1], argv[2]);
}
