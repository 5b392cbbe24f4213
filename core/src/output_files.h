// Where the encoded lines go: one output file per mode, a numbered file per
// register for Contacts and Memo, a file of its own for every memo when memos
// are single files, and the sketch pictures. Files are created only when their
// first bytes are written; a file that cannot be created or written is told
// once per path, and the job goes on. Every file is made inside the output
// directory by name (nothing below it is followed), and the backup file that
// the job reads is never written, wherever it lies.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "file_services.h"
#include "messages.h"
#include "signatures.h"

namespace varnex {

// A directory and a name joined with the path separator; an empty directory
// is the current directory, so the name stands alone.
std::string JoinPath(std::string_view directory, std::string_view name);

// The file name of a mode's records in a form with its own extension
// (".ics"): the mode's name, with "_" and the register number in front of the
// extension for Contacts and Memo.
std::string FormFileName(Mode mode, int registerNumber, std::string_view extension);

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
    // backupFile is the file the job reads; no output path may write it.
    OutputFiles(std::string outputDirectory, std::uint32_t optionFlags, bool writeFiles,
                FileIdentity backupFile, const Messages &messages);

    // The output name of a mode: the output directory and the mode's file name.
    std::string OutputName(Mode mode) const;
    // Contacts and Memo: the output name with "_" and the register number
    // in front of its extension.
    std::string NumberedName(Mode mode, int registerNumber) const;
    std::string SketchPicturePath(int sketchNumber) const;

    // Lines of the per-mode and numbered files are gathered and written in
    // large pieces (see Flush); a single memo file is one write of its own.
    void WriteLine(Mode mode, int registerNumber, std::span<const std::uint8_t> line);
    // As WriteLine for the line that encode(out) writes to out (at most `most`
    // bytes, no more than kOutputBufferSize) and counts: into a gathered file
    // it is encoded straight into the file's buffer, else into scratch.
    template <typename Encode>
    void WriteEncodedLine(Mode mode, int registerNumber, std::size_t most, Encode encode,
                          std::span<std::uint8_t> scratch) {
        switch (LineTargetOf(mode, registerNumber)) {
            case LineTarget::Nowhere:
                return;
            case LineTarget::MemoFile:
                WriteMemoFile(registerNumber, {scratch.data(), encode(scratch.data())});
                return;
            case LineTarget::OutputFile: {
                int error = 0;
                if (!outputFile_.AppendFilled(most, encode, error)) ReportOutputFailure(error);
                return;
            }
        }
    }
    void WritePicture(const std::string &path, std::span<const std::uint8_t> picture);
    // Writes the lines gathered so far; a failure is told now. Called before
    // every message of the job, so that messages keep the order of the writes.
    void Flush();
    // Appends bytes to the file of that name in the output directory. The
    // file is created at its first bytes and stays the open output file until
    // CloseOutputFile or until bytes for another name come.
    void WriteToFile(const std::string &name, std::span<const std::uint8_t> bytes);
    void CloseOutputFile();
    // The register that was converted has ended: what was kept about the
    // single memo files of its directory is let go.
    void EndRegister();

    bool AnyFailed() const { return anyFailed_; }

private:
    // The register directory of the single memo files of one register, and
    // the names written and told in it. Its names are never written again by
    // a later register, so they are kept only while the register runs.
    struct MemoDirectory {
        int registerNumber = 0;
        std::string path;
        Directory handle;
        std::unordered_set<std::string> namesWritten;
        // For each name: the number from which " (n)" variants are still to
        // be tried; every smaller one has been written.
        std::unordered_map<std::string, int> nextNumber;
        std::unordered_set<std::string> pathsReported;
    };

    enum class LineTarget { Nowhere, MemoFile, OutputFile };
    // Where a line of the mode goes: its own single memo file, or the output
    // file (opened for it when not open yet), or nowhere (no files are
    // written, or the output file could not be made).
    LineTarget LineTargetOf(Mode mode, int registerNumber);
    void ReportOutputFailure(int error);
    // Adds bytes to the open output file; a failure is told.
    void AppendToOutputFile(std::span<const std::uint8_t> bytes);
    void WriteMemoFile(int registerNumber, std::span<const std::uint8_t> line);
    MemoDirectory &MemoDirectoryOf(int registerNumber);
    // The memo's name, or the variant with the smallest number that was not
    // written in this register, and that number (1 for the name itself).
    std::pair<std::string, int> UnwrittenMemoName(const MemoDirectory &directory,
                                                  const std::string &name) const;
    // The output directory, opened at the first file and again after a
    // failure; on failure error holds the cause.
    const Directory *OutputDirectory(int &error);
    // A file in directory, created anew; on failure it is told and the file
    // is not open.
    File CreateFile(const Directory *directory, const std::string &name, const std::string &path,
                    int directoryError, std::unordered_set<std::string> *reported);
    File CreateTextFile(const Directory *directory, const std::string &name,
                        const std::string &path, int directoryError,
                        std::unordered_set<std::string> *reported);
    void Write(File &file, const std::string &path, std::span<const std::uint8_t> bytes,
               std::unordered_set<std::string> *reported);
    // reported holds the paths told already, or is null for a path that the
    // job uses only once.
    void ReportFailure(const std::string &path, int error,
                       std::unordered_set<std::string> *reported);

    std::string outputDirectory_;
    std::uint32_t optionFlags_;
    bool writeFiles_;
    FileIdentity backupFile_;
    const Messages &messages_;
    Directory outputDirectoryHandle_;
    BufferedFile outputFile_;
    std::string outputFilePath_;
    MemoDirectory memoDirectory_;
    // Paths directly in the output directory that were told already.
    std::unordered_set<std::string> pathsReported_;
    bool anyFailed_ = false;
};

}  // namespace varnex
