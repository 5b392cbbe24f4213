// The walk over the records of one register: lead-in, head block, text field
// list and tail block of each record are checked against the bytes read and
// decoded; the record's line is assembled, trimmed, encoded and written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "backup_reader.h"
#include "line_encoding.h"
#include "messages.h"
#include "mode_steps.h"
#include "output_files.h"

namespace varnex {

// A text of the text field list: where it stands in the read window.
struct TextSpan {
    std::size_t offset;
    std::size_t length;
};

struct DecodedRecord {
    RecordValues values;
    std::vector<TextSpan> texts;
    std::size_t end = 0;  // window offset right behind the record
};

// Decodes the record that starts at window offset start; false when any part
// of it runs past the valid bytes (nothing beyond them is read).
bool DecodeRecord(Mode mode, const std::uint8_t *window, std::size_t validBytes, std::size_t start,
                  char decimalSeparator, DecodedRecord &record);

struct RegisterContext {
    Mode mode;
    int registerNumber;
};

struct WalkEnd {
    long endIndex;       // record count + 1 after the last record, else the index it ended at
    bool fatal = false;  // the file ended between two records ("Out of file (3)")
};

// What the walk needs from the job; it owns the record buffer, reused from
// record to record and from register to register.
class RecordWalker {
public:
    RecordWalker(const ExportRequest &request, const Messages &messages, OutputFiles &outputs,
                 int &sketchCounter);

    WalkEnd Walk(BackupReader &reader, const RegisterContext &context, std::uint16_t recordCount);

private:
    bool AssembleLine(const RegisterContext &context, const std::uint8_t *window);
    void AppendClipped(const std::uint8_t *bytes, std::size_t count);
    // An organizer text: converted to UTF-8 when the job asks for it.
    void AppendText(const std::uint8_t *bytes, std::size_t count);
    void PlacePrefixInFront();

    const ExportRequest &request_;
    const Messages &messages_;
    OutputFiles &outputs_;
    int &sketchCounter_;
    OutputForm form_;
    std::vector<std::uint8_t> line_;     // the assembled line
    std::vector<std::uint8_t> encoded_;  // the line in its output form
    std::uint16_t lineLength_ = 0;
    bool lineCut_ = false;
    DecodedRecord record_;
    std::string prefix_;
    std::string picturePath_;
};

}  // namespace varnex
