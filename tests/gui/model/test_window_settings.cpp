// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// What the window keeps, and where it goes on the screen.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "window_settings.h"

namespace varnex::form {
namespace {

// An in-memory SettingsStore: every key the code writes is visible in values, and tests can plant
// values of their own there.
class MapStore : public SettingsStore {
public:
    std::optional<std::string> Read(std::string_view key) const override {
        const auto found = values.find(std::string(key));
        // A key never written reads as nullopt, not as an empty string.
        if (found == values.end()) return std::nullopt;
        return found->second;
    }
    void Write(std::string_view key, const std::string &value) override {
        values[std::string(key)] = value;
    }
    std::map<std::string, std::string> values;
};

TEST(WindowSettings, WhatIsKeptComesBackAndNonsenseIsNotKept) {
    MapStore store;
    // A directory name that is not UTF-8 must come back byte for byte.
    KeepOutputDirectory(store, "/out/Latin\xe9");
    KeepOpenFolder(store, "/backups");
    // A negative position is kept, because a window can sit partly off a screen; only the size is
    // checked for nonsense.
    KeepWindowPlacement(store, {520, 430}, {-8, 40});
    KeptSettings kept = ReadKeptSettings(store);
    EXPECT_EQ(kept.outputDirectory, "/out/Latin\xe9");
    EXPECT_EQ(kept.openFolder, "/backups");
    EXPECT_EQ(kept.windowSize, (Size{520, 430}));
    EXPECT_EQ(kept.windowPosition, (Point{-8, 40}));

    // Each value lacks a number, has a zero or negative one, has one too many, or is not a number
    // at all; none of them may produce a size.
    for (const char *nonsense : {"", "520", "520 x", "0 430", "-5 430", "520 430 1", "big"}) {
        store.values[std::string(kWindowSizeKey)] = nonsense;
        EXPECT_FALSE(ReadKeptSettings(store).windowSize.has_value()) << nonsense;
    }
    // An empty store gives an empty output directory.
    EXPECT_EQ(ReadKeptSettings(MapStore()).outputDirectory, "");
}

// PlaceWindow treats sizes as the inside of the window and adds the frame ({2, 30}) to get the
// outer size that has to fit the screen.
TEST(WindowSettings, TheWindowStaysWithinTheAvailableScreen) {
    const Size minimum{449, 407};
    const Size frame{2, 30};
    const Rect screen{0, 0, 1280, 1024};
    struct Case {
        const char *name;
        std::optional<Size> size;
        std::optional<Point> position;
        Rect available;
        Placement expected;
    };
    // Smallest and centred: 449 + 2 = 451 and 407 + 30 = 437, so the position is ((1280 - 451) /
    // 2, (1024 - 437) / 2) = (414, 293). Too large: the size shrinks to 1280 - 2 by 1024 - 30 and
    // the window moves to the corner. Off the bottom right: the outer size 522 by 460 moves it
    // back to (758, 564). Rect is x, y, width, height, and a screen smaller than the minimum still
    // gets the minimum size.
    const std::vector<Case> cases = {
        {"nothing kept: smallest, centred",
         std::nullopt,
         std::nullopt,
         screen,
         {minimum, {(1280 - 451) / 2, (1024 - 437) / 2}}},
        {"kept size and position", Size{520, 430}, Point{100, 50}, screen, {{520, 430}, {100, 50}}},
        {"larger than the screen", Size{2000, 1500}, std::nullopt, screen, {{1278, 994}, {0, 0}}},
        {"larger than the screen, kept off it",
         Size{2000, 1500},
         Point{-360, -219},
         screen,
         {{1278, 994}, {0, 0}}},
        {"partly off the right and bottom",
         Size{520, 430},
         Point{1000, 900},
         screen,
         {{520, 430}, {1280 - 522, 1024 - 460}}},
        {"smaller than the minimum", Size{100, 100}, Point{10, 10}, screen, {minimum, {10, 10}}},
        {"a second screen, a panel on top",
         Size{600, 500},
         Point{0, 0},
         Rect{1280, 32, 1024, 736},
         {{600, 500}, {1280, 32}}},
        {"screen smaller than the window",
         Size{600, 500},
         Point{50, 50},
         Rect{0, 0, 400, 300},
         {minimum, {0, 0}}},
    };
    // Each case starts from empty kept settings except the size and position it names.
    for (const Case &c : cases) {
        KeptSettings kept;
        kept.windowSize = c.size;
        kept.windowPosition = c.position;
        EXPECT_EQ(PlaceWindow(kept, minimum, frame, c.available), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace varnex::form
