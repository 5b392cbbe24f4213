// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// Output directories prepared by someone else: links, hard links, pipes and
// directories planted at output paths, the backup file itself where an output
// file goes, and register directories that cannot be made. Nothing outside the
// output directory may change, the backup never, and each trap is told once.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "backup_builder.h"
#include "exit_codes.h"
#include "job_fixture.h"

namespace varnex {
namespace {

namespace fs = std::filesystem;
using fixture::BackupBuilder;
using fixture::ContactRecord;
using fixture::Language;
using fixture::MemoRecord;
using testing::ReadFile;
using testing::RunJob;
using Messages = std::vector<std::string>;

// Every entry below root (links not followed) with its kind and contents.
std::map<std::string, std::string> Snapshot(const fs::path &root) {
    // Keys are paths relative to root, so two snapshots of the same tree compare equal only if no
    // entry was added, removed, retargeted or rewritten; std::map keeps the keys sorted, so
    // iteration order does not matter.
    std::map<std::string, std::string> entries;
    for (const fs::directory_entry &entry : fs::recursive_directory_iterator(root)) {
        const std::string name = fs::relative(entry.path(), root).string();
        // The link test comes first because is_regular_file follows links: a link to a file would
        // otherwise be recorded by its target's contents. Recording the link target makes a
        // retargeted link show as a change.
        if (entry.is_symlink())
            entries[name] = "link to " + fs::read_symlink(entry.path()).string();
        else if (entry.is_regular_file())
            entries[name] = "file " + ReadFile(entry.path());
        else
            entries[name] = "other";
    }
    return entries;
}

// Keeps the "Warning:" lines in order, duplicates included, so a test can check that each trap is
// told exactly once and in record order.
Messages WarningsOf(const Messages &messages) {
    Messages warnings;
    for (const std::string &message : messages)
        if (message.starts_with("Warning:")) warnings.push_back(message);
    return warnings;
}

// Builds a backup that produces a mode file, a numbered contacts file, a picture and two single
// memo files. The memos' first lines, Shopping and Trip, name the files under register directory 1
// that the cases below expect.
BackupBuilder EveryKindOfOutput() {
    fixture::ScheduleFields schedule;
    schedule.text = "Dentist";
    return BackupBuilder()
        .Add(fixture::Mode::Schedule, Language::English, {fixture::ScheduleRecord(schedule)})
        .Add(fixture::Mode::Contacts, Language::English, {ContactRecord({"Ann"})})
        .Add(fixture::Mode::Memo, Language::English,
             {MemoRecord("Shopping\rMilk"), MemoRecord("Trip\rRome")})
        .Add(fixture::Mode::Sketch, Language::English,
             {fixture::SketchRecord("Cat", fixture::SmallBmp(8, 8))});
}

// The places a trap is planted in: the output directory, a directory outside
// it that must stay as it is, and the scratch directory holding both.
struct Places {
    fs::path out;
    fs::path outside;
    fs::path scratch;
};

class HostileOutputTest : public testing::JobTest {
protected:
    // Plants a file and a directory outside the output directory for the link traps to point at;
    // each run compares a snapshot of them before and after.
    void SetUp() override {
        fs::create_directories(Outside() / "dir");
        testing::WriteFile(Outside() / "secret", "secret");
    }
    fs::path OutPath() const { return OutDir(); }
    fs::path Outside() const { return Scratch() / "outside"; }
    // For example, Warning("Contacts_1.txt", "Is a directory") gives "Warning: Cannot write " +
    // Out("Contacts_1.txt") + " (Is a directory)".
    std::string Warning(const std::string &name, const std::string &reason) const {
        return "Warning: Cannot write " + Out(name) + " (" + reason + ")";
    }
    // Asks for all four modes with single memo files, and overrides backupFilePath with the given
    // path.
    ExportRequest Request(const fs::path &backup) const {
        ExportRequest request = JobFixture::Request(
            VARNEX_MODE_SCHEDULE | VARNEX_MODE_CONTACTS | VARNEX_MODE_MEMO | VARNEX_MODE_SKETCH,
            VARNEX_OPTION_SINGLE_MEMOS);
        request.backupFilePath = backup.string();
        return request;
    }
};

TEST_F(HostileOutputTest, EveryPlantedTrapFailsOnItsOwnAndNothingElseChanges) {
    // This is the text of ELOOP. It is expected for every symbolic link trap here, whether the
    // link is dangling or live, and whether it points to a file or a directory.
    const std::string loop = "Too many levels of symbolic links";
    // Each case plants one trap, may place the backup inside the output directory, and lists the
    // warnings expected, in order.
    struct Case {
        std::string trap;
        std::function<void(const Places &)> plant;
        std::string backupName;  // where the backup lies, below the scratch directory
        // The output names told, with the reason; every memo of a trapped
        // register directory is a path of its own.
        std::vector<std::string> failed;
        // One reason serves every name in failed, as the parenthesised part of each warning.
        std::string reason;
    };
    const Case cases[] = {
        {"link as mode file",
         [](const Places &p) { fs::create_symlink(p.outside / "secret", p.out / "Schedule.txt"); },
         "backup.jvb",
         {"Schedule.txt"},
         loop},
        {"link as numbered file",
         [](const Places &p) {
             fs::create_symlink(p.outside / "secret", p.out / "Contacts_1.txt");
         },
         "backup.jvb",
         {"Contacts_1.txt"},
         loop},
        {"link as sketch picture",
         [](const Places &p) { fs::create_symlink(p.outside / "secret", p.out / "Sketch1.bmp"); },
         "backup.jvb",
         {"Sketch1.bmp"},
         loop},
        {"link as single memo file",
         [](const Places &p) {
             // Directory 1 must exist before a link can be planted inside it.
             fs::create_directory(p.out / "1");
             fs::create_symlink(p.outside / "secret", p.out / "1/Shopping.txt");
         },
         "backup.jvb",
         {"1/Shopping.txt"},
         loop},
        {"dangling link as mode file",
         [](const Places &p) { fs::create_symlink(p.outside / "new", p.out / "Schedule.txt"); },
         "backup.jvb",
         {"Schedule.txt"},
         loop},
        {"link as register directory",
         [](const Places &p) { fs::create_directory_symlink(p.outside / "dir", p.out / "1"); },
         "backup.jvb",
         {"1/Shopping.txt", "1/Trip.txt"},
         loop},
        {"dangling link as register directory",
         [](const Places &p) { fs::create_directory_symlink(p.outside / "newdir", p.out / "1"); },
         "backup.jvb",
         {"1/Shopping.txt", "1/Trip.txt"},
         loop},
        {"hard link as mode file",
         [](const Places &p) {
             // A hard link is an ordinary regular file whose link count is 2, and the expected
             // reason is EMLINK's text.
             fs::create_hard_link(p.outside / "secret", p.out / "Schedule.txt");
         },
         "backup.jvb",
         {"Schedule.txt"},
         "Too many links"},
        {"pipe as mode file",
         [](const Places &p) { ASSERT_EQ(mkfifo((p.out / "Schedule.txt").c_str(), 0666), 0); },
         "backup.jvb",
         {"Schedule.txt"},
         "No such device or address"},
        {"directory as numbered file",
         [](const Places &p) { fs::create_directory(p.out / "Contacts_1.txt"); },
         "backup.jvb",
         {"Contacts_1.txt"},
         "Is a directory"},
        {"backup at a mode file's path",
         [](const Places &) {},
         "out/Schedule.txt",
         {"Schedule.txt"},
         "it is the backup file being read"},
        {"backup at a single memo file's path",
         [](const Places &p) { fs::create_directory(p.out / "1"); },
         "out/1/Trip.txt",
         {"1/Trip.txt"},
         "it is the backup file being read"},
        {"hard link of the backup at a picture's path",
         [](const Places &p) {
             // The backup is already written when plant runs, so this link shares its inode. The
             // expected reason shows that the same file is recognised even under another path.
             fs::create_hard_link(p.scratch / "backup.jvb", p.out / "Sketch1.bmp");
         },
         "backup.jvb",
         {"Sketch1.bmp"},
         "it is the backup file being read"},
    };
    // Each case rebuilds the output directory and the backup, so a trap from an earlier case
    // cannot carry over.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.trap);
        fs::remove_all(OutPath());
        // If the fixture's BackupPath lies in the scratch directory, removing it keeps it from
        // appearing as an unexpected entry in the scratch listing below.
        fs::remove(fs::path(BackupPath()));
        fs::create_directory(OutPath());
        const fs::path backup = Scratch() / c.backupName;
        // For out/1/Trip.txt this also makes out/1, so that case's plant finds the directory
        // already there.
        fs::create_directories(backup.parent_path());
        EveryKindOfOutput().WriteFile(backup);
        // These bytes are read before the run and compared after it, so any write through a trap
        // onto the backup shows up.
        const std::string backupBytes = ReadFile(backup);
        c.plant({OutPath(), Outside(), Scratch()});
        // The snapshot is taken after planting, so only the job's own changes can differ.
        const auto outsideBefore = Snapshot(Outside());

        const auto run = RunJob(Request(backup));
        Messages expected;
        // Both register directory link cases expect two warnings, Shopping then Trip, one per
        // memo.
        for (const std::string &name : c.failed) expected.push_back(Warning(name, c.reason));
        EXPECT_EQ(WarningsOf(run.messages), expected);
        EXPECT_EQ(run.messages.back(), "Done.");
        // Exit code 2 is expected in every case, together with "Done.", so a trap never stops the
        // run.
        EXPECT_EQ(cli::ExitCodeOf(run.outcome), 2);
        EXPECT_EQ(ReadFile(backup), backupBytes);
        EXPECT_EQ(Snapshot(Outside()), outsideBefore);
        // Nothing new beside the output directory, the outside and the backup.
        for (const fs::directory_entry &entry : fs::directory_iterator(Scratch()))
            EXPECT_TRUE(entry.path() == OutPath() || entry.path() == Outside() ||
                        entry.path() == backup)
                << entry.path();
        // The other outputs are written as usual.
        if (c.failed.front() != "1/Shopping.txt" && c.backupName == "backup.jvb") {
            // This check applies only where the backup is backup.jvb and the trap does not take
            // 1/Shopping.txt. The record's "\r" is written as "\r\n", and the text ends with two
            // line ends.
            EXPECT_EQ(ReadFile(OutPath() / "1/Shopping.txt"), "Shopping\r\nMilk\r\n\r\n");
        }
    }
}

// The workbook is made whole in a temporary directory and then written through
// the output directory like every other file: never through a link, never
// over the backup; the pictures beside it are written all the same.
TEST_F(HostileOutputTest, TheWorkbookIsNeverWrittenThroughALinkNorOverTheBackup) {
    struct Case {
        std::string trap;
        std::function<void(const Places &)> plant;
        // The workbook takes the backup's stem: a backup at out/backup.xlsx has the stem backup,
        // so the workbook's path is the backup itself.
        std::string backupName;  // below the scratch directory; the workbook is backup.xlsx
        std::string reason;
    };
    const Case cases[] = {
        {"link as the workbook",
         [](const Places &p) { fs::create_symlink(p.outside / "secret", p.out / "backup.xlsx"); },
         "backup.jvb", "Too many levels of symbolic links"},
        {"backup at the workbook's path", [](const Places &) {}, "out/backup.xlsx",
         "it is the backup file being read"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.trap);
        fs::remove_all(OutPath());
        fs::create_directory(OutPath());
        // No directory is created here, because the parents of both backup paths (the scratch
        // directory and the fresh output directory) already exist.
        const fs::path backup = Scratch() / c.backupName;
        EveryKindOfOutput().WriteFile(backup);
        const std::string backupBytes = ReadFile(backup);
        c.plant({OutPath(), Outside(), Scratch()});
        const auto outsideBefore = Snapshot(Outside());

        ExportRequest request = Request(backup);
        // Replacing the flags turns single memos off and the workbook on, while the four modes
        // stay.
        request.optionFlags = VARNEX_OPTION_WORKBOOK;
        const auto run = RunJob(request);
        // This guards the size() - 2 index below.
        ASSERT_GE(run.messages.size(), 2u);
        // Told once, when the workbook is written: after the last register.
        EXPECT_EQ(WarningsOf(run.messages), Messages{Warning("backup.xlsx", c.reason)});
        // The warning is second to last, directly before "Done.".
        EXPECT_EQ(run.messages[run.messages.size() - 2], Warning("backup.xlsx", c.reason));
        EXPECT_EQ(run.messages.back(), "Done.");
        EXPECT_EQ(cli::ExitCodeOf(run.outcome), 2);
        EXPECT_EQ(ReadFile(backup), backupBytes);
        EXPECT_EQ(Snapshot(Outside()), outsideBefore);
        // The picture is still written even though the workbook fails.
        EXPECT_TRUE(fs::is_regular_file(OutPath() / "Sketch1.bmp"));
        // Each case then writes a fresh backup.
        fs::remove(backup);
    }
}

TEST_F(HostileOutputTest, AMemoPathTakenByATrapIsToldOnceAndItsVariantsStillCount) {
    BackupBuilder()
        .Add(fixture::Mode::Memo, Language::English,
             {MemoRecord("Note\rone"), MemoRecord("Note\rtwo"), MemoRecord("Note\rthree")})
        .WriteFile(fs::path(BackupPath()));
    // Register directory 1 is made in advance so the link can sit at the name of the second memo
    // titled Note.
    fs::create_directory(OutPath() / "1");
    fs::create_symlink(Outside() / "secret", OutPath() / "1/Note (2).txt");
    ExportRequest request = Request(fs::path(BackupPath()));
    request.modeMask = VARNEX_MODE_MEMO;
    const auto run = RunJob(request);
    // The trapped variant is never written, so each later memo tries it again.
    EXPECT_EQ(run.messages,
              (Messages{Warning("1/Note (2).txt", "Too many levels of symbolic links"),
                        "Memo1: 3 record(s) converted.", "Done."}));
    // The first memo takes the plain name, and its "\r" becomes "\r\n".
    EXPECT_EQ(ReadFile(OutPath() / "1/Note.txt"), "Note\r\none\r\n\r\n");
    // The link's target is unchanged.
    EXPECT_EQ(ReadFile(Outside() / "secret"), "secret");
}

// Runs fn in a child process without the privileges of root (which would
// pass every permission check) and returns the lines it wrote to the pipe.
Messages MessagesOfUnprivilegedJob(const ExportRequest &request) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) throw std::runtime_error("pipe failed");
    const pid_t child = fork();
    if (child == 0) {
        // The child closes its read end and the parent closes its write end. Once the child exits,
        // read returns 0; without these closes, the read loop would never end.
        close(pipeFds[0]);
        // setgid comes before setuid because a process that has already left uid 0 can no longer
        // change its group. Exit code 3 makes the parent's status check fail.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        // Each message becomes one newline-ended line; a failed write ends the child with code 4.
        RunExport(request, [&](std::string_view text) {
            const std::string line = std::string(text) + "\n";
            if (write(pipeFds[1], line.data(), line.size()) < 0) _exit(4);
        });
        // _exit skips atexit handlers and stdio flushing, so the child does not repeat the
        // parent's test framework teardown or buffered output.
        _exit(0);
    }
    close(pipeFds[1]);
    std::string output;
    char buffer[4096];
    ssize_t got;
    // Reads until end of file, appending each partial read.
    while ((got = read(pipeFds[0], buffer, sizeof buffer)) > 0)
        output.append(buffer, static_cast<std::size_t>(got));
    close(pipeFds[0]);
    int status = 0;
    // The wait comes after reading, so a child with more output than the pipe holds is never left
    // blocked on write.
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    Messages lines;
    // Splits the output at each '\n'; every line was written with one, so none is dropped.
    for (std::size_t start = 0, end; (end = output.find('\n', start)) != std::string::npos;
         start = end + 1)
        lines.push_back(output.substr(start, end - start));
    return lines;
}

// The output directory is read-only for everyone, so register directory 1 cannot be made. Each
// memo is told under its own path, and both records still count as converted.
TEST_F(HostileOutputTest, ARegisterDirectoryThatCannotBeMadeGivesItsOwnReason) {
    BackupBuilder()
        .Add(fixture::Mode::Memo, Language::English, {MemoRecord("Shopping"), MemoRecord("Trip")})
        .WriteFile(fs::path(BackupPath()));
    // Readable for everyone, but the output directory is not writable.
    fs::permissions(Scratch(), fs::perms::owner_all | fs::perms::others_read |
                                   fs::perms::others_exec | fs::perms::group_read |
                                   fs::perms::group_exec);
    fs::permissions(fs::path(BackupPath()), fs::perms::others_read, fs::perm_options::add);
    fs::permissions(OutPath(), fs::perms::owner_read | fs::perms::owner_exec |
                                   fs::perms::others_read | fs::perms::others_exec |
                                   fs::perms::group_read | fs::perms::group_exec);
    ExportRequest request = Request(fs::path(BackupPath()));
    request.modeMask = VARNEX_MODE_MEMO;
    EXPECT_EQ(MessagesOfUnprivilegedJob(request),
              (Messages{Warning("1/Shopping.txt", "Permission denied"),
                        Warning("1/Trip.txt", "Permission denied"), "Memo1: 2 record(s) converted.",
                        "Done."}));
}

TEST_F(HostileOutputTest, AnotherUsersFileWhereOthersMayWriteIsNotWritten) {
    // Only root can give the planted file to another owner with chown.
    if (geteuid() != 0) GTEST_SKIP() << "planting another user's file needs root";
    BackupBuilder()
        .Add(fixture::Mode::Business, Language::English, {ContactRecord({"Ann"})})
        .Add(fixture::Mode::Personal, Language::English, {ContactRecord({"Bob"})})
        .WriteFile(fs::path(BackupPath()));
    // directory is the output directory's mode; written says whether the planted file is expected
    // to be overwritten.
    struct Case {
        fs::perms directory;
        bool written;
    };
    // A shared directory, sticky or not, and one only its owner may write.
    const Case cases[] = {
        {fs::perms::all | fs::perms::sticky_bit, false},
        {fs::perms::all, false},
        {fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec, true}};
    for (const Case &c : cases) {
        fs::remove_all(OutPath());
        fs::create_directories(OutPath());
        testing::WriteFile(OutPath() / "Business.txt", "planted");
        // Mode 0666: anyone may write the file, yet another uid owns it.
        fs::permissions(OutPath() / "Business.txt", fs::perms::all & ~fs::perms::owner_exec &
                                                        ~fs::perms::group_exec &
                                                        ~fs::perms::others_exec);
        ASSERT_EQ(chown((OutPath() / "Business.txt").c_str(), 65534, 65534), 0);
        // The directory's mode is set only after the file is planted, in a directory that was
        // still writable.
        fs::permissions(OutPath(), c.directory);
        ExportRequest request = Request(fs::path(BackupPath()));
        request.modeMask = VARNEX_MODE_BUSINESS | VARNEX_MODE_PERSONAL;
        const auto run = RunJob(request);
        // With mode 0750, only the owner may write the directory, so the planted file is
        // overwritten with Ann's record. The continue then skips the checks for refused files.
        if (c.written) {
            EXPECT_EQ(run.messages, (Messages{"Business1: 1 record(s) converted.",
                                              "Personal1: 1 record(s) converted.", "Done."}));
            EXPECT_EQ(ReadFile(OutPath() / "Business.txt"), "Ann\r\n\r\n");
            continue;
        }
        // In a directory that others may write, sticky or not, the other user's file is refused
        // before the register's line. The file stays "planted" while Personal.txt is written as
        // usual.
        EXPECT_EQ(run.messages, (Messages{Warning("Business.txt", "Permission denied"),
                                          "Business1: 1 record(s) converted.",
                                          "Personal1: 1 record(s) converted.", "Done."}));
        EXPECT_EQ(ReadFile(OutPath() / "Business.txt"), "planted");
        EXPECT_EQ(ReadFile(OutPath() / "Personal.txt"), "Bob\r\n\r\n");
        EXPECT_EQ(cli::ExitCodeOf(run.outcome), 2);
    }
}

}  // namespace
}  // namespace varnex
