// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The JSON Lines form: every record as one JSON object on a line of its own,
// UTF-8, written to one file (created when its first record is written) or
// handed to a stream. Sketch pictures are embedded; no other file is written.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "file_services.h"
#include "messages.h"
#include "record_output.h"

namespace varnex {

// Appends the JSON Lines form of a record to out: one JSON object in UTF-8,
// ended by "\n" (the form of "varnexcl --json").
void AppendJsonLine(const Record &record, std::string &out);

class JsonWriter final : public RecordOutput {
public:
    using Stream = std::function<void(std::string_view bytes)>;

    // Lines go to stream when it is set, else to the file at path.
    // The file is never the backup file (backupFile) and is made the way
    // every output file is: no link or hard-linked file in its place is written.
    JsonWriter(std::string path, Stream stream, FileIdentity backupFile, const Messages &messages);

    RecordVerdict Prepare(const Record &record) override;
    void Write() override;
    void Flush() override;
    bool AnyFailed() const override { return failed_; }

private:
    std::string path_;
    Stream stream_;
    FileIdentity backupFile_;
    const Messages &messages_;
    BufferedFile file_;  // lines are gathered as in every output file
    bool failed_ = false;
    std::string line_;

    File CreateFile(int &error) const;
    void Fail(int error);
};

}  // namespace varnex
