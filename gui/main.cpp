// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// varnex: the window program. Shows the main window until it is closed.
//
// The command line is read before the application object exists, so that
// --help, --version and a wrong option work without a display. A file
// argument is put into the JVB file box. With "--screenshot FILE.png" it shows
// the window, saves a picture of it to FILE.png and ends (exit code 1 with a
// message when the picture cannot be saved); with the offscreen platform this
// needs no display. Without any display it says so in one line and ends
// with exit code 1.
#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QTranslator>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app_icon.h"
#include "command_line.h"
#include "varnex/version.h"
#include "varnex_u1.h"

namespace {

constexpr int kUsageError = 2;
constexpr int kNoDisplay = 1;

QStringList ArgumentsOf(int argc, char *argv[]) {
    QStringList arguments;
    for (int index = 0; index < argc; ++index) arguments << QString::fromLocal8Bit(argv[index]);
    return arguments;
}

void Print(std::FILE *stream, const QString &text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

bool IsSet(const char *variable) {
    const char *value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

// Qt ends the process when it finds no display; the user gets one clear line
// instead. Windows and macOS always have their own display.
bool HasDisplay(const CommandLine &command) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    return command.platformChosen || IsSet("QT_QPA_PLATFORM") || IsSet("DISPLAY") ||
           IsSet("WAYLAND_DISPLAY");
#else
    (void)command;
    return true;
#endif
}

// The window's own texts and Qt's texts of its dialogs in the user's language,
// where a translation of them exists.
void LoadTranslations(QTranslator &window, QTranslator &qt) {
    if (window.load(QLocale(), QStringLiteral("varnex"), QStringLiteral("_"),
                    QStringLiteral(":/i18n")))
        QApplication::installTranslator(&window);
    if (qt.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qt);
}

// The file argument's bytes as the process got them, made absolute.
std::string BackupFileBytes(int argc, char *argv[], const QString &given) {
    std::string path = QFile::encodeName(given).toStdString();
    for (int index = 1; index < argc; ++index)
        if (QFile::decodeName(argv[index]) == given) path = argv[index];
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

int SaveScreenshot(TFrmMain &window, const QString &path) {
    QApplication::processEvents();
    if (window.grab().save(path, "PNG")) return 0;
    Print(stderr, QStringLiteral("varnex: cannot save the picture to %1\n").arg(path));
    return 1;
}

}  // namespace

int main(int argc, char *argv[]) {
    // The job formats dates, times and amounts the way the user's locale does.
    std::setlocale(LC_ALL, "");
    const CommandLine command = ParseCommandLine(ArgumentsOf(argc, argv));
    switch (command.action) {
        case CommandLine::Action::PrintHelp:
        case CommandLine::Action::PrintVersion:
            Print(stdout, command.text);
            return 0;
        case CommandLine::Action::Fail:
            Print(stderr, command.text + QLatin1Char('\n'));
            return kUsageError;
        case CommandLine::Action::ShowWindow:
            break;
    }

    if (!HasDisplay(command)) {
        Print(stderr, QStringLiteral("varnex: no display found; use varnexcl for the console\n"));
        return kNoDisplay;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Varnex"));
    QApplication::setApplicationVersion(QStringLiteral(VARNEX_FILE_VERSION));
    QApplication::setWindowIcon(VarnexIcon());
    QTranslator windowTexts;
    QTranslator qtTexts;
    LoadTranslations(windowTexts, qtTexts);

    TFrmMain FrmMain;  // NOLINT(readability-identifier-naming): the form's own name
    if (!command.backupFile.isEmpty())
        FrmMain.OpenBackupFileBytes(BackupFileBytes(argc, argv, command.backupFile));
    FrmMain.show();
    if (!command.screenshotPath.isEmpty()) return SaveScreenshot(FrmMain, command.screenshotPath);
    return QApplication::exec();
}
