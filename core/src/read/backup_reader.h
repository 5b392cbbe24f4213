// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// Reading the backup file through the read window: the register search in
// the five languages, the register header, the window refill between records,
// the re-read of a record that the window cut, and the move to the end of a
// register. The reader alone moves the file and the window; the record walk
// sees only the bytes from the parse position on and says how many of them it
// has used. Nothing is ever looked at beyond the bytes actually read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "file_services.h"
#include "signatures.h"

namespace varnex {

inline constexpr std::size_t kWindowSize = 65500;
// The decoded bytes kept from the backup file: several windows, so that the
// window read again at a found signature, or at the next search, is mostly
// there already and a file run of many small registers is read only once.
inline constexpr std::size_t kHeldSize = 4 * kWindowSize;
// A full window keeps at least this many bytes ahead of every record.
inline constexpr std::size_t kRefillReserve = 5000;

// Offsets in a register header, from its header base.
inline constexpr std::size_t kRecordCountOffset = 18;
inline constexpr std::size_t kExtensionLengthOffset = 24;
inline constexpr std::size_t kHeaderSize = 26;
// The two bytes between a signature and its repetition.
inline constexpr std::size_t kRepeatGap = 2;

enum class SearchResult {
    Found,                // parse position at the first record
    FoundIncomplete,      // the header runs past the bytes read: no records
    NoFurther,            // nothing more of a mode that found registers: window kept
    NotFound,             // nothing of this mode: the file is back at its start
    OutOfFileAtStart,     // the job's first read found an empty file
    OutOfFileAtRegister,  // the re-read at a found signature gave nothing
};

struct FoundRegister {
    int language = 0;
    std::int64_t offset = 0;  // file offset of the signature
    std::uint16_t recordCount = 0;
};

class BackupReader {
public:
    explicit BackupReader(File file);

    SearchResult SearchRegister(Mode mode, bool modeFound, FoundRegister &found);

    // The valid bytes from the parse position on.
    std::span<const std::uint8_t> Ahead() const {
        return {Window() + parsePosition_, bytesRead_ - parsePosition_};
    }
    // The file offset of the parse position.
    std::int64_t Position() const {
        return windowStart_ + static_cast<std::int64_t>(parsePosition_);
    }
    // The walk has used count bytes of Ahead(): the parse position moves on.
    void Consume(std::size_t count) { parsePosition_ += count; }

    // Before every record but the first of a register: a full window with
    // fewer than kRefillReserve bytes ahead is read again from the parse
    // position. False when that read gave nothing (the file ended between two
    // records).
    bool PrepareNextRecord();
    // The record at the parse position ran past the bytes read: when the
    // window is full and the record does not start it, read the window again
    // from the record's first byte. False when that is not possible or gave
    // nothing; the parse position then stays at the record's start.
    bool RereadRecord();
    // The end-of-register repositioning: moves the file to the parse position,
    // so that the next search starts right after the last decoded record.
    void EndRegister();

private:
    // The window holds the bytes a read of kWindowSize bytes at the file
    // position gives; the position moves behind them.
    void ReadWindow();
    // Makes held_ begin at or before offset and hold the file's bytes from
    // there up to a window's length past offset, as far as the file has them.
    void HoldWindowAt(std::int64_t offset);
    void MoveBy(std::int64_t distance) { filePosition_ += distance; }
    const std::uint8_t *Window() const { return held_.data() + windowOffset_; }

    File file_;
    // Decoded bytes of the file range [heldStart_, heldStart_ + heldCount_).
    std::vector<std::uint8_t> held_;
    std::int64_t heldStart_ = 0;
    std::size_t heldCount_ = 0;
    std::size_t windowOffset_ = 0;  // where the window begins in held_
    std::size_t bytesRead_ = 0;
    std::size_t parsePosition_ = 0;
    std::int64_t filePosition_ = 0;  // where the next window read begins
    std::int64_t windowStart_ = 0;   // file offset of the window's first byte
    bool reuseWindow_ = false;
    bool anyRead_ = false;
};

}  // namespace varnex
