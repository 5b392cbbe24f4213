// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The line form: each record becomes one line of TXT, Peltora CSV or Excel CSV
// in its mode's output file (or a single memo file), and a sketch's picture a
// BMP file. The line is the mode's prefix (dates, times, repeat texts, done
// marks, priorities, categories, amounts, picture paths) and the record's
// texts, each field ended by the field separator, then trimmed and encoded.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "line_encoding.h"
#include "modes.h"
#include "output_files.h"
#include "record_output.h"
#include "regional.h"
#include "varnex/export.h"

namespace varnex {

inline constexpr std::size_t kLinePrefixLimit = 255;
inline constexpr char kDoneMark = '\xD7';

class LineWriter final : public RecordOutput {
public:
    // outputs is the file layer the lines and pictures go to.
    LineWriter(const LineSettings &settings, const RegionalSettings &regional,
               OutputFiles &outputs);

    RecordVerdict Prepare(const Record &record) override;
    void Write() override;
    void EndRegister(Mode mode) override;
    void EndMode(Mode mode) override;
    void Flush() override;
    bool AnyFailed() const override;

    // The line of the last record prepared, before its encoding.
    std::span<const std::uint8_t> Line() const { return {LineStart(), lineLength_}; }

private:
    // The texts are assembled behind room for the longest prefix, so a prefix
    // in front is put right before them without moving them.
    std::uint8_t *TextsStart() { return line_.data() + kLinePrefixLimit; }
    const std::uint8_t *LineStart() const { return line_.data() + lineStart_; }
    void AppendClipped(const std::uint8_t *bytes, std::size_t count);
    // A field separator behind the texts, while the line has room for it.
    void AppendSeparator() {
        if (lineLength_ < kLineLimit)
            TextsStart()[lineLength_++] = kFieldSeparator;
        else
            lineCut_ = true;
    }
    // An organizer text: converted to UTF-8 when the job asks for it.
    void AppendText(const std::string &text);
    void PlacePrefixInFront();
    void BuildPrefix(const Record &record);
    void BuildScheduleOrReminderPrefix(const Record &record);
    void BuildTodoPrefix(const Record &record);
    void BuildExpensePrefix(const Record &record);
    void AppendDateField(const Date &date);
    void AppendTimeField(const std::optional<Time> &time);
    void AppendOrganizerText(std::string_view text);
    void AppendOrganizerField(std::string_view text);
    void AppendAmountField(std::string_view amount);
    void AppendNameField(std::string_view text);
    void EndFields(std::size_t count) { prefix_.append(count, static_cast<char>(kFieldSeparator)); }

    const RegionalSettings &regional_;
    RegionalPattern datePattern_;
    RegionalPattern timePattern_;
    bool utf8_;  // the organizer's texts are written as UTF-8
    OutputFiles &outputs_;
    OutputForm form_;
    std::vector<std::uint8_t> line_;  // the assembled line, from lineStart_
    std::size_t lineStart_ = kLinePrefixLimit;
    std::vector<std::uint8_t> encoded_;  // the line in its output form
    std::uint16_t lineLength_ = 0;
    bool lineCut_ = false;
    std::string prefix_;
    std::string picturePath_;
    Mode mode_ = Mode::Schedule;
    int registerNumber_ = 0;
};

}  // namespace varnex
