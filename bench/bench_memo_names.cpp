// Benchmark of single memo files with duplicate names: one Memo register of
// 65,535 memos that all carry the same title, converted by varnexcl with "-s"
// into a short output path and into one about 4,000 bytes long, beside the
// same backup converted without "-s". Reports the time and peak resident
// memory of each run; asserts nothing but the files written.
//
//   bench_memo_names VARNEXCL WORK_DIR
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "backup_builder.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMemoCount = 65535;  // the most a register header can count

struct Outcome {
    int exitCode = -1;
    double seconds = 0;     // wall time
    double cpuSeconds = 0;  // user + system: less at the mercy of other load
    long peakRssKb = 0;
};

Outcome Run(const std::vector<std::string> &args) {
    std::vector<char *> argv;
    for (const std::string &arg : args) argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);
    const auto began = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        const int out = ::open("/dev/null", O_WRONLY);
        if (out >= 0) ::dup2(out, 1);
        ::execv(argv[0], argv.data());
        std::perror(argv[0]);
        ::_exit(127);
    }
    Outcome outcome;
    int status = 0;
    rusage usage{};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child) {
        std::perror("bench_memo_names");
        std::exit(1);
    }
    outcome.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    outcome.cpuSeconds = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 +
                         usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
    outcome.peakRssKb = usage.ru_maxrss;
    return outcome;
}

// An output directory below base whose path is about 4,000 bytes long.
fs::path DeepDirectory(const fs::path &base) {
    fs::path path = base / "deep";
    while (path.native().size() < 3900) path /= std::string(200, 'd');
    return path;
}

std::size_t CountFiles(const fs::path &directory) {
    std::size_t count = 0;
    for (const auto &entry : fs::directory_iterator(directory)) count += entry.is_regular_file();
    return count;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_memo_names VARNEXCL WORK_DIR\n");
        return 2;
    }
    const std::string varnexcl = fs::absolute(argv[1]);
    const fs::path work = fs::absolute(argv[2]) / "memo-names";
    fs::remove_all(work);
    fs::create_directories(work);

    const std::string backup = (work / "duplicates.jvb").string();
    std::vector<varnex::fixture::Bytes> memos(kMemoCount,
                                              varnex::fixture::MemoRecord("Shopping\rMilk"));
    varnex::fixture::BackupBuilder()
        .Add(varnex::fixture::Mode::Memo, varnex::fixture::Language::English, std::move(memos))
        .WriteFile(backup);

    struct Subject {
        const char *name;
        fs::path output;
        bool singleMemos;
    };
    const Subject subjects[] = {
        {"-s, short output path", work / "out", true},
        {"-s, 4000-byte output path", DeepDirectory(work), true},
        {"without -s (one Memo file)", work / "flat", false},
    };
    int failures = 0;
    for (const Subject &subject : subjects) {
        fs::create_directories(subject.output);
        std::vector<std::string> args = {varnexcl, "-c", "7", backup, subject.output.string()};
        if (subject.singleMemos) args.insert(args.begin() + 1, "-s");
        const Outcome outcome = Run(args);
        const std::size_t files =
            subject.singleMemos ? CountFiles(subject.output / "1") : CountFiles(subject.output);
        const std::size_t expected = subject.singleMemos ? kMemoCount : 1;
        std::printf(
            "%-28s %5.2f s (cpu %.2f s)  peak RSS %5.1f MB  exit %d  files %zu (output path %zu "
            "bytes)\n",
            subject.name, outcome.seconds, outcome.cpuSeconds, outcome.peakRssKb / 1024.0,
            outcome.exitCode, files, subject.output.native().size());
        if (outcome.exitCode != 0 || files != expected) ++failures;
    }
    fs::remove_all(work);
    return failures == 0 ? 0 : 1;
}
