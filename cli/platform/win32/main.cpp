// Entry point on Windows: the arguments arrive as UTF-16 and are kept as
// UTF-8 inside the program, so that every path survives whatever the code
// page of the console.
#include <clocale>
#include <string>
#include <vector>

#include "console_program.h"
#include "console_text.h"

int wmain(int argc, wchar_t **argv) {
    std::setlocale(LC_ALL, "");
    std::vector<std::string> arguments;
    for (int index = 1; index < argc; ++index)
        arguments.push_back(varnex::cli::Utf8FromWide(argv[index]));
    return varnex::cli::RunConsoleProgram(arguments);
}
