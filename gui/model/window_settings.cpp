// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include "window_settings.h"

#include <algorithm>
#include <sstream>

namespace varnex::form {
namespace {

// Two whole numbers apart by a blank, and nothing else.
std::optional<std::pair<int, int>> NumberPair(const std::optional<std::string> &text) {
    if (!text) return std::nullopt;
    std::istringstream in(*text);
    int first = 0;
    int second = 0;
    if (!(in >> first >> second)) return std::nullopt;
    in >> std::ws;
    if (!in.eof()) return std::nullopt;
    return std::pair{first, second};
}

std::string NumberPairText(int first, int second) {
    return std::to_string(first) + ' ' + std::to_string(second);
}

// Where an edge of length extent goes between low and low + room: as asked
// when it fits, moved in when it does not, at low when it is too long.
int WithinRoom(int wanted, int extent, int low, int room) {
    if (extent >= room) return low;
    return std::clamp(wanted, low, low + room - extent);
}

}  // namespace

KeptSettings ReadKeptSettings(const SettingsStore &store) {
    KeptSettings kept;
    kept.outputDirectory = store.Read(kOutputDirectoryKey).value_or(std::string());
    kept.openFolder = store.Read(kOpenFolderKey).value_or(std::string());
    if (const auto size = NumberPair(store.Read(kWindowSizeKey));
        size && size->first > 0 && size->second > 0)
        kept.windowSize = Size{size->first, size->second};
    if (const auto position = NumberPair(store.Read(kWindowPositionKey)))
        kept.windowPosition = Point{position->first, position->second};
    return kept;
}

void KeepOutputDirectory(SettingsStore &store, const std::string &directory) {
    store.Write(kOutputDirectoryKey, directory);
}

void KeepOpenFolder(SettingsStore &store, const std::string &folder) {
    store.Write(kOpenFolderKey, folder);
}

void KeepWindowPlacement(SettingsStore &store, Size windowSize, Point windowPosition) {
    store.Write(kWindowSizeKey, NumberPairText(windowSize.width, windowSize.height));
    store.Write(kWindowPositionKey, NumberPairText(windowPosition.x, windowPosition.y));
}

Placement PlaceWindow(const KeptSettings &kept, Size minimum, Size frameExtra, Rect available) {
    const Size wanted = kept.windowSize.value_or(minimum);
    // As large as kept, no larger than the room, no smaller than the minimum.
    const Size client{
        std::max(minimum.width, std::min(wanted.width, available.width - frameExtra.width)),
        std::max(minimum.height, std::min(wanted.height, available.height - frameExtra.height))};
    const Size frame{client.width + frameExtra.width, client.height + frameExtra.height};
    const Point centred{available.x + (available.width - frame.width) / 2,
                        available.y + (available.height - frame.height) / 2};
    const Point position = kept.windowPosition.value_or(centred);
    return {client,
            {WithinRoom(position.x, frame.width, available.x, available.width),
             WithinRoom(position.y, frame.height, available.y, available.height)}};
}

}  // namespace varnex::form
