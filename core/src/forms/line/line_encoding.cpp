// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include "line_encoding.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <span>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "byte_primitives.h"

namespace varnex {
namespace {

// The replacements that keep the length: a byte and the byte it becomes.
struct SameLength {
    std::uint8_t from, to;
};

std::uint8_t Translated(std::uint8_t byte, std::span<const SameLength> replacements) {
    for (const SameLength &replacement : replacements)
        if (byte == replacement.from) return replacement.to;
    return byte;
}

// Copies [at, end) to out with the same-length replacements made, up to the
// first CR, the one byte that may grow. Returns the CR's position, or end.
// Writes whole 16-byte blocks, but never beyond what the copied bytes need:
// every byte of the line gives at least one byte of output.
#if defined(__SSE2__)
template <std::size_t N>
struct BlockTranslation {
    explicit BlockTranslation(const std::array<SameLength, N> &replacements) {
        for (std::size_t i = 0; i < N; ++i) {
            from[i] = _mm_set1_epi8(static_cast<char>(replacements[i].from));
            to[i] = _mm_set1_epi8(static_cast<char>(replacements[i].to));
        }
    }
    // Translates the 16 bytes at `at` to out; returns a bit for each CR among them.
    unsigned Copy(const std::uint8_t *at, std::uint8_t *out) const {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
        __m128i result = block;
        for (std::size_t i = 0; i < N; ++i) {
            const __m128i hit = _mm_cmpeq_epi8(block, from[i]);
            result = _mm_or_si128(_mm_andnot_si128(hit, result), _mm_and_si128(hit, to[i]));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out), result);
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, cr)));
    }

    __m128i from[N], to[N];
    __m128i cr = _mm_set1_epi8('\r');
};
#endif

// Copies [at, end) to out with the same-length replacements made, up to the
// first CR, the one byte that may grow. Returns the CR's position, or end.
// Writes whole 16-byte blocks, but never beyond what the copied bytes need:
// every byte of the line gives at least one byte of output.
template <std::size_t N>
const std::uint8_t *CopyUpToCr(const std::uint8_t *at, const std::uint8_t *end, std::uint8_t *&out,
                               const std::array<SameLength, N> &replacements) {
#if defined(__SSE2__)
    const BlockTranslation<N> translation(replacements);
    const std::uint8_t *const first = at;
    for (; end - at >= 16; at += 16, out += 16) {
        const unsigned crs = translation.Copy(at, out);
        if (crs != 0) {
            const int before = std::countr_zero(crs);
            out += before;
            return at + before;
        }
    }
    // The last few bytes of a run of at least 16: the block that ends at end,
    // whose first bytes were copied already (without a CR, one for one) and
    // are written again the same.
    if (at < end && end - first >= 16) {
        const auto back = static_cast<std::size_t>(16 - (end - at));
        const unsigned crs = translation.Copy(end - 16, out - back) >> back;
        if (crs != 0) {
            const int before = std::countr_zero(crs);
            out += before;
            return at + before;
        }
        out += end - at;
        return end;
    }
#endif
    for (; at < end && *at != '\r'; ++at) *out++ = Translated(*at, replacements);
    return at;
}

// How many of the growing replacements of a line the length limit still
// allows, counted from the left.
std::size_t GrowthAllowed(std::size_t length) {
    return length >= kLineLimit ? 0 : kLineLimit - length;
}

// Copies the line to out with the same-length replacements made, and each
// CR turned by onCr(cr, out), which writes its replacement and returns the
// new end of out. Returns the end of out.
template <std::size_t N, typename OnCr>
std::uint8_t *Translate(const std::uint8_t *line, std::size_t length, std::uint8_t *out,
                        const std::array<SameLength, N> &replacements, OnCr onCr) {
    const std::uint8_t *end = line + length;
    for (const std::uint8_t *at = line;;) {
        at = CopyUpToCr(at, end, out, replacements);
        if (at == end) return out;
        out = onCr(at, out);
        ++at;
    }
}

std::uint8_t *PutBytes(std::uint8_t *out, std::string_view bytes) {
    std::memcpy(out, bytes.data(), bytes.size());
    return out + bytes.size();
}

constexpr std::array<SameLength, 2> kCsvReplacements = {{{';', ','}, {0x01, ';'}}};

// TXT: separators become TABs, each CR a CR LF as far as the limit allows.
std::uint8_t *EncodeTxt(const std::uint8_t *line, std::size_t length, std::uint8_t *out) {
    std::size_t lineFeeds = GrowthAllowed(length);
    out = Translate(line, length, out, std::array<SameLength, 1>{{{0x01, '\t'}}},
                    [&](const std::uint8_t *, std::uint8_t *to) {
                        *to++ = '\r';
                        if (lineFeeds > 0) {
                            *to++ = '\n';
                            --lineFeeds;
                        }
                        return to;
                    });
    return PutBytes(out, "\r\n\r\n");
}

// Peltora CSV: a leading ";", semicolons become commas, separators
// semicolons, each CR two underscores as far as the limit allows.
std::uint8_t *EncodePeltora(const std::uint8_t *line, std::size_t length, std::uint8_t *out) {
    std::size_t underscores = GrowthAllowed(length + 1);
    out = PutBytes(out, ";");
    out =
        Translate(line, length, out, kCsvReplacements, [&](const std::uint8_t *, std::uint8_t *to) {
            if (underscores == 0) return PutBytes(to, "\r");
            --underscores;
            return PutBytes(to, "__");
        });
    return PutBytes(out, "\r\n");
}

std::size_t CountQuotedCrs(const std::uint8_t *line, std::size_t length) {
    std::size_t count = 0;
    const std::uint8_t *end = line + length;
    for (const std::uint8_t *at = line + 1; at < end; ++at) {
        at = static_cast<const std::uint8_t *>(
            std::memchr(at, '\r', static_cast<std::size_t>(end - at)));
        if (at == nullptr) break;
        if (at[-1] == '"') ++count;
    }
    return count;
}

// Excel CSV: the line in double quotes, semicolons become commas, separators
// semicolons, a double quote right before a CR gets a space, and each CR
// becomes CR LF; the limit first serves the spaces, then the line feeds.
std::uint8_t *EncodeExcel(const std::uint8_t *line, std::size_t length, std::uint8_t *out) {
    std::size_t spaces = GrowthAllowed(length);
    // Every added byte stands for a CR of the line or a double quote before
    // one, so a line of at most half the limit never reaches it; a longer one
    // leaves the line feeds what the spaces do not take.
    const std::size_t spacesMade =
        2 * length > kLineLimit ? std::min(CountQuotedCrs(line, length), spaces) : 0;
    std::size_t lineFeeds = GrowthAllowed(length + spacesMade);
    out = PutBytes(out, "\"");
    out = Translate(line, length, out, kCsvReplacements,
                    [&](const std::uint8_t *at, std::uint8_t *to) {
                        if (at > line && at[-1] == '"' && spaces > 0) {
                            *to++ = ' ';
                            --spaces;
                        }
                        *to++ = '\r';
                        if (lineFeeds > 0) {
                            *to++ = '\n';
                            --lineFeeds;
                        }
                        return to;
                    });
    return PutBytes(out, "\"\r\n");
}

}  // namespace

std::uint16_t EncodeLineInto(OutputForm form, const std::uint8_t *line, std::uint16_t length,
                             std::uint8_t *out) {
    std::uint8_t *end = out;
    switch (form) {
        case OutputForm::Txt:
            end = EncodeTxt(line, length, out);
            break;
        case OutputForm::PeltoraCsv:
            end = EncodePeltora(line, length, out);
            break;
        case OutputForm::ExcelCsv:
            end = EncodeExcel(line, length, out);
            break;
    }
    return static_cast<std::uint16_t>(end - out);
}

}  // namespace varnex
