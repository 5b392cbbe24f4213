// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// One line on standard output or standard error, written by the platform's
// own means. Every line the console program prints passes here: the banner,
// the usage text, argument errors, the job's messages and errors of the
// system itself.
#pragma once

#include <cstdio>
#include <string_view>

namespace varnex::cli {

// Writes text and the platform's line end to stream (stdout or stderr) and
// hands both to the system at once; false when the stream did not take them.
// When stream is a terminal, the text is shown as ShownOnTerminal gives it;
// a file or pipe gets its bytes unchanged.
bool PutConsoleLine(std::string_view text, std::FILE *stream);

}  // namespace varnex::cli
