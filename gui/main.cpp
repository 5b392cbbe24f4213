// varnex: the window program. Shows the main window until it is closed.
//
// With "--screenshot FILE.png" it shows the window, saves a picture of it to
// FILE.png and ends (exit code 1 when the picture cannot be saved); with the
// offscreen platform this needs no display.
#include <QApplication>
#include <QCommandLineParser>
#include <QPixmap>
#include <clocale>

#include "app_icon.h"
#include "varnex/version.h"
#include "varnex_u1.h"

namespace {

QString ScreenshotPath(const QApplication &app) {
    QCommandLineParser parser;
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Save a picture of the window and end."),
                                        QStringLiteral("file"));
    parser.addOption(screenshot);
    parser.parse(app.arguments());
    return parser.value(screenshot);
}

int SaveScreenshot(TFrmMain &window, const QString &path) {
    QApplication::processEvents();
    return window.grab().save(path, "PNG") ? 0 : 1;
}

}  // namespace

int main(int argc, char *argv[]) {
    // The job formats dates, times and amounts the way the user's locale does.
    std::setlocale(LC_ALL, "");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Varnex"));
    QApplication::setApplicationVersion(QStringLiteral(VARNEX_FILE_VERSION));
    QApplication::setWindowIcon(VarnexIcon());

    TFrmMain FrmMain;
    FrmMain.show();
    const QString screenshotPath = ScreenshotPath(app);
    if (!screenshotPath.isEmpty()) return SaveScreenshot(FrmMain, screenshotPath);
    return QApplication::exec();
}
