// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include "memo_directory.h"

#include <functional>

#include "memo_names.h"

namespace varnex {

std::pair<std::string, int> MemoDirectoryNames::Unwritten(const std::string &name,
                                                          NameRule rule) const {
    std::string variant = MemoVariant(name, 1, rule);
    if (!namesWritten_.contains(variant)) return {variant, 1};
    const auto next = nextNumber_.find(name);
    int number = next == nextNumber_.end() ? 2 : next->second;
    // Each variant is passed over at most once per name: the next memo of
    // that name starts after the number written last.
    variant = MemoVariant(name, number, rule);
    while (namesWritten_.contains(variant)) variant = MemoVariant(name, ++number, rule);
    return {variant, number};
}

std::string MemoDirectoryNames::UnwrittenName(const std::string &name, NameRule rule) const {
    return Unwritten(name, rule).first;
}

bool MemoDirectoryNames::HoldsFileOfThisJob(const MemoFileSystem &files,
                                            const std::string &fileName) {
    const FileIdentity identity = files.IdentityAt(fileName);
    if (identity.known && filesWritten_.contains(identity)) return true;
    // Not every file system gives one file one identity under every spelling
    // of its name (exFAT through FUSE does not): a file that the directory
    // does not list under exactly this name is reached by another spelling,
    // and is kept rather than emptied.
    if (!entryNames_) {
        const std::vector<std::string> names = files.EntryNames();
        entryNames_.emplace(names.begin(), names.end());
    }
    return !entryNames_->contains(fileName);
}

File MemoDirectoryNames::Create(const MemoFileSystem &files, const std::string &name, NameRule rule,
                                std::string &fileName, int &error) {
    auto [variant, number] = Unwritten(name, rule);
    File file;
    while (true) {
        fileName = variant;
        bool taken = false;
        file = files.CreateNewFile(fileName, taken, error);
        if (file.IsOpen() || !taken) break;
        if (!HoldsFileOfThisJob(files, fileName)) {
            file = files.OpenToReplace(fileName, error);
            break;
        }
        // Taken by a file of this job: never tried again in this directory.
        namesWritten_.insert(fileName);
        variant = MemoVariant(name, ++number, rule);
    }
    if (!file.IsOpen()) return file;
    namesWritten_.insert(fileName);
    if (entryNames_) entryNames_->insert(fileName);
    if (const FileIdentity identity = file.Identity(); identity.known)
        filesWritten_.insert(identity);
    if (number > 1) nextNumber_[name] = number + 1;
    return file;
}

bool MemoDirectoryNames::FirstFailureOf(const std::string &fileName) {
    return namesReported_.insert(std::hash<std::string>()(fileName)).second;
}

}  // namespace varnex
