// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The command line of varnex: what the program is asked to do before any
// window or display is needed.
#pragma once

#include <QString>
#include <QStringList>

struct CommandLine {
    enum class Action {
        ShowWindow,    // the normal start
        PrintHelp,     // the usage text on standard output, exit code 0
        PrintVersion,  // name, version and licence on standard output, exit code 0
        Fail,          // error on standard error, exit code 2
    };
    Action action = Action::ShowWindow;
    QString text;                 // what PrintHelp, PrintVersion or Fail print
    QString backupFile;           // the optional file argument, as given
    QString screenshotPath;       // --screenshot FILE
    bool platformChosen = false;  // -platform NAME: the window needs no display of the desktop
};

// arguments as the process got them, the program's name first. The standard
// options of Qt programs (-platform, -style, ...) are accepted and left to
// the application object.
CommandLine ParseCommandLine(const QStringList &arguments);
