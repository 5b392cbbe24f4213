// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// End-to-end benchmark: varnexcl converting a generated backup (all modes)
// in three output forms (TXT, Excel CSV, TXT with single memo files) beside
// the two floor programs over the same backup and the same output bytes, in
// the same run: one write per line, and the same files written in 64 KiB
// pieces; and the part of the second floor that only reads the backup and
// undoes its byte transform. Then the backup of 20 MB of empty registers.
// Reports the medians, the time ratios and varnexcl's peak resident memory;
// asserts nothing.
//
//   bench_e2e VARNEXCL BENCH_FLOOR MAKE_BIG_BACKUP WORK_DIR [MEGABYTES...]
//
// Default sizes: 10 and 100 MB. Each case is converted once to warm the page
// cache and give the floors their output, then ROUNDS times (environment,
// default 5) alternately with the floors; the median of each counts (the
// machine is shared, so single runs are noisy).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "measured_run.h"

namespace fs = std::filesystem;

namespace {

using varnex::bench::Outcome;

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

// The floor's own time, from its report ("seconds S ...").
double ReportedSeconds(const std::string &report) {
    return std::atof(report.c_str() + report.find(' ') + 1);
}

template <typename T>
T Median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Form {
    const char *name;
    std::vector<std::string> options;
};

struct Figures {
    double seconds, cpuSeconds, floorSeconds, gatheredSeconds, readingSeconds;
    long peakRssKb;
};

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
    const int rounds = std::getenv("ROUNDS") ? std::max(1, std::atoi(std::getenv("ROUNDS"))) : 5;
    fs::create_directories(work);

    const std::vector<Form> forms = {
        {"TXT", {}}, {"Excel CSV", {"-t", "3"}}, {"single memos", {"-s"}}};
    const fs::path output = work / "out", scratch = work / "floor-files",
                   nothing = work / "no-output";
    const std::string scratchFile = (work / "floor.out").string(),
                      floorReport = (work / "floor.txt").string(),
                      messages = (work / "messages.txt").string(),
                      made = (work / "made.txt").string();

    const auto measure = [&](const std::string &backup, const Form &form) {
        std::vector<std::string> args = {varnexcl};
        args.insert(args.end(), form.options.begin(), form.options.end());
        args.push_back(backup);
        args.push_back(output.string());
        const auto convert = [&] {
            fs::remove_all(output);
            fs::create_directories(output);
            const Outcome outcome = varnex::bench::RunMeasured(args, messages);
            Require(outcome, "varnexcl");
            return outcome;
        };
        const auto floorRun = [&](std::vector<std::string> floorArgs) {
            Require(varnex::bench::RunMeasured(floorArgs, floorReport), "bench_floor");
            return ReportedSeconds(ReadText(floorReport));
        };
        convert();  // warms the cache; its files give the floors their output
        fs::create_directories(nothing);
        std::vector<double> seconds, cpu, floorSeconds, gatheredSeconds, readingSeconds;
        long peakRss = 0;
        for (int round = 0; round < rounds; ++round) {
            const Outcome outcome = convert();
            seconds.push_back(outcome.seconds);
            cpu.push_back(outcome.cpuSeconds);
            peakRss = std::max(peakRss, outcome.peakRssKb);
            floorSeconds.push_back(floorRun({floor, backup, output.string(), scratchFile}));
            gatheredSeconds.push_back(
                floorRun({floor, "--gathered", backup, output.string(), scratch.string()}));
            // The gathered floor with no files to make: reading alone.
            readingSeconds.push_back(
                floorRun({floor, "--gathered", backup, nothing.string(), scratch.string()}));
        }
        fs::remove(scratchFile);
        fs::remove_all(scratch);
        return Figures{Median(seconds),        Median(cpu),
                       Median(floorSeconds),   Median(gatheredSeconds),
                       Median(readingSeconds), peakRss};
    };

    std::vector<std::string> summary;
    const auto report = [&](const std::string &what, const Figures &f) {
        char line[400];
        std::snprintf(line, sizeof line,
                      "%-28s varnexcl %7.3f s (cpu %7.3f s) | line floor %7.3f s = %5.2fx | "
                      "64 KiB floor %7.3f s = %5.2fx (reading alone %6.3f s) | peak RSS %5.1f MB",
                      what.c_str(), f.seconds, f.cpuSeconds, f.floorSeconds,
                      f.seconds / f.floorSeconds, f.gatheredSeconds, f.seconds / f.gatheredSeconds,
                      f.readingSeconds, f.peakRssKb / 1024.0);
        std::printf("%s\n", line);
        std::fflush(stdout);
        summary.push_back(line);
    };
    for (const int megabytes : sizes) {
        const std::string tag = std::to_string(megabytes) + "mb";
        const std::string backup = (work / ("backup-" + tag + ".jvb")).string();
        Require(varnex::bench::RunMeasured({generator, backup, std::to_string(megabytes)}, made),
                "make_big_backup");
        for (const Form &form : forms)
            report(std::to_string(megabytes) + " MB " + form.name, measure(backup, form));
    }
    const std::string empty = (work / "backup-empty-registers.jvb").string();
    Require(varnex::bench::RunMeasured({generator, empty, "20", "empty"}, made), "make_big_backup");
    report("20 MB empty registers", measure(empty, forms[0]));
    fs::remove_all(output);
    fs::remove_all(nothing);

    std::printf("\nEnd to end (medians of %d rounds):\n", rounds);
    for (const std::string &line : summary) std::printf("  %s\n", line.c_str());
    return 0;
}
