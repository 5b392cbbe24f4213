// varnexcl: converts a JVB backup file into text files from the command line.
// Prints a banner, reads the arguments into one export job, runs it and prints
// every message of the job on standard output, one line per message.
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
#include "varnex/export.h"

namespace {

using varnex::cli::ArgumentError;
using varnex::cli::JobSettings;

bool IsOnlyArgument(std::span<const std::string_view> arguments, std::string_view name) {
    return arguments.size() == 1 && arguments.front() == name;
}

bool AsksForHelp(std::span<const std::string_view> arguments) {
    return arguments.empty() || IsOnlyArgument(arguments, "--help") ||
           IsOnlyArgument(arguments, "-h");
}

int RunJob(const JobSettings &settings) {
    varnex::ExportRequest request;
    request.outputDirectory = settings.outputPath;
    request.backupFilePath = settings.backupFilePath;
    request.modeMask = settings.modeMask;
    request.optionFlags = settings.optionFlags;
    request.listOnly = settings.listOnly;
    request.regional = varnex::RegionalSettings::FromProcessLocale();
    const bool toTerminal = varnex::cli::StandardOutputIsTerminal();
    const varnex::ExportOutcome outcome = varnex::RunExport(request, [&](std::string_view text) {
        varnex::cli::WriteLine(toTerminal ? varnex::cli::ShownOnTerminal(text) : std::string(text));
    });
    return varnex::ExitCodeOf(outcome);
}

int RunProgram(std::span<const std::string_view> arguments) {
    if (IsOnlyArgument(arguments, "--version")) {
        varnex::cli::PrintTitleLine();
        return 0;
    }
    varnex::cli::PrintBanner();
    if (AsksForHelp(arguments)) {
        varnex::cli::PrintUsage();
        return 0;
    }
    const std::variant<JobSettings, ArgumentError> read = varnex::cli::ReadArguments(arguments);
    if (const auto *error = std::get_if<ArgumentError>(&read)) {
        varnex::cli::WriteLine(error->message);
        return 1;
    }
    return RunJob(std::get<JobSettings>(read));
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
