// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// Fuzz target for a whole export job: the input is a backup file, run with a
// mode mask, option flags, output form, regional patterns and an output path
// taken from its first three bytes.
//
// Input layout:
//   bytes 0-1  little-endian; bits 0-8 the mode mask, bits 9-13 the option
//              flags (1, 2, 4, 8 and 16), bit 14 the register listing, bit 15
//              an output directory about 4000 bytes deep in path length
//   byte 2     bits 0-1 the regional patterns: C, day.month.year, 12-hour
//              with designator, or "," as decimal separator; bits 2-3 the
//              output form: the line forms of the option flags, the standard
//              files (-t 4), the spreadsheet CSV files (-t 5), or JSON Lines
//              handed to a stream that drops them
//   then       the backup file's stored bytes
//
// Each input gets a fresh temporary directory holding the backup file and the
// output directory "out". After the job every file and directory below the
// temporary root must lie inside "out" (the backup file and the directories
// leading to "out" apart), the backup file must be unchanged, a listing or a
// JSON Lines job must have written nothing, and every JSON Lines record must
// be one line ending in LF; anything else aborts.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

#include "varnex/export.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const std::string &what) {
    std::fprintf(stderr, "fuzz_export: %s\n", what.c_str());
    std::abort();
}

// A fresh directory below the temporary directory, removed with all it holds.
class ScratchRoot {
public:
    ScratchRoot() {
        std::string pattern = (fs::temp_directory_path() / "varnex-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) Fail("cannot make a temporary directory");
        path_ = pattern;
    }
    ~ScratchRoot() {
        std::error_code error;
        fs::remove_all(path_, error);
    }
    ScratchRoot(const ScratchRoot &) = delete;
    ScratchRoot &operator=(const ScratchRoot &) = delete;
    const fs::path &Path() const { return path_; }

private:
    fs::path path_;
};

std::string ReadWhole(const fs::path &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool LiesInside(const fs::path &path, const fs::path &directory) {
    const fs::path relative = path.lexically_relative(directory);
    return !relative.empty() && *relative.begin() != "..";
}

constexpr unsigned kListingBit = 1u << 14;
constexpr unsigned kLongPathBit = 1u << 15;

enum class Form { Lines, StandardFiles, SpreadsheetCsv, JsonLines };

varnex::RegionalSettings RegionalSet(unsigned choice) {
    varnex::RegionalSettings regional;
    switch (choice & 3u) {
        case 1:
            regional.shortDatePattern = "%d.%m.%Y";
            break;
        case 2:
            regional.shortDatePattern = "%m/%d/%Y";
            regional.longTimePattern = "%I:%M:%S %p";
            break;
        case 3:
            regional.shortDatePattern = "%Y-%m-%d";
            regional.decimalSeparator = ',';
            break;
        default:
            break;
    }
    return regional;
}

// Nested directories below root whose path is about 4000 bytes long, so that
// the output paths of the job pass the system's path length limit.
fs::path DeepDirectory(const fs::path &root) {
    fs::path path = root;
    while (path.native().size() < 3800) path /= std::string(200, 'd');
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 3) return 0;
    const unsigned choice = data[0] | (data[1] << 8u);
    const std::string_view backup(reinterpret_cast<const char *>(data + 3), size - 3);

    const ScratchRoot root;
    const fs::path backupPath = root.Path() / "backup.jvb";
    const fs::path outputParent =
        (choice & kLongPathBit) ? DeepDirectory(root.Path()) : root.Path();
    const fs::path outputPath = outputParent / "out";
    {
        std::ofstream out(backupPath, std::ios::binary);
        out.write(backup.data(), static_cast<std::streamsize>(backup.size()));
        if (!out) Fail("cannot write the backup file");
    }
    fs::create_directories(outputPath);

    varnex::ExportRequest request;
    request.outputDirectory = outputPath.string();
    request.backupFilePath = backupPath.string();
    request.modeMask = choice & 0x1FFu;
    request.optionFlags = (choice >> 9) & 0x1Fu;
    request.listOnly = (choice & kListingBit) != 0;
    request.regional = RegionalSet(data[2]);
    const auto form = static_cast<Form>((data[2] >> 2) & 3u);
    switch (form) {
        case Form::StandardFiles:
            request.optionFlags |= VARNEX_OPTION_STANDARD_FILES;
            break;
        case Form::SpreadsheetCsv:
            request.optionFlags |= VARNEX_OPTION_SPREADSHEET_CSV;
            break;
        case Form::JsonLines:
            request.jsonLinesStream = [](std::string_view bytes) {
                if (bytes.empty() || bytes.find('\n') != bytes.size() - 1)
                    Fail("a JSON Lines record that is not one line");
            };
            break;
        case Form::Lines:
            break;
    }
    varnex::RunExport(request, [](std::string_view text) {
        if (text.empty()) Fail("empty message");
    });

    // Symbolic links are not followed: a link the job made would itself be
    // checked as an entry, and none is expected.
    for (const fs::directory_entry &entry : fs::recursive_directory_iterator(root.Path())) {
        const fs::path &path = entry.path();
        if (path == backupPath || path == outputPath || LiesInside(outputPath, path)) continue;
        if (!LiesInside(path, outputPath))
            Fail("written outside the output directory: " + path.string());
        if (entry.is_symlink()) Fail("symbolic link written: " + path.string());
    }
    if (!fs::is_regular_file(backupPath) || ReadWhole(backupPath) != backup)
        Fail("the backup file was changed");
    if (request.listOnly && !fs::is_empty(outputPath)) Fail("the listing wrote a file");
    if (form == Form::JsonLines && !fs::is_empty(outputPath)) Fail("a JSON Lines job wrote a file");
    return 0;
}
