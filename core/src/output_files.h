// Where the encoded lines go: one output file per mode, a numbered file per
// register for Contacts and Memo, a file of its own for every memo when memos
// are single files, and the sketch pictures. Files are created only when their
// first bytes are written; a file that cannot be created or written is told
// once per path, and the job goes on.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>

#include "file_services.h"
#include "messages.h"
#include "signatures.h"

namespace varnex {

// A directory and a name joined with the path separator; an empty directory
// is the current directory, so the name stands alone.
std::string JoinPath(std::string_view directory, std::string_view name);

// The name of a single memo file, taken from its encoded line: the first line,
// with a Tarvic program's marker turned into its extension when asked, path
// separators, colons and zero bytes replaced by "_", and ".txt" when it has
// no "." at all.
std::string MemoFileName(std::span<const std::uint8_t> encodedLine, bool correctTarvicExtensions);

// The name with " (n)" put in front of its last "." (or at its end).
std::string NumberedVariant(std::string_view name, int number);

class OutputFiles {
public:
    // With writeFiles false nothing is created or written (the register listing).
    OutputFiles(std::string outputDirectory, std::uint32_t optionFlags, bool writeFiles,
                const Messages &messages);

    // The output name of a mode: the output directory and the mode's file name.
    std::string OutputName(Mode mode) const;
    // Contacts and Memo: the output name with "_" and the register number
    // in front of its extension.
    std::string NumberedName(Mode mode, int registerNumber) const;
    std::string SketchPicturePath(int sketchNumber) const;

    void WriteLine(Mode mode, int registerNumber, std::span<const std::uint8_t> line);
    void WritePicture(const std::string &path, std::span<const std::uint8_t> picture);
    void CloseOutputFile();

    bool AnyFailed() const { return anyFailed_; }

private:
    void WriteMemoFile(int registerNumber, std::span<const std::uint8_t> line);
    std::string UnwrittenMemoPath(const std::string &directory, const std::string &name) const;
    // A text file created anew; on failure it is told and the file is not open.
    File CreateTextFile(const std::string &path);
    void Write(File &file, const std::string &path, std::span<const std::uint8_t> bytes);
    void ReportFailure(const std::string &path, int error);

    std::string outputDirectory_;
    std::uint32_t optionFlags_;
    bool writeFiles_;
    const Messages &messages_;
    File outputFile_;
    std::string outputFilePath_;
    std::unordered_set<std::string> memoPathsWritten_;
    std::unordered_set<std::string> pathsReported_;
    bool anyFailed_ = false;
};

}  // namespace varnex
