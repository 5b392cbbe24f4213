#include "command_line.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

#include "varnex/jvbdec.h"

namespace varnex::cli {

namespace {

constexpr ArgumentError kInvalidFileType{"Error: Invalid parameter for -t"};
constexpr ArgumentError kInvalidMode{"Error: Invalid parameter for -c"};
constexpr ArgumentError kTooManyParameters{"Error: Too many parameters"};
constexpr ArgumentError kMissingJsonFile{"Error: Missing file for --json"};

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

// A backup file name without an extension gets ".jvb".
bool HasExtension(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    return dot != std::string_view::npos && path.find('/', dot) == std::string_view::npos;
}

enum class ArgumentState { Plain, FileTypeValues, ModeValues };

class ArgumentReader {
public:
    // An error when the argument ends the program.
    std::optional<ArgumentError> Take(std::string_view argument) {
        if (jsonPathNext_) {
            jsonPathNext_ = false;
            settings_.jsonLinesPath = std::string(argument);
            return std::nullopt;
        }
        if (state_ != ArgumentState::Plain) {
            if (const std::optional<std::int32_t> value = ReadInteger(argument))
                return state_ == ArgumentState::FileTypeValues ? TakeFileType(*value)
                                                               : TakeMode(*value);
        }
        return TakeOptionOrPositional(argument);
    }

    // An error when the arguments ended too early.
    std::optional<ArgumentError> Finish() const {
        if (jsonPathNext_) return kMissingJsonFile;
        return std::nullopt;
    }

    const JobSettings &Settings() const { return settings_; }

private:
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
            default:
                return kInvalidFileType;
        }
    }

    std::optional<ArgumentError> TakeMode(std::int32_t mode) {
        if (mode < 1 || mode > static_cast<std::int32_t>(kModeMaskValues.size()))
            return kInvalidMode;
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
        } else if (argument == "--json") {
            jsonPathNext_ = true;
        } else if (argument == "-t") {
            state_ = ArgumentState::FileTypeValues;
        } else if (argument == "-c") {
            state_ = ArgumentState::ModeValues;
            // Only the first "-c" drops the all-modes default; a later one clears
            // the mask again only when the numbers given have selected all nine.
            if (settings_.modeMask == VARNEX_MODE_ALL) settings_.modeMask = 0;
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
                settings_.outputPath = argument;
                return std::nullopt;
            default:
                return kTooManyParameters;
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
