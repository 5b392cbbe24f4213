// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// Where the encoded lines go: one output file per mode, a numbered file per
// register for Contacts and Memo, a file of its own for every memo when memos
// are single files, and the sketch pictures. Files are created only when their
// first bytes are written; a file that cannot be created or written is told
// once per path, and the job goes on. Every file is made inside the output
// directory by name (nothing below it is followed), and the backup file that
// the job reads is never written, wherever it lies.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>

#include "file_services.h"
#include "memo_directory.h"
#include "memo_names.h"
#include "messages.h"
#include "modes.h"
#include "settings.h"

namespace varnex {

// A directory and a name joined with the path separator; an empty directory
// is the current directory, so the name stands alone.
std::string JoinPath(std::string_view directory, std::string_view name);

// The file name of a mode's records in a form with its own extension
// (".ics"): the mode's name, with "_" and the register number in front of the
// extension for Contacts and Memo.
std::string FormFileName(Mode mode, int registerNumber, std::string_view extension);

// FormFileName of one extension for record after record: made again only
// when the mode or the register changes.
class FormFileNames {
public:
    explicit FormFileNames(std::string_view extension) : extension_(extension) {}

    const std::string &Of(Mode mode, int registerNumber) {
        if (name_.empty() || mode != mode_ || registerNumber != registerNumber_) {
            name_ = FormFileName(mode, registerNumber, extension_);
            mode_ = mode;
            registerNumber_ = registerNumber;
        }
        return name_;
    }

private:
    std::string_view extension_;
    Mode mode_ = Mode::Schedule;
    int registerNumber_ = 0;
    std::string name_;
};

class OutputFiles {
public:
    // With writeFiles false nothing is created or written (the register listing).
    // backupFile is the file the job reads; no output path may write it.
    // line tells where the line forms' lines go (single memos, each file's
    // head); the other forms name their files themselves.
    OutputFiles(std::string outputDirectory, const LineSettings &line, bool writeFiles,
                FileIdentity backupFile, const Messages &messages);

    // The path of a sketch's picture, as the line form names it.
    std::string SketchPicturePath(int sketchNumber) const;

    // Writes the line that encode(out) writes to out (at most `most` bytes, no
    // more than kOutputBufferSize) and counts. Lines of the per-mode and
    // numbered files are gathered and written in large pieces (see Flush):
    // they are encoded straight into the file's buffer; a single memo's line
    // is encoded into scratch and is one write of its own.
    template <typename Encode>
    void WriteEncodedLine(Mode mode, int registerNumber, std::size_t most, Encode encode,
                          std::span<std::uint8_t> scratch) {
        switch (LineTargetOf(mode, registerNumber)) {
            case LineTarget::Nowhere:
                return;
            case LineTarget::MemoFile: {
                const std::span<const std::uint8_t> line(scratch.data(), encode(scratch.data()));
                WriteMemoFile(registerNumber, LineMemoName(line), line);
                return;
            }
            case LineTarget::OutputFile: {
                int error = 0;
                if (!outputFile_.AppendFilled(most, encode, error)) ReportOutputFailure(error);
                return;
            }
        }
    }
    // A sketch's picture, SketchPictureName in the output directory.
    void WritePicture(int sketchNumber, std::span<const std::uint8_t> picture);
    // A memo as a file of its own in its register's directory. A name that
    // this job has written already in that directory, also under another
    // spelling that the file system takes as the same name, gets the next
    // number (" (2)").
    void WriteMemoFile(int registerNumber, const MemoName &name,
                       std::span<const std::uint8_t> text);
    // Writes the lines gathered so far; a failure is told now. Called before
    // every message of the job, so that messages keep the order of the writes.
    void Flush();
    // Appends bytes to the file of that name in the output directory. The
    // file is created at its first bytes, beginning with head, and stays the
    // open output file until CloseOutputFile or until bytes for another name
    // come. A file that could not be made is tried again, head and all.
    void WriteToFile(const std::string &name, std::string_view head,
                     std::span<const std::uint8_t> bytes);
    // Appends bytes to the file of that name when it is the open output file
    // (the end of a file that was made).
    void WriteToOpenFile(const std::string &name, std::span<const std::uint8_t> bytes);
    void CloseOutputFile();
    // Tells that the file of that name in the output directory could not be
    // made (what went wrong before its bytes could be written: error is an
    // errno value).
    void ReportFileFailure(const std::string &name, int error);
    // The register that was converted has ended: what was kept about the
    // single memo files of its directory is let go.
    void EndRegister();

    bool AnyFailed() const { return anyFailed_; }

private:
    // The register directory of the single memo files of one register, and
    // what was written and told in it. Its names are never written again by
    // a later register, so they are kept only while the register runs.
    struct MemoDirectory {
        int registerNumber = 0;
        std::string path;
        Directory handle;
        MemoDirectoryNames names;
    };

    enum class LineTarget { Nowhere, MemoFile, OutputFile };
    // Where a line of the mode goes: its own single memo file, or the output
    // file (opened for it when not open yet), or nowhere (no files are
    // written, or the output file could not be made).
    LineTarget LineTargetOf(Mode mode, int registerNumber);
    // Makes the file of that name in the output directory the open output
    // file, beginning with head; false when it could not be made (told).
    bool OpenOutputFile(const std::string &name, std::string_view head);
    void ReportOutputFailure(int error);
    // Adds bytes to the open output file; a failure is told.
    void AppendToOutputFile(std::span<const std::uint8_t> bytes);
    // The name of the memo whose encoded line of the line form this is.
    MemoName LineMemoName(std::span<const std::uint8_t> line) const;
    MemoDirectory &MemoDirectoryOf(int registerNumber);
    void ReportMemoFailure(MemoDirectory &directory, const std::string &fileName, int error);
    // The output directory, opened at the first file and again after a
    // failure; on failure error holds the cause.
    const Directory *OutputDirectory(int &error);
    // Tells that the file at path could not be made or written. reported
    // holds the paths told already, or is null for a path that the job uses
    // only once.
    void ReportFailure(const std::string &path, int error,
                       std::unordered_set<std::string> *reported);
    void Report(const std::string &path, int error);

    std::string outputDirectory_;
    LineSettings line_;
    bool writeFiles_;
    FileIdentity backupFile_;
    const Messages &messages_;
    Directory outputDirectoryHandle_;
    BufferedFile outputFile_;
    std::string outputFileName_;  // of the output file, in the output directory
    MemoDirectory memoDirectory_;
    // Paths directly in the output directory that were told already.
    std::unordered_set<std::string> pathsReported_;
    bool anyFailed_ = false;
};

}  // namespace varnex
