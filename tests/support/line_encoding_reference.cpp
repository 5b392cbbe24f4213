// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include "line_encoding_reference.h"

#include <cstring>

#include "byte_primitives.h"

namespace varnex {
namespace {

// True when no proper prefix of the pattern is also its suffix: then its
// occurrences can never overlap, and scanning from either end finds the same ones.
bool OccurrencesCannotOverlap(const std::uint8_t *pattern, std::uint16_t length) {
    // Each shift compares the pattern's first length - shift bytes with its last ones, so a match
    // means a prefix equals a suffix: "aa" matches at shift 1, since "aaa" holds two overlapping
    // occurrences, while "\"\r" matches at no shift. A one-byte pattern skips the loop and counts
    // as unable to overlap.
    for (std::uint16_t shift = 1; shift < length; ++shift)
        if (std::memcmp(pattern, pattern + shift, length - shift) == 0) return false;
    return true;
}

const std::uint8_t *FindLastBytes(const std::uint8_t *start, const std::uint8_t *end,
                                  const std::uint8_t *pattern, std::uint16_t patternLength) {
    // A range shorter than the pattern holds no occurrence; otherwise start positions are tried
    // from the last possible one down to start, and the first match is the last occurrence.
    if (static_cast<std::size_t>(end - start) < patternLength) return nullptr;
    for (const std::uint8_t *at = end - patternLength;; --at) {
        if (*at == pattern[0] && std::memcmp(at, pattern, patternLength) == 0) return at;
        if (at == start) return nullptr;
    }
}

// The replacement, done one occurrence after the other as the data moves.
std::uint16_t ReplaceOneByOne(std::uint8_t *buffer, std::uint16_t &length,
                              const std::uint8_t *pattern, const std::uint8_t *replacement,
                              std::uint16_t maxLength, std::uint16_t patternLength,
                              std::uint16_t replacementLength) {
    std::uint16_t count = 0;
    std::uint8_t *endOfData = buffer + length;
    std::uint8_t *from = buffer;
    const int difference = int{replacementLength} - int{patternLength};
    // The search starts at from, which the previous replacement set, so bytes already replaced are
    // skipped when the replacement is at least as long as the pattern.
    while (const std::uint8_t *hit = FindBytes(from, endOfData, pattern, patternLength)) {
        std::uint8_t *at = buffer + (hit - buffer);
        if (difference != 0) {
            // Only growing replacements are limited: the first one that would pass maxLength ends
            // the loop, leaving it and every later occurrence unchanged, while shrinking ones
            // always go ahead.
            if (difference > 0 && int{length} + difference > int{maxLength}) break;
            length = static_cast<std::uint16_t>(int{length} + difference);
            // The whole tail after the occurrence moves by difference before the replacement is
            // copied in, so each occurrence moves every byte behind it once more.
            std::memmove(at + replacementLength, at + patternLength,
                         static_cast<std::size_t>(endOfData - (at + patternLength)));
            endOfData += difference;
        }
        if (replacementLength > 0) std::memcpy(at, replacement, replacementLength);
        ++count;
        // After a shrinking replacement the search resumes at the replacement's start, so it and
        // the tail pulled in are searched again: "ab" to "a" turns "abb" into "ab" and then "a", a
        // count of 2.
        from = difference >= 0 ? at + replacementLength : at;
    }
    return count;
}

// A growing replacement of a pattern whose occurrences cannot overlap: count
// the occurrences the limit allows, move the rest of the data once, then fill
// in from the right, so that every byte moves at most once.
std::uint16_t ReplaceGrowing(std::uint8_t *buffer, std::uint16_t &length,
                             const std::uint8_t *pattern, const std::uint8_t *replacement,
                             std::uint16_t maxLength, std::uint16_t patternLength,
                             std::uint16_t replacementLength) {
    // The caller takes this path only when the replacement is longer, so difference is positive.
    // allowed is how many growths fit: length 100, maxLength 103 and difference 1 allow 3, and a
    // length already at maxLength allows none.
    const std::size_t difference = replacementLength - patternLength;
    const std::size_t allowed = length >= maxLength ? 0 : (maxLength - length) / difference;
    const std::uint8_t *endOfData = buffer + length;
    const std::uint8_t *afterLast = buffer;
    std::size_t count = 0;
    // The forward pass only counts occurrences up to allowed and remembers where the last counted
    // one ends; bytes after it stay unreplaced, as in the one-by-one path.
    while (count < allowed) {
        const std::uint8_t *hit = FindBytes(afterLast, endOfData, pattern, patternLength);
        if (hit == nullptr) break;
        afterLast = hit + patternLength;
        ++count;
    }
    if (count == 0) return 0;

    // write marks where the unreplaced tail begins once the data has grown, so the tail moves in
    // one step.
    std::uint8_t *write = buffer + (afterLast - buffer) + count * difference;
    std::memmove(write, afterLast, static_cast<std::size_t>(endOfData - afterLast));
    const std::uint8_t *readEnd = afterLast;
    // With "a\rb\rc", "\r" to "\r\n": count 2, the tail "c" moves from 4 to 6, "\r\n" goes to 4,
    // "b" moves from 2 to 3 and "\r\n" goes to 1, giving "a\r\nb\r\nc".
    for (std::size_t left = count; left > 0; --left) {
        // As occurrences cannot overlap, the backward search from readEnd meets exactly the
        // occurrences the forward pass counted, in reverse order.
        const std::uint8_t *hit = FindLastBytes(buffer, readEnd, pattern, patternLength);
        const std::size_t between = static_cast<std::size_t>(readEnd - (hit + patternLength));
        write -= between;
        std::memmove(write, hit + patternLength, between);
        // write stays (left - 1) * difference bytes ahead of the occurrence, so the data still to
        // be searched, before hit, is never overwritten.
        write -= replacementLength;
        std::memcpy(write, replacement, replacementLength);
        readEnd = hit;
    }
    length = static_cast<std::uint16_t>(length + count * difference);
    return static_cast<std::uint16_t>(count);
}

void Replace(std::uint8_t *buffer, std::uint16_t &length, const char *pattern,
             std::uint16_t patternLength, const char *replacement,
             std::uint16_t replacementLength) {
    // Every step of the line encoding uses the line limit kLineLimit and stores no terminating
    // zero.
    ReplaceBytes(buffer, length, reinterpret_cast<const std::uint8_t *>(pattern),
                 reinterpret_cast<const std::uint8_t *>(replacement), kLineLimit, patternLength,
                 replacementLength, false);
}

void Prepend(std::uint8_t *buffer, std::uint16_t &length, std::uint8_t byte) {
    // Neither Prepend nor Append checks a limit; they use the room the buffer has beyond
    // kLineLimit.
    std::memmove(buffer + 1, buffer, length);
    buffer[0] = byte;
    ++length;
}

void Append(std::uint8_t *buffer, std::uint16_t &length, const char *bytes, std::uint16_t count) {
    std::memcpy(buffer + length, bytes, count);
    length = static_cast<std::uint16_t>(length + count);
}

}  // namespace

std::uint16_t ReplaceBytes(std::uint8_t *buffer, std::uint16_t &length, const std::uint8_t *pattern,
                           const std::uint8_t *replacement, std::uint16_t maxLength,
                           std::uint16_t patternLength, std::uint16_t replacementLength,
                           bool terminate) {
    std::uint16_t count = 0;
    // An empty pattern replaces nothing and the count stays 0.
    if (patternLength > 0) {
        // A growing pattern that cannot overlap goes through the single-move path; same-length,
        // shrinking and overlapping cases go one occurrence at a time.
        count =
            replacementLength > patternLength && OccurrencesCannotOverlap(pattern, patternLength)
                ? ReplaceGrowing(buffer, length, pattern, replacement, maxLength, patternLength,
                                 replacementLength)
                : ReplaceOneByOne(buffer, length, pattern, replacement, maxLength, patternLength,
                                  replacementLength);
    }
    if (terminate && patternLength != replacementLength) buffer[length] = 0;
    return count;
}

void EncodeLine(OutputForm form, std::uint8_t *buffer, std::uint16_t &length) {
    switch (form) {
        // Text semicolons become commas before the 0x01 separators become semicolons; in the other
        // order the separators would become commas too. "a;b\x01c\rd" becomes "a,b;c\rd", then
        // ";a,b;c\rd", then ";a,b;c__d" with CR LF after it.
        case OutputForm::PeltoraCsv:
            Replace(buffer, length, ";", 1, ",", 1);
            Replace(buffer, length, "\x01", 1, ";", 1);
            Prepend(buffer, length, ';');
            Replace(buffer, length, "\r", 1, "__", 2);
            Append(buffer, length, "\r\n", 2);
            break;
        case OutputForm::ExcelCsv:
            Replace(buffer, length, ";", 1, ",", 1);
            Replace(buffer, length, "\x01", 1, ";", 1);
            // A space goes between a quote and a following CR, each CR becomes CR LF, and the line
            // is then wrapped in quotes: "x\x01y\rz" becomes "\"x;y\r\nz\"\r\n".
            Replace(buffer, length, "\"\r", 2, "\" \r", 3);
            Replace(buffer, length, "\r", 1, "\r\n", 2);
            Prepend(buffer, length, '"');
            Append(buffer, length, "\"\r\n", 3);
            break;
        case OutputForm::Txt:
            // Fields are split by tabs and breaks become CR LF; the two line ends leave a blank
            // line after each line.
            Replace(buffer, length, "\x01", 1, "\t", 1);
            Replace(buffer, length, "\r", 1, "\r\n", 2);
            Append(buffer, length, "\r\n\r\n", 4);
            break;
    }
}

}  // namespace varnex
