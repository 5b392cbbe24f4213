// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include "command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFileInfo>
#include <array>
#include <string_view>

#include "program_texts.h"

namespace {

// One of Qt's own options: its name without the dash, and whether the next argument is its value.
struct QtOption {
    const char *name;
    bool takesValue;
};

// The options that QGuiApplication and QApplication take from the command
// line themselves; they are accepted here and left in place for them.
constexpr std::array<QtOption, 16> kQtOptions = {{
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qmljsdebugger", true},
    {"qwindowgeometry", true},
    {"qwindowicon", true},
    {"qwindowtitle", true},
    {"geometry", true},
    {"title", true},
    {"display", true},
    {"session", true},
    {"style", true},
    {"stylesheet", true},
    {"widgetcount", false},
    {"reverse", false},
}};

// Registers each Qt option hidden from help, so that parsing does not fail on it. A value name
// makes the parser consume the following argument: in "-style fusion", "fusion" becomes the
// option's value instead of a second file argument.
void AddQtOptions(QCommandLineParser &parser) {
    for (const QtOption &qtOption : kQtOptions) {
        QCommandLineOption option(QString::fromLatin1(qtOption.name));
        if (qtOption.takesValue) option.setValueName(QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

// The size is passed explicitly, so the text need not end in a null character.
QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The bare file name of the program's own path: "/usr/bin/varnex" gives "varnex". An empty list
// falls back to "varnex".
QString ProgramName(const QStringList &arguments) {
    return arguments.isEmpty() ? QStringLiteral("varnex") : QFileInfo(arguments.first()).fileName();
}

}  // namespace

// The checks run in a fixed order: parse errors, then help, then version, then the file count. So
// "--help a b" prints the help instead of failing on two files.
CommandLine ParseCommandLine(const QStringList &arguments) {
    QCommandLineParser parser;
    // Qt's own options are single-dash words such as -platform.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(FromUtf8(varnex::form::kProgramDescription));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  FromUtf8(varnex::form::kHelpOptionDescription));
    const QCommandLineOption version(QStringLiteral("version"),
                                     FromUtf8(varnex::form::kVersionOptionDescription));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Save a picture of the window and end."),
                                        QStringLiteral("file"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(screenshot);
    AddQtOptions(parser);
    parser.addPositionalArgument(QStringLiteral("file"),
                                 FromUtf8(varnex::form::kFileArgumentDescription),
                                 QStringLiteral("[file]"));

    CommandLine command;
    const QString program = ProgramName(arguments);
    // An unknown option or a missing value fails here, with the program's name before the parser's
    // message.
    if (!parser.parse(arguments)) {
        command.action = CommandLine::Action::Fail;
        command.text = program + QStringLiteral(": ") + parser.errorText();
        return command;
    }
    if (parser.isSet(help)) {
        command.action = CommandLine::Action::PrintHelp;
        // Puts the program's own name in place of the placeholder "<executable_name>" in the help
        // text.
        command.text = parser.helpText().replace(QStringLiteral("<executable_name>"), program);
        return command;
    }
    if (parser.isSet(version)) {
        command.action = CommandLine::Action::PrintVersion;
        command.text = FromUtf8(varnex::form::VersionText());
        return command;
    }
    const QStringList files = parser.positionalArguments();
    // Two or more file arguments fail with exit code 2, as for a wrong option.
    if (files.size() > 1) {
        command.action = CommandLine::Action::Fail;
        command.text = program + QStringLiteral(": only one backup file can be opened");
        return command;
    }
    if (!files.isEmpty()) command.backupFile = files.first();
    // Empty when --screenshot is absent, which main takes as "no screenshot".
    command.screenshotPath = parser.value(screenshot);
    // Looked up by name, because the hidden Qt options have no local object.
    command.platformChosen = parser.isSet(QStringLiteral("platform"));
    return command;
}
