// varnexcl: converts a JVB backup file into text files from the command line.
// Prints a banner, reads the arguments into one export job, runs it and prints
// every message of the job on standard output, one line per message.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "command_line.h"
#include "console_output.h"
#include "console_program.h"
#include "exit_codes.h"
#include "varnex/export.h"

namespace {

using varnex::cli::ArgumentError;
using varnex::cli::JobSettings;

bool HasArgument(std::span<const std::string_view> arguments, std::string_view name) {
    return std::ranges::find(arguments, name) != arguments.end();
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

constexpr std::string_view kStandardOutputName = "-";

// "--json -": standard output carries the records, so the banner and the
// messages go to standard error.
bool RecordsOnStandardOutput(const JobSettings &settings) {
    return settings.jsonLinesPath == kStandardOutputName;
}

void WriteRecords(std::string_view bytes) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size())
        throw varnex::cli::StandardOutputFailed();
}

int RunJob(const JobSettings &settings) {
    std::FILE *const messageStream = RecordsOnStandardOutput(settings) ? stderr : stdout;
    varnex::ExportRequest request;
    request.outputDirectory = settings.outputPath;
    request.backupFilePath = settings.backupFilePath;
    request.modeMask = settings.modeMask;
    request.optionFlags = settings.optionFlags;
    request.listOnly = settings.listOnly;
    request.regional = varnex::RegionalSettings::FromProcessLocale();
    if (settings.isoDates) request.regional.UseIsoDates();
    if (RecordsOnStandardOutput(settings))
        request.jsonLinesStream = WriteRecords;
    else if (settings.jsonLinesPath)
        request.jsonLinesPath = *settings.jsonLinesPath;
    const bool toTerminal = varnex::cli::IsTerminal(messageStream);
    const varnex::ExportOutcome outcome = varnex::RunExport(request, [&](std::string_view text) {
        varnex::cli::WriteLine(toTerminal ? varnex::cli::ShownOnTerminal(text) : std::string(text),
                               messageStream);
    });
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0)
        throw varnex::cli::StandardOutputFailed();
    return varnex::cli::ExitCodeOf(outcome);
}

int RunProgram(std::span<const std::string_view> arguments) {
    if (AsksForVersion(arguments)) {
        varnex::cli::PrintTitleLine();
        return 0;
    }
    if (arguments.empty()) {
        varnex::cli::PrintBanner();
        varnex::cli::PrintUsage();
        return 0;
    }
    if (AsksForHelp(arguments)) {
        varnex::cli::PrintBanner();
        varnex::cli::PrintUsage();
        varnex::cli::PrintFurtherOptions();
        return 0;
    }
    const std::variant<JobSettings, ArgumentError> read = varnex::cli::ReadArguments(arguments);
    const auto *settings = std::get_if<JobSettings>(&read);
    std::FILE *const messageStream =
        settings != nullptr && RecordsOnStandardOutput(*settings) ? stderr : stdout;
    varnex::cli::PrintBanner(messageStream);
    if (const auto *error = std::get_if<ArgumentError>(&read)) {
        varnex::cli::WriteLine(error->message);
        return 1;
    }
    return RunJob(*settings);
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
        // carries only the job's lines, so this goes to standard error.
        std::fprintf(stderr, "varnexcl: %s\n", error.what());
        return 1;
    }
}

}  // namespace varnex::cli
