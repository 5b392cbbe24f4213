#include "output_files.h"

#include <algorithm>

#include "line_encoding.h"
#include "platform_paths.h"
#include "text_encoding.h"

namespace varnex {
namespace {

constexpr std::uint8_t kTarvicLead = '!';

struct TarvicExtension {
    char marker;
    std::string_view extension;
};
constexpr TarvicExtension kTarvicExtensions[] = {{' ', ".bas"}, {'*', ".inc"}, {'+', ".app"}};

bool EndsLine(std::uint8_t byte) {
    return byte == '\r' || byte == '\n';
}

std::string WithoutExtension(const std::string &path) {
    const std::size_t start = ExtensionStart(path);
    return start == std::string::npos ? path : path.substr(0, start);
}

std::string ExtensionOf(const std::string &path) {
    const std::size_t start = ExtensionStart(path);
    return start == std::string::npos ? std::string() : path.substr(start);
}

}  // namespace

std::string JoinPath(std::string_view directory, std::string_view name) {
    std::string path(directory);
    if (!path.empty()) path.push_back(platform::kPathSeparator);
    path.append(name);
    return path;
}

std::string MemoFileName(std::span<const std::uint8_t> line, bool correctTarvicExtensions) {
    std::size_t at = 0;
    bool hasMarker = false;
    char marker = 0;
    if (correctTarvicExtensions && !line.empty() && line[0] == kTarvicLead) {
        // "!" alone on its line is a name of its own, not a marker.
        if (line.size() > 1 && !EndsLine(line[1])) {
            hasMarker = true;
            marker = static_cast<char>(line[1]);
            at = 2;
        }
    }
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
    std::replace_if(
        name.begin(), name.end(),
        [](char c) { return c == '\\' || c == '/' || c == ':' || c == '\0'; }, '_');
    if (name.find('.') == std::string::npos) name.append(".txt");
    return name;
}

std::string NumberedVariant(std::string_view name, int number) {
    const std::string suffix = " (" + std::to_string(number) + ")";
    const std::size_t dot = name.rfind('.');
    std::string result(name);
    result.insert(dot == std::string_view::npos ? result.size() : dot, suffix);
    return result;
}

OutputFiles::OutputFiles(std::string outputDirectory, std::uint32_t optionFlags, bool writeFiles,
                         const Messages &messages)
    : outputDirectory_(std::move(outputDirectory)),
      optionFlags_(optionFlags),
      writeFiles_(writeFiles),
      messages_(messages) {}

std::string OutputFiles::OutputName(Mode mode) const {
    return JoinPath(outputDirectory_, InfoOf(mode).fileName);
}

std::string OutputFiles::NumberedName(Mode mode, int registerNumber) const {
    const std::string name = OutputName(mode);
    return WithoutExtension(name) + "_" + std::to_string(registerNumber) + ExtensionOf(name);
}

std::string OutputFiles::SketchPicturePath(int sketchNumber) const {
    return WithoutExtension(OutputName(Mode::Sketch)) + std::to_string(sketchNumber) + ".bmp";
}

void OutputFiles::ReportFailure(const std::string &path, int error) {
    anyFailed_ = true;
    if (pathsReported_.insert(path).second) messages_.CannotWrite(path, error);
}

void OutputFiles::WriteLine(Mode mode, int registerNumber, std::span<const std::uint8_t> line) {
    if (!writeFiles_) return;
    if (mode == Mode::Memo && (optionFlags_ & VARNEX_OPTION_SINGLE_MEMOS)) {
        WriteMemoFile(registerNumber, line);
        return;
    }
    if (!outputFile_.IsOpen()) {
        outputFilePath_ =
            InfoOf(mode).filePerRegister ? NumberedName(mode, registerNumber) : OutputName(mode);
        outputFile_ = CreateTextFile(outputFilePath_);
        if (!outputFile_.IsOpen()) return;
    }
    Write(outputFile_, outputFilePath_, line);
}

void OutputFiles::CloseOutputFile() {
    outputFile_.Close();
}

std::string OutputFiles::UnwrittenMemoPath(const std::string &directory,
                                           const std::string &name) const {
    std::string path = JoinPath(directory, name);
    for (int number = 2; memoPathsWritten_.count(path) != 0; ++number)
        path = JoinPath(directory, NumberedVariant(name, number));
    return path;
}

void OutputFiles::WriteMemoFile(int registerNumber, std::span<const std::uint8_t> line) {
    const std::string directory = JoinPath(outputDirectory_, std::to_string(registerNumber));
    if (!IsDirectory(directory)) MakeDirectory(directory);
    const std::string path = UnwrittenMemoPath(
        directory, FileNameFromOrganizerText(
                       MemoFileName(line, optionFlags_ & VARNEX_OPTION_TARVIC_EXTENSIONS),
                       (optionFlags_ & VARNEX_OPTION_UTF8) != 0));
    File file = CreateTextFile(path);
    if (!file.IsOpen()) return;
    memoPathsWritten_.insert(path);
    Write(file, path, line);
}

void OutputFiles::WritePicture(const std::string &path, std::span<const std::uint8_t> picture) {
    if (!writeFiles_) return;
    int error = 0;
    File file = File::CreateAnew(path, error);
    if (!file.IsOpen()) {
        ReportFailure(path, error);
        return;
    }
    Write(file, path, picture);
}

File OutputFiles::CreateTextFile(const std::string &path) {
    int error = 0;
    File file = File::CreateAnew(path, error);
    if (!file.IsOpen()) {
        ReportFailure(path, error);
        return file;
    }
    // Spreadsheet programs recognise UTF-8 only by its byte order mark.
    if ((optionFlags_ & VARNEX_OPTION_UTF8) && OutputFormOf(optionFlags_) == OutputForm::ExcelCsv)
        Write(file, path,
              {reinterpret_cast<const std::uint8_t *>(kUtf8ByteOrderMark.data()),
               kUtf8ByteOrderMark.size()});
    return file;
}

void OutputFiles::Write(File &file, const std::string &path, std::span<const std::uint8_t> bytes) {
    int error = 0;
    if (!file.Write(bytes, error)) ReportFailure(path, error);
}

}  // namespace varnex
