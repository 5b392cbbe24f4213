// End-to-end benchmark: varnexcl converting a generated backup (all modes,
// TXT) beside the floor program over the same backup and the same line sizes,
// in the same run. Reports the time ratio and varnexcl's peak resident memory
// for each backup size; asserts nothing.
//
//   bench_e2e VARNEXCL BENCH_FLOOR MAKE_BIG_BACKUP WORK_DIR [MEGABYTES...]
//
// Default sizes: 10 and 100 MB. Each size is converted once to warm the page
// cache and give the floor its line sizes, then ROUNDS times (environment,
// default 3) alternately with the floor; the best time of each counts.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int exitCode = -1;
    double seconds = 0;     // wall time from start to end of the process
    double cpuSeconds = 0;  // user + system
    long peakRssKb = 0;     // ru_maxrss of that process alone
};

double Seconds(const timeval &time) {
    return time.tv_sec + time.tv_usec / 1e6;
}

Outcome Run(const std::vector<std::string> &args, const std::string &standardOutput) {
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
        std::perror("bench_e2e");
        std::exit(1);
    }
    outcome.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    outcome.cpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    outcome.peakRssKb = usage.ru_maxrss;
    return outcome;
}

std::string ReadText(const fs::path &path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Require(const Outcome &outcome, const char *what) {
    if (outcome.exitCode != 0) {
        std::fprintf(stderr, "bench_e2e: %s ended with exit code %d\n", what, outcome.exitCode);
        std::exit(1);
    }
}

}  // namespace

int main(int argc, char **argv) {
    if (argc < 5) {
        std::fprintf(
            stderr,
            "usage: bench_e2e VARNEXCL BENCH_FLOOR MAKE_BIG_BACKUP WORK_DIR [MEGABYTES...]\n");
        return 2;
    }
    const std::string varnexcl = fs::absolute(argv[1]), floor = fs::absolute(argv[2]),
                      generator = fs::absolute(argv[3]);
    const fs::path work = fs::absolute(argv[4]);
    std::vector<int> sizes;
    for (int i = 5; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty()) sizes = {10, 100};
    const int rounds = std::getenv("ROUNDS") ? std::max(1, std::atoi(std::getenv("ROUNDS"))) : 3;
    fs::create_directories(work);

    std::vector<std::string> summary;
    for (const int megabytes : sizes) {
        const std::string tag = std::to_string(megabytes) + "mb";
        const std::string backup = (work / ("backup-" + tag + ".jvb")).string();
        const fs::path output = work / ("out-" + tag);
        const std::string scratch = (work / ("floor-" + tag + ".out")).string();
        const std::string floorReport = (work / ("floor-" + tag + ".txt")).string();
        const std::string messages = (work / ("messages-" + tag + ".txt")).string();

        Require(Run({generator, backup, std::to_string(megabytes)}, "/dev/stdout"),
                "make_big_backup");
        auto convert = [&] {
            fs::remove_all(output);
            fs::create_directories(output);
            const Outcome outcome = Run({varnexcl, backup, output.string()}, messages);
            Require(outcome, "varnexcl");
            return outcome;
        };
        convert();  // warms the cache; its files give the floor its line sizes

        Outcome best, bestFloor;
        double floorSeconds = 1e30;
        long peakRss = 0;
        std::string floorLine;
        for (int round = 0; round < rounds; ++round) {
            const Outcome outcome = convert();
            if (round == 0 || outcome.seconds < best.seconds) best = outcome;
            peakRss = std::max(peakRss, outcome.peakRssKb);
            const Outcome floorRun = Run({floor, backup, output.string(), scratch}, floorReport);
            Require(floorRun, "bench_floor");
            floorLine = ReadText(floorReport);
            const double seconds = std::atof(floorLine.c_str() + floorLine.find(' ') + 1);
            if (seconds < floorSeconds) {
                floorSeconds = seconds;
                bestFloor = floorRun;
            }
        }
        fs::remove(scratch);
        std::printf("%s: varnexcl %.3f s (cpu %.3f s), floor %.3f s; %s", tag.c_str(), best.seconds,
                    best.cpuSeconds, floorSeconds, floorLine.c_str());
        char line[256];
        std::snprintf(line, sizeof line,
                      "%4d MB backup: varnexcl / floor = %.2fx (%.3f s / %.3f s), "
                      "varnexcl peak RSS %.1f MB",
                      megabytes, best.seconds / floorSeconds, best.seconds, floorSeconds,
                      peakRss / 1024.0);
        summary.push_back(line);
    }
    std::printf("\nEnd to end (best of %d rounds):\n", rounds);
    for (const std::string &line : summary) std::printf("  %s\n", line.c_str());
    return 0;
}
