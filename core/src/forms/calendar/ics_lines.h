// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The content lines of an iCalendar file (RFC 5545 3.1): each ended by CR LF
// and folded so that no line passes 75 octets, the break placed after a
// blank, ";" or ":" near the end where there is one, and never inside a
// UTF-8 character.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varnex {

class IcsLines {
public:
    explicit IcsLines(std::string &out) : out_(out) {}

    // A whole content line, "NAME;PARAMETERS:VALUE".
    void Add(std::string_view line);
    // A property whose value is a text, or a list of texts.
    void AddText(std::string_view name, std::string_view text);
    void AddTextList(std::string_view name, const std::vector<std::string> &texts);

private:
    std::string &out_;
};

}  // namespace varnex
