// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// varnex: the window program. Shows the main window until it is closed.
//
// The command line is read before the application object exists, so that
// --help, --version and a wrong option work without a display. A file
// argument is put into the JVB file box. With "--screenshot FILE.png" it shows
// the window, saves a picture of it to FILE.png and ends (exit code 1 with a
// message when the picture cannot be saved); with the offscreen platform this
// needs no display.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <clocale>
#include <cstdio>

#include "app_icon.h"
#include "command_line.h"
#include "varnex/version.h"
#include "varnex_u1.h"

namespace {

constexpr int kUsageError = 2;

QStringList ArgumentsOf(int argc, char *argv[]) {
    QStringList arguments;
    for (int index = 0; index < argc; ++index) arguments << QString::fromLocal8Bit(argv[index]);
    return arguments;
}

void Print(std::FILE *stream, const QString &text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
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

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Varnex"));
    QApplication::setApplicationVersion(QStringLiteral(VARNEX_FILE_VERSION));
    QApplication::setWindowIcon(VarnexIcon());

    TFrmMain FrmMain;  // NOLINT(readability-identifier-naming): the form's own name
    if (!command.backupFile.isEmpty())
        FrmMain.OpenBackupFile(
            QDir::toNativeSeparators(QFileInfo(command.backupFile).absoluteFilePath()));
    FrmMain.show();
    if (!command.screenshotPath.isEmpty()) return SaveScreenshot(FrmMain, command.screenshotPath);
    return QApplication::exec();
}
