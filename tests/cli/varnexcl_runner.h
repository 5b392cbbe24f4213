// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// Running the varnexcl binary and taking its console output apart: the three
// banner lines first, then one line per message.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "test_platform.h"
#include "test_support.h"

namespace varnex::testing {

// The summary of a job that found nothing. The support address between the
// two parts is a setting, so tests compare the summary through kNotSupported.
inline constexpr std::string_view kNotSupportedStart =
    "Error! This software not yet support this JVB file! Please, send this JVB file to ";
inline constexpr std::string_view kNotSupportedEnd = " E-mail address for examination!";
inline constexpr std::string_view kNotSupported = "<not supported>";

// The console output with the platform's line ends (CR LF on Windows) turned
// into "\n"; a line that ends otherwise fails the test.
inline std::string WithPlainLineEnds(const std::string &output) {
    if (kConsoleLineEnd == "\n") return output;
    std::string plain;
    for (std::size_t at = 0; at < output.size(); ++at) {
        if (output.compare(at, kConsoleLineEnd.size(), kConsoleLineEnd) == 0) {
            plain += '\n';
            at += kConsoleLineEnd.size() - 1;
            continue;
        }
        if (output[at] == '\n') ADD_FAILURE() << "a line without the platform's line end";
        plain += output[at];
    }
    return plain;
}

// Runs varnexcl; the output has "\n" line ends whatever the platform's are.
inline ProcessResult RunVarnexcl(const std::vector<std::string> &args,
                                 const std::filesystem::path &workingDirectory = {}) {
    ProcessResult result = RunProgram(VARNEXCL_PATH, args, workingDirectory);
    result.output = WithPlainLineEnds(result.output);
    return result;
}

// The output split after its first `count` lines (each ending in "\n").
inline std::pair<std::string, std::string> SplitAfterLines(const std::string &output, int count) {
    std::size_t end = 0;
    for (int line = 0; line < count; ++line) {
        const std::size_t newline = output.find('\n', end);
        if (newline == std::string::npos) return {output, ""};
        end = newline + 1;
    }
    return {output.substr(0, end), output.substr(end)};
}

inline std::string BannerOf(const std::string &output) {
    return SplitAfterLines(output, 3).first;
}

// Everything printed after the banner, with the not-supported summary line
// replaced by kNotSupported.
inline std::string MessagesOf(const std::string &output) {
    const std::string rest = SplitAfterLines(output, 3).second;
    std::string messages;
    std::size_t start = 0;
    while (start < rest.size()) {
        std::size_t end = rest.find('\n', start);
        if (end == std::string::npos) end = rest.size();
        const std::string_view line(rest.data() + start, end - start);
        const bool notSupported = line.starts_with(kNotSupportedStart) &&
                                  line.ends_with(kNotSupportedEnd) &&
                                  line.size() > kNotSupportedStart.size() + kNotSupportedEnd.size();
        messages += notSupported ? kNotSupported : line;
        if (end < rest.size()) messages += '\n';
        start = end + 1;
    }
    return messages;
}

}  // namespace varnex::testing
