// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include "command_line.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <vector>

#include "console_platform.h"
#include "path_syntax.h"
#include "varnex/jvbdec.h"

namespace varnex::cli {

namespace {

constexpr std::string_view kInvalidFileType = "Error: Invalid parameter for -t";
constexpr std::string_view kInvalidMode = "Error: Invalid parameter for -c";
constexpr std::string_view kTooManyParameters = "Error: Too many parameters";
constexpr std::string_view kUnknownOption = "Error: Unknown option ";
constexpr std::string_view kMissingJsonFile = "Error: Missing file for --json";

constexpr std::int64_t kLargestMagnitude =
    std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;

// Mask value of each mode number 1 to 9, in the users' numbering.
constexpr std::array<std::uint32_t, 9> kModeMaskValues = {
    VARNEX_MODE_SCHEDULE, VARNEX_MODE_TODO,     VARNEX_MODE_REMINDER,
    VARNEX_MODE_BUSINESS, VARNEX_MODE_PERSONAL, VARNEX_MODE_CONTACTS,
    VARNEX_MODE_MEMO,     VARNEX_MODE_SKETCH,   VARNEX_MODE_EXPENSE};

bool ConsumePrefix(std::string_view &text, std::string_view prefix) {
    if (!text.starts_with(prefix)) return false;
    text.remove_prefix(prefix.size());
    return true;
}

// Removes a hexadecimal prefix and returns the base of the digits that follow.
int ConsumeBase(std::string_view &text) {
    if (ConsumePrefix(text, "$") || ConsumePrefix(text, "x") || ConsumePrefix(text, "X") ||
        ConsumePrefix(text, "0x") || ConsumePrefix(text, "0X"))
        return 16;
    return 10;
}

// A backup file name without an extension gets ".jvb": a "." followed by a
// path separator (or a drive's ":") belongs to a directory name.
bool HasExtension(std::string_view path) {
    return ExtensionStart(path) != std::string_view::npos;
}

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// "-x" or "--name": one or two dashes and a letter. Such an argument is never
// taken as a file name, so that a mistyped option cannot become one; "-5" and
// "-" stay positional.
bool LooksLikeOption(std::string_view argument) {
    if (!ConsumePrefix(argument, "--") && !ConsumePrefix(argument, "-")) return false;
    return !argument.empty() && IsAsciiLetter(argument.front());
}

// The pieces of a comma-separated list; "7,,8" has an empty middle piece.
std::vector<std::string_view> SplitAtCommas(std::string_view list) {
    std::vector<std::string_view> pieces;
    for (std::size_t comma = list.find(','); comma != std::string_view::npos;
         comma = list.find(',')) {
        pieces.push_back(list.substr(0, comma));
        list.remove_prefix(comma + 1);
    }
    pieces.push_back(list);
    return pieces;
}

// The numbers of a comma-separated list such as "7,8", or nothing when the
// argument holds no comma or a piece is not numeric.
std::optional<std::vector<std::int32_t>> ReadNumberList(std::string_view argument) {
    if (argument.find(',') == std::string_view::npos) return std::nullopt;
    std::vector<std::int32_t> numbers;
    for (std::string_view piece : SplitAtCommas(argument)) {
        const std::optional<std::int32_t> number = ReadInteger(piece);
        if (!number) return std::nullopt;
        numbers.push_back(*number);
    }
    return numbers;
}

enum class ArgumentState { Plain, FileTypeValues, ModeValues };

class ArgumentReader {
public:
    // An error when the argument ends the program.
    std::optional<ArgumentError> Take(std::string_view argument) {
        if (jsonPathNext_) {
            jsonPathNext_ = false;
            // An empty name (an unset shell variable) names no file: taking it
            // as none would export text files into the current directory.
            if (argument.empty()) return ArgumentError{std::string(kMissingJsonFile)};
            settings_.jsonLinesPath = std::string(argument);
            return std::nullopt;
        }
        if (state_ != ArgumentState::Plain) {
            if (const std::optional<std::int32_t> value = ReadInteger(argument))
                return TakeValue(*value);
            if (state_ == ArgumentState::ModeValues) {
                if (const auto modes = ReadNumberList(argument)) return TakeValues(*modes);
            }
        }
        return TakeOptionOrPositional(argument);
    }

    // An error when the arguments ended too early.
    std::optional<ArgumentError> Finish() const {
        if (jsonPathNext_) return ArgumentError{std::string(kMissingJsonFile)};
        return std::nullopt;
    }

    const JobSettings &Settings() const { return settings_; }

private:
    std::optional<ArgumentError> TakeValue(std::int32_t value) {
        return state_ == ArgumentState::FileTypeValues ? TakeFileType(value) : TakeMode(value);
    }

    std::optional<ArgumentError> TakeValues(const std::vector<std::int32_t> &values) {
        for (std::int32_t value : values) {
            if (std::optional<ArgumentError> error = TakeValue(value)) return error;
        }
        return std::nullopt;
    }

    // The values written in one word with their option: "-t3", "-c7", "-c7,8".
    // Each must be a value, since nothing else can be meant there.
    std::optional<ArgumentError> TakeJoinedValues(std::string_view joined) {
        if (joined.empty()) return std::nullopt;
        const bool listAllowed = state_ == ArgumentState::ModeValues;
        const std::vector<std::string_view> pieces =
            listAllowed ? SplitAtCommas(joined) : std::vector<std::string_view>{joined};
        for (std::string_view piece : pieces) {
            const std::optional<std::int32_t> value = ReadInteger(piece);
            if (!value) return InvalidValue();
            if (std::optional<ArgumentError> error = TakeValue(*value)) return error;
        }
        return std::nullopt;
    }

    // The error for a joined value that is no number, by the option it follows.
    ArgumentError InvalidValue() const {
        return ArgumentError{
            std::string(state_ == ArgumentState::FileTypeValues ? kInvalidFileType : kInvalidMode)};
    }

    std::optional<ArgumentError> TakeFileType(std::int32_t fileType) {
        switch (fileType) {
            case 1:
                return std::nullopt;
            case 2:
                settings_.optionFlags |= VARNEX_OPTION_PELTORA_CSV;
                return std::nullopt;
            case 3:
                settings_.optionFlags |= VARNEX_OPTION_EXCEL_CSV;
                return std::nullopt;
            case 4:
                settings_.optionFlags |= VARNEX_OPTION_STANDARD_FILES;
                return std::nullopt;
            case 5:
                settings_.optionFlags |= VARNEX_OPTION_SPREADSHEET_CSV;
                return std::nullopt;
            case 6:
                settings_.optionFlags |= VARNEX_OPTION_WORKBOOK;
                return std::nullopt;
            default:
                return ArgumentError{std::string(kInvalidFileType)};
        }
    }

    std::optional<ArgumentError> TakeMode(std::int32_t mode) {
        if (mode < 1 || mode > static_cast<std::int32_t>(kModeMaskValues.size()))
            return ArgumentError{std::string(kInvalidMode)};
        settings_.modeMask |= kModeMaskValues[static_cast<std::size_t>(mode - 1)];
        return std::nullopt;
    }

    std::optional<ArgumentError> TakeOptionOrPositional(std::string_view argument) {
        if (argument == "-s") {
            settings_.optionFlags |= VARNEX_OPTION_SINGLE_MEMOS;
        } else if (argument == "-b") {
            settings_.optionFlags |= VARNEX_OPTION_TARVIC_EXTENSIONS;
        } else if (argument == "-u") {
            settings_.optionFlags |= VARNEX_OPTION_UTF8;
        } else if (argument == "-l") {
            settings_.listOnly = true;
        } else if (argument == "--iso-dates") {
            settings_.isoDates = true;
        } else if (argument == "--json") {
            jsonPathNext_ = true;
        } else if (ConsumePrefix(argument, "-t")) {
            state_ = ArgumentState::FileTypeValues;
            return TakeJoinedValues(argument);
        } else if (ConsumePrefix(argument, "-c")) {
            state_ = ArgumentState::ModeValues;
            // Only the first "-c" drops the all-modes default; a later one clears
            // the mask again only when the numbers given have selected all nine.
            if (settings_.modeMask == VARNEX_MODE_ALL) settings_.modeMask = 0;
            return TakeJoinedValues(argument);
        } else if (LooksLikeOption(argument)) {
            return ArgumentError{std::string(kUnknownOption) + std::string(argument)};
        } else {
            return TakePositional(argument);
        }
        return std::nullopt;
    }

    std::optional<ArgumentError> TakePositional(std::string_view argument) {
        switch (positionalCount_++) {
            case 0:
                settings_.backupFilePath = argument;
                if (!HasExtension(argument)) settings_.backupFilePath += ".jvb";
                return std::nullopt;
            case 1:
                settings_.outputPath = OutputFolderArgument(argument);
                return std::nullopt;
            default:
                return ArgumentError{std::string(kTooManyParameters)};
        }
    }

    JobSettings settings_;
    ArgumentState state_ = ArgumentState::Plain;
    int positionalCount_ = 0;
    bool jsonPathNext_ = false;  // "--json" was the last argument
};

}  // namespace

std::optional<std::int32_t> ReadInteger(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    const bool negative = ConsumePrefix(text, "-");
    if (!negative) ConsumePrefix(text, "+");
    const int base = ConsumeBase(text);
    // from_chars on an unsigned type accepts digits only: no second sign.
    std::uint64_t magnitude = 0;
    const char *end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, magnitude, base);
    if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
    const std::int64_t largest = negative ? kLargestMagnitude : kLargestMagnitude - 1;
    if (magnitude > static_cast<std::uint64_t>(largest)) return std::nullopt;
    const auto value = static_cast<std::int64_t>(magnitude);
    return static_cast<std::int32_t>(negative ? -value : value);
}

bool RecordsOnStandardOutput(std::span<const std::string_view> arguments) {
    // "--json" is never a value of "-t" or "-c" (it is no number), so every
    // "--json" that is not itself the file of the one before takes the next
    // argument as its file.
    bool toStandardOutput = false;
    for (std::size_t at = 0; at + 1 < arguments.size(); ++at) {
        if (arguments[at] != "--json") continue;
        ++at;
        toStandardOutput = arguments[at] == kStandardOutputName;
    }
    return toStandardOutput;
}

std::variant<JobSettings, ArgumentError> ReadArguments(
    std::span<const std::string_view> arguments) {
    ArgumentReader reader;
    for (std::string_view argument : arguments) {
        if (const std::optional<ArgumentError> error = reader.Take(argument)) return *error;
    }
    if (const std::optional<ArgumentError> error = reader.Finish()) return *error;
    return reader.Settings();
}

}  // namespace varnex::cli
