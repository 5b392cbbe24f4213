// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// Small helpers shared by the tests: a temporary directory per test, reading
// files whole, running a program and collecting a job's messages.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "varnex/export.h"

namespace varnex::testing {

// A fresh directory below the system's temporary directory, removed with
// everything in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;
    const std::filesystem::path &Path() const { return path_; }
    std::string operator/(std::string_view name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// Bytes as part of a test name, which may hold only letters, digits and "_":
// letters and digits stay, every other byte becomes "_" and two hex digits;
// an empty text is "empty".
std::string NamePart(std::string_view bytes);

std::string ReadFile(const std::filesystem::path &path);
void WriteFile(const std::filesystem::path &path, std::string_view contents);
// Every regular file below root, as paths relative to it with "/" between
// names, sorted.
std::vector<std::string> ListFiles(const std::filesystem::path &root);

struct ProcessResult {
    int exitCode = -1;
    std::string output;  // standard output and standard error, as written
};
// Runs program with args (no shell), in workingDirectory when it is not empty.
ProcessResult RunProgram(const std::string &program, const std::vector<std::string> &args,
                         const std::filesystem::path &workingDirectory = {});

// Runs a job and returns its messages in order.
struct JobRun {
    ExportOutcome outcome;
    std::vector<std::string> messages;
};
JobRun RunJob(const ExportRequest &request);

}  // namespace varnex::testing
