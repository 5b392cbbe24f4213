// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "line_encoding_reference.h"
#include "request_settings.h"
#include "test_support.h"

namespace varnex {
namespace {

// The line encoded in place, step by step; and in one pass into a second
// buffer, which must give the same bytes.
std::string EncodeInPlace(OutputForm form, const std::string &line) {
    std::vector<std::uint8_t> buffer(kRecordBufferSize);
    std::copy(line.begin(), line.end(), buffer.begin());
    auto length = static_cast<std::uint16_t>(line.size());
    EncodeLine(form, buffer.data(), length);
    return std::string(buffer.begin(), buffer.begin() + length);
}

std::string EncodeInOnePass(OutputForm form, const std::string &line) {
    std::vector<std::uint8_t> out(kRecordBufferSize);
    const std::uint16_t length =
        EncodeLineInto(form, reinterpret_cast<const std::uint8_t *>(line.data()),
                       static_cast<std::uint16_t>(line.size()), out.data());
    return std::string(out.begin(), out.begin() + length);
}

std::string Encode(OutputForm form, const std::string &line) {
    const std::string encoded = EncodeInPlace(form, line);
    EXPECT_EQ(EncodeInOnePass(form, line), encoded) << "the two encoders differ";
    return encoded;
}

struct EncodingCase {
    std::string name;  // of the test
    std::string line;
    std::string peltora, excel, txt;
};

class EncodingCases : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(EncodingCases, GiveEachFormItsBytes) {
    const EncodingCase &c = GetParam();
    EXPECT_EQ(Encode(OutputForm::PeltoraCsv, c.line), c.peltora);
    EXPECT_EQ(Encode(OutputForm::ExcelCsv, c.line), c.excel);
    EXPECT_EQ(Encode(OutputForm::Txt, c.line), c.txt);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EncodingCases,
    ::testing::Values(
        // Two fields, a semicolon and a line break inside.
        EncodingCase{"SemicolonAndLineBreak", "Call Ann; Bob\x01Room 5\r2nd floor",
                     ";Call Ann, Bob;Room 5__2nd floor\r\n",
                     "\"Call Ann, Bob;Room 5\r\n2nd floor\"\r\n",
                     "Call Ann; Bob\tRoom 5\r\n2nd floor\r\n\r\n"},
        // A double quote right before a CR gets a space in Excel CSV only.
        EncodingCase{"QuoteBeforeCr", "Say \"yes\"\rthen go", ";Say \"yes\"__then go\r\n",
                     "\"Say \"yes\" \r\nthen go\"\r\n", "Say \"yes\"\r\nthen go\r\n\r\n"},
        // An empty middle field.
        EncodingCase{"EmptyMiddleField",
                     "a\x01\x01"
                     "b",
                     ";a;;b\r\n", "\"a;;b\"\r\n", "a\t\tb\r\n\r\n"},
        // No special byte at all.
        EncodingCase{"Plain", "plain", ";plain\r\n", "\"plain\"\r\n", "plain\r\n\r\n"},
        // Two CRs in a row; a CR already followed by LF; an LF alone.
        EncodingCase{"TwoCrs", "a\r\rb", ";a____b\r\n", "\"a\r\n\r\nb\"\r\n", "a\r\n\r\nb\r\n\r\n"},
        EncodingCase{"CrLf", "a\r\nb", ";a__\nb\r\n", "\"a\r\n\nb\"\r\n", "a\r\n\nb\r\n\r\n"},
        EncodingCase{"LfAlone", "a\nb", ";a\nb\r\n", "\"a\nb\"\r\n", "a\nb\r\n\r\n"},
        // Bytes of 0x80 and above pass through untouched.
        EncodingCase{"HighBytes", "\xD7\x01\xE9", ";\xD7;\xE9\r\n", "\"\xD7;\xE9\"\r\n",
                     "\xD7\t\xE9\r\n\r\n"}),
    [](const ::testing::TestParamInfo<EncodingCase> &info) { return info.param.name; });

TEST(LineSettingsOf, TheOptionBitsBecomeTypedSettings) {
    struct Case {
        std::uint32_t flags;
        OutputForm form;
        TextEncoding texts;
        bool single, tarvic;
        std::string_view head;
    };
    constexpr std::string_view kNone, kBom = "\xEF\xBB\xBF";
    const Case cases[] = {
        {0, OutputForm::Txt, TextEncoding::Windows1252, false, false, kNone},
        {1, OutputForm::PeltoraCsv, TextEncoding::Windows1252, false, false, kNone},
        {2, OutputForm::ExcelCsv, TextEncoding::Windows1252, false, false, kNone},
        // Peltora CSV wins over Excel CSV.
        {3, OutputForm::PeltoraCsv, TextEncoding::Windows1252, false, false, kNone},
        {12, OutputForm::Txt, TextEncoding::Windows1252, true, true, kNone},
        {16, OutputForm::Txt, TextEncoding::Utf8, false, false, kNone},
        // Only UTF-8 Excel CSV begins with a byte order mark.
        {18, OutputForm::ExcelCsv, TextEncoding::Utf8, false, false, kBom},
        {19, OutputForm::PeltoraCsv, TextEncoding::Utf8, false, false, kNone},
    };
    for (const Case &c : cases) {
        const LineSettings line = LineSettingsOf(c.flags);
        EXPECT_EQ(line.form, c.form) << c.flags;
        EXPECT_EQ(line.texts, c.texts) << c.flags;
        EXPECT_EQ(line.memos.single, c.single) << c.flags;
        EXPECT_EQ(line.memos.tarvicExtensions, c.tarvic) << c.flags;
        EXPECT_EQ(line.fileHead, c.head) << c.flags;
    }
}

TEST(EncodeLine, GrowsOnlyUpToTheLimitFromTheLeft) {
    // 65490 bytes with 20 CRs: only the first 10 can become CR LF (TXT, Excel
    // CSV) and the rest stay single; Peltora's leading ";" leaves room for 9.
    std::string crLfs;
    for (int i = 0; i < 10; ++i) crLfs += "\r\n";
    const std::string line = std::string(65470, 'x') + std::string(20, '\r');

    const std::string txt = Encode(OutputForm::Txt, line);
    EXPECT_EQ(txt.substr(65470), crLfs + std::string(10, '\r') + "\r\n\r\n");

    const std::string excel = Encode(OutputForm::ExcelCsv, line);
    EXPECT_EQ(excel.substr(65471), crLfs + std::string(10, '\r') + "\"\r\n");

    const std::string peltora = Encode(OutputForm::PeltoraCsv, line);
    EXPECT_EQ(peltora.substr(65471), std::string(18, '_') + std::string(11, '\r') + "\r\n");
}

TEST(EncodeLine, BothEncodersAgreeOnRandomLinesOfEveryLength) {
    std::mt19937 random(11);
    // Lines rich in the bytes the encodings know, short (around the 16-byte
    // blocks the encoder copies) and near the limit.
    const std::string alphabet = std::string("\x01\r\n\";;\"\rab ", 11);
    for (std::size_t length : {1u, 2u, 15u, 16u, 17u, 18u, 31u, 33u, 47u, 100u, 300u, 32750u,
                               32751u, 40000u, 65000u, 65499u, 65500u}) {
        for (int round = 0; round < 4; ++round) {
            std::string line(length, 'x');
            const int density = 1 + round * 30;  // percent of known bytes
            for (char &c : line)
                if (static_cast<int>(random() % 100) < density)
                    c = alphabet[random() % alphabet.size()];
            if (line.back() == '\x01') line.back() = 'z';
            for (OutputForm form : {OutputForm::Txt, OutputForm::ExcelCsv, OutputForm::PeltoraCsv})
                ASSERT_EQ(EncodeInOnePass(form, line), EncodeInPlace(form, line))
                    << "length " << length << ", round " << round << ", form "
                    << static_cast<int>(form);
        }
    }
}

TEST(EncodeLine, AFullLineKeepsItsAddedCharactersInsideTheBuffer) {
    const std::string line(kLineLimit, 'y');
    EXPECT_EQ(Encode(OutputForm::Txt, line).size(), kLineLimit + 4u);
    EXPECT_EQ(Encode(OutputForm::ExcelCsv, line).size(), kLineLimit + 4u);
    EXPECT_EQ(Encode(OutputForm::PeltoraCsv, line).size(), kLineLimit + 3u);
}

// ReplaceBytes on its own, with patterns the encodings never use.
struct ReplaceCase {
    std::string data, pattern, replacement;
    std::uint16_t maxLength;
    std::string expected;
    std::uint16_t count;
};

class ReplaceBytesCases : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceBytesCases, ReplaceLeftToRight) {
    const ReplaceCase &c = GetParam();
    std::vector<std::uint8_t> buffer(c.data.begin(), c.data.end());
    buffer.resize(200, 0xEE);
    auto length = static_cast<std::uint16_t>(c.data.size());
    const std::uint16_t count = ReplaceBytes(
        buffer.data(), length, reinterpret_cast<const std::uint8_t *>(c.pattern.data()),
        reinterpret_cast<const std::uint8_t *>(c.replacement.data()), c.maxLength,
        static_cast<std::uint16_t>(c.pattern.size()),
        static_cast<std::uint16_t>(c.replacement.size()), false);
    EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + length), c.expected);
    EXPECT_EQ(count, c.count);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReplaceBytesCases,
    ::testing::Values(
        ReplaceCase{"abc", "", "x", 100, "abc", 0},                 // empty pattern
        ReplaceCase{"a\rb\r", "\r", "\r\n", 100, "a\r\nb\r\n", 2},  // no loop over its own output
        ReplaceCase{"abbb", "ab", "a", 100, "a", 3},            // shrinking: new bytes take part
        ReplaceCase{"aaa", "aa", "xyz", 100, "xyza", 1},        // growing, self-overlapping pattern
        ReplaceCase{"abab", "ab", "abab", 100, "abababab", 2},  // replacement holds the pattern
        ReplaceCase{"xaxax", "a", "AA", 6, "xAAxax", 1},        // growth limit: exactly reached
        ReplaceCase{"xaxax", "a", "AAA", 6, "xaxax", 0},        // growth limit: first one too long
        ReplaceCase{"a;b;c", ";", ",", 5, "a,b,c", 2}),         // same length: no limit
    [](const ::testing::TestParamInfo<ReplaceCase> &info) {
        const ReplaceCase &c = info.param;
        return testing::NamePart(c.pattern) + "_by_" + testing::NamePart(c.replacement) + "_in_" +
               testing::NamePart(c.data) + "_limit" + std::to_string(c.maxLength);
    });

TEST(ReplaceBytes, AnEmptyReplacementNeedsNoBytes) {
    std::vector<std::uint8_t> buffer = {'a', 'x', 'b', 'x'};
    std::uint16_t length = 4;
    EXPECT_EQ(ReplaceBytes(buffer.data(), length, reinterpret_cast<const std::uint8_t *>("x"),
                           nullptr, 100, 1, 0, false),
              2);
    EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + length), "ab");
}

TEST(ReplaceBytes, TerminatesWhenAskedAndTheLengthsDiffer) {
    std::vector<std::uint8_t> buffer = {'a', 'b', 'c', 0xEE, 0xEE};
    std::uint16_t length = 3;
    ReplaceBytes(buffer.data(), length, reinterpret_cast<const std::uint8_t *>("q"),
                 reinterpret_cast<const std::uint8_t *>("qq"), 100, 1, 2, true);
    EXPECT_EQ(buffer[3], 0);
}

}  // namespace
}  // namespace varnex
