// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// Memory that runs out never ends the process: in child processes whose
// address space is limited (RLIMIT_AS) to a little more than they already
// use, at many steps of room, varnex_export and varnex_read_records return a
// status, ExportBackup returns and the C++ RunExport throws std::bad_alloc,
// whichever allocation fails. Not run under
// AddressSanitizer, whose shadow memory needs a large address space.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "test_support.h"
#include "varnex/export.h"
#include "varnex/jvbdec.h"
#include "varnex/varnex.h"

#if defined(__SANITIZE_ADDRESS__)
#define VARNEX_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VARNEX_ADDRESS_SANITIZER 1
#endif
#endif

namespace varnex {
namespace {

const std::string kSample = std::string(VARNEX_SOURCE_DIR) + "/examples/sample.jvb";

// The process's address space in bytes (/proc/self/statm counts pages).
long AddressSpace() {
    std::FILE *statm = std::fopen("/proc/self/statm", "r");
    long pages = 0;
    if (statm == nullptr) return 0;
    if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
    std::fclose(statm);
    return pages * sysconf(_SC_PAGESIZE);
}

enum class Entry { Export, ReadRecords, ExportBackup, CppRunExport };

// Exit codes of the child: the status, or these.
constexpr int kBackupEntryReturned = 100;
constexpr int kNoLimit = 101;

[[noreturn]] void RunLimited(Entry entry, long room, const char *outputDirectory) {
    const rlimit limit{static_cast<rlim_t>(AddressSpace() + room),
                       static_cast<rlim_t>(AddressSpace() + room)};
    if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(kNoLimit);
    if (entry == Entry::CppRunExport) {
        try {
            ExportRequest request;
            request.backupFilePath = kSample;
            request.outputDirectory = outputDirectory;
            request.form = ExportForm::StandardFiles;
            RunExport(request, [](std::string_view) {});
            _exit(VARNEX_OK);
        } catch (const std::bad_alloc &) {
            _exit(VARNEX_ERROR_OUT_OF_MEMORY);
        } catch (...) {
            _exit(VARNEX_ERROR_INTERNAL);
        }
    }
    if (entry == Entry::ExportBackup) {
        ExportBackup(outputDirectory, kSample.c_str(), VARNEX_MODE_ALL,
                     VARNEX_OPTION_STANDARD_FILES, nullptr, nullptr);
        _exit(kBackupEntryReturned);
    }
    varnex_request request;
    varnex_request_init(&request);
    request.backup_path = kSample.c_str();
    request.output_directory = outputDirectory;
    request.form = VARNEX_FORM_STANDARD_FILES;
    request.on_message = [](const char *, size_t, void *) { return 0; };
    request.on_record = [](const varnex_record *record, void *) {
        // The UTF-8 forms are made on request: they may fail too.
        varnex_record_text(record, 0, VARNEX_AS_UTF8);
        return 0;
    };
    const varnex_status status = entry == Entry::Export ? varnex_export(&request, nullptr)
                                                        : varnex_read_records(&request, nullptr);
    _exit(static_cast<int>(status));
}

// How a child with room bytes of further address space ended: its exit code,
// or -signal when a signal ended it.
int ChildEnd(Entry entry, long room, const std::string &outputDirectory) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) RunLimited(entry, room, outputDirectory.c_str());
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return -1000;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

TEST(MemoryExhaustion, EveryEntryReturnsAStatusAndNeverEndsTheProcess) {
#ifdef VARNEX_ADDRESS_SANITIZER
    GTEST_SKIP() << "AddressSanitizer needs an unlimited address space";
#endif
    testing::TempDir dir;
    for (const Entry entry :
         {Entry::Export, Entry::ReadRecords, Entry::ExportBackup, Entry::CppRunExport}) {
        bool ranOut = false;
        bool completed = false;
        for (long room = 0; room <= 8L * 1024 * 1024; room += 256L * 1024) {
            SCOPED_TRACE("entry " + std::to_string(static_cast<int>(entry)) + ", room " +
                         std::to_string(room));
            const int end = ChildEnd(entry, room, dir.Path().string());
            ASSERT_NE(end, kNoLimit);
            if (entry == Entry::ExportBackup) {
                EXPECT_EQ(end, kBackupEntryReturned);
                continue;
            }
            EXPECT_TRUE(end == VARNEX_OK || end == VARNEX_ERROR_OUT_OF_MEMORY) << end;
            ranOut = ranOut || end == VARNEX_ERROR_OUT_OF_MEMORY;
            completed = completed || end == VARNEX_OK;
        }
        if (entry != Entry::ExportBackup) {
            EXPECT_TRUE(ranOut) << "no step of room was tight enough";
            EXPECT_TRUE(completed) << "no step of room was enough";
        }
    }
}

}  // namespace
}  // namespace varnex
