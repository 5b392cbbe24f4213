/*
 * BackupReader reads the backup through a fixed-size window that it decodes in place after each
 * read, and it tracks the file offset itself. SearchRegister looks for a mode's register signature
 * in the window, trying each language in turn. It then re-reads so that the window starts at the
 * signature and sets parsePosition_ to the register's first record. PrepareNextRecord and
 * RereadRecord slide the window so that it starts at parsePosition_. EndRegister moves the file
 * back so that the bytes not yet parsed are read again.
 */
#include "backup_reader.h"

#include <cstring>
#include <utility>

#include "byte_primitives.h"
#include "fields.h"

namespace varnex {

BackupReader::BackupReader(File file) : file_(std::move(file)), window_(kWindowSize) {}

void BackupReader::ReadWindow() {
    windowStart_ = filePosition_;
    bytesRead_ = file_.Read(window_);
    filePosition_ += static_cast<std::int64_t>(bytesRead_);
    anyRead_ = true;
    DecodeBlock(window_.data(), static_cast<std::uint16_t>(bytesRead_));
}

void BackupReader::MoveBy(std::int64_t distance) {
    file_.MoveBy(distance);
    filePosition_ += distance;
}

SearchResult BackupReader::SearchRegister(Mode mode, bool modeFound, FoundRegister &found) {
    const bool firstReadOfJob = !anyRead_;
    if (!reuseWindow_) ReadWindow();
    reuseWindow_ = false;
    // Only an empty read with nothing read earlier in the job counts as running out at the start.
    if (bytesRead_ == 0 && firstReadOfJob) return SearchResult::OutOfFileAtStart;

    const std::uint8_t *windowEnd = window_.data() + bytesRead_;
    const std::uint8_t *hit = nullptr;
    std::span<const std::uint8_t> signature;
    for (int language = 0; language < kLanguageCount && hit == nullptr; ++language) {
        signature = SignatureOf(mode, language);
        hit = FindBytes(window_.data(), windowEnd, signature.data(),
                        static_cast<std::uint16_t>(signature.size()));
        // Set on every pass, so after the loop it holds the matching language, or the last one
        // tried when none matched.
        found.language = language;
    }
    if (hit == nullptr) {
        if (modeFound) {
            // The next search skips its read and looks in this same window again.
            reuseWindow_ = true;
            return SearchResult::NoFurther;
        }
        // Rewinds so that the search for the next mode starts again at offset 0.
        file_.MoveToStart();
        filePosition_ = 0;
        return SearchResult::NotFound;
    }

    // Read the window again so that it starts with the signature.
    const std::size_t hitOffset = static_cast<std::size_t>(hit - window_.data());
    // The file stands just past the window, so this goes back to the hit: with 1000 bytes read and
    // a hit at 300, it moves by -700.
    MoveBy(static_cast<std::int64_t>(hitOffset) - static_cast<std::int64_t>(bytesRead_));
    ReadWindow();
    found.offset = windowStart_;
    found.recordCount = 0;
    if (bytesRead_ == 0) return SearchResult::OutOfFileAtRegister;

    const std::size_t length = signature.size();
    std::size_t headerBase = length;
    // A second copy of the signature after kRepeatGap bytes puts the header after that copy.
    if (2 * length + kRepeatGap <= bytesRead_ &&
        std::memcmp(window_.data() + length + kRepeatGap, signature.data(), length) == 0)
        headerBase = 2 * length + kRepeatGap;

    if (headerBase + kHeaderSize > bytesRead_) {
        if (headerBase + kRecordCountOffset + 2 <= bytesRead_)
            found.recordCount = ReadU16(window_.data() + headerBase + kRecordCountOffset);
        // Setting parsePosition_ to the end of the window leaves no record to parse.
        parsePosition_ = bytesRead_;
        return SearchResult::FoundIncomplete;
    }
    found.recordCount = ReadU16(window_.data() + headerBase + kRecordCountOffset);
    const std::size_t extensionLength =
        ReadU16(window_.data() + headerBase + kExtensionLengthOffset);
    const std::size_t firstRecord = headerBase + kHeaderSize + extensionLength;
    if (firstRecord > bytesRead_) {
        parsePosition_ = bytesRead_;
        return SearchResult::FoundIncomplete;
    }
    parsePosition_ = firstRecord;
    return SearchResult::Found;
}

bool BackupReader::PrepareNextRecord() {
    // A short window means the end of the file is in it, so a refill could add nothing.
    if (bytesRead_ != kWindowSize || bytesRead_ - parsePosition_ >= kRefillReserve) return true;
    MoveBy(static_cast<std::int64_t>(parsePosition_) - static_cast<std::int64_t>(bytesRead_));
    ReadWindow();
    parsePosition_ = 0;
    return bytesRead_ != 0;
}

bool BackupReader::RereadRecord() {
    // A record that already starts the window, or a short window, would not gain bytes from a
    // reread.
    if (bytesRead_ != kWindowSize || parsePosition_ == 0) return false;
    MoveBy(static_cast<std::int64_t>(parsePosition_) - static_cast<std::int64_t>(bytesRead_));
    ReadWindow();
    parsePosition_ = 0;
    return bytesRead_ != 0;
}

void BackupReader::EndRegister() {
    // Moves the file back by the bytes not yet parsed, so that the next read begins at
    // parsePosition_.
    MoveBy(static_cast<std::int64_t>(parsePosition_) - static_cast<std::int64_t>(bytesRead_));
}

}  // namespace varnex
