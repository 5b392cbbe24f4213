// The floor of the end-to-end benchmark: what any converter of the backup
// must at least do. Reads the backup file once, then makes one write call per
// output line, with the sizes of the lines a conversion wrote.
//
//   bench_floor BACKUP OUTPUT_DIR SCRATCH_FILE
//
// Before the clock starts it reads the files below OUTPUT_DIR (the output of
// a conversion of BACKUP): a TXT file is cut after every CR LF CR LF, the end
// of a record's line; any other file (a sketch picture) is one write. Timed:
// reading the backup in 65500-byte reads, and writing every line with its own
// write call to SCRATCH_FILE. Prints the seconds taken and the writes made.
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

int main(int argc, char **argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: bench_floor BACKUP OUTPUT_DIR SCRATCH_FILE\n");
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
        if (file.extension() != ".txt") {
            lines.push_back({base, contents.size()});
            continue;
        }
        std::size_t start = 0;
        while (start < contents.size()) {
            const std::size_t end = contents.find("\r\n\r\n", start);
            const std::size_t next = end == std::string::npos ? contents.size() : end + 4;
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
