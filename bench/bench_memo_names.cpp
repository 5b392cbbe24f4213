// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// Benchmark of single memo files with duplicate names: one Memo register of
// 65,535 memos that all carry the same title, converted by varnexcl with "-s"
// into a short output path and into one about 4,000 bytes long, beside the
// same backup converted without "-s". Reports the time and peak resident
// memory of each run; asserts nothing but the files written.
//
//   bench_memo_names VARNEXCL WORK_DIR

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "backup_builder.h"
#include "measured_run.h"

namespace fs = std::filesystem;

namespace {

using varnex::bench::Outcome;

constexpr int kMemoCount = 65535;  // the most a register header can count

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
        const Outcome outcome = varnex::bench::RunMeasured(args);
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
    // Memos that all fail: a file stands where their register directory goes,
    // and every title differs, so each is told once. What the job keeps of
    // them must not grow with the length of their paths.
    const std::string distinct = (work / "distinct.jvb").string();
    std::vector<varnex::fixture::Bytes> titled;
    for (int i = 0; i < kMemoCount; ++i)
        titled.push_back(varnex::fixture::MemoRecord("Title " + std::to_string(i)));
    varnex::fixture::BackupBuilder()
        .Add(varnex::fixture::Mode::Memo, varnex::fixture::Language::English, std::move(titled))
        .WriteFile(distinct);
    const fs::path blocked = DeepDirectory(work / "blocked");
    fs::create_directories(blocked);
    std::FILE *planted = std::fopen((blocked / "1").c_str(), "w");
    if (planted != nullptr) std::fclose(planted);
    const Outcome failing = varnex::bench::RunMeasured(
        {varnexcl, "-s", "-c", "7", distinct, blocked.string()}, "/dev/null");
    std::printf("%-28s %5.2f s (cpu %.2f s)  peak RSS %5.1f MB  exit %d (output path %zu bytes)\n",
                "-s, every memo failing", failing.seconds, failing.cpuSeconds,
                failing.peakRssKb / 1024.0, failing.exitCode, blocked.native().size());
    if (failing.exitCode != 2) ++failures;

    fs::remove_all(work);
    return failures == 0 ? 0 : 1;
}
