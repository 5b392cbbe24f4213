// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The files of single memos in one register directory: which name each memo
// is written under, so that no memo's file replaces another's, whatever the
// file system takes as one name ("Shopping" and "SHOPPING" where case does
// not count, "a.b" and "a.b." where trailing dots are dropped).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "file_services.h"

namespace varnex {

// What the memo files of a directory need of the file system: a Directory in
// the program, a file system of other naming rules in the tests.
class MemoFileSystem {
public:
    virtual ~MemoFileSystem() = default;
    virtual File CreateNewFile(const std::string &name, bool &taken, int &error) const = 0;
    virtual File OpenToReplace(const std::string &name, int &error) const = 0;
    virtual FileIdentity IdentityAt(const std::string &name) const = 0;
    virtual std::vector<std::string> EntryNames() const = 0;
};

// A Directory as the memo files' file system; protectedFile is never written.
class DirectoryFileSystem final : public MemoFileSystem {
public:
    DirectoryFileSystem(const Directory &directory, const FileIdentity &protectedFile)
        : directory_(directory), protectedFile_(protectedFile) {}
    File CreateNewFile(const std::string &name, bool &taken, int &error) const override {
        return directory_.CreateNewFile(name, taken, error);
    }
    File OpenToReplace(const std::string &name, int &error) const override {
        return directory_.OpenToReplace(name, protectedFile_, error);
    }
    FileIdentity IdentityAt(const std::string &name) const override {
        return directory_.IdentityAt(name);
    }
    std::vector<std::string> EntryNames() const override { return directory_.EntryNames(); }

private:
    const Directory &directory_;
    const FileIdentity &protectedFile_;
};

// The names and files written in one register directory in this job.
class MemoDirectoryNames {
public:
    // The name a memo of that name is written under when nothing on the disk
    // stands in the way: the name, or the variant with the smallest number
    // that this job has not written.
    std::string UnwrittenName(const std::string &name, NameRule rule) const;

    // The file for a memo of that name, made in files: new, or the file that
    // an earlier job left under exactly that name, emptied. A name that the
    // file system takes for a file this job wrote gets the next number.
    // fileName is the name tried last: the file's name, or the one that failed
    // (error set).
    File Create(const MemoFileSystem &files, const std::string &name, NameRule rule,
                std::string &fileName, int &error);

    // True the first time a name is given: a failure of that name is told once.
    bool FirstFailureOf(const std::string &fileName);

private:
    std::pair<std::string, int> Unwritten(const std::string &name, NameRule rule) const;
    // Whether the file at that name is one this job wrote, reached by another
    // spelling of its name.
    bool HoldsFileOfThisJob(const MemoFileSystem &files, const std::string &fileName);

    std::unordered_set<std::string> namesWritten_;
    // The files written: where the file system takes two spellings for one
    // name, the file that a second spelling reaches tells it apart.
    std::unordered_set<FileIdentity, FileIdentityHash> filesWritten_;
    // The names the directory held, read when a name was found taken by a
    // file this job did not write; the names written since are added.
    std::optional<std::unordered_set<std::string>> entryNames_;
    // For each name: the number from which " (n)" variants are still to be
    // tried; every smaller one has been written.
    std::unordered_map<std::string, int> nextNumber_;
    // The names that could not be written and were told, as hashes: however
    // long the paths, a failing memo costs a few bytes.
    std::unordered_set<std::size_t> namesReported_;
};

}  // namespace varnex
