// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// Single memos on a real exFAT file system, as on nearly every USB stick and
// SD card: names that differ only in case are one name there, yet every memo
// keeps a file of its own, in every form that writes memos as files, also
// when a second job writes into the same directory. Needs root, a loop
// device, /dev/fuse and exfat-fuse with exfatprogs; skipped where they are
// missing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backup_builder.h"
#include "exit_codes.h"
#include "test_support.h"

namespace varnex {
namespace {

namespace fs = std::filesystem;
using fixture::BackupBuilder;
using fixture::Language;
using fixture::MemoRecord;
using testing::ListFiles;
using testing::ReadFile;
using testing::RunJob;
using testing::TempDir;
using Files = std::vector<std::string>;

bool Shell(const std::string &command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// What a command prints, without its line end; empty when it fails.
std::string Output(const std::string &command) {
    std::unique_ptr<FILE, int (*)(FILE *)> pipe(popen((command + " 2>/dev/null").c_str(), "r"),
                                                pclose);
    if (!pipe) return {};
    std::string output;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe.get()) != nullptr) output += buffer;
    while (!output.empty() && output.back() == '\n') output.pop_back();
    return output;
}

std::string Quoted(const fs::path &path) {
    return "'" + path.string() + "'";
}

// An exFAT image mounted through a loop device for the life of the object.
class ExfatMount {
public:
    explicit ExfatMount(const fs::path &scratch)
        : image_(scratch / "exfat.img"), at_(scratch / "mnt") {
        fs::create_directories(at_);
        if (!Shell("truncate -s 16M " + Quoted(image_)) || !Shell("mkfs.exfat " + Quoted(image_)))
            return;
        device_ = Output("losetup -f --show " + Quoted(image_));
        if (device_.empty()) return;
        mounted_ = Shell("mount.exfat-fuse " + device_ + " " + Quoted(at_));
    }
    ~ExfatMount() {
        if (mounted_) Shell("umount " + Quoted(at_));
        if (!device_.empty()) Shell("losetup -d " + device_);
    }
    ExfatMount(const ExfatMount &) = delete;
    ExfatMount &operator=(const ExfatMount &) = delete;

    bool Mounted() const { return mounted_; }
    const fs::path &Path() const { return at_; }

private:
    fs::path image_;
    fs::path at_;
    std::string device_;
    bool mounted_ = false;
};

TEST(ExfatOutputTest, MemosDifferingOnlyInCaseEachKeepAFile) {
    if (geteuid() != 0 || access("/dev/fuse", R_OK | W_OK) != 0 ||
        !Shell("command -v mkfs.exfat") || !Shell("command -v mount.exfat-fuse") ||
        !Shell("command -v losetup"))
        GTEST_SKIP() << "needs root, /dev/fuse, exfat-fuse, exfatprogs and losetup";
    TempDir dir;
    ExfatMount exfat(dir.Path());
    if (!exfat.Mounted()) GTEST_SKIP() << "no exFAT image could be mounted here";
    const std::string backup = dir / "backup.jvb";
    BackupBuilder()
        .Add(fixture::Mode::Memo, Language::English,
             {MemoRecord("Shopping\rMilk"), MemoRecord("SHOPPING\rEggs"),
              MemoRecord("shopping\rTea")})
        .WriteFile(backup);
    struct Case {
        std::uint32_t options;
        std::string ending;  // of each file's last text line
    };
    const Case cases[] = {{VARNEX_OPTION_SINGLE_MEMOS, "\r\n\r\n"},
                          {VARNEX_OPTION_STANDARD_FILES, "\r\n"},
                          {VARNEX_OPTION_SPREADSHEET_CSV | VARNEX_OPTION_SINGLE_MEMOS, "\r\n"}};
    for (const Case &c : cases) {
        const fs::path out = exfat.Path() / ("out" + std::to_string(c.options));
        fs::create_directories(out);
        // The second job writes over the first one's files, numbering nothing more.
        for (int job = 1; job <= 2; ++job) {
            ExportRequest request;
            request.backupFilePath = backup;
            request.outputDirectory = out.string();
            request.modeMask = VARNEX_MODE_MEMO;
            request.optionFlags = c.options;
            const auto run = RunJob(request);
            EXPECT_EQ(run.messages,
                      (std::vector<std::string>{"Memo1: 3 record(s) converted.", "Done."}));
            EXPECT_EQ(cli::ExitCodeOf(run.outcome), 0);
            EXPECT_EQ(ListFiles(out),
                      (Files{"1/SHOPPING (2).txt", "1/Shopping.txt", "1/shopping (3).txt"}))
                << "options " << c.options << ", job " << job;
            EXPECT_EQ(ReadFile(out / "1/Shopping.txt"), "Shopping\r\nMilk" + c.ending);
            EXPECT_EQ(ReadFile(out / "1/SHOPPING (2).txt"), "SHOPPING\r\nEggs" + c.ending);
            EXPECT_EQ(ReadFile(out / "1/shopping (3).txt"), "shopping\r\nTea" + c.ending);
        }
    }
}

}  // namespace
}  // namespace varnex
