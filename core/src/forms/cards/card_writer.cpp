// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include "card_writer.h"

#include <algorithm>
#include <vector>

#include "iso_dates.h"
#include "modes.h"
#include "portable_text.h"

namespace varnex {
namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kLineBreak = "\n";
constexpr std::size_t kLineOctets = 75;
constexpr std::size_t kMinimumTelephoneDigits = 6;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsUtf8Continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A date written with digits, such as 24/12/1980, 24-12-80 or 1980-12-24:
// three groups of digits with one separator, not a telephone number.
bool LooksLikeDate(std::string_view text) {
    for (const char separator : {'/', '-', '.'}) {
        std::vector<std::size_t> groups;
        std::size_t digits = 0;
        for (const char c : text) {
            if (IsDigit(c)) {
                ++digits;
            } else if (c == separator && digits > 0) {
                groups.push_back(digits);
                digits = 0;
            } else {
                digits = 0;
                groups.clear();
                break;
            }
        }
        if (digits > 0) groups.push_back(digits);
        if (groups.size() != 3) continue;
        const bool dayFirst =
            groups[0] <= 2 && groups[1] <= 2 && (groups[2] == 2 || groups[2] == 4);
        const bool yearFirst = groups[0] == 4 && groups[1] <= 2 && groups[2] <= 2;
        if (dayFirst || yearFirst) return true;
    }
    return false;
}

void AppendProperty(std::string_view name, std::string_view value, std::string &out) {
    std::string line(name);
    line.push_back(':');
    line.append(value);
    AppendFoldedLine(line, out);
}

}  // namespace

void AppendFoldedLine(std::string_view line, std::string &out) {
    std::size_t room = kLineOctets;
    while (line.size() > room) {
        std::size_t cut = room;
        while (cut > 0 && IsUtf8Continuation(line[cut])) --cut;
        out.append(line.substr(0, cut));
        out.append(kCrLf);
        out.push_back(' ');
        line.remove_prefix(cut);
        room = kLineOctets - 1;  // the space that begins the continuation counts
    }
    out.append(line);
    out.append(kCrLf);
}

bool IsPlainEmailAddress(std::string_view text) {
    text = Trimmed(text);
    const std::size_t at = text.find('@');
    if (at == std::string_view::npos || at == 0 || text.find('@', at + 1) != std::string_view::npos)
        return false;
    const std::string_view domain = text.substr(at + 1);
    const std::size_t dot = domain.find('.');
    if (dot == std::string_view::npos || dot == 0 || domain.back() == '.') return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 0x7F; });
}

bool IsPlainTelephoneNumber(std::string_view text) {
    text = Trimmed(text);
    constexpr std::string_view kAllowed = "0123456789 +-()/";
    if (text.find_first_not_of(kAllowed) != std::string_view::npos) return false;
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), IsDigit)) >=
               kMinimumTelephoneDigits &&
           !LooksLikeDate(text);
}

void AppendCard(const Record &record, std::string_view uid, std::int64_t revision,
                std::string &out) {
    std::vector<std::string> texts;
    texts.reserve(record.texts.size());
    for (const std::string &text : record.texts) texts.push_back(PortableText(text, kLineBreak));
    std::string note;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) note.append(kLineBreak);
        note.append(texts[i]);
    }
    // The first line that holds more than blanks names the card; a card
    // without one is still named, after its mode.
    std::string name(Trimmed(FirstLineWithText(note, kLineBreak)));
    if (name.empty()) name = InfoOf(record.mode).name;

    AppendFoldedLine("BEGIN:VCARD", out);
    AppendFoldedLine("VERSION:3.0", out);
    AppendProperty("UID", EscapedText(uid), out);
    AppendProperty("REV", UtcStamp(revision), out);
    AppendProperty("FN", EscapedText(name), out);
    // The parts of the name are not known: all of it stands as the family name.
    AppendProperty("N", EscapedText(name) + ";;;;", out);
    for (const std::string &text : texts) {
        if (IsPlainEmailAddress(text))
            AppendProperty("EMAIL;TYPE=INTERNET", EscapedText(Trimmed(text)), out);
        else if (IsPlainTelephoneNumber(text))
            AppendProperty("TEL", EscapedText(Trimmed(text)), out);
    }
    AppendProperty("NOTE", EscapedText(note), out);
    AppendProperty("CATEGORIES", EscapedText(InfoOf(record.mode).name), out);
    AppendFoldedLine("END:VCARD", out);
}

}  // namespace varnex
