// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// Entry point on POSIX systems: arguments are bytes, taken as they are.
#include <clocale>
#include <csignal>
#include <string>
#include <vector>

#include "console_program.h"

int main(int argc, char **argv) {
    std::setlocale(LC_ALL, "");
    // A closed pipe must surface as a failed write (exit code 1), not a signal.
    std::signal(SIGPIPE, SIG_IGN);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return varnex::cli::RunConsoleProgram(arguments);
}
