// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// Entry point on Windows: the arguments arrive as UTF-16 and are kept as
// UTF-8 inside the program, so that every path survives whatever the code
// page of the console.
#include <fcntl.h>
#include <io.h>

#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "console_program.h"
#include "console_text.h"

int wmain(int argc, wchar_t **argv) {
    std::setlocale(LC_ALL, "");
    // Records on standard output ("--json -") keep their bytes: no "\n" of
    // theirs becomes CR LF. Console lines bring their own CR LF.
    _setmode(_fileno(stdout), _O_BINARY);
    std::vector<std::string> arguments;
    for (int index = 1; index < argc; ++index)
        arguments.push_back(varnex::cli::Utf8FromWide(argv[index]));
    return varnex::cli::RunConsoleProgram(arguments);
}
