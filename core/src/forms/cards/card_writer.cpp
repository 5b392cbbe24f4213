// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include "card_writer.h"

#include <algorithm>
#include <array>
#include <utility>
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
        // The digits of the first three groups, and how many groups there are.
        std::array<std::size_t, 3> groups{};
        std::size_t count = 0, digits = 0;
        const auto endGroup = [&] {
            if (count < groups.size()) groups[count] = digits;
            ++count;
            digits = 0;
        };
        bool other = false;
        for (const char c : text) {
            if (IsDigit(c)) {
                ++digits;
            } else if (c == separator && digits > 0) {
                endGroup();
            } else {
                other = true;
                break;
            }
        }
        if (other) continue;
        if (digits > 0) endGroup();
        if (count != 3) continue;
        const bool dayFirst =
            groups[0] <= 2 && groups[1] <= 2 && (groups[2] == 2 || groups[2] == 4);
        const bool yearFirst = groups[0] == 4 && groups[1] <= 2 && groups[2] <= 2;
        if (dayFirst || yearFirst) return true;
    }
    return false;
}

// The properties of one card, each made in a line whose buffer is kept.
class CardLines {
public:
    explicit CardLines(std::string &out) : out_(out) {}

    void Add(std::string_view line) { AppendFoldedLine(line, out_); }
    // NAME:value, the value a TEXT (escaped), suffix written as it is.
    void AddText(std::string_view name, std::string_view text, std::string_view suffix = {}) {
        line_.assign(name).push_back(':');
        AppendEscapedText(text, line_);
        line_.append(suffix);
        AppendFoldedLine(line_, out_);
    }
    void Add(std::string_view name, std::string_view value) {
        line_.assign(name).append(":").append(value);
        AppendFoldedLine(line_, out_);
    }

private:
    std::string &out_;
    std::string line_;
};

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
    AppendCard(record, uid, UtcStamp(revision), out);
}

void AppendCard(const Record &record, std::string_view uid, std::string_view revisionText,
                std::string &out) {
    // The texts in their portable form, joined by line breaks into the note;
    // each text is the part of the note noted in parts.
    std::string note;
    std::vector<std::pair<std::size_t, std::size_t>> parts;
    parts.reserve(record.texts.size());
    for (std::size_t i = 0; i < record.texts.size(); ++i) {
        if (i > 0) note.append(kLineBreak);
        const std::size_t start = note.size();
        AppendPortableText(record.texts[i], kLineBreak, note);
        parts.emplace_back(start, note.size() - start);
    }
    // The first line that holds more than blanks names the card; a card
    // without one is still named, after its mode.
    std::string_view name = Trimmed(FirstLineWithText(note, kLineBreak));
    if (name.empty()) name = InfoOf(record.mode).name;

    CardLines lines(out);
    lines.Add("BEGIN:VCARD");
    lines.Add("VERSION:3.0");
    lines.AddText("UID", uid);
    lines.Add("REV", revisionText);
    lines.AddText("FN", name);
    // The parts of the name are not known: all of it stands as the family name.
    lines.AddText("N", name, ";;;;");
    for (const auto &[start, length] : parts) {
        const std::string_view text = std::string_view(note).substr(start, length);
        if (IsPlainEmailAddress(text))
            lines.AddText("EMAIL;TYPE=INTERNET", Trimmed(text));
        else if (IsPlainTelephoneNumber(text))
            lines.AddText("TEL", Trimmed(text));
    }
    lines.AddText("NOTE", note);
    lines.AddText("CATEGORIES", InfoOf(record.mode).name);
    lines.Add("END:VCARD");
}

}  // namespace varnex
