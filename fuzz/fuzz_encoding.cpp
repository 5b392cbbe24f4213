// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// Fuzz target for the line encoding: ReplaceBytes with any pattern,
// replacement and limit, and EncodeLine of any line in the three forms.
//
// Every result is checked against a plain reference written here (one
// occurrence after the other, the rest of the data moved at once) and against
// the length limits. Lines are built by repeating the input's bytes up to a
// length taken from the input, so short inputs reach the 65500-byte limit.
//
// Input layout:
//   byte 0        bit 0: 0 ReplaceBytes, 1 EncodeLine
// ReplaceBytes:
//   byte 1        pattern length (0..255)
//   byte 2        replacement length (0..255)
//   bytes 3-4     maximum length (little-endian)
//   bytes 5-6     data length (little-endian)
//   byte 7        bit 0: terminate; bits 1-2: size class of the data length
//   then          pattern, replacement, data material (repeated)
// EncodeLine:
//   byte 1        bits 0-1: output form (value % 3); bits 2-3: size class
//   bytes 2-3     line length (little-endian, 1..65500)
//   then          line material (repeated)
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "line_encoding_reference.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The reference and the building of the data are not what is fuzzed: they are
// left out of the coverage feedback, which also keeps them fast.
#if defined(__clang__)
#define NOT_FUZZED __attribute__((no_sanitize("coverage")))
#else
#define NOT_FUZZED
#endif

[[noreturn]] void Fail(const char *what) {
    std::fprintf(stderr, "fuzz_encoding: %s\n", what);
    std::abort();
}

void Check(bool condition, const char *what) {
    if (!condition) Fail(what);
}

// Most inputs get short data, which runs fast; class 2 and 3 reach the limit.
std::uint16_t SizedBy(unsigned sizeClass, std::uint16_t length) {
    switch (sizeClass & 3) {
        case 0:
            return length & 0xFF;
        case 1:
            return length & 0xFFF;
        default:
            return length;
    }
}

// Reads the input front to back; bytes past its end read as zero.
class Input {
public:
    Input(const std::uint8_t *data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::uint16_t U16() {
        const std::uint16_t low = Byte();
        return static_cast<std::uint16_t>(low | (Byte() << 8));
    }
    std::span<const std::uint8_t> Take(std::size_t count) {
        count = std::min(count, size_ - at_);
        const std::span<const std::uint8_t> taken(data_ + at_, count);
        at_ += count;
        return taken;
    }
    std::span<const std::uint8_t> Rest() { return Take(size_ - at_); }

private:
    const std::uint8_t *data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// The material repeated to the given length; zero bytes when there is none.
NOT_FUZZED Bytes Repeated(std::span<const std::uint8_t> material, std::size_t length) {
    Bytes out(length, 0);
    if (!material.empty())
        for (std::size_t i = 0; i < length; ++i) out[i] = material[i % material.size()];
    return out;
}

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// The leftmost occurrence in data[from, end), or kNone.
NOT_FUZZED std::size_t ReferenceFind(const Bytes &data, std::size_t from, std::size_t end,
                                     const Bytes &pattern) {
    for (std::size_t at = from; at + pattern.size() <= end; ++at)
        if (std::equal(pattern.begin(), pattern.end(),
                       data.begin() + static_cast<std::ptrdiff_t>(at)))
            return at;
    return kNone;
}

struct ReferenceResult {
    Bytes data;  // the data after the replacements (its size is the length)
    std::uint16_t count = 0;
};

// Data longer than this is not compared for a shrinking replacement: the
// reference moves the rest of the data at every occurrence.
constexpr std::size_t kShrinkingReferenceLimit = 8192;

// One occurrence after the other, as the data moves: a growing or same-size
// replacement resumes the search behind what it wrote, a shrinking one at the
// occurrence itself. Growing stops for good at the first occurrence that
// would pass maxLength.
NOT_FUZZED std::optional<ReferenceResult> ReferenceReplace(const Bytes &data, const Bytes &pattern,
                                                           const Bytes &replacement,
                                                           std::size_t maxLength) {
    ReferenceResult result;
    if (pattern.empty()) {
        result.data = data;
        return result;
    }
    if (replacement.size() >= pattern.size()) {
        // What was written is never searched again, so the search runs over
        // the original bytes behind the occurrence.
        const std::size_t growth = replacement.size() - pattern.size();
        std::size_t length = data.size();
        std::size_t from = 0;
        for (;;) {
            const std::size_t at = ReferenceFind(data, from, data.size(), pattern);
            if (at == kNone || (growth > 0 && length + growth > maxLength)) break;
            result.data.insert(result.data.end(), data.begin() + static_cast<std::ptrdiff_t>(from),
                               data.begin() + static_cast<std::ptrdiff_t>(at));
            result.data.insert(result.data.end(), replacement.begin(), replacement.end());
            length += growth;
            ++result.count;
            from = at + pattern.size();
        }
        result.data.insert(result.data.end(), data.begin() + static_cast<std::ptrdiff_t>(from),
                           data.end());
        return result;
    }
    if (data.size() > kShrinkingReferenceLimit) return std::nullopt;
    result.data = data;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = ReferenceFind(result.data, from, result.data.size(), pattern);
        if (at == kNone) break;
        Bytes &bytes = result.data;
        std::memmove(bytes.data() + at + replacement.size(), bytes.data() + at + pattern.size(),
                     bytes.size() - (at + pattern.size()));
        bytes.resize(bytes.size() - (pattern.size() - replacement.size()));
        std::copy(replacement.begin(), replacement.end(),
                  bytes.begin() + static_cast<std::ptrdiff_t>(at));
        ++result.count;
        from = at;
    }
    return result;
}

Bytes ReferenceEncode(varnex::OutputForm form, Bytes line) {
    auto replace = [&line](const char *pattern, const char *replacement) {
        line = ReferenceReplace(line, Bytes(pattern, pattern + std::strlen(pattern)),
                                Bytes(replacement, replacement + std::strlen(replacement)),
                                varnex::kLineLimit)
                   ->data;
    };
    auto append = [&line](const char *bytes) {
        line.insert(line.end(), bytes, bytes + std::strlen(bytes));
    };
    switch (form) {
        case varnex::OutputForm::PeltoraCsv:
            replace(";", ",");
            replace("\x01", ";");
            line.insert(line.begin(), ';');
            replace("\r", "__");
            append("\r\n");
            break;
        case varnex::OutputForm::ExcelCsv:
            replace(";", ",");
            replace("\x01", ";");
            replace("\"\r", "\" \r");
            replace("\r", "\r\n");
            line.insert(line.begin(), '"');
            append("\"\r\n");
            break;
        case varnex::OutputForm::Txt:
            replace("\x01", "\t");
            replace("\r", "\r\n");
            append("\r\n\r\n");
            break;
    }
    return line;
}

// A heap block of exactly the given size, so that any access past it is caught.
std::unique_ptr<std::uint8_t[]> ExactBlock(std::size_t size) {
    return std::unique_ptr<std::uint8_t[]>(new std::uint8_t[std::max<std::size_t>(size, 1)]);
}

void FuzzReplaceBytes(Input &input) {
    const std::uint16_t patternLength = input.Byte();
    const std::uint16_t replacementLength = input.Byte();
    const std::uint16_t maxLength = input.U16();
    const std::uint16_t rawLength = input.U16();
    const std::uint8_t flags = input.Byte();
    const bool terminate = (flags & 1) != 0;
    const std::uint16_t dataLength = SizedBy(flags >> 1, rawLength);
    const auto patternBytes = input.Take(patternLength);
    const auto replacementBytes = input.Take(replacementLength);
    const Bytes pattern(patternBytes.begin(), patternBytes.end());
    const Bytes replacement(replacementBytes.begin(), replacementBytes.end());
    if (pattern.size() != patternLength || replacement.size() != replacementLength) return;
    const Bytes data = Repeated(input.Rest(), dataLength);

    // Room for the data, for every growth the limit allows and for the zero
    // byte of terminate: nothing more.
    const std::size_t blockSize =
        std::max<std::size_t>(dataLength, maxLength) + (terminate ? 1 : 0);
    auto block = ExactBlock(blockSize);
    std::copy(data.begin(), data.end(), block.get());
    std::uint16_t length = dataLength;
    const std::uint16_t count =
        varnex::ReplaceBytes(block.get(), length, patternBytes.data(), replacementBytes.data(),
                             maxLength, patternLength, replacementLength, terminate);

    Check(replacementLength <= patternLength || length <= std::max(dataLength, maxLength),
          "a growing replacement passed the maximum length");
    if (const auto expected = ReferenceReplace(data, pattern, replacement, maxLength)) {
        Check(count == expected->count, "replacement count differs from the reference");
        Check(length == expected->data.size(), "length differs from the reference");
        Check(std::equal(expected->data.begin(), expected->data.end(), block.get()),
              "data differs from the reference");
    }
    if (terminate && patternLength != replacementLength)
        Check(block[length] == 0, "no zero byte after the data");
}

void FuzzEncodeLine(Input &input) {
    const std::uint8_t choice = input.Byte();
    const auto form = static_cast<varnex::OutputForm>((choice & 3) % 3);
    const std::uint16_t lineLength =
        static_cast<std::uint16_t>(1 + SizedBy(choice >> 2, input.U16()) % varnex::kLineLimit);
    Bytes line = Repeated(input.Rest(), lineLength);
    if (line.back() == 0x01) line.back() = 'x';  // the trim leaves no trailing separator

    auto block = ExactBlock(varnex::kRecordBufferSize);
    std::copy(line.begin(), line.end(), block.get());
    std::uint16_t length = lineLength;
    varnex::EncodeLine(form, block.get(), length);

    Check(length <= varnex::kRecordBufferSize, "encoded line longer than the record buffer");
    Check(length >= 2 && block[length - 2] == '\r' && block[length - 1] == '\n',
          "encoded line does not end with CR LF");
    // What the form adds around the replacements' result.
    // What each form adds around the replacements' result: Peltora CSV's
    // leading ";" comes before its last replacement, which the limit covers.
    const std::size_t added = form == varnex::OutputForm::PeltoraCsv ? 3 : 4;
    Check(length <= varnex::kLineLimit + added, "replacements passed the line limit");
    // The one-pass encoder the job uses must give the very same bytes.
    auto onePass = ExactBlock(varnex::kRecordBufferSize);
    const std::uint16_t onePassLength =
        varnex::EncodeLineInto(form, line.data(), lineLength, onePass.get());
    Check(onePassLength == length && std::equal(block.get(), block.get() + length, onePass.get()),
          "the one-pass encoding differs from the in-place one");
    const Bytes expected = ReferenceEncode(form, std::move(line));
    Check(length == expected.size(), "encoded length differs from the reference");
    Check(std::equal(expected.begin(), expected.end(), block.get()),
          "encoded line differs from the reference");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    Input input(data, size);
    if (input.Byte() & 1)
        FuzzEncodeLine(input);
    else
        FuzzReplaceBytes(input);
    return 0;
}
