// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// Runs a program as a child process and measures it: wall time, CPU time and
// the peak resident memory of that process alone. Shared by the end-to-end
// benchmarks, which compare whole programs rather than functions.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace varnex::bench {

struct Outcome {
    int exitCode = -1;
    double seconds = 0;     // wall time from start to end of the process
    double cpuSeconds = 0;  // user + system: less at the mercy of other load
    long peakRssKb = 0;     // ru_maxrss of that process alone
};

inline double Seconds(const timeval &time) {
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

// Runs args (args[0] is the program's path) with its standard output sent to
// standardOutput (created anew); ends the benchmark when it cannot be run.
inline Outcome RunMeasured(const std::vector<std::string> &args,
                           const std::string &standardOutput = "/dev/null") {
    std::vector<char *> argv;
    for (const std::string &arg : args) argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);
    const auto began = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        const int out = ::open(standardOutput.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) ::dup2(out, 1);
        ::execv(argv[0], argv.data());
        std::perror(argv[0]);
        ::_exit(127);
    }
    Outcome outcome;
    int status = 0;
    rusage usage{};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child) {
        std::perror("fork/wait");
        std::exit(1);
    }
    outcome.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    outcome.cpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    outcome.peakRssKb = usage.ru_maxrss;
    return outcome;
}

}  // namespace varnex::bench
