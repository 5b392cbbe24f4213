// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// varnexcl with unusual files as its backup (a pipe, a socket, its own
// standard input) and with a terminal as its standard output.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "backup_builder.h"
#include "varnexcl_runner.h"

namespace varnex::testing {
namespace {

// A run that takes longer is a hang: the program is killed and the test fails.
constexpr unsigned kTimeLimitSeconds = 10;

// Runs varnexcl in directory with the given standard input, writing its
// standard output and standard error to outputFd, and collects what
// readFd delivers until the program has ended.
ProcessResult RunWithStreams(const std::vector<std::string> &args,
                             const std::filesystem::path &directory, int inputFd, int outputFd,
                             int readFd) {
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        // The alarm outlives exec and ends a program that waits for ever.
        alarm(kTimeLimitSeconds);
        dup2(inputFd, STDIN_FILENO);
        dup2(outputFd, STDOUT_FILENO);
        dup2(outputFd, STDERR_FILENO);
        if (chdir(directory.c_str()) != 0) _exit(127);
        std::vector<char *> argv{const_cast<char *>(VARNEXCL_PATH)};
        for (const std::string &arg : args) argv.push_back(const_cast<char *>(arg.c_str()));
        argv.push_back(nullptr);
        execv(VARNEXCL_PATH, argv.data());
        _exit(127);
    }
    close(outputFd);
    ProcessResult result;
    char buffer[4096];
    ssize_t got;
    // A terminal's reading side ends with EIO once the program has gone.
    while ((got = read(readFd, buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR))
        if (got > 0) result.output.append(buffer, static_cast<std::size_t>(got));
    int status = 0;
    waitpid(child, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

// Both ends of a pipe, closed with the object.
struct Pipe {
    Pipe() {
        if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    }
    ~Pipe() {
        for (int fd : fds)
            if (fd >= 0) close(fd);
    }
    Pipe(const Pipe &) = delete;
    Pipe &operator=(const Pipe &) = delete;
    int fds[2];
};

ProcessResult RunWithPipes(const std::vector<std::string> &args,
                           const std::filesystem::path &directory) {
    // Standard input stays open with nobody writing: reading it would wait.
    const Pipe input;
    Pipe output;
    const int writeEnd = std::exchange(output.fds[1], -1);
    return RunWithStreams(args, directory, input.fds[0], writeEnd, output.fds[0]);
}

TEST(cliStreams, ABackupThatIsNoFileEndsAtOnceAsNotFound) {
    const TempDir dir;
    ASSERT_EQ(mkfifo((dir / "fifo.jvb").c_str(), 0600), 0);
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = dir / "socket.jvb";
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socketPath.c_str());
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    std::filesystem::create_symlink("/dev/stdin", dir / "stdin.jvb");
    std::filesystem::create_symlink("/dev/null", dir / "null.jvb");
    std::filesystem::create_directory(dir / "out");

    for (const std::string name : {"fifo.jvb", "socket.jvb", "stdin.jvb", "null.jvb"}) {
        const ProcessResult result = RunWithPipes({name, "out"}, dir.Path());
        EXPECT_EQ(MessagesOf(result.output), "Error:  File not found (" + name + ")\n") << name;
        EXPECT_EQ(result.exitCode, 2) << name;
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir / "out"));
    close(listener);
}

// Runs varnexcl with a pseudo-terminal as its standard output and standard
// error, as when it is started from a terminal window.
ProcessResult RunOnTerminal(const std::vector<std::string> &args,
                            const std::filesystem::path &directory) {
    int master = -1;
    int slave = -1;
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0)
        throw std::runtime_error("openpty failed");
    // Raw: line ends reach the test as the program writes them.
    termios settings{};
    if (tcgetattr(slave, &settings) != 0) throw std::runtime_error("tcgetattr failed");
    cfmakeraw(&settings);
    if (tcsetattr(slave, TCSANOW, &settings) != 0) throw std::runtime_error("tcsetattr failed");
    const int input = open("/dev/null", O_RDONLY);
    const ProcessResult result = RunWithStreams(args, directory, input, slave, master);
    close(input);
    close(master);
    return result;
}

// A backup with a memo whose title holds terminal controls, and an output
// directory where its file cannot be made: the warning repeats the title.
// The title's 0x8D is left unassigned by Windows-1252 and becomes the C1
// control U+008D (C2 8D) when the name is written as UTF-8 ("-u").
class cliTerminal : public ::testing::Test {
protected:
    void SetUp() override {
        fixture::RegisterSpec memo;
        memo.mode = fixture::Mode::Memo;
        memo.records = {fixture::MemoRecord(std::string(kTitle) + "\rtext")};
        fixture::BackupBuilder().Add(memo).WriteFile(dir_ / "memo.jvb");
        std::filesystem::create_directory(dir_ / "out");
        WriteFile(dir_ / "out/1", "a file where the register directory goes");
    }
    static constexpr std::string_view kTitle = "\x1b]2;owned\x07\x1b[2J\x7f\x8d";
    std::string Warning(std::string_view title) const {
        return "Warning: Cannot write out/1/" + std::string(title) + ".txt (Not a directory)\n" +
               "Memo1: 1 record(s) converted.\nDone.\n";
    }
    // The title as each form names the file, on a terminal and in a pipe.
    struct TitleCase {
        std::vector<std::string> args;
        std::string onTerminal;
        std::string inPipe;
    };
    const std::vector<TitleCase> titleCases_ = {
        {{"-s", "-c", "7", "memo.jvb", "out"},
         "?]2;owned??[2J?\x8d",  // a lone byte 0x80 to 0x9F is no UTF-8 control
         std::string(kTitle)},
        {{"-u", "-s", "-c", "7", "memo.jvb", "out"},
         "?]2;owned??[2J??",
         "\x1b]2;owned\x07\x1b[2J\x7f\xc2\x8d"},
    };
    TempDir dir_;
};

TEST_F(cliTerminal, ControlsOfMessagesAreShownAsQuestionMarksOnATerminal) {
    for (const TitleCase &c : titleCases_) {
        const ProcessResult result = RunOnTerminal(c.args, dir_.Path());
        EXPECT_EQ(MessagesOf(result.output), Warning(c.onTerminal))
            << ::testing::PrintToString(c.args);
        EXPECT_EQ(result.exitCode, 2);
    }
}

TEST_F(cliTerminal, MessagesKeepTheirBytesInAPipe) {
    for (const TitleCase &c : titleCases_) {
        const ProcessResult result = RunWithPipes(c.args, dir_.Path());
        EXPECT_EQ(MessagesOf(result.output), Warning(c.inPipe)) << ::testing::PrintToString(c.args);
        EXPECT_EQ(result.exitCode, 2);
    }
}

// An argument error repeats the argument, which may be any file name a shell
// pattern picked up. On a terminal its controls are shown as "?", also on
// standard error ("--json -" sends every line there); in a pipe the bytes stay.
TEST(cliTerminalArguments, ArgumentErrorsShowControlsAsQuestionMarksOnATerminalOnly) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"-x\x1b]0;owned\x07\x1b[2J", "-x?]0;owned??[2J"},
        {"-x\t\r\x7f", "-x???"},
        {"-x\xc2\x9b"
         "1m",
         "-x?1m"},                                     // CSI as a C1 control in UTF-8
        {"-x\xc2\x80\xc2\x9f", "-x??"},                // the first and the last C1 control
        {"-x\xc2\xa0\xc3\xa9", "-x\xc2\xa0\xc3\xa9"},  // no-break space and é stay
        {"-x\x9b", "-x\x9b"},                          // a lone byte is no UTF-8 control
        {"-x\xc2\xc2\x8d", "-x\xc2?"},
        {"-x\xc2", "-x\xc2"},
    };
    const TempDir dir;
    for (const auto &[argument, shown] : cases) {
        for (const std::vector<std::string> &args :
             {std::vector<std::string>{argument, "out"},
              std::vector<std::string>{"--json", "-", argument, "out"}}) {
            const std::string trace = ::testing::PrintToString(args);
            const ProcessResult onTerminal = RunOnTerminal(args, dir.Path());
            EXPECT_EQ(MessagesOf(onTerminal.output), "Error: Unknown option " + shown + "\n")
                << trace;
            EXPECT_EQ(onTerminal.exitCode, 1) << trace;
            const ProcessResult inPipe = RunWithPipes(args, dir.Path());
            EXPECT_EQ(MessagesOf(inPipe.output), "Error: Unknown option " + argument + "\n")
                << trace;
            EXPECT_EQ(inPipe.exitCode, 1) << trace;
        }
    }
    EXPECT_TRUE(ListFiles(dir.Path()).empty());
}

}  // namespace
}  // namespace varnex::testing
