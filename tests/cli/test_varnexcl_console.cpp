// What varnexcl prints before any export: banner, usage text, --help and
// --version, and how a failed write to standard output ends the program.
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

constexpr std::string_view kUsage =
    "Syntax: varnexcl [-s][-b][-t <filetype>][-c <m1> ...] <jvb file> <output path>\n"
    "\n"
    " -s           Memo files are exported as single files\n"
    " -b           Tarvic files use the extensions .bas, .app and .inc\n"
    "\n"
    " -t<filetype> specifies the export file type\n"
    "        filetype: 1 - TXT (default)\n"
    "                  2 - Peltora CSV\n"
    "                  3 - Excel CSV\n"
    "\n"
    " -c<m1>,...   specifies the modes to export. Multiple modes can be concatenated\n"
    "            mode: 1 - Schedule        4 - Business        7 - Memo\n"
    "                  2 - Todo            5 - Personal        8 - Sketch\n"
    "                  3 - Reminder        6 - Contacts        9 - Expense\n"
    "                  default: all\n"
    "\n"
    "Example call:\n"
    " varnexcl -s -b -c 7 8 \"$HOME/testfile.jvb\" \"$HOME/output\"\n";

// Title line "varnexcl v1.01" (optionally followed by a space and more words),
// a credit line, an empty line; every line ends in "\n".
void ExpectBanner(const std::string &banner) {
    const auto [title, rest] = SplitAfterLines(banner, 1);
    EXPECT_TRUE(title == "varnexcl v1.01\n" || title.starts_with("varnexcl v1.01 ")) << title;
    const auto [credit, empty] = SplitAfterLines(rest, 1);
    EXPECT_GT(credit.size(), 1u) << credit;
    EXPECT_EQ(credit.find('\r'), std::string::npos);
    EXPECT_EQ(empty, "\n");
}

TEST(cliConsole, NoArgumentsPrintsBannerAndUsage) {
    const ProcessResult result = RunVarnexcl({});
    EXPECT_EQ(result.exitCode, 0);
    ExpectBanner(BannerOf(result.output));
    EXPECT_EQ(SplitAfterLines(result.output, 3).second, kUsage);
}

constexpr std::string_view kFurtherOptions =
    "\n"
    "Further options:\n"
    " -t 4         standard files: iCalendar, vCard, CSV (UTF-8)\n"
    " -t 5         CSV files for spreadsheets (UTF-8)\n"
    " --iso-dates  dates as YYYY-MM-DD, times as HH:MM:SS (-t 1 to 3)\n"
    " -u           texts are written as UTF-8 (converted from Windows-1252)\n"
    " -l           lists the registers found instead of exporting them\n"
    " --json <file> records as JSON Lines to <file> (- is standard output)\n"
    " --version    shows the program name and version\n";

// Help wherever it is asked for, even among arguments that would be errors;
// nothing is exported.
TEST(cliConsole, HelpPrintsTheUsageTextAndTheFurtherOptions) {
    const std::string withoutArguments = RunVarnexcl({}).output;
    const std::vector<std::vector<std::string>> calls = {{"--help"},
                                                         {"-h"},
                                                         {"-c", "7", "missing.jvb", "-h"},
                                                         {"a", "b", "c", "--help"},
                                                         {"-x", "--help"},
                                                         {"--version", "-h"}};
    for (const std::vector<std::string> &args : calls) {
        const ProcessResult result = RunVarnexcl(args);
        EXPECT_EQ(result.exitCode, 0) << ::testing::PrintToString(args);
        EXPECT_EQ(result.output, withoutArguments + std::string(kFurtherOptions))
            << ::testing::PrintToString(args);
    }
}

TEST(cliConsole, VersionPrintsOnlyTheTitleLine) {
    const std::string titleLine = SplitAfterLines(RunVarnexcl({}).output, 1).first;
    for (const std::vector<std::string> &args :
         std::vector<std::vector<std::string>>{{"--version"}, {"-s", "missing.jvb", "--version"}}) {
        const ProcessResult result = RunVarnexcl(args);
        EXPECT_EQ(result.exitCode, 0) << ::testing::PrintToString(args);
        EXPECT_EQ(result.output, titleLine) << ::testing::PrintToString(args);
    }
}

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
