// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include "backup_reader.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "byte_order.h"
#include "byte_primitives.h"

namespace varnex {

// held_ gets its full kHeldSize once here; every later read fills part of this buffer.
BackupReader::BackupReader(File file) : file_(std::move(file)), held_(kHeldSize) {}

void BackupReader::HoldWindowAt(std::int64_t offset) {
    const std::int64_t heldEnd = heldStart_ + static_cast<std::int64_t>(heldCount_);
    // An offset before the held range or past its end keeps nothing; reading restarts at offset.
    if (offset < heldStart_ || offset > heldEnd) {
        heldStart_ = offset;
        heldCount_ = 0;
    } else if (static_cast<std::size_t>(offset - heldStart_) + kWindowSize > kHeldSize) {
        // The bytes from offset on move to the front; at most a window's worth.
        const auto from = static_cast<std::size_t>(offset - heldStart_);
        std::memmove(held_.data(), held_.data() + from, heldCount_ - from);
        heldStart_ = offset;
        heldCount_ -= from;
    }
    const std::size_t wanted = static_cast<std::size_t>(offset - heldStart_) + kWindowSize;
    if (heldCount_ >= wanted) return;
    // Reading on to the end of held_ serves the windows that follow as well.
    const std::span<std::uint8_t> room(held_.data() + heldCount_, kHeldSize - heldCount_);
    const std::size_t got = file_.ReadAt(room, heldStart_ + static_cast<std::int64_t>(heldCount_));
    // Decoding goes in chunks of at most kWindowSize because DecodeBlock takes a 16-bit length,
    // and 65500 fits in it.
    for (std::size_t done = 0; done < got; done += kWindowSize)
        DecodeBlock(room.data() + done,
                    static_cast<std::uint16_t>(std::min(kWindowSize, got - done)));
    heldCount_ += got;
}

void BackupReader::ReadWindow() {
    windowStart_ = filePosition_;
    HoldWindowAt(filePosition_);
    windowOffset_ = static_cast<std::size_t>(filePosition_ - heldStart_);
    // Near the file's end fewer bytes are held, so the window is short; at the end it is empty.
    bytesRead_ = std::min(kWindowSize, heldCount_ - windowOffset_);
    filePosition_ += static_cast<std::int64_t>(bytesRead_);
    anyRead_ = true;
}

SearchResult BackupReader::SearchRegister(Mode mode, bool modeFound, FoundRegister &found) {
    const bool firstReadOfJob = !anyRead_;
    if (!reuseWindow_) ReadWindow();
    reuseWindow_ = false;
    // Only the job's first read can give OutOfFileAtStart, because anyRead_ stays true afterwards.
    if (bytesRead_ == 0 && firstReadOfJob) return SearchResult::OutOfFileAtStart;

    const std::uint8_t *window = Window();
    const std::uint8_t *windowEnd = window + bytesRead_;
    const std::uint8_t *hit = nullptr;
    std::span<const std::uint8_t> signature;
    // Languages are tried in order, and the first one with any hit wins. found.language holds the
    // language whose signature matched.
    for (int language = 0; language < kLanguageCount && hit == nullptr; ++language) {
        signature = SignatureOf(mode, language);
        hit = FindBytes(window, windowEnd, signature.data(),
                        static_cast<std::uint16_t>(signature.size()));
        found.language = language;
    }
    if (hit == nullptr) {
        if (modeFound) {
            // The unread window is kept, so the next search scans the same bytes without reading
            // again.
            reuseWindow_ = true;
            return SearchResult::NoFurther;
        }
        // Rewinding lets the search for the next mode scan the whole file from its start.
        filePosition_ = 0;
        return SearchResult::NotFound;
    }

    // Read the window again so that it starts with the signature; a window
    // that starts with it already would be read again the same.
    const auto hitOffset = static_cast<std::size_t>(hit - window);
    if (hitOffset != 0) {
        // filePosition_ stood at windowStart_ + bytesRead_, so this moves it to the hit. Example:
        // window at 1000, 65500 bytes, hit at 300 gives 66500 + 300 − 65500 = 1300.
        MoveBy(static_cast<std::int64_t>(hitOffset) - static_cast<std::int64_t>(bytesRead_));
        ReadWindow();
    }
    found.offset = windowStart_;
    found.recordCount = 0;
    if (bytesRead_ == 0) return SearchResult::OutOfFileAtRegister;

    const std::size_t length = signature.size();
    std::size_t headerBase = length;
    // The signature may repeat after a two-byte gap. With an 8-byte signature the repeat sits at
    // 10, and the header base becomes 18.
    if (2 * length + kRepeatGap <= bytesRead_ &&
        std::memcmp(Window() + length + kRepeatGap, signature.data(), length) == 0)
        headerBase = 2 * length + kRepeatGap;

    if (headerBase + kHeaderSize > bytesRead_) {
        if (headerBase + kRecordCountOffset + 2 <= bytesRead_)
            found.recordCount = ReadU16(Window() + headerBase + kRecordCountOffset);
        // Ahead() is then empty, so the walk sees no bytes.
        parsePosition_ = bytesRead_;
        return SearchResult::FoundIncomplete;
    }
    found.recordCount = ReadU16(Window() + headerBase + kRecordCountOffset);
    const std::size_t extensionLength = ReadU16(Window() + headerBase + kExtensionLengthOffset);
    const std::size_t firstRecord = headerBase + kHeaderSize + extensionLength;
    if (firstRecord > bytesRead_) {
        parsePosition_ = bytesRead_;
        return SearchResult::FoundIncomplete;
    }
    parsePosition_ = firstRecord;
    return SearchResult::Found;
}

bool BackupReader::PrepareNextRecord() {
    // A short window means the file has already ended, so a refill would add nothing.
    if (bytesRead_ != kWindowSize || bytesRead_ - parsePosition_ >= kRefillReserve) return true;
    // filePosition_ moves back to the parse position, so the new window begins at the next record.
    MoveBy(static_cast<std::int64_t>(parsePosition_) - static_cast<std::int64_t>(bytesRead_));
    ReadWindow();
    parsePosition_ = 0;
    return bytesRead_ != 0;
}

bool BackupReader::RereadRecord() {
    // A record already at parse position 0 would be read again the same.
    if (bytesRead_ != kWindowSize || parsePosition_ == 0) return false;
    MoveBy(static_cast<std::int64_t>(parsePosition_) - static_cast<std::int64_t>(bytesRead_));
    ReadWindow();
    parsePosition_ = 0;
    return bytesRead_ != 0;
}

void BackupReader::EndRegister() {
    // filePosition_ becomes windowStart_ + parsePosition_.
    MoveBy(static_cast<std::int64_t>(parsePosition_) - static_cast<std::int64_t>(bytesRead_));
}

}  // namespace varnex
