// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// End-to-end benchmark: varnexcl converting a generated backup (all modes)
// in every output form (TXT, Excel CSV, TXT with single memo files, standard
// files, spreadsheet CSV, the workbook, JSON Lines) beside the two floor
// programs over the same backup and the same output bytes, in the same run:
// one write per line, and the same files written in 64 KiB pieces; and the
// part of the second floor that only reads the backup and undoes its byte
// transform. Then the backup of 20 MB of empty registers, and a backup of
// many Contacts registers of one card each in the forms that make a file per
// register. Reports the medians, each form's time against TXT's, the ratios
// to the floors and varnexcl's peak resident memory; asserts nothing.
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
    bool jsonLines = false;  // --json into a file in the output directory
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

    const std::vector<Form> forms = {{"TXT", {}},
                                     {"Excel CSV", {"-t", "3"}},
                                     {"single memos", {"-s"}},
                                     {"standard files", {"-t", "4"}},
                                     {"spreadsheet CSV", {"-t", "5"}},
                                     {"workbook", {"-t", "6"}},
                                     {"JSON Lines", {}, true}};
    // The workbook holds a sheet (and an open temporary file) per register
    // file: with a register per card it runs out of file descriptors.
    const std::vector<Form> registerForms = {forms[0], forms[3], forms[4], forms[6]};
    const fs::path output = work / "out", scratch = work / "floor-files",
                   nothing = work / "no-output";
    const std::string scratchFile = (work / "floor.out").string(),
                      floorReport = (work / "floor.txt").string(),
                      messages = (work / "messages.txt").string(),
                      made = (work / "made.txt").string();

    // withFloors false: the conversion alone (its time and memory).
    const auto measure = [&](const std::string &backup, const Form &form, bool withFloors) {
        std::vector<std::string> args = {varnexcl};
        args.insert(args.end(), form.options.begin(), form.options.end());
        if (form.jsonLines) {
            args.push_back("--json");
            args.push_back((output / "records.jsonl").string());
        }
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
            if (!withFloors) continue;
            floorSeconds.push_back(floorRun({floor, backup, output.string(), scratchFile}));
            gatheredSeconds.push_back(
                floorRun({floor, "--gathered", backup, output.string(), scratch.string()}));
            // The gathered floor with no files to make: reading alone.
            readingSeconds.push_back(
                floorRun({floor, "--gathered", backup, nothing.string(), scratch.string()}));
        }
        fs::remove(scratchFile);
        fs::remove_all(scratch);
        if (!withFloors) return Figures{Median(seconds), Median(cpu), 0, 0, 0, peakRss};
        return Figures{Median(seconds),        Median(cpu),
                       Median(floorSeconds),   Median(gatheredSeconds),
                       Median(readingSeconds), peakRss};
    };

    std::vector<std::string> summary;
    // Each form against TXT of the same backup (its time and its CPU time),
    // and against the floors over its own output.
    Figures txt{};
    const auto report = [&](const std::string &what, const Figures &f) {
        char line[500];
        int length = std::snprintf(line, sizeof line,
                                   "%-40s varnexcl %7.3f s (cpu %7.3f s) = %5.2fx TXT (cpu %5.2fx)",
                                   what.c_str(), f.seconds, f.cpuSeconds, f.seconds / txt.seconds,
                                   f.cpuSeconds / txt.cpuSeconds);
        if (f.gatheredSeconds > 0)
            length += std::snprintf(line + length, sizeof line - static_cast<std::size_t>(length),
                                    " | line floor %7.3f s = %5.2fx | 64 KiB floor %7.3f s = "
                                    "%5.2fx (reading alone %6.3f s)",
                                    f.floorSeconds, f.seconds / f.floorSeconds, f.gatheredSeconds,
                                    f.seconds / f.gatheredSeconds, f.readingSeconds);
        std::snprintf(line + length, sizeof line - static_cast<std::size_t>(length),
                      " | peak RSS %5.1f MB", f.peakRssKb / 1024.0);
        std::printf("%s\n", line);
        std::fflush(stdout);
        summary.push_back(line);
    };

    for (const int megabytes : sizes) {
        const std::string tag = std::to_string(megabytes) + "mb";
        const std::string backup = (work / ("backup-" + tag + ".jvb")).string();
        Require(varnex::bench::RunMeasured({generator, backup, std::to_string(megabytes)}, made),
                "make_big_backup");
        for (const Form &form : forms) {
            const Figures figures = measure(backup, form, true);
            if (&form == &forms[0]) txt = figures;
            report(std::to_string(megabytes) + " MB " + form.name, figures);
        }
    }
    const std::string empty = (work / "backup-empty-registers.jvb").string();
    Require(varnex::bench::RunMeasured({generator, empty, "20", "empty"}, made), "make_big_backup");
    txt = measure(empty, forms[0], true);
    report("20 MB empty registers", txt);
    const std::string contacts = (work / "backup-contacts-registers.jvb").string();
    Require(varnex::bench::RunMeasured({generator, contacts, "33", "contacts"}, made),
            "make_big_backup");
    for (const Form &form : registerForms) {
        const Figures figures = measure(contacts, form, false);
        if (&form == &registerForms[0]) txt = figures;
        report(std::string("33 MB Contacts registers ") + form.name, figures);
    }
    fs::remove_all(output);
    fs::remove_all(nothing);

    std::printf("\nEnd to end (medians of %d rounds):\n", rounds);
    for (const std::string &line : summary) std::printf("  %s\n", line.c_str());
    return 0;
}
