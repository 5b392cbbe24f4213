// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The scaffold of every test that runs a job: a scratch directory holding the
// backup file and the output directory, requests for them, and reading what
// the job wrote. Paths are in the platform's own form, as the job's messages
// name them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "backup_builder.h"
#include "test_support.h"
#include "varnex/export.h"

namespace varnex::testing {

class JobFixture {
public:
    JobFixture();

    // The scratch directory, removed with everything in it at the end.
    const std::filesystem::path &Scratch() const { return dir_.Path(); }
    // A path in the scratch directory; "/" between names becomes the platform's separator.
    std::string ScratchPath(std::string_view name) const;
    const std::string &BackupPath() const { return backupPath_; }

    // The output directory: "out" in the scratch directory unless it was moved
    // to another name there (which is then made).
    std::string OutDir() const;
    void SetOutName(std::string name);
    // A file in the output directory, named as the job's messages name it.
    std::string Out(std::string_view name) const;
    std::string Read(std::string_view name) const;
    bool OutExists(std::string_view name) const;
    // Every regular file below the output directory, with "/" between names, sorted.
    std::vector<std::string> OutFiles() const;

    // Writes the backup file (in the file's stored form).
    void Write(const fixture::BackupBuilder &builder) const;
    void WritePlain(const fixture::Bytes &plain) const;

    // A request for the backup file and the output directory, with the regional
    // settings of the fixture (the C locale's unless a test changes them).
    ExportRequest Request(std::uint32_t modes, std::uint32_t options = 0) const;
    ExportRequest ListRequest(std::uint32_t modes) const;
    // Writes the backup and runs a job of the modes and options on it.
    JobRun Export(const fixture::BackupBuilder &builder, std::uint32_t modes,
                  std::uint32_t options = 0) const;

    RegionalSettings regional;

private:
    TempDir dir_;
    std::string backupPath_;
    std::string outName_ = "out";
};

// The fixture as a GoogleTest fixture, for TEST_F.
class JobTest : public ::testing::Test, public JobFixture {};

}  // namespace varnex::testing
