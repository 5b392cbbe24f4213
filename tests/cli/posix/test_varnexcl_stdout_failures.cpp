// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// How a failed write to standard output ends varnexcl: a full device, a
// closed pipe, a file that takes only the banner.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>

#include "varnexcl_runner.h"

namespace varnex::testing {
namespace {

// Runs varnexcl with standard output on fd (standard error discarded) and
// returns its exit code, or 128 + the signal that ended it. prepareChild runs
// in the child just before the program starts.
template <typename Prepare>
int ExitCodeWithStandardOutput(int fd, const std::vector<std::string> &args, Prepare prepareChild) {
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(fd, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        std::signal(SIGPIPE, SIG_DFL);  // the program must decide this itself
        prepareChild();
        std::vector<char *> argv{const_cast<char *>(VARNEXCL_PATH)};
        for (const std::string &arg : args) argv.push_back(const_cast<char *>(arg.c_str()));
        argv.push_back(nullptr);
        execv(VARNEXCL_PATH, argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int ExitCodeWithStandardOutput(int fd, const std::vector<std::string> &args) {
    return ExitCodeWithStandardOutput(fd, args, [] {});
}

// Each kind of output: usage, --version, an argument error, a job message.
const std::vector<std::vector<std::string>> kEveryKindOfOutput = {
    {}, {"--version"}, {"a", "b", "c"}, {"-c", "7", "missing.jvb", "out"}};

TEST(cliConsole, FullStandardOutputEndsWithExitCode1) {
    for (const auto &args : kEveryKindOfOutput) {
        const int full = open("/dev/full", O_WRONLY);
        ASSERT_GE(full, 0);
        EXPECT_EQ(ExitCodeWithStandardOutput(full, args), 1) << ::testing::PrintToString(args);
        close(full);
    }
}

TEST(cliConsole, ClosedPipeEndsWithExitCode1NotASignal) {
    for (const auto &args : kEveryKindOfOutput) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        close(pipeFds[0]);
        EXPECT_EQ(ExitCodeWithStandardOutput(pipeFds[1], args), 1)
            << ::testing::PrintToString(args);
        close(pipeFds[1]);
    }
}

// Standard output may take exactly the banner and fails on the next line, so
// the line that fails is the usage text, an argument error or a job message.
TEST(cliConsole, FailedWriteAfterTheBannerEndsWithExitCode1) {
    const std::string banner = BannerOf(RunVarnexcl({}).output);
    const rlim_t bannerSize = banner.size();
    for (const auto &args : {kEveryKindOfOutput[0], kEveryKindOfOutput[2], kEveryKindOfOutput[3]}) {
        TempDir dir;
        const std::string outputPath = dir / "stdout";
        const int file = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(file, 0);
        const int exitCode = ExitCodeWithStandardOutput(file, args, [bannerSize] {
            std::signal(SIGXFSZ, SIG_IGN);  // writes past the limit fail with EFBIG
            const rlimit limit{bannerSize, bannerSize};
            setrlimit(RLIMIT_FSIZE, &limit);
        });
        close(file);
        EXPECT_EQ(exitCode, 1) << ::testing::PrintToString(args);
        EXPECT_EQ(ReadFile(outputPath), banner) << ::testing::PrintToString(args);
    }
}

}  // namespace
}  // namespace varnex::testing
