// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include "output_files.h"

#include <algorithm>

#include "paths.h"
#include "platform_paths.h"

namespace varnex {
namespace {

// A path without an extension is kept whole.
std::string WithoutExtension(const std::string &path) {
    const std::size_t start = ExtensionStart(path);
    return start == std::string::npos ? path : path.substr(0, start);
}

std::string ExtensionOf(const std::string &path) {
    const std::size_t start = ExtensionStart(path);
    return start == std::string::npos ? std::string() : path.substr(start);
}

// Contacts and Memo: the mode's file name with "_" and the register number
// in front of its extension.
std::string NumberedFileName(Mode mode, int registerNumber) {
    // For a mode whose file name were "A.csv" and register 3, this gives "A_3.csv".
    const std::string name(InfoOf(mode).fileName);
    return WithoutExtension(name) + "_" + std::to_string(registerNumber) + ExtensionOf(name);
}

}  // namespace

// An empty directory gives the bare name, a path relative to the current directory.
std::string JoinPath(std::string_view directory, std::string_view name) {
    std::string path(directory);
    if (!path.empty()) path.push_back(platform::kPathSeparator);
    path.append(name);
    return path;
}

// The mode's extension is replaced by the given one, and the register number is added only for
// modes with a file per register: "A.csv" with ".txt" and register 3 gives "A_3.txt".
std::string FormFileName(Mode mode, int registerNumber, std::string_view extension) {
    const std::string name = WithoutExtension(std::string(InfoOf(mode).fileName));
    if (!InfoOf(mode).filePerRegister) return name + std::string(extension);
    return name + "_" + std::to_string(registerNumber) + std::string(extension);
}

OutputFiles::OutputFiles(std::string outputDirectory, const LineSettings &line, bool writeFiles,
                         FileIdentity backupFile, const Messages &messages)
    : outputDirectory_(std::move(outputDirectory)),
      line_(line),
      writeFiles_(writeFiles),
      backupFile_(backupFile),
      messages_(messages) {}

std::string OutputFiles::SketchPicturePath(int sketchNumber) const {
    return JoinPath(outputDirectory_, SketchPictureName(sketchNumber));
}

const Directory *OutputFiles::OutputDirectory(int &error) {
    // Opened on first need and kept; after a failure the handle stays closed, so the next call
    // tries again.
    if (!outputDirectoryHandle_.IsOpen())
        outputDirectoryHandle_ = Directory::Open(outputDirectory_, error);
    return outputDirectoryHandle_.IsOpen() ? &outputDirectoryHandle_ : nullptr;
}

void OutputFiles::Report(const std::string &path, int error) {
    // The lines gathered before this failure are written, and their own
    // failure told, first.
    Flush();
    // Marks the job as having failed output, whatever the later writes do.
    anyFailed_ = true;
    messages_.CannotWrite(path, error);
}

void OutputFiles::ReportFailure(const std::string &path, int error,
                                std::unordered_set<std::string> *reported) {
    // A null set tells every failure; otherwise each path is told only the first time it fails.
    if (reported == nullptr || reported->insert(path).second) Report(path, error);
}

OutputFiles::LineTarget OutputFiles::LineTargetOf(Mode mode, int registerNumber) {
    if (!writeFiles_) return LineTarget::Nowhere;
    // Single memos go to their own files, never to the open output file.
    if (mode == Mode::Memo && line_.memos.single) return LineTarget::MemoFile;
    // An open output file is taken as the target without comparing its name.
    if (outputFile_.IsOpen()) return LineTarget::OutputFile;
    const std::string name = InfoOf(mode).filePerRegister ? NumberedFileName(mode, registerNumber)
                                                          : std::string(InfoOf(mode).fileName);
    return OpenOutputFile(name, line_.fileHead) ? LineTarget::OutputFile : LineTarget::Nowhere;
}

bool OutputFiles::OpenOutputFile(const std::string &name, std::string_view head) {
    // Set before opening, so a failure report names the file that was tried.
    outputFileName_ = name;
    int error = 0;
    const Directory *directory = OutputDirectory(error);
    File file = directory != nullptr ? directory->CreateFile(name, backupFile_, error) : File();
    if (!file.IsOpen()) {
        ReportOutputFailure(error);
        return false;
    }
    outputFile_ = BufferedFile(std::move(file));
    // The head is the first bytes of each newly opened file, such as the byte order mark of UTF-8
    // Excel CSV.
    AppendToOutputFile({reinterpret_cast<const std::uint8_t *>(head.data()), head.size()});
    return true;
}

void OutputFiles::ReportOutputFailure(int error) {
    // Through pathsReported_, repeated failures of one output file give one message.
    ReportFailure(JoinPath(outputDirectory_, outputFileName_), error, &pathsReported_);
}

void OutputFiles::Flush() {
    int error = 0;
    if (!outputFile_.Flush(error)) ReportOutputFailure(error);
}

void OutputFiles::WriteToFile(const std::string &name, std::string_view head,
                              std::span<const std::uint8_t> bytes) {
    if (!writeFiles_) return;
    // A write to another name closes the current file first; a head is written only when a file is
    // opened.
    if (outputFile_.IsOpen() && name != outputFileName_) CloseOutputFile();
    if (!outputFile_.IsOpen() && !OpenOutputFile(name, head)) return;
    AppendToOutputFile(bytes);
}

void OutputFiles::WriteToOpenFile(const std::string &name, std::span<const std::uint8_t> bytes) {
    // Bytes for a file that is not the open one are dropped without a report.
    if (outputFile_.IsOpen() && name == outputFileName_) AppendToOutputFile(bytes);
}

void OutputFiles::AppendToOutputFile(std::span<const std::uint8_t> bytes) {
    int error = 0;
    if (!outputFile_.Append(bytes, error)) ReportOutputFailure(error);
}

void OutputFiles::CloseOutputFile() {
    if (!outputFile_.IsOpen()) return;
    int error = 0;
    if (!outputFile_.Close(error)) ReportOutputFailure(error);
}

void OutputFiles::ReportFileFailure(const std::string &name, int error) {
    if (writeFiles_) ReportFailure(JoinPath(outputDirectory_, name), error, &pathsReported_);
}

void OutputFiles::EndRegister() {
    // Most registers wrote no single memo: nothing to let go.
    if (memoDirectory_.registerNumber != 0) memoDirectory_ = MemoDirectory{};
}

OutputFiles::MemoDirectory &OutputFiles::MemoDirectoryOf(int registerNumber) {
    // A new register starts with empty name records; its memos go to a subdirectory named by the
    // register number.
    if (memoDirectory_.registerNumber != registerNumber) {
        memoDirectory_ = MemoDirectory{};
        memoDirectory_.registerNumber = registerNumber;
        memoDirectory_.path = JoinPath(outputDirectory_, std::to_string(registerNumber));
    }
    return memoDirectory_;
}

MemoName OutputFiles::LineMemoName(std::span<const std::uint8_t> line) const {
    return {MemoFileName(line, line_.memos.tarvicExtensions), line_.texts, NameRule::Exact};
}

void OutputFiles::ReportMemoFailure(MemoDirectory &directory, const std::string &fileName,
                                    int error) {
    // Each file name fails with a message only once per register directory.
    if (directory.names.FirstFailureOf(fileName)) Report(JoinPath(directory.path, fileName), error);
}

void OutputFiles::WriteMemoFile(int registerNumber, const MemoName &memo,
                                std::span<const std::uint8_t> text) {
    if (!writeFiles_) return;
    MemoDirectory &directory = MemoDirectoryOf(registerNumber);
    int error = 0;
    if (!directory.handle.IsOpen()) {
        // Made again for every memo until it exists, as a memo may come after
        // the cause of a failure has gone.
        if (const Directory *output = OutputDirectory(error))
            directory.handle =
                output->OpenOrMakeSubdirectory(std::to_string(registerNumber), error);
    }
    const std::string name = PlatformFileName(memo.text, memo.encoding, memo.rule);
    if (!directory.handle.IsOpen()) {
        // With no directory, the failure is told under the name the memo would get; as nothing was
        // written, every memo of one name gives that same name and a single message.
        ReportMemoFailure(directory, directory.names.UnwrittenName(name, memo.rule), error);
        return;
    }
    std::string fileName;
    // Create picks the free variant; fileName receives the name tried last, whether or not the
    // file opened.
    File file = directory.names.Create(DirectoryFileSystem(directory.handle, backupFile_), name,
                                       memo.rule, fileName, error);
    // A failed creation and a failed write are both told under that last name.
    if (!file.IsOpen() || !file.Write(text, error)) ReportMemoFailure(directory, fileName, error);
}

void OutputFiles::WritePicture(int sketchNumber, std::span<const std::uint8_t> picture) {
    if (!writeFiles_) return;
    // Pictures are numbered through the job, so each name comes only once.
    const std::string name = SketchPictureName(sketchNumber);
    const std::string path = JoinPath(outputDirectory_, name);
    int error = 0;
    const Directory *directory = OutputDirectory(error);
    File file = directory != nullptr ? directory->CreateFile(name, backupFile_, error) : File();
    // Failures are told without deduplication, as each picture name occurs once.
    if (!file.IsOpen() || !file.Write(picture, error)) Report(path, error);
}

}  // namespace varnex
