// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// Paths as the file system's bytes. A name that is not valid UTF-8 (an old
// "Latin\xe9.jvb") has no exact text in the window; the window keeps its bytes
// and shows it as readably as it can, so that any file the console program
// opens, the window opens too.
#pragma once

#include <QString>
#include <string>

// The bytes of a path the user typed, chose or dropped. Where the text holds
// a character that stands for bytes no text has (the replacement character of
// a name that is not UTF-8), each such part of the path is looked up in its
// directory and taken with its real bytes when exactly one entry matches.
std::string FileSystemBytes(const QString &path);

// The text a path's bytes are shown as: the file system's own decoding when it
// gives the bytes back, the message pane's (UTF-8, else Windows-1252)
// otherwise.
QString ShownPath(const std::string &bytes);

// A path box's text and the bytes it stands for: what the program put into
// the box keeps its bytes until the user changes the text.
class PathText {
public:
    void Set(const std::string &bytes);
    // The box's text changed; returns the bytes it now stands for.
    const std::string &TextChanged(const QString &text);
    const QString &Shown() const { return shown_; }
    const std::string &Bytes() const { return bytes_; }

private:
    std::string bytes_;
    QString shown_;
};
