// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include "test_support.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace varnex::testing {

// Worked example: "a b" gives "a_20b", and "_" itself gives "_5F", so two different inputs never
// share a name. The byte < 0x80 test keeps bytes above ASCII hex-encoded even where the locale's
// isalnum would accept them.
std::string NamePart(std::string_view bytes) {
    if (bytes.empty()) return "empty";
    constexpr std::string_view kHexDigits = "0123456789ABCDEF";
    std::string name;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 && byte < 0x80) {
            name += c;
        } else {
            name += '_';
            // The high nibble comes first, so byte 0xE9 becomes "_E9".
            name += kHexDigits[byte >> 4];
            name += kHexDigits[byte & 0x0F];
        }
    }
    return name;
}

TempDir::~TempDir() {
    // Every call below takes the error_code overload, so nothing throws from the destructor. Owner
    // permissions are added to each entry before removal so that read-only files and directories
    // can be deleted.
    std::error_code ignored;
    // Tests may take write permission away; give it back so that all can go.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
    }
    // Failures are swallowed, so a directory that cannot be removed stays behind without notice.
    std::filesystem::remove_all(path_, ignored);
}

std::string ReadFile(const std::filesystem::path &path) {
    // Binary mode keeps the bytes exactly, with no line-end translation on Windows.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteFile(const std::filesystem::path &path, std::string_view contents) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    // The stream state is checked only after the write, so a failed open and a failed write give
    // the same error.
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::vector<std::string> ListFiles(const std::filesystem::path &root) {
    std::vector<std::string> files;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(root))
        if (entry.is_regular_file()) {
            // "/" between names and UTF-8 on every platform.
            const std::u8string name =
                std::filesystem::relative(entry.path(), root).generic_u8string();
            files.emplace_back(name.begin(), name.end());
        }
    // Sorting makes the result independent of the order the directory iterator yields entries in.
    std::sort(files.begin(), files.end());
    return files;
}

JobRun RunJob(const ExportRequest &request) {
    JobRun run;
    // The callback appends into run by reference, so the messages keep the order in which the job
    // gives them.
    run.outcome =
        RunExport(request, [&](std::string_view text) { run.messages.emplace_back(text); });
    return run;
}

}  // namespace varnex::testing
