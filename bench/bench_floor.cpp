// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The floor of the end-to-end benchmark: what any converter of the backup
// must at least do. Reads the backup file once, then makes one write call per
// output line, with the sizes of the lines a conversion wrote.
//
//   bench_floor BACKUP OUTPUT_DIR SCRATCH_FILE
//
// Before the clock starts it reads the files below OUTPUT_DIR (the output of
// a conversion of BACKUP): a TXT file is cut after every CR LF CR LF, the end
// of a record's line, a CSV file after every CR LF; a sketch picture is one write. Timed:
// reading the backup in 65500-byte reads, and writing every line with its own
// write call to SCRATCH_FILE. Prints the seconds taken and the writes made.
//
//   bench_floor --gathered BACKUP OUTPUT_DIR SCRATCH_DIR
//
// The second floor: reads the backup and undoes its byte transform, then makes
// the same files below SCRATCH_DIR as below OUTPUT_DIR, with the same bytes,
// written in pieces of up to 64 KiB (a sketch picture in one write).
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Line {
    std::size_t offset, size;
};

}  // namespace

constexpr std::size_t kPiece = 64 * 1024;

double SecondsSince(std::chrono::steady_clock::time_point began) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
}

// Reads the backup in 65500-byte reads and undoes the byte transform; false
// when it cannot be opened.
bool ReadAndDecode(const char *path, std::size_t &bytes, unsigned &check) {
    const int backup = ::open(path, O_RDONLY);
    if (backup < 0) return false;
    std::vector<unsigned char> window(65500);
    for (ssize_t got; (got = ::read(backup, window.data(), window.size())) > 0;) {
        for (ssize_t i = 0; i < got; ++i) window[static_cast<std::size_t>(i)] ^= 0xE7;
        check += window[0];
        bytes += static_cast<std::size_t>(got);
    }
    ::close(backup);
    return true;
}

bool WriteAll(int fd, const char *data, std::size_t size) {
    return ::write(fd, data, size) == static_cast<ssize_t>(size);
}

int GatheredFloor(const char *backupPath, const fs::path &outputs, const fs::path &scratch) {
    struct OutputFile {
        fs::path relative;
        std::string contents;
        bool picture;
    };
    std::vector<OutputFile> files;
    for (const fs::directory_entry &entry : fs::recursive_directory_iterator(outputs))
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            files.push_back({fs::relative(entry.path(), outputs),
                             std::string(std::istreambuf_iterator<char>(in), {}),
                             entry.path().extension() == ".bmp"});
        }
    std::sort(files.begin(), files.end(),
              [](const OutputFile &a, const OutputFile &b) { return a.relative < b.relative; });
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    for (const OutputFile &file : files)
        fs::create_directories(scratch / file.relative.parent_path());

    const auto began = std::chrono::steady_clock::now();
    std::size_t backupBytes = 0, writes = 0, written = 0;
    unsigned check = 0;
    if (!ReadAndDecode(backupPath, backupBytes, check)) {
        std::perror(backupPath);
        return 1;
    }
    for (const OutputFile &file : files) {
        const fs::path path = scratch / file.relative;
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) {
            std::perror(path.c_str());
            return 1;
        }
        const std::size_t piece = file.picture ? file.contents.size() : kPiece;
        for (std::size_t at = 0; at < file.contents.size(); at += piece, ++writes) {
            const std::size_t size = std::min(piece, file.contents.size() - at);
            if (!WriteAll(fd, file.contents.data() + at, size)) {
                std::perror(path.c_str());
                return 1;
            }
            written += size;
        }
        ::close(fd);
    }
    std::printf("seconds %.6f writes %zu files %zu bytes_written %zu bytes_read %zu (%u)\n",
                SecondsSince(began), writes, files.size(), written, backupBytes, check & 1);
    return 0;
}

int main(int argc, char **argv) {
    if (argc == 5 && std::string_view(argv[1]) == "--gathered")
        return GatheredFloor(argv[2], argv[3], argv[4]);
    if (argc != 4) {
        std::fprintf(stderr,
                     "usage: bench_floor BACKUP OUTPUT_DIR SCRATCH_FILE\n"
                     "       bench_floor --gathered BACKUP OUTPUT_DIR SCRATCH_DIR\n");
        return 2;
    }
    std::vector<fs::path> files;
    for (const fs::directory_entry &entry : fs::recursive_directory_iterator(argv[2]))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());

    std::string all;
    std::vector<Line> lines;
    for (const fs::path &file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::string contents(std::istreambuf_iterator<char>(in), {});
        const std::size_t base = all.size();
        all += contents;
        if (file.extension() == ".bmp") {
            lines.push_back({base, contents.size()});
            continue;
        }
        // A CSV line may hold further line ends of its texts: cutting at each
        // one gives a few more writes than the conversion made.
        const std::string_view lineEnd = file.extension() == ".txt" ? "\r\n\r\n" : "\r\n";
        std::size_t start = 0;
        while (start < contents.size()) {
            const std::size_t end = contents.find(lineEnd, start);
            const std::size_t next =
                end == std::string::npos ? contents.size() : end + lineEnd.size();
            lines.push_back({base + start, next - start});
            start = next;
        }
    }

    const auto began = std::chrono::steady_clock::now();
    const int backup = ::open(argv[1], O_RDONLY);
    if (backup < 0) {
        std::perror(argv[1]);
        return 1;
    }
    std::vector<char> window(65500);
    std::size_t backupBytes = 0;
    for (ssize_t got; (got = ::read(backup, window.data(), window.size())) > 0;)
        backupBytes += static_cast<std::size_t>(got);
    ::close(backup);
    const int scratch = ::open(argv[3], O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (scratch < 0) {
        std::perror(argv[3]);
        return 1;
    }
    for (const Line &line : lines)
        if (::write(scratch, all.data() + line.offset, line.size) !=
            static_cast<ssize_t>(line.size)) {
            std::perror(argv[3]);
            return 1;
        }
    ::close(scratch);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("seconds %.6f writes %zu bytes_written %zu bytes_read %zu\n", seconds, lines.size(),
                all.size(), backupBytes);
    return 0;
}
