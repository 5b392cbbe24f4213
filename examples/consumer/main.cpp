// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// Uses the installed Varnex library from C++ (varnex::v1), in two ways:
//   varnex_consumer <jvb file> <output directory>   converts every mode into
//       TXT files, printing the job's messages as they come;
//   varnex_consumer --records <jvb file>             prints one line per record,
//       writing no file.
// The C++ interface is written in the headers over the C one; it reports how
// a job ended as a value and throws only when the library refuses a request
// (varnex::Error) or memory runs out (std::bad_alloc).
#include <varnex/export.h>
#include <varnex/records.h>

#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <string_view>

namespace {

void PrintMessage(std::string_view text) {
    std::printf("%.*s\n", static_cast<int>(text.size()), text.data());
}

int ExitCodeOf(const varnex::ExportOutcome &outcome) {
    std::fflush(stdout);  // the counts come after the messages
    std::fprintf(stderr, "%llu record(s) in %llu register(s)\n",
                 static_cast<unsigned long long>(outcome.records),
                 static_cast<unsigned long long>(outcome.registers));
    return outcome.end == varnex::ExportEnd::Done && !outcome.outputFailed ? 0 : 1;
}

int Convert(const char *backup, const char *outputDirectory) {
    varnex::ExportRequest request;
    request.backupFilePath = backup;
    request.outputDirectory = outputDirectory;
    request.form = varnex::ExportForm::Text;
    request.regional = varnex::RegionalSettings::FromProcessLocale();
    return ExitCodeOf(varnex::RunExport(request, PrintMessage));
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
        const std::string firstLine = first.substr(0, first.find_first_of("\r\n"));
        if (!firstLine.empty()) line += " " + firstLine;
    }
    std::printf("%s\n", line.c_str());
}

int ListRecords(const char *backup) {
    return ExitCodeOf(varnex::ReadRecords({backup, VARNEX_MODE_ALL}, PrintRecord, PrintMessage));
}

}  // namespace

int main(int argc, char **argv) {
    if (argc != 3) {
        std::fprintf(stderr,
                     "usage: varnex_consumer <jvb file> <output directory>\n"
                     "       varnex_consumer --records <jvb file>\n");
        return 2;
    }
    std::printf("Varnex library %s\n", varnex_version_string());
    try {
        if (std::string_view(argv[1]) == "--records") return ListRecords(argv[2]);
        return Convert(argv[1], argv[2]);
    } catch (const varnex::Error &error) {
        std::fprintf(stderr, "varnex: %s\n", error.what());
    } catch (const std::bad_alloc &) {
        std::fprintf(stderr, "varnex: out of memory\n");
    }
    return 1;
}
