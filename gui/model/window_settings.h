// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// What the window keeps from one run to the next, through a store of keys and
// texts that each view provides (QSettings, the registry), and where the
// window goes on the screen: its saved size and position, kept within the
// part of the screen that windows may use.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace varnex::form {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // The text kept under key; nothing when none is kept.
    virtual std::optional<std::string> Read(std::string_view key) const = 0;
    virtual void Write(std::string_view key, const std::string &value) = 0;
};

// The keys, as the desktop window has always kept them.
inline constexpr std::string_view kOutputDirectoryKey = "window/outputDirectory";
inline constexpr std::string_view kOpenFolderKey = "window/openFolder";    // of the open dialog
inline constexpr std::string_view kWindowSizeKey = "window/size";          // "width height"
inline constexpr std::string_view kWindowPositionKey = "window/position";  // "x y"

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size &) const = default;
};

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point &) const = default;
};

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Rect &) const = default;
};

struct KeptSettings {
    std::string outputDirectory;  // file system bytes
    std::string openFolder;       // file system bytes
    std::optional<Size> windowSize;
    std::optional<Point> windowPosition;
};

// Unreadable values count as not kept.
KeptSettings ReadKeptSettings(const SettingsStore &store);
void KeepOutputDirectory(SettingsStore &store, const std::string &directory);
void KeepOpenFolder(SettingsStore &store, const std::string &folder);
void KeepWindowPlacement(SettingsStore &store, Size windowSize, Point windowPosition);

// The window's client size and the position of its frame, from what was kept:
// the client never smaller than minimum, the frame (client plus frameExtra)
// within available as far as it fits, centred there when no position was
// kept. A screen smaller than the smallest window gets the window at its top
// left corner.
struct Placement {
    Size clientSize;
    Point framePosition;
    bool operator==(const Placement &) const = default;
};
Placement PlaceWindow(const KeptSettings &kept, Size minimum, Size frameExtra, Rect available);

}  // namespace varnex::form
