// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// varnexcl: converts a JVB backup file into text files from the command line.
// Prints a banner, reads the arguments into one export job, runs it and prints
// every message of the job on standard output (standard error when standard
// output carries the records), one line per message.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "command_line.h"
#include "console_line.h"
#include "console_output.h"
#include "console_program.h"
#include "exit_codes.h"
#include "varnex/export.h"

namespace {

using varnex::cli::ArgumentError;
using varnex::cli::JobSettings;

bool HasArgument(std::span<const std::string_view> arguments, std::string_view name) {
    return std::find(arguments.begin(), arguments.end(), name) != arguments.end();
}

// "--help" or "-h" anywhere asks for the usage text, and "--version" anywhere
// for the title line: whatever else was typed, the user asks about the
// program, not for a job. Help wins over the version.
bool AsksForHelp(std::span<const std::string_view> arguments) {
    return HasArgument(arguments, "--help") || HasArgument(arguments, "-h");
}

bool AsksForVersion(std::span<const std::string_view> arguments) {
    return HasArgument(arguments, "--version") && !AsksForHelp(arguments);
}

void WriteRecords(std::string_view bytes) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size())
        throw varnex::cli::StandardOutputFailed();
}

// Runs the job; its messages go to messageStream, one line each.
int RunJob(const JobSettings &settings, std::FILE *messageStream) {
    varnex::ExportRequest request;
    request.outputDirectory = settings.outputPath;
    request.backupFilePath = settings.backupFilePath;
    request.modeMask = settings.modeMask;
    request.optionFlags = settings.optionFlags;
    request.listOnly = settings.listOnly;
    request.regional = varnex::RegionalSettings::FromProcessLocale();
    if (settings.isoDates) request.regional.UseIsoDates();
    if (settings.jsonLinesPath == varnex::cli::kStandardOutputName)
        request.jsonLinesStream = WriteRecords;
    else if (settings.jsonLinesPath)
        request.jsonLinesPath = *settings.jsonLinesPath;
    const varnex::ExportOutcome outcome = varnex::RunExport(
        request, [&](std::string_view text) { varnex::cli::WriteLine(text, messageStream); });
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0)
        throw varnex::cli::StandardOutputFailed();
    return varnex::cli::ExitCodeOf(outcome);
}

int RunProgram(std::span<const std::string_view> arguments) {
    // "--json -": standard output carries the records and nothing else, so
    // every line the program prints goes to standard error, whatever else the
    // arguments hold.
    std::FILE *const lineStream = varnex::cli::RecordsOnStandardOutput(arguments) ? stderr : stdout;
    if (AsksForVersion(arguments)) {
        varnex::cli::PrintVersion(lineStream);
        return 0;
    }
    if (arguments.empty()) {
        varnex::cli::PrintBanner(lineStream);
        varnex::cli::PrintUsage(lineStream);
        return 0;
    }
    if (AsksForHelp(arguments)) {
        varnex::cli::PrintBanner(lineStream);
        varnex::cli::PrintUsage(lineStream);
        varnex::cli::PrintFurtherOptions(lineStream);
        return 0;
    }
    const std::variant<JobSettings, ArgumentError> read = varnex::cli::ReadArguments(arguments);
    varnex::cli::PrintBanner(lineStream);
    if (const auto *error = std::get_if<ArgumentError>(&read)) {
        varnex::cli::WriteLine(error->message, lineStream);
        return 1;
    }
    return RunJob(std::get<JobSettings>(read), lineStream);
}

}  // namespace

namespace varnex::cli {

int RunConsoleProgram(std::span<const std::string> arguments) {
    try {
        const std::vector<std::string_view> views(arguments.begin(), arguments.end());
        return RunProgram(views);
    } catch (const StandardOutputFailed &) {
        return 1;
    } catch (const std::exception &error) {
        // Not a message of the job (e.g. memory exhaustion): standard output
        // carries only the job's lines, so this goes to standard error. It is
        // the last line, so a failure to write it changes nothing.
        PutConsoleLine(std::string("varnexcl: ") + error.what(), stderr);
        return 1;
    }
}

}  // namespace varnex::cli
