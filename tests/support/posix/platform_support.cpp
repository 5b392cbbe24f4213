// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// Temporary directories and child processes on POSIX systems.
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "test_support.h"

namespace varnex::testing {

TempDir::TempDir() {
    // mkdtemp fills in the XXXXXX in place and makes the directory, so the string holds the new
    // directory's path afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "varnex-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

ProcessResult RunProgram(const std::string &program, const std::vector<std::string> &args,
                         const std::filesystem::path &workingDirectory) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) throw std::runtime_error("pipe failed");
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        // Standard output and standard error both go to the pipe, so output holds them interleaved
        // in the order they were written.
        dup2(pipeFds[1], STDOUT_FILENO);
        dup2(pipeFds[1], STDERR_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        // A failed chdir or execv ends the child with 127; execv searches no PATH, so program must
        // be a path.
        if (!workingDirectory.empty() && chdir(workingDirectory.c_str()) != 0) _exit(127);
        std::vector<char *> argv;
        argv.push_back(const_cast<char *>(program.c_str()));
        for (const std::string &arg : args) argv.push_back(const_cast<char *>(arg.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    // The parent closes its write end so that read returns 0 once the child's copies are closed at
    // its exit.
    close(pipeFds[1]);
    ProcessResult result;
    char buffer[4096];
    ssize_t got;
    while ((got = read(pipeFds[0], buffer, sizeof buffer)) > 0)
        result.output.append(buffer, static_cast<std::size_t>(got));
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal is reported as 128 plus the signal number: SIGKILL, 9, gives 137.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

}  // namespace varnex::testing
