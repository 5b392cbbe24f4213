// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The command line of varnex, run as a real process. Help, version and wrong
// arguments must work without any display: the environment of these runs has
// no display variable and no Qt platform.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <array>
#include <string>

#include "command_line.h"
#include "program_texts.h"

namespace {

// exitCode stays -1 when the process did not finish in time or did not exit normally.
struct Run {
    int exitCode = -1;
    QString output;
    QString errors;
};

// Removes every variable that could point Qt at a display or a platform, so varnex must take its
// no-display path.
QProcessEnvironment WithoutDisplay() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    return environment;
}

// VARNEX_PATH is a string macro naming the varnex executable that is run.
Run RunVarnex(const QStringList &arguments, const QProcessEnvironment &environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(VARNEX_PATH), arguments);
    Run run;
    // Waits at most 30 seconds; a run that hangs returns the default Run, whose -1 fails any exit
    // code check.
    if (!process.waitForFinished(30000)) return run;
    // A crash also counts as -1, so it can never match an expected exit code of 0.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.errors = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

}  // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the arguments, the exit code, and the start of standard output and of
    // standard error; an empty error text means nothing may be written there.
    void withoutDisplay_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output");  // what standard output begins with
        QTest::addColumn<QString>("errors");  // what standard error begins with
        QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << 0
                                << QStringLiteral("Usage: varnex [options] [file]\n") << QString();
        QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << 0
                            << QStringLiteral("Usage: varnex [options] [file]\n") << QString();
        // --help wins even when it comes after a file name.
        QTest::newRow("--help after a file")
            << QStringList{QStringLiteral("x.jvb"), QStringLiteral("--help")} << 0
            << QStringLiteral("Usage: varnex") << QString();
        QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << 0
                                   << QStringLiteral("varnex 1.0.1.12\n") << QString();
        // Wrong arguments exit with 2. The message names the option without its dashes.
        QTest::newRow("unknown option")
            << QStringList{QStringLiteral("--output"), QStringLiteral("x.jvb")} << 2 << QString()
            << QStringLiteral("varnex: Unknown option 'output'.\n");
        QTest::newRow("two files")
            << QStringList{QStringLiteral("a.jvb"), QStringLiteral("b.jvb")} << 2 << QString()
            << QStringLiteral("varnex: only one backup file can be opened\n");
        // With no display, both a plain start and a start with a file exit with 1 and point to the
        // console program.
        QTest::newRow("no display")
            << QStringList{} << 1 << QString()
            << QStringLiteral("varnex: no display found; use varnexcl for the console\n");
        QTest::newRow("no display, a file")
            << QStringList{QStringLiteral("x.jvb")} << 1 << QString()
            << QStringLiteral("varnex: no display found; use varnexcl for the console\n");
        QTest::newRow("--screenshot without its file")
            << QStringList{QStringLiteral("--screenshot")} << 2 << QString()
            << QStringLiteral("varnex: Missing value after '--screenshot'.\n");
    }

    // Runs each row as a real process with no display.
    void withoutDisplay() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        QFETCH(QString, errors);
        const Run run = RunVarnex(arguments, WithoutDisplay());
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.output.startsWith(output), qPrintable(run.output));
        QVERIFY(output.isEmpty() || !run.output.isEmpty());
        // An expected error must match exactly; no expected error means standard error must be
        // empty.
        QVERIFY2(errors.isEmpty() ? run.errors.isEmpty() : run.errors == errors,
                 qPrintable(run.errors));
    }

    // --version prints the name and version, then the licence, and nothing else.
    void versionNamesTheLicence() {
        // The whole of standard output is compared here, not just its start.
        const Run run = RunVarnex({QStringLiteral("--version")}, WithoutDisplay());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(
            run.output,
            QStringLiteral("varnex 1.0.1.12\nLicensed under the Apache License, Version 2.0\n"));
        QVERIFY2(run.errors.isEmpty(), qPrintable(run.errors));
    }

    // The Windows program lays its help out itself, from the same texts: with
    // this program's options the layout is the option parser's to the byte.
    void sharedHelpLayoutIsTheParsers() {
        using varnex::form::HelpEntry;
        // The same three entries the parser offers; the screenshot entry has its description
        // written out here.
        const std::array<HelpEntry, 3> options = {{
            {"-h, --help", varnex::form::kHelpOptionDescription},
            {"--version", varnex::form::kVersionOptionDescription},
            {"--screenshot <file>", "Save a picture of the window and end."},
        }};
        // In a process with an application object the parser names the
        // process in the usage line.
        const std::string program = QCoreApplication::arguments().constFirst().toStdString();
        // The expected help is built from this test process's own name, since the parser names the
        // running process rather than the argument list it was given.
        const std::string expected = varnex::form::HelpText(
            program, options, {"file", varnex::form::kFileArgumentDescription});
        // The first element stands for the program path, as in argv; the parser reads the options
        // after it.
        const CommandLine command =
            ParseCommandLine({QStringLiteral("/usr/bin/varnex"), QStringLiteral("--help")});
        QCOMPARE(command.text, QString::fromStdString(expected));
    }

    // A window needs a platform: these runs use the offscreen one.
    void fileArgumentAndScreenshot() {
        // Everything this test makes goes into a temporary directory that is removed at the end.
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        QProcessEnvironment environment = WithoutDisplay();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // XDG_CONFIG_HOME points at the scratch directory, so whatever the window keeps is written
        // there and not among the user's settings.
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), scratch.path());
        const QString picture = scratch.filePath(QStringLiteral("window.png"));

        // A file argument that does not exist still opens the window, and the picture is saved
        // with exit code 0.
        const Run saved = RunVarnex(
            {QStringLiteral("--screenshot"), picture, scratch.filePath(QStringLiteral("b.jvb"))},
            environment);
        QCOMPARE(saved.exitCode, 0);
        QVERIFY(QFile::exists(picture));

        // The missing directory makes the save fail: exit code 1 and a message naming the path.
        const QString unwritable = scratch.filePath(QStringLiteral("missing/window.png"));
        const Run failed = RunVarnex({QStringLiteral("--screenshot"), unwritable}, environment);
        QCOMPARE(failed.exitCode, 1);
        // Qt may add notes of its own before the message.
        QVERIFY2(failed.errors.endsWith(
                     QStringLiteral("varnex: cannot save the picture to %1\n").arg(unwritable)),
                 qPrintable(failed.errors));
    }

    // Parsing only, no process: each row must lead to showing the window, with the file and
    // screenshot paths as given.
    void parsedChoices_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("backupFile");
        QTest::addColumn<QString>("screenshot");
        QTest::newRow("nothing") << QStringList{} << QString() << QString();
        QTest::newRow("a file") << QStringList{QStringLiteral("/home/u/My Backup.JVB")}
                                << QStringLiteral("/home/u/My Backup.JVB") << QString();
        // -platform and -style are options Qt handles itself; the parser must skip them and still
        // find the file.
        QTest::newRow("Qt's own options are left to Qt")
            << QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen"),
                           QStringLiteral("-style=Fusion"), QStringLiteral("a.jvb")}
            << QStringLiteral("a.jvb") << QString();
        QTest::newRow("screenshot and file")
            << QStringList{QStringLiteral("--screenshot"), QStringLiteral("w.png"),
                           QStringLiteral("a.jvb")}
            << QStringLiteral("a.jvb") << QStringLiteral("w.png");
        // After "--", an argument that looks like an option is taken as the file name.
        QTest::newRow("a file named like an option")
            << QStringList{QStringLiteral("--"), QStringLiteral("--help")}
            << QStringLiteral("--help") << QString();
    }

    void parsedChoices() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, backupFile);
        QFETCH(QString, screenshot);
        // The program name goes first because the parser expects the argument list in argv order.
        const CommandLine command =
            ParseCommandLine(QStringList{QStringLiteral("varnex")} + arguments);
        QCOMPARE(command.action, CommandLine::Action::ShowWindow);
        QCOMPARE(command.backupFile, backupFile);
        QCOMPARE(command.screenshotPath, screenshot);
    }
};

// Runs the tests under a QCoreApplication with no GUI, so the test itself needs no display, and
// QCoreApplication::arguments has a program name to give.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
