// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "backup_builder.h"
#include "byte_primitives.h"
#include "test_support.h"

namespace varnex {
namespace {

// Flipping every bit outside the 0x18 mask is an XOR with 0xE7: 0x5A gives 0xBD. Applying it twice
// restores the input.
TEST(DecodeBlock, InvertsAllBitsButThreeAndFour) {
    std::vector<std::uint8_t> bytes = {0x00, 0xFF, 0x18, 0xE7, 0x5A};
    DecodeBlock(bytes.data(), static_cast<std::uint16_t>(bytes.size()));
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0xE7, 0x18, 0xFF, 0x00, 0xBD}));
    DecodeBlock(bytes.data(), static_cast<std::uint16_t>(bytes.size()));
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0x00, 0xFF, 0x18, 0xE7, 0x5A}));
}

// A length of 0 changes nothing, and a length of 2 leaves the third byte untouched.
TEST(DecodeBlock, TouchesOnlyTheGivenLength) {
    std::vector<std::uint8_t> bytes = {1, 2, 3};
    DecodeBlock(bytes.data(), 0);
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{1, 2, 3}));
    DecodeBlock(bytes.data(), 2);
    EXPECT_EQ(bytes[2], 3);
}

// The stored block of a signature, made with the fixture's transform, decodes back to the plain
// bytes.
TEST(DecodeBlock, UndoesTheFixtureTransform) {
    const fixture::Bytes plain =
        fixture::Signature(fixture::Mode::Memo, fixture::Language::Italian);
    fixture::Bytes stored = fixture::Transform(plain);
    DecodeBlock(stored.data(), static_cast<std::uint16_t>(stored.size()));
    EXPECT_EQ(stored, plain);
}

struct FindCase {
    std::string range;
    std::string pattern;
    long expected;  // offset of the hit, -1 for none
};

class FindBytesCases : public ::testing::TestWithParam<FindCase> {};

// The hit is reported as an offset from the range start, or -1 when FindBytes returns null.
TEST_P(FindBytesCases, FindsTheLeftmostWholeOccurrence) {
    const FindCase &c = GetParam();
    const auto *start = reinterpret_cast<const std::uint8_t *>(c.range.data());
    const auto *hit = FindBytes(start, start + c.range.size(),
                                reinterpret_cast<const std::uint8_t *>(c.pattern.data()),
                                static_cast<std::uint16_t>(c.pattern.size()));
    EXPECT_EQ(hit == nullptr ? -1 : hit - start, c.expected);
}

// The cases cover overlapping false starts ("aab", "xxabab"), a pattern cut off at the range end,
// a range shorter than the pattern, an empty pattern that never matches, and NUL bytes, which work
// because both lengths are passed explicitly. Test names are built from the pattern and the range.
INSTANTIATE_TEST_SUITE_P(
    Table, FindBytesCases,
    ::testing::Values(FindCase{"abcabc", "bc", 1}, FindCase{"abcabc", "abc", 0},
                      FindCase{"xxabab", "abab", 2}, FindCase{"aab", "ab", 1},
                      FindCase{"abcab", "abc", 0}, FindCase{"xxxab", "abc", -1},  // cut off
                      FindCase{"ab", "abc", -1},                                  // short range
                      FindCase{"abc", "", -1},                                    // empty pattern
                      FindCase{"", "a", -1}, FindCase{"a", "a", 0},
                      FindCase{std::string("\0\0\x01", 3), std::string("\0\x01", 2), 1}),
    [](const ::testing::TestParamInfo<FindCase> &info) {
        return testing::NamePart(info.param.pattern) + "_in_" + testing::NamePart(info.param.range);
    });

TEST(FindBytes, NeverLooksPastTheRangeEnd) {
    // The bytes after the range would complete the pattern.
    const std::string buffer = "xxabcd";
    const auto *start = reinterpret_cast<const std::uint8_t *>(buffer.data());
    // The range ends after "xxab", so the "c" that follows in memory must not complete a match;
    // one byte more and the hit at offset 2 is found.
    EXPECT_EQ(FindBytes(start, start + 4, reinterpret_cast<const std::uint8_t *>("abc"), 3),
              nullptr);
    EXPECT_EQ(FindBytes(start, start + 5, reinterpret_cast<const std::uint8_t *>("abc"), 3),
              start + 2);
}

}  // namespace
}  // namespace varnex

namespace varnex {
namespace {

// The plain definition: every position in turn, the whole pattern compared.
const std::uint8_t *FindNaively(const std::uint8_t *start, const std::uint8_t *end,
                                const std::uint8_t *pattern, std::size_t length) {
    // A zero length never matches, as FindBytes treats an empty pattern, and a position is tried
    // only while at least length bytes remain before end.
    for (const std::uint8_t *at = start; length > 0 && end - at >= static_cast<long>(length); ++at)
        if (std::equal(pattern, pattern + length, at)) return at;
    return nullptr;
}

// A fixed linear congruential sequence fills the data, so every run tests the same bytes. Patterns
// are cut from the data itself, so hits exist. Starts step by 3 and ends by 17 from each start,
// including empty ranges. The ASSERT stops at the first disagreement.
TEST(FindBytes, AgreesWithThePlainSearchOnEveryRangeAndPattern) {
    // Few distinct bytes, so that partial matches are everywhere.
    std::vector<std::uint8_t> data(300);
    std::uint32_t seed = 1;
    for (std::uint8_t &byte : data) {
        seed = seed * 1103515245u + 12345u;
        // The sequence's upper bits pick one of four table entries, and one entry appears twice,
        // so the pattern's bytes recur often.
        byte = static_cast<std::uint8_t>("aab\x0D"[(seed >> 16) % 4]);
    }
    for (std::size_t patternStart : {0u, 7u, 50u, 133u, 290u}) {
        for (std::size_t length = 1; length <= 9 && patternStart + length <= data.size();
             ++length) {
            const std::uint8_t *pattern = data.data() + patternStart;
            for (std::size_t from = 0; from < 40; from += 3) {
                for (std::size_t to = from; to <= data.size(); to += 17) {
                    const std::uint8_t *start = data.data() + from, *end = data.data() + to;
                    ASSERT_EQ(FindBytes(start, end, pattern, static_cast<std::uint16_t>(length)),
                              FindNaively(start, end, pattern, length))
                        << "pattern " << patternStart << "+" << length << ", range " << from << ".."
                        << to;
                }
            }
        }
    }
}

}  // namespace
}  // namespace varnex
