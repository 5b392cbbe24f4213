// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// How a message of the job becomes a line of the message pane.
#pragma once

#include <QString>
#include <string_view>

// Messages carry file system paths (UTF-8) and the organizer's own texts
// (Windows-1252) side by side: every stretch of valid UTF-8 is read as UTF-8,
// every other byte as its Windows-1252 character, so no byte is lost or shown
// as a replacement character.
QString MessageText(std::string_view bytes);
