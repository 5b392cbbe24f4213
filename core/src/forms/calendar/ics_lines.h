// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The content lines of an iCalendar file (RFC 5545 3.1): each ended by CR LF
// and folded so that no line passes 75 octets, the break placed after a
// blank, ";" or ":" near the end where there is one, and never inside a
// UTF-8 character.
#pragma once

#include <string>
#include <string_view>

namespace varnex {

class IcsLines {
public:
    explicit IcsLines(std::string &out) : out_(out) {}

    // A whole content line, "NAME;PARAMETERS:VALUE".
    void Add(std::string_view line);
    // A property whose value is a text.
    void AddText(std::string_view name, std::string_view text);
    // A property whose value is written as it is: "NAME" and value joined by ":".
    void Add(std::string_view name, std::string_view value);
    // A line made by the caller: Begin gives it empty, AddMade adds it.
    std::string &Begin() {
        line_.clear();
        return line_;
    }
    void AddMade() { FoldLine(); }

private:
    // Writes line_, ended by CR LF, folded, behind out_.
    void FoldLine();

    std::string &out_;
    std::string line_;  // the line being made, its buffer kept from line to line
};

}  // namespace varnex
