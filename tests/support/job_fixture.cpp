// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include "job_fixture.h"

#include "test_platform.h"

namespace varnex::testing {

// dir_ is declared before backupPath_, so the scratch directory exists when the initializer calls
// ScratchPath; the body may use outName_ because every member is built by then.
JobFixture::JobFixture() : backupPath_(ScratchPath("backup.jvb")) {
    std::filesystem::create_directories(OutDir());
}

std::string JobFixture::ScratchPath(std::string_view name) const {
    return dir_.Path().string() + kSeparator + Native(std::string(name));
}

std::string JobFixture::OutDir() const {
    return ScratchPath(outName_);
}

// Only the new directory is made; a directory made under an earlier name stays in the scratch
// directory.
void JobFixture::SetOutName(std::string name) {
    outName_ = std::move(name);
    std::filesystem::create_directories(OutDir());
}

std::string JobFixture::Out(std::string_view name) const {
    return OutDir() + kSeparator + Native(std::string(name));
}

std::string JobFixture::Read(std::string_view name) const {
    return ReadFile(Out(name));
}

bool JobFixture::OutExists(std::string_view name) const {
    return std::filesystem::exists(Out(name));
}

std::vector<std::string> JobFixture::OutFiles() const {
    return ListFiles(OutDir());
}

void JobFixture::Write(const fixture::BackupBuilder &builder) const {
    builder.WriteFile(backupPath_);
}

void JobFixture::WritePlain(const fixture::Bytes &plain) const {
    fixture::WriteStoredFile(backupPath_, plain);
}

// The request takes a copy of the fixture's regional settings as they stand at this call, so
// changes must come before it.
ExportRequest JobFixture::Request(std::uint32_t modes, std::uint32_t options) const {
    ExportRequest request;
    request.outputDirectory = OutDir();
    request.backupFilePath = backupPath_;
    request.modeMask = modes;
    request.optionFlags = options;
    request.regional = regional;
    return request;
}

ExportRequest JobFixture::ListRequest(std::uint32_t modes) const {
    ExportRequest request = Request(modes);
    request.listOnly = true;
    return request;
}

// Each call writes the backup file anew over the one before, then runs the job on it.
JobRun JobFixture::Export(const fixture::BackupBuilder &builder, std::uint32_t modes,
                          std::uint32_t options) const {
    Write(builder);
    return RunJob(Request(modes, options));
}

}  // namespace varnex::testing
