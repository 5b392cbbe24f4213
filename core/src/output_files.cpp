/*
 * Routes encoded lines, raw bytes and sketch pictures into files inside the output directory.
 * WriteLine and WriteEncodedLine ask LineTargetOf where a line goes. With single memos, each Memo
 * line becomes a file of its own under a subdirectory named by its register number. Every other
 * line is appended to the one open BufferedFile, created at its first line, which whatever mode
 * comes next keeps receiving until CloseOutputFile. WriteToFile shares that open file and its
 * path, switching files when the name changes. Every failure passes through ReportFailure, which
 * flushes the gathered lines first and tells a path only once when a set of told paths is given.
 */
#include "output_files.h"

#include <algorithm>

#include "line_encoding.h"
#include "paths.h"
#include "platform_paths.h"
#include "text_encoding.h"

namespace varnex {
namespace {

// The first byte of a memo's first line that may be followed by one marker character.
constexpr std::uint8_t kTarvicLead = '!';

struct TarvicExtension {
    char marker;
    std::string_view extension;
};
// For example, a first line "! Main" gives "Main.bas" when the correction is asked.
constexpr TarvicExtension kTarvicExtensions[] = {{' ', ".bas"}, {'*', ".inc"}, {'+', ".app"}};

// A CR or LF ends the memo's name, so only its first line is used.
bool EndsLine(std::uint8_t byte) {
    return byte == '\r' || byte == '\n';
}

// With no extension (no "." after the last separator), the whole path is kept, and ExtensionOf
// below gives an empty text.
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
    const std::string name(InfoOf(mode).fileName);
    // For example, a file name "name.ext" with register 3 gives "name_3.ext".
    return WithoutExtension(name) + "_" + std::to_string(registerNumber) + ExtensionOf(name);
}

// The Sketch file name without its extension, then the sketch number and ".bmp": sketch 2 gives
// the stem followed by "2.bmp".
std::string PictureFileName(int sketchNumber) {
    return WithoutExtension(std::string(InfoOf(Mode::Sketch).fileName)) +
           std::to_string(sketchNumber) + ".bmp";
}

}  // namespace

std::string JoinPath(std::string_view directory, std::string_view name) {
    std::string path(directory);
    // An empty directory adds no separator: ("", "a") gives "a", while ("out", "a") gives "out",
    // the separator and "a".
    if (!path.empty()) path.push_back(platform::kPathSeparator);
    path.append(name);
    return path;
}

std::string FormFileName(Mode mode, int registerNumber, std::string_view extension) {
    const std::string name = WithoutExtension(std::string(InfoOf(mode).fileName));
    // The register number is used only for modes with a file per register and is ignored for the
    // others.
    if (!InfoOf(mode).filePerRegister) return name + std::string(extension);
    return name + "_" + std::to_string(registerNumber) + std::string(extension);
}

std::string MemoFileName(std::span<const std::uint8_t> line, bool correctTarvicExtensions) {
    std::size_t at = 0;
    bool hasMarker = false;
    char marker = 0;
    // A line "!" followed directly by CR or LF, or "!" alone, keeps its "!" as part of the name.
    if (correctTarvicExtensions && !line.empty() && line[0] == kTarvicLead) {
        // "!" alone on its line is a name of its own, not a marker.
        if (line.size() > 1 && !EndsLine(line[1])) {
            hasMarker = true;
            marker = static_cast<char>(line[1]);
            at = 2;
        }
    }
    // An empty first line leaves the name empty, and it becomes ".txt" below.
    std::string name;
    while (at < line.size() && !EndsLine(line[at])) name.push_back(static_cast<char>(line[at++]));

    if (hasMarker) {
        const auto known =
            std::find_if(std::begin(kTarvicExtensions), std::end(kTarvicExtensions),
                         [&](const TarvicExtension &t) { return t.marker == marker; });
        if (known != std::end(kTarvicExtensions))
            name.append(known->extension);
        else
            name = std::string{'!', marker} + name;
    }
    // Separators, colons and zero bytes become "_", so the name stays one entry in the register
    // directory.
    std::replace_if(
        name.begin(), name.end(),
        [](char c) { return c == '\\' || c == '/' || c == ':' || c == '\0'; }, '_');
    // Any "." counts as an extension, even a leading one.
    if (name.find('.') == std::string::npos) name.append(".txt");
    return name;
}

// Inserted before the last ".": ("a.b.txt", 2) gives "a.b (2).txt", and ("notes", 3) gives "notes
// (3)".
std::string NumberedVariant(std::string_view name, int number) {
    const std::string suffix = " (" + std::to_string(number) + ")";
    const std::size_t dot = name.rfind('.');
    std::string result(name);
    result.insert(dot == std::string_view::npos ? result.size() : dot, suffix);
    return result;
}

// Nothing is opened here; the output directory is opened at the first file.
OutputFiles::OutputFiles(std::string outputDirectory, std::uint32_t optionFlags, bool writeFiles,
                         FileIdentity backupFile, const Messages &messages)
    : outputDirectory_(std::move(outputDirectory)),
      optionFlags_(optionFlags),
      writeFiles_(writeFiles),
      backupFile_(backupFile),
      messages_(messages) {}

std::string OutputFiles::OutputName(Mode mode) const {
    return JoinPath(outputDirectory_, InfoOf(mode).fileName);
}

std::string OutputFiles::NumberedName(Mode mode, int registerNumber) const {
    return JoinPath(outputDirectory_, NumberedFileName(mode, registerNumber));
}

std::string OutputFiles::SketchPicturePath(int sketchNumber) const {
    return JoinPath(outputDirectory_, PictureFileName(sketchNumber));
}

// While the handle is not open, each call tries again, and error is set only by an attempt made in
// that call.
const Directory *OutputFiles::OutputDirectory(int &error) {
    if (!outputDirectoryHandle_.IsOpen())
        outputDirectoryHandle_ = Directory::Open(outputDirectory_, error);
    return outputDirectoryHandle_.IsOpen() ? &outputDirectoryHandle_ : nullptr;
}

void OutputFiles::ReportFailure(const std::string &path, int error,
                                std::unordered_set<std::string> *reported) {
    // The lines gathered before this failure are written, and their own
    // failure told, first.
    Flush();
    anyFailed_ = true;
    // insert returns true only for a path not told before; with a null set every failure is told.
    if (reported == nullptr || reported->insert(path).second) messages_.CannotWrite(path, error);
}

void OutputFiles::WriteLine(Mode mode, int registerNumber, std::span<const std::uint8_t> line) {
    switch (LineTargetOf(mode, registerNumber)) {
        case LineTarget::Nowhere:
            return;
        case LineTarget::MemoFile:
            WriteMemoFile(registerNumber, line);
            return;
        case LineTarget::OutputFile:
            AppendToOutputFile(line);
            return;
    }
}

OutputFiles::LineTarget OutputFiles::LineTargetOf(Mode mode, int registerNumber) {
    if (!writeFiles_) return LineTarget::Nowhere;
    // This is checked before the output file, so memo lines never touch the open output file.
    if (mode == Mode::Memo && (optionFlags_ & VARNEX_OPTION_SINGLE_MEMOS))
        return LineTarget::MemoFile;
    // An open output file takes the line whatever the mode, so it must be closed before lines of
    // another mode or register come.
    if (!outputFile_.IsOpen()) {
        const std::string name = InfoOf(mode).filePerRegister
                                     ? NumberedFileName(mode, registerNumber)
                                     : std::string(InfoOf(mode).fileName);
        outputFilePath_ = JoinPath(outputDirectory_, name);
        int directoryError = 0;
        const Directory *directory = OutputDirectory(directoryError);
        outputFile_ = BufferedFile(
            CreateTextFile(directory, name, outputFilePath_, directoryError, &pathsReported_));
        // The failure has been told already; each later line tries to create the file again, and
        // pathsReported_ keeps it from being told twice.
        if (!outputFile_.IsOpen()) return LineTarget::Nowhere;
    }
    return LineTarget::OutputFile;
}

void OutputFiles::ReportOutputFailure(int error) {
    ReportFailure(outputFilePath_, error, &pathsReported_);
}

void OutputFiles::Flush() {
    int error = 0;
    if (!outputFile_.Flush(error)) ReportFailure(outputFilePath_, error, &pathsReported_);
}

void OutputFiles::WriteToFile(const std::string &name, std::span<const std::uint8_t> bytes) {
    if (!writeFiles_) return;
    const std::string path = JoinPath(outputDirectory_, name);
    // Bytes for another name close the current file first, telling any failure of its last write.
    if (outputFile_.IsOpen() && path != outputFilePath_) CloseOutputFile();
    if (!outputFile_.IsOpen()) {
        outputFilePath_ = path;
        int directoryError = 0;
        const Directory *directory = OutputDirectory(directoryError);
        outputFile_ =
            BufferedFile(CreateFile(directory, name, path, directoryError, &pathsReported_));
        // The bytes are dropped; the next call for this name tries to create the file again.
        if (!outputFile_.IsOpen()) return;
    }
    AppendToOutputFile(bytes);
}

// outputFile_ must be open: callers reach this only after LineTargetOf or WriteToFile opened it.
void OutputFiles::AppendToOutputFile(std::span<const std::uint8_t> bytes) {
    int error = 0;
    if (!outputFile_.Append(bytes, error)) ReportOutputFailure(error);
}

void OutputFiles::CloseOutputFile() {
    if (!outputFile_.IsOpen()) return;
    int error = 0;
    if (!outputFile_.Close(error)) ReportFailure(outputFilePath_, error, &pathsReported_);
}

void OutputFiles::EndRegister() {
    // Most registers wrote no single memo: nothing to let go.
    if (memoDirectory_.registerNumber != 0) memoDirectory_ = MemoDirectory{};
}

OutputFiles::MemoDirectory &OutputFiles::MemoDirectoryOf(int registerNumber) {
    // A different register number replaces everything kept, and the new directory's path is the
    // output directory joined with that number.
    if (memoDirectory_.registerNumber != registerNumber) {
        memoDirectory_ = MemoDirectory{};
        memoDirectory_.registerNumber = registerNumber;
        memoDirectory_.path = JoinPath(outputDirectory_, std::to_string(registerNumber));
    }
    return memoDirectory_;
}

std::pair<std::string, int> OutputFiles::UnwrittenMemoName(const MemoDirectory &directory,
                                                           const std::string &name) const {
    // Example: after "a.txt" has been written, the next "a.txt" tries "a (2).txt", and goes on to
    // 3 if a memo was itself named "a (2).txt".
    if (directory.namesWritten.count(name) == 0) return {name, 1};
    const auto next = directory.nextNumber.find(name);
    int number = next == directory.nextNumber.end() ? 2 : next->second;
    // Each variant is passed over at most once per name: the next memo of
    // that name starts after the number written last.
    std::string variant = NumberedVariant(name, number);
    while (directory.namesWritten.count(variant) != 0) variant = NumberedVariant(name, ++number);
    return {variant, number};
}

void OutputFiles::WriteMemoFile(int registerNumber, std::span<const std::uint8_t> line) {
    MemoDirectory &directory = MemoDirectoryOf(registerNumber);
    int directoryError = 0;
    // directoryError stays 0 when the handle was already open; it matters only when the directory
    // could not be reached now.
    if (!directory.handle.IsOpen()) {
        // Made again for every memo until it exists, as a memo may come after
        // the cause of a failure has gone.
        if (const Directory *output = OutputDirectory(directoryError))
            directory.handle =
                output->OpenOrMakeSubdirectory(std::to_string(registerNumber), directoryError);
    }
    // The name is built from the line's bytes, then made a platform file name, with the encoding
    // taken from the UTF-8 option bit.
    const std::string name = FileNameFromOrganizerText(
        MemoFileName(line, optionFlags_ & VARNEX_OPTION_TARVIC_EXTENSIONS),
        (optionFlags_ & VARNEX_OPTION_UTF8) != 0);
    const auto [fileName, number] = UnwrittenMemoName(directory, name);
    const std::string path = JoinPath(directory.path, fileName);
    // A null directory makes CreateFile tell the failure with directoryError, against this
    // register's own set of told paths.
    File file = CreateFile(directory.handle.IsOpen() ? &directory.handle : nullptr, fileName, path,
                           directoryError, &directory.pathsReported);
    if (!file.IsOpen()) return;
    // Names are recorded only after the file was created, so a name that failed can be tried again
    // by a later memo.
    directory.namesWritten.insert(fileName);
    // Only variants advance nextNumber: the next memo of this name starts at number + 1.
    if (number > 1) directory.nextNumber[name] = number + 1;
    Write(file, path, line, &directory.pathsReported);
}

void OutputFiles::WritePicture(const std::string &path, std::span<const std::uint8_t> picture) {
    if (!writeFiles_) return;
    // Pictures are numbered through the job, so each path comes only once.
    const std::string prefix = JoinPath(outputDirectory_, "");
    const std::string name = path.substr(std::min(prefix.size(), path.size()));
    // Paths outside the output directory or in a subdirectory of it are refused, because files are
    // created only by name inside the opened directory.
    if (!path.starts_with(prefix) || name.find(platform::kPathSeparator) != std::string::npos) {
        ReportFailure(path, InvalidNameError(), nullptr);
        return;
    }
    int directoryError = 0;
    const Directory *directory = OutputDirectory(directoryError);
    File file = CreateFile(directory, name, path, directoryError, nullptr);
    if (!file.IsOpen()) return;
    Write(file, path, picture, nullptr);
}

File OutputFiles::CreateFile(const Directory *directory, const std::string &name,
                             const std::string &path, int directoryError,
                             std::unordered_set<std::string> *reported) {
    if (directory == nullptr) {
        ReportFailure(path, directoryError, reported);
        return {};
    }
    int error = 0;
    // backupFile_ is handed to the directory, so the file the job reads is never emptied, whatever
    // name reaches it.
    File file = directory->CreateFile(name, backupFile_, error);
    if (!file.IsOpen()) ReportFailure(path, error, reported);
    return file;
}

File OutputFiles::CreateTextFile(const Directory *directory, const std::string &name,
                                 const std::string &path, int directoryError,
                                 std::unordered_set<std::string> *reported) {
    File file = CreateFile(directory, name, path, directoryError, reported);
    // Spreadsheet programs recognise UTF-8 only by its byte order mark.
    if (file.IsOpen() && (optionFlags_ & VARNEX_OPTION_UTF8) &&
        OutputFormOf(optionFlags_) == OutputForm::ExcelCsv)
        Write(file, path,
              {reinterpret_cast<const std::uint8_t *>(kUtf8ByteOrderMark.data()),
               kUtf8ByteOrderMark.size()},
              reported);
    return file;
}

// An unbuffered write, used for memo files, pictures and the byte order mark.
void OutputFiles::Write(File &file, const std::string &path, std::span<const std::uint8_t> bytes,
                        std::unordered_set<std::string> *reported) {
    int error = 0;
    if (!file.Write(bytes, error)) ReportFailure(path, error, reported);
}

}  // namespace varnex
