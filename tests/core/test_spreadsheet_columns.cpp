// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The address files of the spreadsheet form: every row exactly as wide as the
// header, whatever stands in the backup before them; trailing empty texts
// widen nothing; no file has more columns than a sheet, and no text is lost.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backup_builder.h"
#include "test_platform.h"
#include "test_support.h"

namespace varnex {
namespace {

using fixture::BackupBuilder;
using fixture::ContactRecord;
using fixture::Language;
using testing::ReadFile;
using testing::RunJob;
using testing::TempDir;
using Row = std::vector<std::string>;

// The rows of an RFC 4180 file (after its byte order mark).
std::vector<Row> Rows(std::string text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    std::vector<Row> rows;
    Row row;
    std::string field;
    bool quoted = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (quoted) {
            if (c == '"' && at + 1 < text.size() && text[at + 1] == '"') {
                field += '"';
                ++at;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            row.push_back(field);
            field.clear();
        } else if (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n') {
            row.push_back(field);
            field.clear();
            rows.push_back(row);
            row.clear();
            ++at;
        } else {
            field += c;
        }
    }
    return rows;
}

class SpreadsheetColumnsTest : public ::testing::Test {
protected:
    std::vector<Row> Convert(const BackupBuilder &backup, const std::string &file) {
        backup.WriteFile(backupPath_);
        ExportRequest request;
        request.backupFilePath = backupPath_;
        request.outputDirectory = out_.Path().string();
        request.optionFlags = VARNEX_OPTION_SPREADSHEET_CSV;
        const auto run = RunJob(request);
        EXPECT_EQ(run.messages.back(), "Done.");
        return Rows(ReadFile(out_.Path() / file));
    }
    void ExpectRectangular(const std::vector<Row> &rows, std::size_t width) {
        ASSERT_FALSE(rows.empty());
        for (const Row &row : rows) EXPECT_EQ(row.size(), width);
        EXPECT_EQ(rows[0].front(), "Text 1");
        EXPECT_EQ(rows[0].back(), "Text " + std::to_string(width));
    }

    TempDir dir_, out_;
    std::string backupPath_ = dir_ / "columns.jvb";
};

TEST_F(SpreadsheetColumnsTest, RowsAreAsWideAsTheHeaderBehindMuchScheduleData) {
    // More than a read window of Schedule records ahead of the addresses.
    std::vector<fixture::Bytes> schedule;
    for (int i = 0; i < 700; ++i) {
        fixture::ScheduleFields fields;
        fields.text = "Meeting " + std::string(100, 'x') + std::to_string(i);
        schedule.push_back(fixture::ScheduleRecord(fields));
    }
    const BackupBuilder backup =
        BackupBuilder()
            .Add(fixture::Mode::Schedule, Language::English, schedule)
            // The job searches on from each register found: the next modes'
            // registers stand behind this one.
            .Add(fixture::Mode::Reminder, Language::English)
            .Add(fixture::Mode::Todo, Language::English)
            .Add(fixture::Mode::Business, Language::English,
                 {ContactRecord({"Ann", "Street 1"}),
                  ContactRecord({"Bob", "", "Town", "0221 123456"})})
            .Add(fixture::Mode::Personal, Language::English)
            .Add(fixture::Mode::Contacts, Language::English, {ContactRecord({"Cy"})})
            .Add(fixture::Mode::Contacts, Language::English,
                 {ContactRecord({"Di", "x", "y"}), ContactRecord({"Ed"})});
    ExpectRectangular(Convert(backup, "Business.csv"), 4);
    ExpectRectangular(Rows(ReadFile(out_.Path() / "Contacts_1.csv")), 1);
    ExpectRectangular(Rows(ReadFile(out_.Path() / "Contacts_2.csv")), 3);
}

TEST_F(SpreadsheetColumnsTest, TrailingEmptyTextsWidenNothing) {
    // A damaged record claiming 30000 texts, all but its first empty.
    std::vector<std::string> damaged(30000, "");
    damaged[0] = "Carl";
    const auto rows =
        Convert(BackupBuilder().Add(fixture::Mode::Business, Language::English,
                                    {ContactRecord({"Ann", "Street 1"}), ContactRecord(damaged),
                                     ContactRecord({"Bob", "", "", ""})}),
                "Business.csv");
    EXPECT_EQ(rows, (std::vector<Row>{
                        {"Text 1", "Text 2"}, {"Ann", "Street 1"}, {"Carl", ""}, {"Bob", ""}}));
}

TEST_F(SpreadsheetColumnsTest, TextsBeyondTheLastColumnAreJoinedIntoIt) {
    // Short texts, so that the record fits a read window.
    std::vector<std::string> texts(16382, "a");
    for (int i = 1; i <= 8; ++i) texts.push_back(std::to_string(i));
    const auto rows = Convert(
        BackupBuilder().Add(fixture::Mode::Business, Language::English, {ContactRecord(texts)}),
        "Business.csv");
    ExpectRectangular(rows, 16384);
    EXPECT_EQ(rows[1][16382], "1");
    EXPECT_EQ(rows[1][16383], "2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8");
}

}  // namespace
}  // namespace varnex
