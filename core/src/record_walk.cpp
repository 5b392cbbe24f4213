/*
 * Decodes the records of one register straight from the backup reader's window and writes one
 * output line per record. DecodeRecord reads the lead-in, head block, text field list and tail
 * block through a cursor bounded by the valid bytes. It keeps only the window offsets of the
 * texts, so the window must not move between decoding a record and assembling its line. Walk runs
 * decode, reread on a short window, the parse position move, sketch picture, line assembly,
 * encoding and writing, then refills the window before the next record. The walker's buffers are
 * reused from record to record, and AssembleLine resets the line state each time.
 */
#include "record_walk.h"

#include <algorithm>
#include <cstring>

#include "text_encoding.h"

namespace varnex {
namespace {

// A length byte of 0xFF is not a length: the real length follows in two bytes, so texts of 255
// bytes or more can be stored.
constexpr std::uint8_t kLongEntryEscape = 0xFF;

// Fills texts with one span per entry and copies no bytes; it returns false at the first take that
// runs past the valid bytes, leaving texts partly filled.
bool ReadTextFieldList(RecordCursor &cursor, std::uint16_t entryCount,
                       std::vector<TextSpan> &texts) {
    // The vector is reused from record to record, so the previous record's spans must go first.
    texts.clear();
    for (std::uint32_t entry = 0; entry < entryCount; ++entry) {
        const std::uint8_t *first = cursor.Take(1);
        if (first == nullptr) return false;
        std::size_t length = *first;
        if (length == kLongEntryEscape) {
            const std::uint8_t *longLength = cursor.Take(2);
            if (longLength == nullptr) return false;
            length = ReadU16(longLength);
        }
        // The offset is taken before Take, because Take moves the position past the text.
        const std::size_t offset = cursor.Position();
        if (cursor.Take(length) == nullptr) return false;
        texts.push_back({offset, length});
    }
    return true;
}

}  // namespace

bool DecodeRecord(Mode mode, const std::uint8_t *window, std::size_t validBytes, std::size_t start,
                  char decimalSeparator, DecodedRecord &record) {
    RecordCursor cursor(window, validBytes, start);
    // The lead-in is skipped unread; only its presence within the valid bytes is checked.
    if (cursor.Take(kRecordLeadInSize) == nullptr) return false;
    if (!ReadHeadBlock(mode, cursor, decimalSeparator, record.values)) return false;
    if (!ReadTextFieldList(cursor, record.values.entryCount, record.texts)) return false;
    if (!ReadTailBlock(mode, cursor, record.values)) return false;
    // Walk moves the reader's parse position to this offset, so the next record starts right
    // behind the tail block.
    record.end = cursor.Position();
    return true;
}

RecordWalker::RecordWalker(const ExportRequest &request, const Messages &messages,
                           OutputFiles &outputs, int &sketchCounter)
    : request_(request),
      messages_(messages),
      outputs_(outputs),
      sketchCounter_(sketchCounter),
      form_(OutputFormOf(request.optionFlags)),
      line_(kLineLimit),
      encoded_(kRecordBufferSize) {}

WalkEnd RecordWalker::Walk(BackupReader &reader, const RegisterContext &context,
                           std::uint16_t recordCount) {
    const char decimalSeparator = request_.regional.decimalSeparator;
    for (long index = 1; index <= recordCount; ++index) {
        // A stop asked for between records ends the whole job by exception, not by a WalkEnd.
        if (request_.stopRequested && request_.stopRequested()) throw ExportStopped();
        const std::size_t start = reader.ParsePosition();
        bool complete = DecodeRecord(context.mode, reader.Window(), reader.BytesRead(), start,
                                     decimalSeparator, record_);
        // A record longer than what the window keeps ahead: read it again
        // from its first byte.
        if (!complete && reader.RereadFrom(start))
            complete = DecodeRecord(context.mode, reader.Window(), reader.BytesRead(), 0,
                                    decimalSeparator, record_);
        // Even the reread record runs past the bytes read: the register ends at this index,
        // without being fatal.
        if (!complete) {
            messages_.RegisterError(context.mode, context.registerNumber,
                                    register_error::kIncompleteRecord);
            return {index};
        }
        reader.SetParsePosition(record_.end);

        if (context.mode == Mode::Sketch) {
            // The counter is shared by reference and incremented before use, so the first picture
            // gets 1; the path also goes into the line prefix.
            picturePath_ = outputs_.SketchPicturePath(++sketchCounter_);
            outputs_.WritePicture(picturePath_, record_.values.picture);
        }
        // False means the line was empty after trimming, which ends the register at this record.
        if (!AssembleLine(context, reader.Window())) {
            messages_.RegisterError(context.mode, context.registerNumber,
                                    register_error::kZeroLength);
            return {index};
        }
        const std::uint16_t encodedLength =
            EncodeLineInto(form_, line_.data(), lineLength_, encoded_.data());
        outputs_.WriteLine(context.mode, context.registerNumber, {encoded_.data(), encodedLength});

        // The window is kept filled for the next record only.
        if (index < recordCount && !reader.ApplyRefillRule()) {
            messages_.RegisterError(context.mode, context.registerNumber,
                                    register_error::kOutOfFile3);
            // The record at index was written, so the end index is the next one; with 5 records
            // and a failed refill after record 2, the result is {3, true}.
            return {index + 1, true};
        }
    }
    return {long{recordCount} + 1};
}

// Copies only what fits below kLineLimit and marks the line cut when any byte is dropped; with 3
// bytes of room and 5 given, 3 are copied.
void RecordWalker::AppendClipped(const std::uint8_t *bytes, std::size_t count) {
    const std::size_t room = kLineLimit - lineLength_;
    const std::size_t taken = std::min(count, room);
    std::memcpy(line_.data() + lineLength_, bytes, taken);
    lineLength_ = static_cast<std::uint16_t>(lineLength_ + taken);
    if (taken < count) lineCut_ = true;
}

void RecordWalker::AppendText(const std::uint8_t *bytes, std::size_t count) {
    // Without the UTF-8 option the organizer's bytes go out unchanged.
    if (!(request_.optionFlags & VARNEX_OPTION_UTF8)) {
        AppendClipped(bytes, count);
        return;
    }
    bool complete = true;
    // CopyAsUtf8 returns the bytes it wrote within the room left and clears complete when the text
    // did not fit.
    lineLength_ = static_cast<std::uint16_t>(
        lineLength_ +
        CopyAsUtf8(bytes, count, line_.data() + lineLength_, kLineLimit - lineLength_, complete));
    if (!complete) lineCut_ = true;
}

// Shifts the line right by the prefix length and writes the prefix in front; with a limit of 10, a
// line of 8 and a prefix of 4, 6 line bytes are kept and the line is marked cut.
void RecordWalker::PlacePrefixInFront() {
    const std::size_t prefixLength = prefix_.size();
    const std::size_t total = lineLength_ + prefixLength;
    const std::size_t kept = std::min<std::size_t>(total, kLineLimit);
    if (total > kLineLimit) lineCut_ = true;
    // memmove, because the old and new places of the line overlap.
    std::memmove(line_.data() + prefixLength, line_.data(), kept - prefixLength);
    std::memcpy(line_.data(), prefix_.data(), prefixLength);
    lineLength_ = static_cast<std::uint16_t>(kept);
}

// Every text is followed by a field separator, the prefix goes in front or behind by mode, and
// then trailing separators are trimmed; texts "a" and "" give "a".
bool RecordWalker::AssembleLine(const RegisterContext &context, const std::uint8_t *window) {
    lineLength_ = 0;
    lineCut_ = false;
    for (const TextSpan &text : record_.texts) {
        AppendText(window + text.offset, text.length);
        AppendClipped(&kFieldSeparator, 1);
    }
    // The prefix is built after the texts, from the record's values, the regional settings, the
    // option flags and the sketch's picture path.
    BuildLinePrefix(context.mode, record_.values,
                    {request_.regional, request_.optionFlags, picturePath_}, prefix_);
    switch (PrefixPlaceOf(context.mode)) {
        case PrefixPlace::InFront:
            PlacePrefixInFront();
            break;
        case PrefixPlace::Behind:
            AppendClipped(reinterpret_cast<const std::uint8_t *>(prefix_.data()), prefix_.size());
            break;
        case PrefixPlace::None:
            break;
    }
    // A cut line is still written, truncated; the error only reports it.
    if (lineCut_)
        messages_.RegisterError(context.mode, context.registerNumber, register_error::kTooLong);
    while (lineLength_ > 0 && line_[lineLength_ - 1u] == kFieldSeparator) --lineLength_;
    return lineLength_ > 0;
}

}  // namespace varnex
