// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// Micro benchmarks of the byte-level work of a job, each beside its floors
// measured in the same run: memcpy of the same bytes and memchr over the same
// bytes (for a byte that does not occur, so that it scans them all).
//
// Every subject "X" has the floors "X | memcpy" and "X | memchr"; after the
// usual table a line per subject gives how many times slower than each floor
// it is ("DecodeBlock: 1.3x memcpy, 2.0x memchr").
//
// The EncodeLine subjects include copying the line into the record buffer,
// since that encoding works in place; EncodeLineInto, the one-pass encoding a
// job uses, reads the line where it stands.
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "backup_builder.h"
#include "byte_primitives.h"
#include "line_encoding_reference.h"
#include "signatures.h"
#include "text_encoding.h"

namespace {

namespace fx = varnex::fixture;
using Bytes = std::vector<std::uint8_t>;

// The window size: DecodeBlock and FindBytes take a 16-bit length, and 65500 still fits in
// std::uint16_t, so the casts below keep the whole length.
constexpr std::size_t kWindow = 65500;

// Decoded bytes as a window holds them: records of several modes back to
// back, with no register signature among them.
const Bytes &Window() {
    // Built once on the first call and kept as a function-local static, so every subject and floor
    // sees the same bytes, and building them stays outside any timed loop.
    static const Bytes window = [] {
        fx::BackupBuilder builder;
        // A fixed seed makes the window the same on every run, so results from separate runs can
        // be compared.
        std::mt19937 random(7);
        // Each pass adds one Schedule, one Contact and one Memo record until the builder holds at
        // least kWindow bytes; the last pass usually runs past it.
        for (int i = 0; builder.Size() < kWindow; ++i) {
            fx::ScheduleFields schedule;
            schedule.text =
                "Meeting " + std::to_string(i) + "\rRoom " + std::to_string(random() % 90);
            builder.Raw(fx::ScheduleRecord(schedule))
                .Raw(fx::ContactRecord({"Name " + std::to_string(i), "Street " + std::to_string(i),
                                        "+44 20 7946 " + std::to_string(random() % 10000)}))
                .Raw(fx::MemoRecord("Note " + std::to_string(i) + "\rbuy milk; bread\rcall Ann"));
        }
        // Cuts the plain bytes to exactly kWindow, so the window may end inside a record; the
        // byte-level subjects do not care where records end.
        return Bytes(builder.Plain().begin(), builder.Plain().begin() + kWindow);
    }();
    return window;
}

// A byte value that none of the bytes holds.
int AbsentByte(const std::vector<const Bytes *> &sets) {
    // Marks every byte value that occurs in any of the sets.
    std::array<bool, 256> seen{};
    for (const Bytes *bytes : sets)
        for (std::uint8_t byte : *bytes) seen[byte] = true;
    // Takes the highest value that never occurs, scanning down from 255; 0 is returned only when
    // all 256 values occur.
    for (int value = 255; value >= 0; --value)
        if (!seen[static_cast<std::size_t>(value)]) return value;
    return 0;
}

// Lines as a record leaves them for the encoding: 100 to 300 bytes of text,
// a few field separators and a line break.
std::string Text(std::mt19937 &random, std::size_t length) {
    static const char *const words[] = {"meeting",   "Ann", "room",    "call", "report;", "at",
                                        "\"quote\"", "the", "invoice", "2nd",  "floor",   "bring"};
    std::string text;
    // Joins words with single spaces until the text reaches the length, then resize cuts the last
    // word, so the result is exactly length bytes; for example, length 100 gives 100 bytes.
    while (text.size() < length) {
        if (!text.empty()) text += ' ';
        text += words[random() % std::size(words)];
    }
    text.resize(length);
    return text;
}

Bytes RealisticLine(std::mt19937 &random) {
    // 100 + (0..200), so lengths run from 100 to 300 inclusive.
    const std::size_t length = 100 + random() % 201;
    std::string line = Text(random, length);
    // Three random positions in [0, length - 2] become separators; they can coincide, or be
    // overwritten by the break at length / 2, so a line may hold fewer than three.
    for (int separators = 3; separators > 0; --separators) line[random() % (length - 1)] = '\x01';
    line[length / 2] = '\r';
    // The last byte is never a separator or a break, because the separator range stops before it.
    line.back() = '.';
    return Bytes(line.begin(), line.end());
}

const std::vector<Bytes> &RealisticLines() {
    static const std::vector<Bytes> lines = [] {
        // Seed 11 and 1000 lines, built once like the window.
        std::mt19937 random(11);
        std::vector<Bytes> made;
        for (int i = 0; i < 1000; ++i) made.push_back(RealisticLine(random));
        return made;
    }();
    return lines;
}

// One long line of the same make as the realistic ones.
Bytes LongLine(std::size_t length) {
    Bytes line;
    // Concatenates the realistic lines in order and stops once the length is reached; resize then
    // trims the last line, and the final byte is set to '.' as in the short lines.
    for (const Bytes &part : RealisticLines()) {
        line.insert(line.end(), part.begin(), part.end());
        if (line.size() >= length) break;
    }
    line.resize(length);
    line.back() = '.';
    return line;
}

std::size_t TotalSize(const std::vector<Bytes> &lines) {
    std::size_t total = 0;
    for (const Bytes &line : lines) total += line.size();
    return total;
}

// --- floors -----------------------------------------------------------------

void FloorMemcpy(benchmark::State &state, const std::vector<Bytes> *blocks, int repeat) {
    // Every block is copied to the start of this buffer, so no block may be longer than
    // kRecordBufferSize.
    std::vector<std::uint8_t> target(varnex::kRecordBufferSize);
    for (auto _ : state) {
        // Repeats the blocks so that the floor covers the same bytes as its subject; FindBytes,
        // for example, scans the window once per language, and its floors get repeat =
        // kLanguageCount.
        for (int pass = 0; pass < repeat; ++pass)
            for (const Bytes &block : *blocks) {
                std::memcpy(target.data(), block.data(), block.size());
                // Makes each copy count as a memory write that cannot be dropped or merged across
                // iterations.
                benchmark::ClobberMemory();
            }
        benchmark::DoNotOptimize(target.data());
    }
    // Same bytes-processed formula as the subjects, so the bytes_per_second rates compare
    // directly.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * repeat *
                            static_cast<std::int64_t>(TotalSize(*blocks)));
}

void FloorMemchr(benchmark::State &state, const std::vector<Bytes> *blocks, int repeat,
                 int absent) {
    for (auto _ : state) {
        for (int pass = 0; pass < repeat; ++pass)
            for (const Bytes &block : *blocks) {
                // Searches for the absent byte, so memchr has to scan the whole block and returns
                // null.
                const void *hit = std::memchr(block.data(), absent, block.size());
                benchmark::DoNotOptimize(hit);
            }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * repeat *
                            static_cast<std::int64_t>(TotalSize(*blocks)));
}

// The " | " in these names is how RatioReporter tells floors from subjects and finds a subject's
// floors.
void WithFloors(const std::string &name, const std::vector<Bytes> *blocks, int repeat, int absent) {
    benchmark::RegisterBenchmark((name + " | memcpy").c_str(), FloorMemcpy, blocks, repeat);
    benchmark::RegisterBenchmark((name + " | memchr").c_str(), FloorMemchr, blocks, repeat, absent);
}

// --- subjects -----------------------------------------------------------------

void BenchDecodeBlock(benchmark::State &state) {
    // A private copy, because DecodeBlock rewrites the buffer in place and the shared window must
    // stay as built for the other benchmarks.
    Bytes buffer = Window();
    for (auto _ : state) {
        varnex::DecodeBlock(buffer.data(), static_cast<std::uint16_t>(buffer.size()));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(buffer.size()));
}

// One register search of a mode: the five languages over the whole window.
void BenchFindBytes(benchmark::State &state, varnex::Mode mode) {
    const Bytes &window = Window();
    for (auto _ : state) {
        // Searches each language's signature of the mode over the full window.
        for (int language = 0; language < varnex::kLanguageCount; ++language) {
            const auto signature = varnex::SignatureOf(mode, language);
            const std::uint8_t *hit =
                varnex::FindBytes(window.data(), window.data() + window.size(), signature.data(),
                                  static_cast<std::uint16_t>(signature.size()));
            // The window is built with no register signature in it, so a hit means the window is
            // not what this benchmark assumes; the run is marked as an error, and the reporter
            // leaves it out of the ratios.
            if (hit != nullptr) state.SkipWithError("a signature in the benchmark window");
            benchmark::DoNotOptimize(hit);
        }
    }
    // Counts the window once per language, matching the kLanguageCount repeat given to its floors.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * varnex::kLanguageCount *
                            static_cast<std::int64_t>(window.size()));
}

// In place, step by step: the line is first copied into the record buffer.
void BenchEncodeLines(benchmark::State &state, varnex::OutputForm form,
                      const std::vector<Bytes> *lines) {
    std::vector<std::uint8_t> buffer(varnex::kRecordBufferSize);
    for (auto _ : state) {
        for (const Bytes &line : *lines) {
            // The copy is inside the timed loop on purpose: EncodeLine needs the line in the
            // record buffer first.
            std::memcpy(buffer.data(), line.data(), line.size());
            auto length = static_cast<std::uint16_t>(line.size());
            varnex::EncodeLine(form, buffer.data(), length);
            benchmark::DoNotOptimize(length);
            benchmark::ClobberMemory();
        }
    }
    // Only input line bytes are counted, not the bytes the encoding produces.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(TotalSize(*lines)));
}

// In one pass from the assembled line into the output buffer, as a job does.
void BenchEncodeLinesInto(benchmark::State &state, varnex::OutputForm form,
                          const std::vector<Bytes> *lines) {
    std::vector<std::uint8_t> out(varnex::kRecordBufferSize);
    for (auto _ : state) {
        for (const Bytes &line : *lines) {
            // Reads the line where it stands and writes straight into out, with no copy first.
            const std::uint16_t length = varnex::EncodeLineInto(
                form, line.data(), static_cast<std::uint16_t>(line.size()), out.data());
            benchmark::DoNotOptimize(length);
            benchmark::ClobberMemory();
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(TotalSize(*lines)));
}

// Organizer text with the letters of the five languages: Windows-1252 bytes
// that iconv knows too (it refuses the five undefined ones).
const std::vector<Bytes> &Windows1252Text() {
    static const std::vector<Bytes> text = [] {
        // Literals are split after a hex escape so that the next letter, which could be a hex
        // digit, is not read as part of the escape.
        const std::string words[] = {"Caf\xE9",
                                     "Stra\xDF"
                                     "e",
                                     "ni\xF1o",
                                     "\x80 12.50",
                                     "Priorit\xE0",
                                     "M\xFC"
                                     "ller",
                                     "call Ann",
                                     "d\xE9penses",
                                     "to-do",
                                     "Tel."};
        std::mt19937 random(5);
        Bytes bytes;
        // Adds words and spaces until at least 32000 bytes, all kept as one block so the floors
        // and subjects see a single buffer.
        while (bytes.size() < 32000) {
            const std::string &word = words[random() % std::size(words)];
            bytes.insert(bytes.end(), word.begin(), word.end());
            bytes.push_back(' ');
        }
        return std::vector<Bytes>{bytes};
    }();
    return text;
}

// The UTF-8 option: the 256-entry table the core uses...
void BenchUtf8Table(benchmark::State &state) {
    const Bytes &text = Windows1252Text().front();
    // Three output bytes per input byte is enough, since every Windows-1252 character encodes as
    // at most three UTF-8 bytes.
    std::vector<std::uint8_t> out(3 * text.size());
    for (auto _ : state) {
        bool complete = false;
        benchmark::DoNotOptimize(
            varnex::CopyAsUtf8(text.data(), text.size(), out.data(), out.size(), complete));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}

// ...and the C library's iconv, which it was measured against.
void BenchUtf8Iconv(benchmark::State &state) {
    const Bytes &text = Windows1252Text().front();
    std::vector<char> out(3 * text.size());
    // The converter is opened once, outside the timed loop; if the C library lacks it, the
    // benchmark is skipped rather than failed.
    const iconv_t converter = iconv_open("UTF-8", "WINDOWS-1252");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        state.SkipWithError("no Windows-1252 converter");
        return;
    }
    for (auto _ : state) {
        // iconv advances all four pointers and counts, so they are reset on every iteration; its
        // API needs a non-const input pointer.
        char *in = const_cast<char *>(reinterpret_cast<const char *>(text.data()));
        std::size_t inLeft = text.size();
        char *to = out.data();
        std::size_t outLeft = out.size();
        // (size_t)-1 is how iconv reports failure.
        if (iconv(converter, &in, &inLeft, &to, &outLeft) == static_cast<std::size_t>(-1))
            state.SkipWithError("iconv refused the text");
        benchmark::ClobberMemory();
    }
    iconv_close(converter);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}

// --- ratios -------------------------------------------------------------------

// The name whose floors a subject is measured against, when not its own.
std::map<std::string, std::string> &FloorsOf() {
    // Filled in main before any run; it maps a subject's name to the base name of its floors.
    static std::map<std::string, std::string> floors;
    return floors;
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Prints the usual table first, then records the rate of each plain iteration run, skipping
    // errors and aggregates such as means.
    void ReportRuns(const std::vector<Run> &runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            const auto rate = run.counters.find("bytes_per_second");
            // The bytes_per_second counter comes from SetBytesProcessed in each benchmark.
            if (rate != run.counters.end()) rates_[run.benchmark_name()] = rate->second.value;
            // Keeps run order, so the ratio table lists subjects in the order the main table did.
            order_.push_back(run.benchmark_name());
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nTimes slower than the floor over the same bytes:\n");
        for (const std::string &name : order_) {
            // Skips floors, which have " | " in their names, and runs without a rate.
            if (name.find(" | ") != std::string::npos || !rates_.count(name)) continue;
            const double rate = rates_[name];
            const auto shared = FloorsOf().find(name);
            // With no entry, a subject is its own floor base; for example, "DecodeBlock" uses
            // "DecodeBlock | memcpy".
            const std::string floors = shared != FloorsOf().end() ? shared->second : name;
            std::printf("  %-32s %7.2f GB/s", name.c_str(), rate / 1e9);
            for (const char *floor : {"memcpy", "memchr"}) {
                const auto found = rates_.find(floors + " | " + floor);
                if (found != rates_.end() && rate > 0)
                    std::printf("   / %s = %.2fx", floor, found->second / rate);
            }
            std::printf("\n");
        }
    }

private:
    std::map<std::string, double> rates_;
    std::vector<std::string> order_;
};

}  // namespace

int main(int argc, char **argv) {
    // Static, so the pointers handed to RegisterBenchmark stay valid until RunSpecifiedBenchmarks
    // ends.
    static const std::vector<Bytes> window{Window()};
    static const std::vector<Bytes> realistic = RealisticLines();
    static const std::vector<Bytes> longLine{LongLine(varnex::kLineLimit)};
    static const std::vector<Bytes> nearlyLongLine{LongLine(60000)};
    // One absent byte serves every floor, chosen over the window, the longest line and the
    // Windows-1252 text.
    const int absent = AbsentByte({&window.front(), &longLine.front(), &Windows1252Text().front()});

    benchmark::RegisterBenchmark("DecodeBlock", BenchDecodeBlock);
    WithFloors("DecodeBlock", &window, 1, absent);

    // One FindBytes subject per mode; its floors repeat the window once per language, matching the
    // subject's language loop.
    for (varnex::Mode mode : varnex::kModesInOrder) {
        const std::string name = "FindBytes/" + std::string(varnex::InfoOf(mode).name);
        benchmark::RegisterBenchmark(name.c_str(), BenchFindBytes, mode);
        WithFloors(name, &window, varnex::kLanguageCount, absent);
    }

    const std::pair<varnex::OutputForm, const char *> forms[] = {
        {varnex::OutputForm::Txt, "Txt"},
        {varnex::OutputForm::ExcelCsv, "ExcelCsv"},
        {varnex::OutputForm::PeltoraCsv, "PeltoraCsv"}};
    const std::pair<const std::vector<Bytes> *, const char *> lineSets[] = {
        {&realistic, "lines100-300"}, {&nearlyLongLine, "line60000"}, {&longLine, "line65500"}};
    // Every EncodeLine and EncodeLineInto subject of a line set shares the floors
    // "EncodeLine/<set>", registered once per set after the inner loop;
    // "EncodeLineInto/Txt/line60000", for example, is compared with "EncodeLine/line60000 |
    // memcpy".
    for (const auto &[lines, linesName] : lineSets) {
        for (const auto &[form, formName] : forms) {
            const std::string name = std::string("EncodeLine/") + formName + "/" + linesName;
            benchmark::RegisterBenchmark(name.c_str(), BenchEncodeLines, form, lines);
            FloorsOf()[name] = std::string("EncodeLine/") + linesName;
            const std::string onePass = std::string("EncodeLineInto/") + formName + "/" + linesName;
            benchmark::RegisterBenchmark(onePass.c_str(), BenchEncodeLinesInto, form, lines);
            FloorsOf()[onePass] = std::string("EncodeLine/") + linesName;
        }
        WithFloors(std::string("EncodeLine/") + linesName, lines, 1, absent);
    }

    benchmark::RegisterBenchmark("Utf8/table", BenchUtf8Table);
    benchmark::RegisterBenchmark("Utf8/iconv", BenchUtf8Iconv);
    // The table and iconv subjects share the "Utf8" floors over the same text.
    FloorsOf()["Utf8/table"] = FloorsOf()["Utf8/iconv"] = "Utf8";
    WithFloors("Utf8", &Windows1252Text(), 1, absent);

    // Benchmarks must be registered before Initialize, which reads flags such as the filter from
    // argv.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // The custom reporter prints the usual table and then, in Finalize, the ratio lines once all
    // runs are done.
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
