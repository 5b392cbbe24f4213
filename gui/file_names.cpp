// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include "file_names.h"

#include <QFile>
#include <filesystem>
#include <system_error>

#include "message_text.h"

namespace {

std::string BytesOf(const QByteArray &bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// The core takes paths as UTF-8 on Windows and as the file system's bytes
// elsewhere.
QByteArray EncodedName(const QString &name) {
#ifdef Q_OS_WIN
    return name.toUtf8();
#else
    return QFile::encodeName(name);
#endif
}

QString DecodedName(const std::string &bytes) {
    const QByteArray encoded(bytes.data(), static_cast<qsizetype>(bytes.size()));
#ifdef Q_OS_WIN
    return QString::fromUtf8(encoded);
#else
    return QFile::decodeName(encoded);
#endif
}

// The one entry of directory whose decoded name is name; empty when there is
// none or more than one.
std::string EntryNamed(const std::string &directory, const QString &name) {
    std::error_code error;
    std::string found;
    int matches = 0;
    for (std::filesystem::directory_iterator entry(directory.empty() ? "." : directory, error), end;
         !error && entry != end; entry.increment(error)) {
        const std::string entryName = entry->path().filename().string();
        if (DecodedName(entryName) != name) continue;
        found = entryName;
        ++matches;
    }
    return matches == 1 ? found : std::string();
}

}  // namespace

std::string FileSystemBytes(const QString &path) {
    std::string encoded = BytesOf(EncodedName(path));
    if (!path.contains(QChar::ReplacementCharacter)) return encoded;
    std::error_code error;
    if (std::filesystem::exists(encoded, error)) return encoded;
    // Part by part: each part with a replacement character is looked up.
    const QStringList parts = path.split(QLatin1Char('/'));
    std::string resolved;
    for (qsizetype index = 0; index < parts.size(); ++index) {
        const QString &part = parts[index];
        std::string bytes = BytesOf(EncodedName(part));
        if (part.contains(QChar::ReplacementCharacter)) {
            const bool inRoot = index == 1 && parts.first().isEmpty();
            const std::string entry = EntryNamed(inRoot ? std::string("/") : resolved, part);
            if (entry.empty()) return encoded;
            bytes = entry;
        }
        if (index > 0) resolved += '/';
        resolved += bytes;
    }
    return resolved;
}

QString ShownPath(const std::string &bytes) {
    QString decoded = DecodedName(bytes);
    if (BytesOf(EncodedName(decoded)) == bytes) return decoded;
    return MessageText(bytes);
}

void PathText::Set(const std::string &bytes) {
    bytes_ = bytes;
    shown_ = ShownPath(bytes);
}

const std::string &PathText::TextChanged(const QString &text) {
    if (text != shown_) {
        bytes_ = FileSystemBytes(text);
        shown_ = text;
    }
    return bytes_;
}
