// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The organizer's texts as the files of today's programs take them: UTF-8
// with one kind of line break.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "varnex/records.h"

namespace varnex {

// The UTF-8 form of a Windows-1252 text with every line break (CR LF, CR or
// LF) written as lineBreak, every other control character than TAB as its
// visible picture (NUL as U+2400 "␀", DEL as U+2421), and the five bytes the
// code page leaves undefined as U+FFFD "�", so that no reader stumbles over a
// character its format forbids.
std::string PortableText(std::string_view windows1252, std::string_view lineBreak);
void AppendPortableText(std::string_view windows1252, std::string_view lineBreak, std::string &out);

// A TEXT value of an iCalendar or vCard property: "\", ";", "," and line
// breaks (LF) escaped.
std::string EscapedText(std::string_view text);
void AppendEscapedText(std::string_view text, std::string &out);

// The first line of a text that holds more than blanks: an entry's title, a
// card's name; empty when no line does.
std::string_view FirstLineWithText(std::string_view text, std::string_view lineBreak);

// A record's texts as one text, the texts joined by lineBreak.
std::string JoinedTexts(const Record &record, std::string_view lineBreak);
void AppendJoinedTexts(const Record &record, std::string_view lineBreak, std::string &out);

// A memo as a UTF-8 text file of its own: its texts, line breaks CR LF, the
// last line ended too.
std::string MemoFileText(const Record &record);

}  // namespace varnex
