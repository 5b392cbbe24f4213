// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// Which file each single memo gets in its register directory, on file systems
// that take several spellings for one name: no memo's file ever replaces
// another's written in the same job, a file an earlier job left under exactly
// the memo's name is replaced, and names too long for a file system are cut.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "memo_directory.h"
#include "memo_names.h"
#include "test_support.h"

namespace varnex {
namespace {

using testing::ReadFile;
using testing::TempDir;

// How the double takes names.
enum class Folding {
    None,            // case-sensitive, as ext4
    Case,            // "Shopping" is "SHOPPING", one identity (NTFS, APFS, exFAT in the kernel)
    CaseNoIdentity,  // the same, but each spelling has an identity of its own (exFAT through FUSE)
    TrailingDotsSpaces,  // "a.b." and "a.b " are "a.b", and case does not count (Windows)
};

// A file system of other naming rules, over a real directory: each name is
// folded to a key, the file is kept under a name made of the key, and the
// directory lists the spelling the file was made with.
class FoldingFileSystem final : public MemoFileSystem {
public:
    FoldingFileSystem(const std::filesystem::path &root, Folding folding)
        : root_(root), folding_(folding) {
        int error = 0;
        directory_ = Directory::Open(root.string(), error);
    }

    File CreateNewFile(const std::string &name, bool &taken, int &error) const override {
        const std::string key = Key(name);
        if (spellings_.contains(key)) {
            taken = true;
            return {};
        }
        File file = directory_.CreateNewFile(key, taken, error);
        if (file.IsOpen()) spellings_[key] = name;
        return file;
    }
    File OpenToReplace(const std::string &name, int &error) const override {
        return directory_.OpenToReplace(Key(name), {}, error);
    }
    FileIdentity IdentityAt(const std::string &name) const override {
        const std::string key = Key(name);
        if (!spellings_.contains(key)) return {};
        if (folding_ == Folding::CaseNoIdentity) return {1, std::hash<std::string>()(name), true};
        return directory_.IdentityAt(key);
    }
    std::vector<std::string> EntryNames() const override {
        std::vector<std::string> names = {".", ".."};
        for (const auto &[key, spelling] : spellings_) names.push_back(spelling);
        return names;
    }

    // A file an earlier job left.
    void Plant(const std::string &name, const std::string &contents) {
        bool taken = false;
        int error = 0;
        File file = CreateNewFile(name, taken, error);
        ASSERT_TRUE(file.IsOpen());
        ASSERT_TRUE(file.Write(
            {reinterpret_cast<const std::uint8_t *>(contents.data()), contents.size()}, error));
    }
    // The contents of the file a name reaches, and the spelling it is listed under.
    std::string Read(const std::string &name) const { return ReadFile(root_ / Key(name)); }
    std::string Spelling(const std::string &name) const { return spellings_.at(Key(name)); }
    std::size_t FileCount() const { return spellings_.size(); }

private:
    // The folded name in hex digits, a name that every file system below
    // keeps apart from every other.
    std::string Key(std::string name) const {
        if (folding_ == Folding::TrailingDotsSpaces)
            while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
        if (folding_ != Folding::None)
            for (char &c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::string key = "k";
        for (const char c : name) {
            constexpr std::string_view kDigits = "0123456789abcdef";
            key.push_back(kDigits[static_cast<unsigned char>(c) >> 4]);
            key.push_back(kDigits[static_cast<unsigned char>(c) & 15]);
        }
        return key;
    }

    std::filesystem::path root_;
    Folding folding_;
    Directory directory_;
    mutable std::map<std::string, std::string> spellings_;  // key -> spelling
};

// Writes each memo (name, contents) as the job does; returns the names made.
std::vector<std::string> WriteMemos(MemoDirectoryNames &names, const FoldingFileSystem &files,
                                    const std::vector<std::pair<std::string, std::string>> &memos,
                                    NameRule rule = NameRule::Exact) {
    std::vector<std::string> made;
    for (const auto &[name, contents] : memos) {
        std::string fileName;
        int error = 0;
        File file = names.Create(files, name, rule, fileName, error);
        EXPECT_TRUE(file.IsOpen()) << name;
        EXPECT_TRUE(file.Write(
            {reinterpret_cast<const std::uint8_t *>(contents.data()), contents.size()}, error));
        made.push_back(fileName);
    }
    return made;
}

struct FoldingCase {
    Folding folding;
    std::vector<std::string> names;  // each memo's name, in order
    std::vector<std::string> made;   // the names they are written under
};

class MemoDirectoryFoldingTest : public ::testing::TestWithParam<FoldingCase> {};

TEST_P(MemoDirectoryFoldingTest, EveryMemoKeepsAFileOfItsOwn) {
    const FoldingCase &c = GetParam();
    TempDir dir;
    FoldingFileSystem files(dir.Path(), c.folding);
    MemoDirectoryNames names;
    std::vector<std::pair<std::string, std::string>> memos;
    for (std::size_t i = 0; i < c.names.size(); ++i)
        memos.emplace_back(c.names[i], "memo " + std::to_string(i));
    EXPECT_EQ(WriteMemos(names, files, memos), c.made);
    EXPECT_EQ(files.FileCount(), c.names.size());
    for (std::size_t i = 0; i < c.made.size(); ++i)
        EXPECT_EQ(files.Read(c.made[i]), "memo " + std::to_string(i)) << c.made[i];
}

const std::vector<std::string> kShopping = {"Shopping.txt", "SHOPPING.txt", "shopping.txt"};

INSTANTIATE_TEST_SUITE_P(
    Table, MemoDirectoryFoldingTest,
    ::testing::Values(
        // Where case counts, nothing is numbered that need not be.
        FoldingCase{Folding::None, kShopping, kShopping},
        FoldingCase{
            Folding::Case, kShopping, {"Shopping.txt", "SHOPPING (2).txt", "shopping (3).txt"}},
        FoldingCase{Folding::CaseNoIdentity,
                    kShopping,
                    {"Shopping.txt", "SHOPPING (2).txt", "shopping (3).txt"}},
        FoldingCase{
            Folding::TrailingDotsSpaces, {"a.b", "a.b.", "a.b "}, {"a.b", "a.b (2).", "a (2).b "}},
        // A same-named memo after a folded one takes the next free number.
        FoldingCase{
            Folding::Case,
            {"Shopping.txt", "SHOPPING.txt", "Shopping.txt", "shopping (2).txt"},
            {"Shopping.txt", "SHOPPING (2).txt", "Shopping (3).txt", "shopping (2) (2).txt"}}),
    [](const auto &info) { return "Case" + std::to_string(info.index); });

TEST(MemoDirectoryTest, AFileOfAnEarlierJobIsReplacedOnlyUnderExactlyItsName) {
    for (const Folding folding : {Folding::Case, Folding::CaseNoIdentity}) {
        TempDir dir;
        FoldingFileSystem files(dir.Path(), folding);
        files.Plant("Shopping.txt", "earlier job");
        files.Plant("Notes.txt", "earlier job");
        MemoDirectoryNames names;
        // "Shopping" replaces the earlier file of its name; "NOTES" would
        // reach a file under another spelling, which is kept.
        EXPECT_EQ(WriteMemos(names, files, {{"Shopping.txt", "new"}, {"NOTES.txt", "new notes"}}),
                  (std::vector<std::string>{"Shopping.txt", "NOTES (2).txt"}));
        EXPECT_EQ(files.Read("Shopping.txt"), "new");
        EXPECT_EQ(files.Spelling("Shopping.txt"), "Shopping.txt");
        EXPECT_EQ(files.Read("Notes.txt"), "earlier job");
        EXPECT_EQ(files.Read("NOTES (2).txt"), "new notes");
    }
}

TEST(MemoNamesTest, NamesThatMustAlwaysBeMadeAreCutOnACharacterBoundary) {
    const std::string ascii(300, 'a');
    std::string accented;
    for (int i = 0; i < 200; ++i) accented += "\xC3\xA9";  // é
    struct Case {
        std::string name;
        int number;
        std::string expected;
    };
    const Case cases[] = {
        {"Short.txt", 1, "Short.txt"},
        {"Short.txt", 2, "Short (2).txt"},
        {ascii + ".txt", 1, std::string(251, 'a') + ".txt"},
        {ascii + ".txt", 12, std::string(246, 'a') + " (12).txt"},
        // 251 bytes would split the 126th "é": 250 are kept.
        {accented + ".txt", 1, accented.substr(0, 250) + ".txt"},
        // A "." far from the end starts no extension: the end is cut.
        {"Minutes. " + ascii, 1, ("Minutes. " + ascii).substr(0, 255)},
        {"Minutes. " + ascii, 3, ("Minutes. " + ascii).substr(0, 251) + " (3)"},
    };
    for (const Case &c : cases) {
        const std::string variant = MemoVariant(c.name, c.number, NameRule::AlwaysMade);
        EXPECT_EQ(variant, c.expected) << c.name.substr(0, 20) << " " << c.number;
        EXPECT_LE(variant.size(), kFileNameLimit);
    }
    // The line forms' single memos keep their names as they are.
    EXPECT_EQ(MemoVariant(ascii + ".txt", 2, NameRule::Exact), ascii + " (2).txt");
}

}  // namespace
}  // namespace varnex
