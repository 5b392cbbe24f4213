// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The main window, driven through its real widgets on the offscreen platform.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>
#include <QTranslator>
#include <QUrl>
#include <QtTest>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "backup_builder.h"
#include "message_text.h"
#include "test_support.h"
#include "varnex_u1.h"

using varnex::fixture::BackupBuilder;
using varnex::fixture::ContactRecord;
using varnex::fixture::Language;
using varnex::fixture::MemoRecord;
using varnex::fixture::Mode;
using varnex::testing::TempDir;

namespace {

// Looks the control up among all descendants of the window, including those inside group boxes. If
// no control has the name, qFatal ends the whole run at once, so a renamed control fails loudly
// instead of handing a null pointer to the test.
template <typename Control>
Control *Find(const QWidget &window, const QString &name) {
    auto *control = window.findChild<Control *>(name);
    if (control == nullptr) qFatal("no control named %s", qPrintable(name));
    return control;
}

// Any QAbstractButton matches here: push buttons, check boxes and radio buttons alike. That lets
// one helper read and click all three kinds.
QAbstractButton *Button(const QWidget &window, const QString &name) {
    return Find<QAbstractButton>(window, name);
}

// Clicks near the left end, where check boxes and radio buttons have their
// indicator and push buttons their face.
void Click(QAbstractButton *button) {
    // The press lands 8 pixels in and halfway down. On a 17-pixel-high check box that is (8, 8),
    // inside the indicator.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

void Click(const QWidget &window, const QString &name) {
    // Looks the button up by name, then clicks it the same way.
    Click(Button(window, name));
}

// Acts on the next modal dialog once it is open: the click that opens it
// returns only after it has closed. The action must close the dialog.
void WhenModalOpens(std::function<void(QWidget *)> action) {
    // The timer has qApp as its parent, so it outlives the scope that armed it. It keeps firing
    // inside the nested event loop that a modal dialog's exec runs.
    auto *poll = new QTimer(qApp);
    // The counter sits behind a shared_ptr because the lambda copies its captures and is not
    // mutable. Every call decrements the one shared count.
    auto attemptsLeft = std::make_shared<int>(500);
    QObject::connect(poll, &QTimer::timeout, [poll, action, attemptsLeft] {
        QWidget *modal = QApplication::activeModalWidget();
        // The timer polls every 10 ms for at most 500 ticks, about five seconds. If no modal
        // widget shows up in that time, the timer stops and the action is never called.
        if (modal == nullptr && --*attemptsLeft > 0) return;
        poll->stop();
        // deleteLater is used because the timer is still inside its own timeout signal when this
        // line runs.
        poll->deleteLater();
        if (modal != nullptr) action(modal);
    });
    poll->start(10);
}

// Records what the dialog looked like when it opened. Every field stays empty when no modal widget
// appeared.
struct DialogSeen {
    QString objectName;
    QString title;
    QStringList selectedWhenOpened;
    QStringList nameFilters;
    QString directory;
};

// Clicks the button that opens a file dialog; selects path and confirms it,
// or cancels when path is empty.
DialogSeen AnswerFileDialog(const QWidget &window, const QString &buttonName, const QString &path) {
    // The lambda captures seen by reference. That holds because Click returns only after the modal
    // dialog has closed, so seen is filled in before it is returned.
    DialogSeen seen;
    WhenModalOpens([&seen, path](QWidget *modal) {
        seen.objectName = modal->objectName();
        seen.title = modal->windowTitle();
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        // A modal that is not a file dialog is closed unanswered. Its object name and title are
        // still recorded.
        if (dialog == nullptr) {
            modal->close();
            return;
        }
        // These are read before anything is typed, so they show the state the window opened the
        // dialog in: the preselected file, the filters and the start directory.
        seen.selectedWhenOpened = dialog->selectedFiles();
        seen.nameFilters = dialog->nameFilters();
        seen.directory = dialog->directory().absolutePath();
        // An empty path means Cancel.
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        // Typed into the name box, as a user would.
        auto *nameBox = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        // The name box with this object name exists only in Qt's widget-based dialog. When it is
        // missing, the dialog is rejected as if cancelled.
        if (nameBox == nullptr) {
            dialog->reject();
            return;
        }
        nameBox->setText(path);
        // Accepting after filling the name box makes the dialog take the typed path as its
        // selection.
        static_cast<QDialog *>(dialog)->accept();
    });
    // This call blocks until the polling timer has answered the dialog.
    Click(window, buttonName);
    return seen;
}

// Replaces the real export job and records each request it receives. It can be reused across
// several exports, so requests grows by one per job.
class ExportSpy {
public:
    // Stands in for the job: records the request and delivers the messages.
    // It runs on the job's thread; the test reads what it recorded after the
    // job has ended.
    TFrmMain::ExportRunner Runner(std::vector<std::string> messages = {},
                                  varnex::ExportEnd end = varnex::ExportEnd::Done) {
        // The lambda holds a raw this pointer. The spy must therefore outlive every job that uses
        // this runner. messages and end are captured by value.
        return [this, messages, end](const varnex::ExportRequest &request,
                                     const varnex::MessageSink &sink) {
            // push_back runs on the job's thread without a lock. The tests read requests only
            // after waiting for ExportFinished.
            requests.push_back(request);
            // The messages go through the window's sink in order, as a real job would send them.
            for (const std::string &message : messages) sink(message);
            // The outcome's first field is the end the test chose; Done unless the test asked
            // otherwise.
            return varnex::ExportOutcome{end, false};
        };
    }
    std::vector<varnex::ExportRequest> requests;
};

// Holds a job until the test lets it go on.
class Gate {
public:
    // Called from the GUI thread.
    void Open() { open_ = true; }
    // False when the gate stayed shut for ten seconds.
    bool WaitUntilOpen() const {
        // Checks the flag 1000 times, sleeping 10 ms between checks, so it waits about ten seconds
        // at most.
        for (int waited = 0; waited < 1000 && !open_; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return open_;
    }

private:
    // Atomic because the test thread writes the flag while the job thread reads it.
    std::atomic<bool> open_{false};
};

// Presses Export and waits until the job has ended and its messages are shown.
bool ExportAndWait(TFrmMain &window, const std::function<void()> &press = {}) {
    // The spy is created before the press, so a job that finishes at once is still counted.
    QSignalSpy finished(&window, &TFrmMain::ExportFinished);
    // The press lambda lets a test start the export with a key instead of a click.
    if (press)
        press();
    else
        Click(Button(window, QStringLiteral("BtnExport")));
    // Runs the event loop for up to 20 seconds. Returns false on timeout, which the callers turn
    // into a failed QVERIFY.
    return finished.wait(20000);
}

// The files of this process that are open below directory.
QStringList OpenFilesBelow(const QString &directory) {
    QStringList open;
    // Reads Linux's per-process descriptor directory. Each entry is a symbolic link to the file it
    // has open.
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    for (const QString &entry : descriptors.entryList(QDir::Files | QDir::System)) {
        const QString target = QFile::symLinkTarget(descriptors.filePath(entry));
        // The appended slash keeps a sibling whose name merely starts with the same text from
        // matching.
        if (target.startsWith(directory + QLatin1Char('/'))) open << target;
    }
    // Sorted so that tests can compare against a fixed list.
    open.sort();
    return open;
}

QMimeData *FileDrag(const QStringList &paths) {
    // The caller owns the returned object.
    auto *data = new QMimeData;
    QList<QUrl> urls;
    for (const QString &path : paths) urls << QUrl::fromLocalFile(path);
    data->setUrls(urls);
    return data;
}

// Drags data over the window and drops it there, as the window system
// delivers it; true when the window took the drop.
bool DropOnWindow(QWidget &window, QWidget *target, const QStringList &paths) {
    // The mime data stays owned here for both events and is freed when the function returns.
    const std::unique_ptr<QMimeData> data(FileDrag(paths));
    // The event position is the target's centre, mapped into window coordinates.
    const QPoint at = target->mapTo(&window, target->rect().center());
    QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // The drop is sent only after an accepted enter, the same order the window system uses. A
    // refused enter means the drop never happens.
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

// Takes the folders that the window asks the desktop to open.
class FolderOpener : public QObject {
    Q_OBJECT

public:
    // Collects each URL handed to the desktop service, in order.
    QList<QUrl> opened;

public slots:
    // Kept as a slot because setUrlHandler names it by the string "Open" and invokes it through
    // the meta-object system.
    void Open(const QUrl &url) { opened << url; }
};

QString PaneText(const QWidget &window) {
    // Returns the whole message pane as plain text, with one line per message separated by '\n'.
    return Find<QPlainTextEdit>(window, QStringLiteral("RedMessages"))->toPlainText();
}

QStringList ToList(const std::vector<std::string> &texts) {
    QStringList list;
    // Converts each text with QString::fromStdString, which reads the std::string as UTF-8.
    for (const std::string &text : texts) list << QString::fromStdString(text);
    return list;
}

QString ModeBox(int tag) {
    // Builds the mode box's object name from its tag, e.g. 7 gives "ChkMode7".
    return QStringLiteral("ChkMode%1").arg(tag);
}
QString OutputButton(int number) {
    // Builds the output form's object name from its number, e.g. 3 gives "RbtOutput3".
    return QStringLiteral("RbtOutput%1").arg(number);
}

}  // namespace

// QtTest runs each private slot as a test. init and cleanup run around every one of them, so each
// test gets a fresh window, fresh settings and a fresh temporary directory.
class TestVarnexU1 : public QObject {
    Q_OBJECT

private:
    // Tests may replace this to simulate a restart, or reset it to run with no window open.
    std::unique_ptr<TFrmMain> window_;
    std::unique_ptr<TempDir> temp_;
    // Points at the one-memo backup that init writes into the temporary directory.
    QString backupPath_;

    // A window ready for export: a backup file chosen, an output directory
    // typed, Memo checked.
    void ChooseFileAndDirectory() {
        AnswerFileDialog(*window_, QStringLiteral("BtnJVBFile"), backupPath_);
        QTest::keyClicks(Find<QLineEdit>(*window_, QStringLiteral("EdtWritePath")),
                         QString::fromStdString(temp_->Path().string()));
        // A failing QVERIFY here only leaves this helper. QtTest still records the failure, and
        // the calling test goes on.
        QVERIFY(Button(*window_, QStringLiteral("BtnExport"))->isEnabled());
    }

private slots:
    void initTestCase() {
        // Stops the application from quitting when a test closes the main window with Cancel.
        QApplication::setQuitOnLastWindowClosed(false);
        // A desktop font as small as the design's: the designed positions hold.
        QFont desktop = QApplication::font();
        // Sets the designed 8-point size. designGeometry and startState compare against pixel
        // values that hold at this size.
        desktop.setPointSize(8);
        QApplication::setFont(desktop);
    }

    void init() {
        // Every test starts from a program that has never run.
        QSettings(QStringLiteral("Varnex"), QStringLiteral("varnex")).clear();
        temp_ = std::make_unique<TempDir>();
        // TempDir's operator/ yields a path, which is converted to a QString here.
        backupPath_ = QString::fromStdString(*temp_ / "backup.jvb");
        // One Memo register with one record. Later tests expect "Memo1: 1 record(s) converted."
        // for exactly this file.
        BackupBuilder()
            .Add(Mode::Memo, Language::English, {MemoRecord("Note")})
            .WriteFile(backupPath_.toStdString());
        window_ = std::make_unique<TFrmMain>();
        window_->show();
        // Waiting for exposure makes sure the geometry and focus checks run on a mapped window.
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }

    void cleanup() {
        // The window is destroyed before the temporary directory, so the window is gone before the
        // directory it was using is removed.
        window_.reset();
        temp_.reset();
    }

    void startState() {
        const TFrmMain &window = *window_;
        QCOMPARE(window.objectName(), QStringLiteral("FrmMain"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Varnex"));
        // The start size equals the minimum size, so the window opens at its smallest.
        QCOMPARE(window.size(), QSize(449, 407));
        QCOMPARE(window.minimumSize(), QSize(449, 407));
        QVERIFY(!window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        // The desktop's font, not one of the window's own.
        QCOMPARE(window.font(), QApplication::font());
        const QPoint screenCentre = window.screen()->availableGeometry().center();
        // The Manhattan distance allows up to 8 pixels of rounding between the window's centre and
        // the centre of the available screen area.
        QVERIFY((window.geometry().center() - screenCentre).manhattanLength() <= 8);

        // The '&' in a caption marks the mnemonic letter. For example, "&Output directory:" is why
        // Alt+O reaches the directory box in controlsAreNamedAndReachedByKeys.
        const std::vector<std::pair<const char *, const char *>> captions = {
            {"Label1", "&JVB file:"},
            {"Label2", "&Output directory:"},
            {"Label3", "Output modes:"},
            {"Label4", "Output as:"},
            {"BtnJVBFile", "..."},
            {"BtnWritePath", "..."},
            {"ChkMode1", "Scheduler"},
            {"ChkMode2", "Todo"},
            {"ChkMode3", "Reminder"},
            {"ChkMode4", "Business"},
            {"ChkMode5", "Personal"},
            {"ChkMode6", "Contacts"},
            {"ChkMode7", "Memo"},
            {"ChkMode8", "Sketch"},
            {"ChkMode9", "Expense"},
            {"RbtOutput1", "Peltora CSV files"},
            {"RbtOutput2", "Excel CSV files"},
            {"RbtOutput3", "TXT files"},
            {"RbtOutput4", "Standard files"},
            {"RbtOutput5", "Spreadsheet CSV"},
            {"RbtOutput6", "Workbook"},
            {"ChkSingleMemos", "Extract Memos as single files"},
            {"ChkTarvicExtensions", "Correct file extension of Tarvic programs"},
            {"ChkUtf8", "Write texts as UTF-8"},
            {"BtnExport", "E&xport"},
            {"BtnCancel", "Cancel"},
            {"BtnAbout", "About"},
            {"BtnOpenFolder", "Open Folder"},
        };
        for (const auto &[name, caption] : captions) {
            QWidget *control = Find<QWidget>(window, QString::fromLatin1(name));
            // Every name in the table has to be a label or a button. Any other type would leave
            // the second qobject_cast null.
            const QString text = qobject_cast<QLabel *>(control) != nullptr
                                     ? qobject_cast<QLabel *>(control)->text()
                                     : qobject_cast<QAbstractButton *>(control)->text();
            QCOMPARE(text, QString::fromLatin1(caption));
        }
        QCOMPARE(Find<QGroupBox>(window, QStringLiteral("GbpOutputSettings"))->title(),
                 QStringLiteral("Output settings"));
        QCOMPARE(Find<QGroupBox>(window, QStringLiteral("GpbMessages"))->title(),
                 QStringLiteral("Messages"));

        for (int tag = 1; tag <= 9; ++tag) {
            QAbstractButton *box = Button(window, ModeBox(tag));
            // Only Memo (tag 7) starts checked. Each box carries its tag as the dynamic property
            // "tag".
            QCOMPARE(box->isChecked(), tag == 7);
            QCOMPARE(box->property("tag").toInt(), tag);
        }
        // TXT files (RbtOutput3) is the starting form.
        QVERIFY(Button(window, QStringLiteral("RbtOutput3"))->isChecked());
        for (int number : {1, 2, 4, 5, 6})
            QVERIFY(!Button(window, OutputButton(number))->isChecked());
        for (const char *name : {"ChkSingleMemos", "ChkTarvicExtensions"}) {
            QVERIFY(Button(window, QString::fromLatin1(name))->isChecked());
            QVERIFY(Button(window, QString::fromLatin1(name))->isEnabled());
        }
        QVERIFY(!Button(window, QStringLiteral("ChkUtf8"))->isChecked());
        QVERIFY(Button(window, QStringLiteral("ChkUtf8"))->isEnabled());
        QVERIFY(!Button(window, QStringLiteral("BtnExport"))->isEnabled());
        // Export is the dialog default, which is what makes Enter export.
        QVERIFY(Find<QPushButton>(window, QStringLiteral("BtnExport"))->isDefault());
        // No other button ever becomes the default, not even with the focus.
        for (const QPushButton *button : window.findChildren<QPushButton *>()) {
            // autoDefault is off on every push button. Without that, a focused push button would
            // take the Enter key for itself.
            QVERIFY(!button->autoDefault());
            QCOMPARE(button->isDefault(), button->objectName() == QStringLiteral("BtnExport"));
        }
        QVERIFY(window.StatusText().isEmpty());
        QVERIFY(!Button(window, QStringLiteral("BtnOpenFolder"))->isEnabled());
        auto *fileBox = Find<QLineEdit>(window, QStringLiteral("EdtJVBFile"));
        QVERIFY2(!fileBox->isReadOnly(), "a path can be typed or pasted");
        QVERIFY(fileBox->text().isEmpty());
        QVERIFY(Find<QLineEdit>(window, QStringLiteral("EdtWritePath"))->text().isEmpty());
        auto *pane = Find<QPlainTextEdit>(window, QStringLiteral("RedMessages"));
        QVERIFY(pane->isReadOnly());
        // The scroll bar stays visible even when the pane is empty.
        QCOMPARE(pane->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    }

    void designGeometry() {
        // Each rectangle is relative to the control's parent. For example, RedMessages sits at
        // (14, 18) inside GpbMessages, not inside the window.
        const std::vector<std::pair<const char *, QRect>> controls = {
            {"EdtJVBFile", {64, 13, 347, 21}},        {"BtnJVBFile", {417, 11, 25, 25}},
            {"GbpOutputSettings", {6, 42, 435, 246}}, {"EdtWritePath", {112, 21, 273, 21}},
            {"BtnWritePath", {391, 19, 27, 25}},      {"ChkMode1", {112, 55, 105, 17}},
            {"ChkMode2", {112, 78, 105, 17}},         {"ChkMode3", {112, 101, 105, 17}},
            {"ChkMode4", {221, 55, 105, 17}},         {"ChkMode5", {221, 78, 105, 17}},
            {"ChkMode6", {221, 101, 105, 17}},        {"ChkMode7", {332, 55, 80, 17}},
            {"ChkMode8", {332, 78, 80, 17}},          {"ChkMode9", {332, 101, 80, 17}},
            {"RbtOutput1", {82, 135, 113, 17}},       {"RbtOutput2", {208, 135, 112, 17}},
            {"RbtOutput3", {332, 135, 80, 17}},       {"RbtOutput4", {82, 158, 113, 17}},
            {"RbtOutput5", {208, 158, 112, 17}},      {"RbtOutput6", {332, 158, 80, 17}},
            {"ChkSingleMemos", {16, 195, 201, 17}},   {"ChkTarvicExtensions", {16, 218, 257, 17}},
            {"ChkUtf8", {280, 195, 145, 17}},         {"BtnExport", {345, 374, 96, 25}},
            {"BtnCancel", {8, 374, 75, 25}},          {"BtnAbout", {89, 374, 75, 25}},
            {"BtnOpenFolder", {243, 374, 96, 25}},    {"GpbMessages", {8, 295, 433, 69}},
            {"RedMessages", {14, 18, 408, 28}},       {"StbStatus", {14, 48, 408, 16}},
        };
        for (const auto &[name, geometry] : controls) {
            const QWidget *control = Find<QWidget>(*window_, QString::fromLatin1(name));
            // Check boxes and radio buttons keep their place and grow to fit
            // their caption.
            if (qobject_cast<const QCheckBox *>(control) != nullptr ||
                qobject_cast<const QRadioButton *>(control) != nullptr) {
                // Only the position and height are fixed. The width may exceed the design so that
                // a longer caption fits.
                QCOMPARE(control->pos(), geometry.topLeft());
                QCOMPARE(control->height(), geometry.height());
                QVERIFY(control->width() >= geometry.width());
                continue;
            }
            // All other controls must match the designed rectangle exactly.
            QCOMPARE(control->geometry(), geometry);
        }

        // Labels keep their place and grow to fit their caption.
        const std::vector<std::pair<const char *, QRect>> labels = {
            {"Label1", {8, 16, 43, 13}},
            {"Label2", {16, 24, 84, 13}},
            {"Label3", {16, 56, 72, 13}},
            {"Label4", {16, 136, 52, 13}},
        };
        // Labels get the same check as check boxes: same place and height, width at least the
        // design.
        for (const auto &[name, geometry] : labels) {
            const QRect actual = Find<QLabel>(*window_, QString::fromLatin1(name))->geometry();
            QCOMPARE(actual.topLeft(), geometry.topLeft());
            QCOMPARE(actual.height(), geometry.height());
            QVERIFY(actual.width() >= geometry.width());
        }
    }

    void tabOrder() {
        // The only radio button in the chain is RbtOutput3, the checked form. StbStatus and
        // PrgExport are absent from it.
        const QStringList expected = {
            "EdtJVBFile", "BtnJVBFile",    "EdtWritePath",   "BtnWritePath",
            "ChkMode1",   "ChkMode2",      "ChkMode3",       "ChkMode4",
            "ChkMode5",   "ChkMode6",      "ChkMode7",       "ChkMode8",
            "ChkMode9",   "RbtOutput3",    "ChkSingleMemos", "ChkTarvicExtensions",
            "ChkUtf8",    "BtnOpenFolder", "BtnExport",      "BtnCancel",
            "BtnAbout",   "RedMessages"};
        QWidget *first = Find<QWidget>(*window_, QStringLiteral("EdtJVBFile"));
        QStringList chain;
        // Walks nextInFocusChain starting from the first box until the walk comes back around.
        QWidget *widget = first;
        do {
            // The filter keeps only tab stops inside this window, skipping the window itself and
            // widgets of other windows.
            if (widget->window() == window_.get() && widget != window_.get() &&
                (widget->focusPolicy() & Qt::TabFocus) != 0)
                chain << widget->objectName();
            widget = widget->nextInFocusChain();
        } while (widget != first && chain.size() <= expected.size());
        QCOMPARE(chain, expected);
    }

    void anchorsFollowTheWindowSize() {
        // Growing from 449x407 by 151 and 116 shows what each control is anchored to.
        window_->resize(600, 523);  // 151 wider, 116 higher
        QTRY_COMPARE(window_->size(), QSize(600, 523));
        // Stretching controls gain 151 in width, e.g. EdtJVBFile goes from 347 to 498.
        // Right-anchored controls move 151, e.g. BtnJVBFile from 417 to 568. The message group
        // gains 116 in height (69 to 185), and the bottom buttons and StbStatus move down 116.
        // ChkMode7, BtnCancel and BtnAbout keep their places.
        const std::vector<std::pair<const char *, QRect>> controls = {
            {"EdtJVBFile", {64, 13, 498, 21}},        {"BtnJVBFile", {568, 11, 25, 25}},
            {"GbpOutputSettings", {6, 42, 586, 246}}, {"EdtWritePath", {112, 21, 424, 21}},
            {"BtnWritePath", {542, 19, 27, 25}},      {"ChkMode7", {332, 55, 80, 17}},
            {"BtnExport", {496, 490, 96, 25}},        {"BtnCancel", {8, 490, 75, 25}},
            {"BtnAbout", {89, 490, 75, 25}},          {"GpbMessages", {8, 295, 584, 185}},
            {"BtnOpenFolder", {394, 490, 96, 25}},    {"RedMessages", {14, 18, 559, 144}},
            {"StbStatus", {14, 164, 559, 16}},
        };
        for (const auto &[name, geometry] : controls)
            QCOMPARE(Find<QWidget>(*window_, QString::fromLatin1(name))->geometry(), geometry);

        // A size below the minimum is clamped back to 449x407, so BtnExport returns to its
        // designed rectangle.
        window_->resize(300, 300);
        QTRY_COMPARE(window_->size(), QSize(449, 407));
        QCOMPARE(Find<QWidget>(*window_, QStringLiteral("BtnExport"))->geometry(),
                 QRect(345, 374, 96, 25));
    }

    void memoBoxesFollowModeAndForm_data() {
        QTest::addColumn<bool>("memoChecked");
        QTest::addColumn<int>("output");
        // The column is the user's own choice of the Single Memos box, made while TXT is still the
        // form. singleShown is the check state expected afterwards.
        QTest::addColumn<bool>("singleChecked");  // by the user, before the form is chosen
        QTest::addColumn<bool>("singleShown");
        QTest::addColumn<bool>("singleEnabled");
        QTest::addColumn<bool>("tarvicEnabled");
        QTest::newRow("memo, TXT") << true << 3 << true << true << true << true;
        // On TXT, unchecking Single Memos also disables the Tarvic box, although the Tarvic box
        // keeps its check mark.
        QTest::newRow("memo, TXT, single unchecked")
            << true << 3 << false << false << true << false;
        // The two CSV forms disable both memo boxes, and the Single Memos check stays as the user
        // left it.
        QTest::newRow("memo, Excel CSV") << true << 2 << true << true << false << false;
        QTest::newRow("memo, Peltora CSV") << true << 1 << true << true << false << false;
        QTest::newRow("no memo, TXT") << false << 3 << true << true << false << false;
        QTest::newRow("no memo, Excel, single unchecked")
            << false << 2 << false << false << false << false;
        // Standard files always write single memo files: the box says so.
        QTest::newRow("memo, standard files") << true << 4 << true << true << false << true;
        QTest::newRow("memo, standard files, single unchecked")
            << true << 4 << false << true << false << true;
        // With Memo unchecked and standard files, the Single Memos box still shows checked but is
        // disabled.
        QTest::newRow("no memo, standard files") << false << 4 << false << true << false << false;
        // Spreadsheet CSV follows the same rules as TXT.
        QTest::newRow("memo, spreadsheet CSV") << true << 5 << true << true << true << true;
        QTest::newRow("memo, spreadsheet CSV, single unchecked")
            << true << 5 << false << false << true << false;
        QTest::newRow("no memo, spreadsheet CSV") << false << 5 << true << true << false << false;
        // The workbook holds memos as sheets: no single memo files.
        QTest::newRow("memo, workbook") << true << 6 << true << true << false << false;
        QTest::newRow("memo, workbook, single unchecked")
            << true << 6 << false << false << false << false;
    }

    void memoBoxesFollowModeAndForm() {
        QFETCH(bool, memoChecked);
        QFETCH(int, output);
        QFETCH(bool, singleChecked);
        QFETCH(bool, singleShown);
        QFETCH(bool, singleEnabled);
        QFETCH(bool, tarvicEnabled);
        // Single Memos is clicked first, while it is still enabled. Once Memo is unchecked or a
        // form that disables the box is chosen, a click would do nothing.
        if (!singleChecked) Click(*window_, QStringLiteral("ChkSingleMemos"));
        if (!memoChecked) Click(*window_, ModeBox(7));
        Click(*window_, OutputButton(output));

        QAbstractButton *single = Button(*window_, QStringLiteral("ChkSingleMemos"));
        QAbstractButton *tarvic = Button(*window_, QStringLiteral("ChkTarvicExtensions"));
        QVERIFY(Button(*window_, OutputButton(output))->isChecked());
        QCOMPARE(single->isEnabled(), singleEnabled);
        QCOMPARE(tarvic->isEnabled(), tarvicEnabled);
        // Disabling never takes a check mark away.
        QCOMPARE(single->isChecked(), singleShown);
        // The Tarvic box keeps its check in every row, whether it is enabled or not.
        QVERIFY(tarvic->isChecked());
    }

    void singleMemosCheckComesBackAfterStandardFiles() {
        QAbstractButton *single = Button(*window_, QStringLiteral("ChkSingleMemos"));
        // The user unchecks Single Memos while TXT is the form.
        Click(single);
        QVERIFY(!single->isChecked());
        // Standard files force the check on and grey the box out.
        Click(*window_, OutputButton(4));
        QVERIFY(single->isChecked() && !single->isEnabled());
        Click(single);  // greyed: the click does nothing
        QVERIFY(single->isChecked());
        // Leaving standard files for spreadsheet CSV brings back the user's unchecked state.
        // Because Single Memos is now unchecked, Tarvic is disabled.
        Click(*window_, OutputButton(5));
        QVERIFY(!single->isChecked() && single->isEnabled());
        QVERIFY(!Button(*window_, QStringLiteral("ChkTarvicExtensions"))->isEnabled());
        Click(*window_, OutputButton(4));
        // A detour through standard files to TXT also restores the user's choice.
        Click(*window_, OutputButton(3));
        QVERIFY(!single->isChecked() && single->isEnabled());
        // The user checks Single Memos again. Standard files and then Peltora CSV leave it
        // checked, now disabled by the CSV form.
        Click(single);
        Click(*window_, OutputButton(4));
        Click(*window_, OutputButton(1));
        QVERIFY(single->isChecked() && !single->isEnabled());
    }

    void memoBoxesComeBackWithMemo() {
        // Unchecking Memo disables both memo boxes.
        Click(*window_, ModeBox(7));
        QVERIFY(!Button(*window_, QStringLiteral("ChkSingleMemos"))->isEnabled());
        QVERIFY(!Button(*window_, QStringLiteral("ChkTarvicExtensions"))->isEnabled());
        // Checking Memo again enables both and shows their earlier checks.
        Click(*window_, ModeBox(7));
        for (const char *name : {"ChkSingleMemos", "ChkTarvicExtensions"}) {
            QVERIFY(Button(*window_, QString::fromLatin1(name))->isEnabled());
            QVERIFY(Button(*window_, QString::fromLatin1(name))->isChecked());
        }
    }

    void exportNeedsFileDirectoryAndMode() {
        QAbstractButton *exportButton = Button(*window_, QStringLiteral("BtnExport"));
        auto *directory = Find<QLineEdit>(*window_, QStringLiteral("EdtWritePath"));
        // A directory alone is not enough while no backup file has been chosen.
        QTest::keyClicks(directory, QStringLiteral("x"));
        QVERIFY2(!exportButton->isEnabled(), "no backup file chosen yet");
        // The backspace empties the directory box again before the file is chosen.
        QTest::keyClick(directory, Qt::Key_Backspace);

        AnswerFileDialog(*window_, QStringLiteral("BtnJVBFile"), backupPath_);
        QVERIFY2(!exportButton->isEnabled(), "no output directory yet");
        // With both a file and a directory given, Export becomes enabled, and it turns off again
        // once the directory is emptied.
        QTest::keyClicks(directory, QStringLiteral("x"));
        QVERIFY(exportButton->isEnabled());
        QTest::keyClick(directory, Qt::Key_Backspace);
        QVERIFY(!exportButton->isEnabled());
        // A single space counts as a given directory, so the rule tests for empty text, not blank
        // text.
        QTest::keyClicks(directory, QStringLiteral(" "));
        QVERIFY2(exportButton->isEnabled(), "a blank directory text counts as given");

        // Unchecking Memo leaves no mode checked. Checking Sketch (tag 8) enables Export again.
        Click(*window_, ModeBox(7));
        QVERIFY2(!exportButton->isEnabled(), "no mode checked");
        Click(*window_, ModeBox(8));
        QVERIFY(exportButton->isEnabled());
    }

    void openFileDialog() {
        auto *fileBox = Find<QLineEdit>(*window_, QStringLiteral("EdtJVBFile"));
        const DialogSeen first =
            AnswerFileDialog(*window_, QStringLiteral("BtnJVBFile"), backupPath_);
        QCOMPARE(first.objectName, QStringLiteral("OpdJVBFile"));
        QCOMPARE(first.nameFilters, (QStringList{QStringLiteral("Organizer backups (*.jvb *.JVB)"),
                                                 QStringLiteral("All files (*)")}));
        QCOMPARE(fileBox->text(), backupPath_);
        // Nothing of the dialog (nor its completion list) outlives the choice.
        QVERIFY(window_->findChildren<QFileDialog *>().isEmpty());

        // Cancelling leaves the path; the dialog reopens on the file chosen before.
        const DialogSeen second = AnswerFileDialog(*window_, QStringLiteral("BtnJVBFile"), {});
        QCOMPARE(second.selectedWhenOpened, QStringList{backupPath_});
        QCOMPARE(fileBox->text(), backupPath_);
    }

    void typedOrPastedPathIsTheBackupFile() {
        auto *fileBox = Find<QLineEdit>(*window_, QStringLiteral("EdtJVBFile"));
        QTest::keyClicks(Find<QLineEdit>(*window_, QStringLiteral("EdtWritePath")),
                         QString::fromStdString(temp_->Path().string()));
        // The path is typed into the file box key by key, as a user would.
        QTest::keyClicks(fileBox, backupPath_);
        QVERIFY(Button(*window_, QStringLiteral("BtnExport"))->isEnabled());
        fileBox->selectAll();
        // Selecting all and deleting empties the box, and Export turns off with it.
        QTest::keyClick(fileBox, Qt::Key_Delete);
        QVERIFY(!Button(*window_, QStringLiteral("BtnExport"))->isEnabled());

        ExportSpy spy;
        window_->SetExportRunner(spy.Runner());
        QApplication::clipboard()->setText(backupPath_);
        // QKeySequence::Paste is the platform's paste shortcut. The pasted text replaces the empty
        // box.
        QTest::keySequence(fileBox, QKeySequence::Paste);
        QCOMPARE(fileBox->text(), backupPath_);
        QVERIFY(ExportAndWait(*window_));
        // The request carries the pasted path unchanged.
        QCOMPARE(QString::fromStdString(spy.requests.at(0).backupFilePath), backupPath_);
    }

    void droppedFileBecomesTheBackupFile() {
        QTest::keyClicks(Find<QLineEdit>(*window_, QStringLiteral("EdtWritePath")),
                         QString::fromStdString(temp_->Path().string()));
        auto *fileBox = Find<QLineEdit>(*window_, QStringLiteral("EdtJVBFile"));
        const QString other = QString::fromStdString(*temp_ / "other.JVB");
        // A second backup file is written so there is a real file to drop.
        BackupBuilder().WriteFile(other.toStdString());

        // Dropping two files is refused, and so is dropping a directory. Either way the file box
        // stays empty.
        QVERIFY2(!DropOnWindow(*window_, window_.get(), {backupPath_, other}), "two files");
        QVERIFY2(!DropOnWindow(*window_, window_.get(), {QString::fromStdString(temp_->Path())}),
                 "a directory");
        QVERIFY(fileBox->text().isEmpty());

        // Anywhere on the window, the file box included; the enable rules run.
        QVERIFY(DropOnWindow(*window_, Find<QWidget>(*window_, QStringLiteral("RedMessages")),
                             {backupPath_}));
        QCOMPARE(fileBox->text(), backupPath_);
        QVERIFY(Button(*window_, QStringLiteral("BtnExport"))->isEnabled());
        // Dropping on the file box itself replaces the earlier file.
        QVERIFY(DropOnWindow(*window_, fileBox, {other}));
        QCOMPARE(fileBox->text(), other);
    }

    void openBackupFileAppliesTheEnableRules() {
        QTest::keyClicks(Find<QLineEdit>(*window_, QStringLiteral("EdtWritePath")), "x");
        // OpenBackupFile is the window's public entry for setting the file. It must run the same
        // enable rules as typing does.
        window_->OpenBackupFile(backupPath_);
        QCOMPARE(Find<QLineEdit>(*window_, QStringLiteral("EdtJVBFile"))->text(), backupPath_);
        QVERIFY(Button(*window_, QStringLiteral("BtnExport"))->isEnabled());
    }

    void secondClickDuringJobIsNotReplayed() {
        ChooseFileAndDirectory();
        Gate gate;
        std::atomic<int> runs{0};
        // The runner counts its calls and then blocks on the gate, keeping the job running while
        // the test inspects the window.
        window_->SetExportRunner([&](const varnex::ExportRequest &, const varnex::MessageSink &) {
            ++runs;
            gate.WaitUntilOpen();
            return varnex::ExportOutcome{};
        });
        QSignalSpy finished(window_.get(), &TFrmMain::ExportFinished);
        QAbstractButton *exportButton = Button(*window_, QStringLiteral("BtnExport"));
        Click(exportButton);
        // Polls until the job thread has entered the runner, so the checks below see a running
        // job.
        QTRY_COMPARE(runs.load(), 1);
        // Export says Stop, in the same place, while the job runs.
        QCOMPARE(exportButton->text(), QStringLiteral("&Stop"));
        QVERIFY(exportButton->isEnabled());
        QVERIFY(QApplication::overrideCursor() != nullptr);
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
        QVERIFY(Find<QWidget>(*window_, QStringLiteral("PrgExport"))->isVisible());
        // The window stays responsive: Enter and the choices start nothing.
        QTest::keyClick(Find<QLineEdit>(*window_, QStringLiteral("EdtWritePath")), Qt::Key_Return);
        Click(*window_, ModeBox(1));
        QCOMPARE(exportButton->text(), QStringLiteral("&Stop"));
        // Open Folder stays disabled for as long as a job runs.
        QVERIFY(!Button(*window_, QStringLiteral("BtnOpenFolder"))->isEnabled());

        gate.Open();
        QVERIFY(finished.wait(10000));
        // The 200 ms wait leaves time for any queued press to be replayed after the first job
        // ends.
        QTest::qWait(200);  // room for anything that would be replayed
        QCOMPARE(runs.load(), 1);
        // Exactly one ExportFinished is expected: one job started, one job ended.
        QCOMPARE(finished.size(), 1);
        QVERIFY(exportButton->isEnabled());
        QCOMPARE(exportButton->text(), QStringLiteral("E&xport"));
        QVERIFY(!Find<QWidget>(*window_, QStringLiteral("PrgExport"))->isVisible());
        // The busy cursor is removed again when the job ends.
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    void closingDuringJobStopsAfterTheCurrentRecord() {
        std::vector<varnex::fixture::Bytes> memos;
        // Fifty memos, so the job has many records left when the test holds it after the first
        // one.
        for (int memo = 1; memo <= 50; ++memo)
            memos.push_back(MemoRecord("Memo " + std::to_string(memo)));
        BackupBuilder()
            .Add(Mode::Memo, Language::English, memos)
            .WriteFile(backupPath_.toStdString());
        ChooseFileAndDirectory();
        // Unchecks Single Memos so that every memo goes into one file.
        Click(*window_, QStringLiteral("ChkSingleMemos"));  // one Memo_1.txt

        // The real job, held after its first record until the window asks it
        // to stop.
        std::atomic<bool> holding{false};
        window_->SetExportRunner(
            [&holding](varnex::ExportRequest request, const varnex::MessageSink &sink) {
                // The window's own stop check is kept so that the wrapper can pass its answer
                // through.
                const std::function<bool()> windowAsks = request.stopRequested;
                int asked = 0;
                // The lambda captures windowAsks and asked by reference. Both live in the runner's
                // frame until RunExport returns, and RunExport is the only caller of this lambda.
                request.stopRequested = [&] {
                    // On the job's second stop check, the wrapper raises holding and waits up to
                    // ten seconds for the window to ask for a stop.
                    if (++asked == 2) {
                        holding = true;
                        for (int waited = 0; waited < 1000 && !windowAsks(); ++waited)
                            std::this_thread::sleep_for(std::chrono::milliseconds(10));
                    }
                    return windowAsks();
                };
                return varnex::RunExport(request, sink);
            });
        const QString output = QString::fromStdString(temp_->Path().string());
        Click(*window_, QStringLiteral("BtnExport"));
        QTRY_VERIFY(holding.load());
        // The backup file lies in the output directory too.
        QCOMPARE(OpenFilesBelow(output),
                 (QStringList{output + QStringLiteral("/Memo_1.txt"), backupPath_}));

        // The window asks first; keeping the job keeps the window.
        QString asked;
        // Answering No keeps both the job and the window.
        WhenModalOpens([&asked](QWidget *modal) {
            asked = qobject_cast<QMessageBox *>(modal)->text();
            qobject_cast<QMessageBox *>(modal)->button(QMessageBox::No)->click();
        });
        // Cancel during a job asks a question instead of closing. The click returns after the
        // answer.
        Click(*window_, QStringLiteral("BtnCancel"));
        QCOMPARE(asked, QStringLiteral("Stop the export and close?"));
        QVERIFY(window_->isVisible());
        QVERIFY(window_->IsJobRunning());
        // The Yes answer is armed before close() so that it catches the same question raised from
        // the title bar's close.
        WhenModalOpens([](QWidget *modal) {
            qobject_cast<QMessageBox *>(modal)->button(QMessageBox::Yes)->click();
        });
        window_->close();  // the title bar's X
        // Waits up to ten seconds for the job to stop and the window to hide.
        QTRY_VERIFY_WITH_TIMEOUT(!window_->isVisible(), 10000);
        QVERIFY(!window_->IsJobRunning());
        // After the stop, no file below the output directory is still open.
        QCOMPARE(OpenFilesBelow(output), QStringList{});
        // The file holds only the first memo, followed by CR LF twice, because the job stopped
        // after that record.
        QCOMPARE(QByteArray::fromStdString(varnex::testing::ReadFile(temp_->Path() / "Memo_1.txt")),
                 QByteArray("Memo 1\r\n\r\n"));
        QVERIFY(!PaneText(*window_).contains(QStringLiteral("Done.")));
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    // Not a limit: the figure is printed for the benchmark notes.
    void manyMessagesAreShownQuickly() {
        ChooseFileAndDirectory();
        constexpr int kMessages = 40000;
        window_->SetExportRunner(
            [](const varnex::ExportRequest &, const varnex::MessageSink &sink) {
                // Sends 40000 error messages, then "Done.", from the job thread as fast as it can.
                for (int message = 1; message <= kMessages; ++message)
                    sink("Error: Memo" + std::to_string(message) + ": Record length is zero");
                sink("Done.");
                return varnex::ExportOutcome{};
            });
        QElapsedTimer clock;
        clock.start();
        QVERIFY(ExportAndWait(*window_));
        const qint64 elapsed = clock.elapsed();
        qInfo("%d messages shown in %lld ms", kMessages, static_cast<long long>(elapsed));
        auto *pane = Find<QPlainTextEdit>(*window_, QStringLiteral("RedMessages"));
        // The pane should hold 40001 lines: one per message plus "Done.".
        QCOMPARE(pane->blockCount(), kMessages + 1);
        QCOMPARE(pane->document()->lastBlock().text(), QStringLiteral("Done."));
        // Block numbers start at 0, so block 39999 is the last error.
        QCOMPARE(pane->document()->findBlockByNumber(kMessages - 1).text(),
                 QStringLiteral("Error: Memo40000: Record length is zero"));
    }

    void messageBytesShowAsTheirCharacters() {
        ChooseFileAndDirectory();
        // A path in UTF-8 and a memo title in Windows-1252 in one message.
        ExportSpy spy;
        // A single message mixes UTF-8 bytes and Windows-1252 bytes. Each part must show as its
        // own characters.
        window_->SetExportRunner(
            spy.Runner({"Error: Cannot write /home/zo\xC3\xAB/1/Caf\xE9 list.txt"}));
        QVERIFY(ExportAndWait(*window_));
        QCOMPARE(PaneText(*window_),
                 QStringLiteral("Error: Cannot write /home/zo\u00EB/1/Caf\u00E9 list.txt"));
    }

    void messageText_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ASCII") << QByteArray("Done.") << QStringLiteral("Done.");
        // Bytes that form valid UTF-8 are read as UTF-8. The other rows hold bytes that are not
        // valid UTF-8, and each such byte is read on its own as Windows-1252.
        QTest::newRow("UTF-8") << QByteArray("\xE2\x82\xAC \xF0\x9F\x98\x80")
                               << QString::fromUtf8("\u20AC \U0001F600");
        QTest::newRow("Windows-1252 letters")
            << QByteArray("\xE9\xFC\xDF") << QStringLiteral("\u00E9\u00FC\u00DF");
        QTest::newRow("Windows-1252 0x80 to 0x9F")
            << QByteArray("\x80\x85\x99\x9F") << QStringLiteral("\u20AC\u2026\u2122\u0178");
        // Bytes that Windows-1252 leaves undefined become the code point with the same number.
        QTest::newRow("bytes Windows-1252 leaves undefined")
            << QByteArray("\x81\x8D\x8F\x90\x9D")
            << QStringLiteral("\u0081\u008D\u008F\u0090\u009D");
        // Overlong forms, surrogates, sequences cut short and lead bytes followed by ASCII all
        // fall back byte by byte. The ASCII that follows is kept as it is.
        QTest::newRow("overlong form") << QByteArray("\xC0\xAF") << QStringLiteral("\u00C0\u00AF");
        QTest::newRow("surrogate")
            << QByteArray("\xED\xA0\x80") << QStringLiteral("\u00ED\u00A0\u20AC");
        QTest::newRow("sequence cut short at the end")
            << QByteArray("a\xC3") << QStringLiteral("a\u00C3");
        QTest::newRow("lead byte before ASCII")
            << QByteArray("\xE2(x") << QStringLiteral("\u00E2(x");
    }

    void messageText() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        // The string_view is built with an explicit size, so every byte of the array is passed in.
        const QString text = MessageText(std::string_view(bytes.constData(), bytes.size()));
        QCOMPARE(text, shown);
        // The conversion never falls back to the replacement character.
        QVERIFY(!text.contains(QChar(QChar::ReplacementCharacter)));
    }

    void openFolderAfterAJobThatWroteFiles() {
        FolderOpener opener;
        // Routes file URLs to the opener's Open slot in place of the desktop.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener, "Open");
        QAbstractButton *openFolder = Button(*window_, QStringLiteral("BtnOpenFolder"));
        ChooseFileAndDirectory();
        ExportSpy spy;
        // An outcome of NoDataItem means no file was written, so Open Folder stays disabled.
        window_->SetExportRunner(spy.Runner({}, varnex::ExportEnd::NoDataItem));
        QVERIFY(ExportAndWait(*window_));
        QVERIFY2(!openFolder->isEnabled(), "the job wrote no file");

        // The same spy is reused; only its runner changes.
        window_->SetExportRunner(spy.Runner({"Done."}, varnex::ExportEnd::Done));
        QVERIFY(ExportAndWait(*window_));
        QVERIFY(openFolder->isEnabled());
        Click(openFolder);
        // The handler is removed again so later tests reach the normal desktop service.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(opener.opened,
                 QList<QUrl>{QUrl::fromLocalFile(QString::fromStdString(temp_->Path().string()))});
    }

    void settingsOfTheLastRunComeBack() {
        ChooseFileAndDirectory();
        ExportSpy spy;
        window_->SetExportRunner(spy.Runner());
        // Checking Scheduler and choosing Excel CSV are not expected to survive the restart. The
        // size and the output directory are.
        Click(*window_, ModeBox(1));
        Click(*window_, OutputButton(2));
        QVERIFY(ExportAndWait(*window_));
        window_->resize(520, 430);
        QTRY_COMPARE(window_->size(), QSize(520, 430));
        // Cancel closes the window, and closing saves the settings.
        Click(*window_, QStringLiteral("BtnCancel"));
        QVERIFY(!window_->isVisible());

        // A new window stands for the next run of the program and reads the settings saved above.
        window_ = std::make_unique<TFrmMain>();
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        QCOMPARE(window_->size(), QSize(520, 430));
        QCOMPARE(Find<QLineEdit>(*window_, QStringLiteral("EdtWritePath"))->text(),
                 QString::fromStdString(temp_->Path().string()));
        QVERIFY(Find<QLineEdit>(*window_, QStringLiteral("EdtJVBFile"))->text().isEmpty());
        QVERIFY(!Button(*window_, QStringLiteral("BtnExport"))->isEnabled());
        // The choices start as always.
        for (int tag = 1; tag <= 9; ++tag)
            QCOMPARE(Button(*window_, ModeBox(tag))->isChecked(), tag == 7);
        QVERIFY(Button(*window_, OutputButton(3))->isChecked());
        // The open dialog starts in the folder of the file chosen last.
        const DialogSeen seen = AnswerFileDialog(*window_, QStringLiteral("BtnJVBFile"), {});
        QCOMPARE(seen.directory,
                 QDir(QString::fromStdString(temp_->Path().string())).absolutePath());
    }

    void nothingIsClippedAtTheSmallestSize() {
        // The window is clamped to its minimum size, which is then tested for clipping.
        window_->resize(1, 1);
        QTRY_COMPARE(window_->size(), window_->minimumSize());
        for (QWidget *control : window_->findChildren<QWidget *>()) {
            if (!control->isVisible() || control->isWindow()) continue;
            const QString name = control->objectName();
            // Skips Qt's internal widgets and unnamed helpers.
            if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) continue;
            // Each named control must lie wholly inside its parent.
            QVERIFY2(control->parentWidget()->rect().contains(control->geometry()),
                     qPrintable(name));
            // Push buttons have the designed width; their caption must fit.
            if (auto *button = qobject_cast<QPushButton *>(control)) {
                const int caption = button->fontMetrics().horizontalAdvance(button->text());
                // The 6 pixels leave room for the button's frame around the caption.
                QVERIFY2(caption + 6 <= button->width(), qPrintable(name));
            } else if (qobject_cast<QAbstractButton *>(control) != nullptr ||
                       qobject_cast<QLabel *>(control) != nullptr) {
                // Check boxes, radio buttons and labels need at least their size-hint width.
                QVERIFY2(control->sizeHint().width() <= control->width(), qPrintable(name));
            }
        }
        const QRect about = Find<QWidget>(*window_, QStringLiteral("BtnAbout"))->geometry();
        const QRect openFolder =
            Find<QWidget>(*window_, QStringLiteral("BtnOpenFolder"))->geometry();
        const QRect exportButton = Find<QWidget>(*window_, QStringLiteral("BtnExport"))->geometry();
        // The three right-hand buttons must stay in left-to-right order without touching.
        QVERIFY(about.right() < openFolder.left() && openFolder.right() < exportButton.left());
        // Grown captions never run into their neighbours.
        const auto *settings = Find<QWidget>(*window_, QStringLiteral("GbpOutputSettings"));
        // Only direct children of the settings group are compared, in every ordered pair.
        const QList<QWidget *> inside =
            settings->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (const QWidget *one : inside) {
            for (const QWidget *other : inside) {
                // Unnamed children are skipped, and so is comparing a control with itself.
                if (one == other || one->objectName().isEmpty() || other->objectName().isEmpty())
                    continue;
                QVERIFY2(!one->geometry().intersects(other->geometry()),
                         qPrintable(one->objectName() + QLatin1Char('/') + other->objectName()));
            }
        }
    }

    void folderBrowser() {
        auto *directory = Find<QLineEdit>(*window_, QStringLiteral("EdtWritePath"));
        const QString chosen = QString::fromStdString(temp_->Path().string());
        // The directory path is typed into the dialog's name box and confirmed.
        const DialogSeen seen = AnswerFileDialog(*window_, QStringLiteral("BtnWritePath"), chosen);
        QCOMPARE(seen.title, QStringLiteral("Please select output directory:"));
        QCOMPARE(directory->text(), chosen);

        // Cancelling the directory dialog keeps the chosen directory.
        AnswerFileDialog(*window_, QStringLiteral("BtnWritePath"), {});
        QCOMPARE(directory->text(), chosen);
    }

    void exportPassesModeMask_data() {
        QTest::addColumn<QList<int>>("boxesToClick");
        QTest::addColumn<quint32>("mask");
        // Tag n sets bit n−1. Clicking every box except Memo checks all nine tags, giving 2^9 − 1
        // = 511.
        QTest::newRow("all nine") << QList<int>{1, 2, 3, 4, 5, 6, 8, 9} << quint32{511};
        // Clicking 7 unchecks Memo, leaving Sketch and Expense: 128 + 256 = 384.
        QTest::newRow("Sketch and Expense") << QList<int>{7, 8, 9} << quint32{384};
        QTest::newRow("Todo and Reminder swap places") << QList<int>{2, 3} << quint32{70};
    }

    void exportPassesModeMask() {
        QFETCH(QList<int>, boxesToClick);
        QFETCH(quint32, mask);
        ExportSpy spy;
        // The runner is set before the file is chosen. Only the press of Export uses it.
        window_->SetExportRunner(spy.Runner());
        ChooseFileAndDirectory();
        for (int tag : boxesToClick) Click(*window_, ModeBox(tag));
        QVERIFY(ExportAndWait(*window_));

        QCOMPARE(spy.requests.size(), std::size_t{1});
        QCOMPARE(spy.requests[0].modeMask, mask);
        QCOMPARE(QString::fromStdString(spy.requests[0].backupFilePath), backupPath_);
        QCOMPARE(QString::fromStdString(spy.requests[0].outputDirectory),
                 QString::fromStdString(temp_->Path().string()));
    }

    void exportPassesOptionFlags_data() {
        QTest::addColumn<int>("output");
        QTest::addColumn<bool>("memo");
        QTest::addColumn<bool>("single");
        QTest::addColumn<bool>("tarvic");
        QTest::addColumn<bool>("utf8");
        QTest::addColumn<quint32>("flags");
        // Single Memos adds 8 and Tarvic adds 4, so TXT with both gives 8 + 4 = 12. TXT itself
        // adds nothing.
        QTest::newRow("TXT, single, Tarvic") << 3 << true << true << true << false << quint32{12};
        QTest::newRow("TXT, single only") << 3 << true << true << false << false << quint32{8};
        // With Single Memos unchecked, the Tarvic box is disabled and adds nothing despite its
        // check, so the flags are 0.
        QTest::newRow("TXT, Tarvic checked but disabled")
            << 3 << true << false << true << false << quint32{0};
        // Excel CSV adds 2 and Peltora CSV adds 1. The memo boxes are disabled under both forms,
        // so their checks add nothing.
        QTest::newRow("Excel CSV, memo boxes disabled")
            << 2 << true << true << true << false << quint32{2};
        QTest::newRow("Peltora CSV, memo boxes disabled")
            << 1 << true << true << true << false << quint32{1};
        // UTF-8 adds 16: 12 + 16 = 28 for TXT, 2 + 16 = 18 for Excel CSV.
        QTest::newRow("TXT, single, Tarvic, UTF-8")
            << 3 << true << true << true << true << quint32{28};
        QTest::newRow("Excel CSV, UTF-8") << 2 << true << true << true << true << quint32{18};
        // Without Memo, both memo boxes are disabled and add nothing.
        QTest::newRow("TXT without Memo") << 3 << false << true << true << false << quint32{0};
        // Standard files write single memo files whatever the box says.
        QTest::newRow("standard files, Tarvic")
            << 4 << true << true << true << false << quint32{36};
        // Standard files add 32. Tarvic still counts (+4), but the 8 for Single Memos is not set
        // even though the box shows checked.
        QTest::newRow("standard files, single unchecked, Tarvic")
            << 4 << true << false << true << false << quint32{36};
        QTest::newRow("standard files, no Tarvic")
            << 4 << true << true << false << false << quint32{32};
        // Without Memo, Tarvic is disabled under standard files too, leaving 32.
        QTest::newRow("standard files without Memo")
            << 4 << false << true << true << false << quint32{32};
        QTest::newRow("standard files, UTF-8") << 4 << true << true << true << true << quint32{52};
        // Spreadsheet CSV adds 64 and follows TXT: 64 + 8 + 4 = 76.
        QTest::newRow("spreadsheet CSV, single, Tarvic")
            << 5 << true << true << true << false << quint32{76};
        QTest::newRow("spreadsheet CSV, single only")
            << 5 << true << true << false << false << quint32{72};
        // Unchecking Single Memos disables Tarvic, leaving 64.
        QTest::newRow("spreadsheet CSV, no single")
            << 5 << true << false << true << false << quint32{64};
        QTest::newRow("spreadsheet CSV without Memo")
            << 5 << false << true << true << false << quint32{64};
        // The workbook adds 128 and disables both memo boxes. With UTF-8 it gives 128 + 16 = 144.
        QTest::newRow("workbook, memo boxes disabled")
            << 6 << true << true << true << false << quint32{128};
        QTest::newRow("workbook, UTF-8") << 6 << true << true << true << true << quint32{144};
    }

    void exportPassesOptionFlags() {
        QFETCH(int, output);
        QFETCH(bool, memo);
        QFETCH(bool, single);
        QFETCH(bool, tarvic);
        QFETCH(bool, utf8);
        QFETCH(quint32, flags);
        ExportSpy spy;
        window_->SetExportRunner(spy.Runner());
        ChooseFileAndDirectory();
        // Tarvic is unchecked before Single Memos because unchecking Single Memos disables Tarvic,
        // after which a click on it would do nothing.
        if (!tarvic) Click(*window_, QStringLiteral("ChkTarvicExtensions"));
        if (!single) Click(*window_, QStringLiteral("ChkSingleMemos"));
        if (!memo) {
            // Contacts (tag 6) is checked before Memo is unchecked, so one mode remains and Export
            // stays enabled.
            Click(*window_, ModeBox(6));
            Click(*window_, ModeBox(7));
        }
        Click(*window_, OutputButton(output));
        // The UTF-8 box applies to every mode and form, so it is never disabled.
        QVERIFY(Button(*window_, QStringLiteral("ChkUtf8"))->isEnabled());
        // UTF-8 is clicked last, after the form is chosen.
        if (utf8) Click(*window_, QStringLiteral("ChkUtf8"));
        QVERIFY(ExportAndWait(*window_));

        QCOMPARE(spy.requests.size(), std::size_t{1});
        QCOMPARE(spy.requests[0].optionFlags, flags);
    }

    void paneShowsEachJobsMessagesAsTheyArrive() {
        ChooseFileAndDirectory();
        ExportSpy earlier;
        // Two messages from the first job show as two lines in the pane.
        window_->SetExportRunner(earlier.Runner({"Memo1: 1 record(s) converted.", "Done."}));
        QVERIFY(ExportAndWait(*window_));
        QCOMPARE(PaneText(*window_), QStringLiteral("Memo1: 1 record(s) converted.\nDone."));

        // The first message shows while the job still runs; the next job
        // starts with an empty pane.
        Gate gate;
        window_->SetExportRunner(
            [&gate](const varnex::ExportRequest &, const varnex::MessageSink &sink) {
                sink("Error: Memo1: Register not found");
                // If the gate never opens, the job ends without its second message, and the
                // comparison below fails.
                if (!gate.WaitUntilOpen()) return varnex::ExportOutcome{};
                sink("Error! This software ...");
                return varnex::ExportOutcome{};
            });
        QSignalSpy finished(window_.get(), &TFrmMain::ExportFinished);
        Click(*window_, QStringLiteral("BtnExport"));
        // The first message shows before the job has ended.
        QTRY_COMPARE(PaneText(*window_), QStringLiteral("Error: Memo1: Register not found"));
        QVERIFY(window_->IsJobRunning());
        gate.Open();
        QVERIFY(finished.wait(10000));
        // The second job's pane holds none of the first job's messages.
        QCOMPARE(PaneText(*window_),
                 QStringLiteral("Error: Memo1: Register not found\nError! This software ..."));
    }

    void enterPressesExportOnlyWhenEnabled() {
        ExportSpy spy;
        window_->SetExportRunner(spy.Runner());
        auto *directory = Find<QLineEdit>(*window_, QStringLiteral("EdtWritePath"));
        auto *pane = Find<QPlainTextEdit>(*window_, QStringLiteral("RedMessages"));
        // Return in either place while Export is disabled must start no job.
        QTest::keyClick(directory, Qt::Key_Return);
        QTest::keyClick(pane, Qt::Key_Return);
        QVERIFY(!window_->IsJobRunning());
        QCOMPARE(spy.requests.size(), std::size_t{0});

        ChooseFileAndDirectory();
        // Return in the directory box presses the default button.
        QVERIFY(ExportAndWait(*window_, [&] { QTest::keyClick(directory, Qt::Key_Return); }));
        QCOMPARE(spy.requests.size(), std::size_t{1});
        // The keypad's Enter in the read-only pane exports as well.
        QVERIFY(ExportAndWait(*window_,
                              [&] { QTest::keyClick(pane, Qt::Key_Enter, Qt::KeypadModifier); }));
        QCOMPARE(spy.requests.size(), std::size_t{2});
        // Return on a mode box exports and does not toggle the box.
        QVERIFY(ExportAndWait(
            *window_, [&] { QTest::keyClick(Button(*window_, ModeBox(1)), Qt::Key_Return); }));
        QCOMPARE(spy.requests.size(), std::size_t{3});
    }

    void truncatedBackupLeavesWindowUsable() {
        // Overwrites the one-memo backup written by init with an empty file.
        BackupBuilder().WriteFile(backupPath_.toStdString());  // empty file
        ChooseFileAndDirectory();
        // Two runs show that the window is still usable for a second export after the error.
        for (int job = 1; job <= 2; ++job) {
            QVERIFY(ExportAndWait(*window_));
            // The job reports running out of file at its first read, and the pane holds only that
            // error.
            QCOMPARE(PaneText(*window_), QStringLiteral("Error: Memo1: Out of file (1)"));
            QVERIFY(window_->isVisible());
            QVERIFY(Button(*window_, QStringLiteral("BtnExport"))->isEnabled());
        }
    }

    void cancelClosesAndEscapeDoesNot() {
        // Escape must not close the window.
        QTest::keyClick(window_.get(), Qt::Key_Escape);
        QVERIFY(window_->isVisible());
        Click(*window_, QStringLiteral("BtnCancel"));
        QVERIFY(!window_->isVisible());
    }

    void aboutBox() {
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        // Records the box's looks and then closes it, so the click below returns.
        WhenModalOpens([&](QWidget *modal) {
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                title = box->windowTitle();
                text = box->text();
                icon = box->icon();
                buttons = box->standardButtons();
            }
            modal->close();
        });
        Click(*window_, QStringLiteral("BtnAbout"));

        QCOMPARE(title, QStringLiteral("About Varnex"));
        QCOMPARE(icon, QMessageBox::Information);
        QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        const QStringList lines = text.split(QLatin1Char('\n'));
        // Six lines: the version line, a blank, two text lines, a blank, and one more text line.
        QCOMPARE(lines.size(), 6);
        QCOMPARE(lines[0], QStringLiteral("Varnex v1.01"));
        QVERIFY(lines[1].isEmpty() && lines[4].isEmpty());
        QVERIFY(!lines[2].isEmpty() && !lines[3].isEmpty() && !lines[5].isEmpty());
    }

    // The About box names the licences: a button opens them.
    void aboutBoxOpensTheLicences() {
        QString title, text;
        // The About box is searched for its Licences button.
        WhenModalOpens([&](QWidget *about) {
            auto *licences = about->findChild<QPushButton *>(QStringLiteral("BtnLicences"));
            QVERIFY(licences != nullptr);
            QCOMPARE(licences->text(), QStringLiteral("Licences"));
            // The second watcher is armed before the click on Licences because that click blocks
            // until the licences box closes.
            WhenModalOpens([&](QWidget *box) {
                if (auto *message = qobject_cast<QMessageBox *>(box)) {
                    title = message->windowTitle();
                    text = message->text();
                }
                box->close();
            });
            QTest::mouseClick(licences, Qt::LeftButton);
            // Closing the About box lets the outer click return.
            about->close();
        });
        Click(*window_, QStringLiteral("BtnAbout"));
        QCOMPARE(title, QStringLiteral("Licences"));
        // The text starts with the project's own licence and also names LGPL-3.0.
        QVERIFY(text.startsWith(
            QStringLiteral("Varnex is licensed under the Apache License, Version 2.0.")));
        QVERIFY(text.contains(QStringLiteral("LGPL-3.0")));
    }

    // The window and the console program run the same job for the same choices.
    // After a click on Export, Enter exports again wherever the focus is, and
    // the window stays; under GNOME's platform theme too (ctest runs this
    // table again with QT_QPA_PLATFORMTHEME=gtk3 and XDG_CURRENT_DESKTOP=GNOME).
    void enterExportsWhereverTheFocusIs_data() {
        QTest::addColumn<QString>("focus");
        for (const char *name :
             {"BtnExport", "BtnCancel", "BtnAbout", "BtnOpenFolder", "BtnJVBFile", "EdtJVBFile",
              "EdtWritePath", "ChkMode7", "RbtOutput3", "ChkUtf8", "RedMessages"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void enterExportsWhereverTheFocusIs() {
        QFETCH(QString, focus);
        // Typed, not chosen: GNOME's theme brings its own file dialog.
        window_->OpenBackupFile(backupPath_);
        QTest::keyClicks(Find<QLineEdit>(*window_, QStringLiteral("EdtWritePath")),
                         QString::fromStdString(temp_->Path().string()));
        ExportSpy spy;
        window_->SetExportRunner(spy.Runner({"Done."}));
        QSignalSpy finished(window_.get(), &TFrmMain::ExportFinished);
        // This plain mouse click at the button's centre is the first export; the Return key gives
        // the second.
        QTest::mouseClick(Button(*window_, QStringLiteral("BtnExport")), Qt::LeftButton);
        QVERIFY(finished.wait(10000));
        // The window must be active for setFocus to take effect.
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        // BtnExport already holds the focus after being clicked.
        if (focus != QStringLiteral("BtnExport"))
            Find<QWidget>(*window_, focus)->setFocus(Qt::TabFocusReason);
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused != nullptr);
        QCOMPARE(focused->objectName(), focus);
        const bool utf8 = Button(*window_, QStringLiteral("ChkUtf8"))->isChecked();
        // Return is sent to whatever widget now holds the focus.
        QVERIFY(ExportAndWait(*window_, [&] { QTest::keyClick(focused, Qt::Key_Return); }));
        // Two requests: the click and then Return.
        QCOMPARE(spy.requests.size(), std::size_t{2});
        QVERIFY(window_->isVisible());
        // Return on ChkUtf8 must not toggle it.
        QCOMPARE(Button(*window_, QStringLiteral("ChkUtf8"))->isChecked(), utf8);
        // Escape closes nothing.
        QTest::keyClick(focused, Qt::Key_Escape);
        QVERIFY(window_->isVisible());
    }

    // The status line tells how the job ended, from the job's outcome; Open
    // Folder only for a folder that is there and was written to.
    void statusLineTellsTheOutcome_data() {
        QTest::addColumn<QString>("directory");  // below the temporary directory
        QTest::addColumn<bool>("backupThere");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("status");  // what the status line begins with
        QTest::addColumn<bool>("openFolder");
        // A run that wrote files gives Information, "Done." and an enabled Open Folder.
        QTest::newRow("written") << QString() << true << int(varnex::form::StatusKind::Information)
                                 << QStringLiteral("Done.") << true;
        // A missing output directory gives a warning and leaves Open Folder off.
        QTest::newRow("output directory missing")
            << QStringLiteral("no-such-dir") << true << int(varnex::form::StatusKind::Warning)
            << QStringLiteral(
                   "Done with 1 warning: some files were not written \u2014 nothing was "
                   "changed in the backup")
            << false;
        // A missing backup file gives an error beginning "Nothing converted: ".
        QTest::newRow("backup missing")
            << QString() << false << int(varnex::form::StatusKind::Error)
            << QStringLiteral("Nothing converted: ") << false;
    }

    void statusLineTellsTheOutcome() {
        QFETCH(QString, directory);
        QFETCH(bool, backupThere);
        QFETCH(int, kind);
        QFETCH(QString, status);
        QFETCH(bool, openFolder);
        // Removing the file before OpenBackupFile makes the real job find nothing.
        if (!backupThere) QFile::remove(backupPath_);
        window_->OpenBackupFile(backupPath_);
        // An empty directory column means "." inside the temporary directory. cleanPath then drops
        // the "/.".
        const QString output = QDir(QString::fromStdString(temp_->Path().string()))
                                   .filePath(directory.isEmpty() ? QStringLiteral(".") : directory);
        QTest::keyClicks(Find<QLineEdit>(*window_, QStringLiteral("EdtWritePath")),
                         QDir::cleanPath(output));
        QVERIFY(ExportAndWait(*window_));  // the real job
        // StatusKind is compared as an int because the table column holds ints.
        QCOMPARE(int(window_->StatusKind()), kind);
        QVERIFY2(window_->StatusText().startsWith(status), qPrintable(window_->StatusText()));
        QCOMPARE(Button(*window_, QStringLiteral("BtnOpenFolder"))->isEnabled(), openFolder);
        // The pane holds the job's own messages, the status line none of them.
        QVERIFY(!PaneText(*window_).contains(window_->StatusText()) || status == "Done.");
    }

    void openFolderFailureIsShown() {
        ChooseFileAndDirectory();
        ExportSpy spy;
        window_->SetExportRunner(spy.Runner({"Done."}));
        QVERIFY(ExportAndWait(*window_));
        // No file manager to open it: the offscreen platform opens nothing.
        Click(*window_, QStringLiteral("BtnOpenFolder"));
        QCOMPARE(window_->StatusKind(), varnex::form::StatusKind::Error);
        // The error names the folder that could not be opened.
        QCOMPARE(window_->StatusText(), QStringLiteral("The folder could not be opened: ") +
                                            QString::fromStdString(temp_->Path().string()));
    }

    void stopKeepsTheWindowAndSaysWhere() {
        ChooseFileAndDirectory();
        std::atomic<bool> holding{false};
        window_->SetExportRunner(
            [&holding](varnex::ExportRequest request, const varnex::MessageSink &sink) {
                const std::function<bool()> windowAsks = request.stopRequested;
                // The wrapper holds at the job's first stop check and waits up to ten seconds for
                // the window to ask for a stop.
                request.stopRequested = [&] {
                    holding = true;
                    for (int waited = 0; waited < 1000 && !windowAsks(); ++waited)
                        std::this_thread::sleep_for(std::chrono::milliseconds(10));
                    return windowAsks();
                };
                return varnex::RunExport(request, sink);
            });
        Click(*window_, QStringLiteral("BtnExport"));
        QTRY_VERIFY(holding.load());
        // The default press clicks BtnExport, which reads Stop at this point, so the click stops
        // the job.
        QVERIFY(ExportAndWait(*window_));  // the click on Stop
        QVERIFY(window_->isVisible());
        // The status line names the register in which the job stopped.
        QCOMPARE(window_->StatusText(), QStringLiteral("Stopped in Memo register 1."));
        QCOMPARE(Button(*window_, QStringLiteral("BtnExport"))->text(), QStringLiteral("E&xport"));
    }

    // The saved size and position never put the window beyond the screen.
    void savedPlacementIsKeptOnTheScreen_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("position");
        // The saved size is bigger than any screen and the saved position lies far outside it.
        QTest::newRow("larger than the screen") << QSize(2000, 1500) << QPoint(-360, -219);
        QTest::newRow("beyond the bottom right") << QSize(500, 420) << QPoint(5000, 4000);
    }

    void savedPlacementIsKeptOnTheScreen() {
        QFETCH(QSize, size);
        QFETCH(QPoint, position);
        // The window is destroyed first, so no open window rewrites the placement.
        window_.reset();
        {
            // The block scope destroys the QSettings object before any window reads the settings.
            QSettings settings(QStringLiteral("Varnex"), QStringLiteral("varnex"));
            settings.setValue(QStringLiteral("window/size"), size);
            settings.setValue(QStringLiteral("window/position"), position);
        }
        // The second run reads the placement that the first run's close saved. That placement must
        // fit on screen as well.
        for (int run = 1; run <= 2; ++run) {  // closing saves it as it is shown
            window_ = std::make_unique<TFrmMain>();
            window_->show();
            QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
            const QRect available = window_->screen()->availableGeometry();
            // The whole frame, title bar included, must fit in the available area.
            QVERIFY2(available.contains(window_->frameGeometry()),
                     qPrintable(QStringLiteral("run %1").arg(run)));
            QVERIFY(window_->width() >= window_->minimumWidth());
            Click(*window_, QStringLiteral("BtnCancel"));
        }
    }

    // The pane follows the newest line only while the user has not scrolled back.
    void scrollBackHoldsWhileTheJobRuns_data() {
        QTest::addColumn<bool>("scrollBack");
        QTest::newRow("scrolled back") << true;
        QTest::newRow("at the end") << false;
    }

    void scrollBackHoldsWhileTheJobRuns() {
        QFETCH(bool, scrollBack);
        ChooseFileAndDirectory();
        Gate gate;
        window_->SetExportRunner(
            [&gate](const varnex::ExportRequest &, const varnex::MessageSink &sink) {
                // Two hundred lines arrive before the gate, two hundred after it, and then
                // "Done.".
                for (int line = 1; line <= 200; ++line) sink("First " + std::to_string(line));
                gate.WaitUntilOpen();
                for (int line = 1; line <= 200; ++line) sink("Later " + std::to_string(line));
                sink("Done.");
                return varnex::ExportOutcome{};
            });
        auto *pane = Find<QPlainTextEdit>(*window_, QStringLiteral("RedMessages"));
        QSignalSpy finished(window_.get(), &TFrmMain::ExportFinished);
        Click(*window_, QStringLiteral("BtnExport"));
        // Waits until the first 200 lines are in the pane.
        QTRY_COMPARE(pane->blockCount(), 200);
        QScrollBar *scrollBar = pane->verticalScrollBar();
        // At first the pane follows the newest line.
        QTRY_COMPARE(scrollBar->value(), scrollBar->maximum());
        if (scrollBack) {
            pane->setFocus();
            // Ctrl+Home scrolls the pane to the top.
            QTest::keyClick(pane, Qt::Key_Home, Qt::ControlModifier);
            QCOMPARE(scrollBar->value(), 0);
        }
        gate.Open();
        QVERIFY(finished.wait(10000));
        // 200 + 200 + 1 = 401 lines.
        QCOMPARE(pane->blockCount(), 401);
        // A pane scrolled back stays at the top; otherwise it has followed the new lines to the
        // end.
        QCOMPARE(scrollBar->value(), scrollBack ? 0 : scrollBar->maximum());
        // The messages can be selected and copied.
        pane->setFocus();
        // Ctrl+A then Ctrl+C copies the whole pane, starting with its first line.
        QTest::keyClick(pane, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(pane, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(QApplication::clipboard()->text().startsWith(QStringLiteral("First 1\n")));
    }

    void controlsAreNamedAndReachedByKeys() {
        for (QWidget *control : window_->findChildren<QWidget *>()) {
            // Only visible controls that take click focus must have an accessible name.
            if ((control->focusPolicy() & Qt::ClickFocus) == 0 || !control->isVisible()) continue;
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
            QVERIFY(accessible != nullptr);
            QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(),
                     qPrintable(control->objectName()));
        }
        QCOMPARE(Find<QWidget>(*window_, QStringLiteral("EdtJVBFile"))->accessibleName(),
                 QStringLiteral("JVB file"));
        QCOMPARE(Find<QWidget>(*window_, QStringLiteral("BtnWritePath"))->accessibleName(),
                 QStringLiteral("Choose the output directory"));

        // Alt and the underlined letter.
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        // Alt+O matches the '&O' in Label2's caption and moves focus to the directory box.
        QTest::keyClick(window_.get(), Qt::Key_O, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("EdtWritePath"));
        // Alt+J does the same for the file box.
        QTest::keyClick(window_.get(), Qt::Key_J, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("EdtJVBFile"));

        // Tab into "Output as" lands on the chosen form, both ways.
        Click(*window_, OutputButton(5));
        // The focus starts on the last mode box, just before the "Output as" group.
        Find<QWidget>(*window_, ModeBox(9))->setFocus(Qt::TabFocusReason);
        // Tab lands on the checked form, not on the first radio button.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), OutputButton(5));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("ChkSingleMemos"));
        // Shift+Tab from Single Memos comes back to the same checked form.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), OutputButton(5));
        // The arrow keys choose another form.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QVERIFY(Button(*window_, OutputButton(6))->isChecked());
    }

    // A larger desktop font grows the window and the design's positions with it.
    void largerFontScalesTheDesign() {
        const QFont designed = QApplication::font();
        QFont large = designed;
        large.setPointSize(14);
        // The font is set only while the window is built, then set back. The window must keep the
        // font it was built with.
        QApplication::setFont(large);
        TFrmMain window;
        QApplication::setFont(designed);
        QCOMPARE(window.font().pointSize(), 14);
        // 14 points is 1.75 times the design's 8, so the minimum must be at least 1.5 times: 449 *
        // 3 / 2 = 673 and 407 * 3 / 2 = 610.
        QVERIFY(window.minimumWidth() >= 449 * 3 / 2);
        QVERIFY(window.minimumHeight() >= 407 * 3 / 2);
        const QWidget *label = Find<QWidget>(window, QStringLiteral("Label2"));
        const QWidget *box = Find<QWidget>(window, QStringLiteral("EdtWritePath"));
        // The label's right edge stays left of the box it names.
        QVERIFY(label->geometry().right() < box->geometry().left());
        const auto *exportButton = Find<QPushButton>(window, QStringLiteral("BtnExport"));
        QVERIFY(exportButton->fontMetrics().horizontalAdvance(exportButton->text()) <
                exportButton->width());
    }

    void windowTextsFollowTheLanguage() {
        QTranslator german;
        // The translations are loaded from Qt resources under ":/i18n".
        QVERIFY(german.load(QStringLiteral(":/i18n/varnex_de")));
        // The translator is active only while the window is built. Texts set at construction keep
        // the German translation.
        QApplication::installTranslator(&german);
        TFrmMain window;
        QApplication::removeTranslator(&german);
        QCOMPARE(Button(window, QStringLiteral("BtnExport"))->text(),
                 QStringLiteral("E&xportieren"));
        QCOMPARE(Find<QLabel>(window, QStringLiteral("Label1"))->text(),
                 QStringLiteral("&JVB-Datei:"));
        // The other languages are only checked to load.
        for (const char *language : {"it", "fr", "es"})
            QVERIFY(QTranslator().load(QStringLiteral(":/i18n/varnex_") +
                                       QString::fromLatin1(language)));
    }

    // A backup whose name is not UTF-8 opens however it is given: by its bytes
    // (the command line), dropped, or as the file dialog names it (the bytes
    // that no text has become the replacement character).
    void namesThatAreNotUtf8Open_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("bytes") << QStringLiteral("bytes");
        QTest::newRow("dropped") << QStringLiteral("dropped");
        QTest::newRow("as the dialog names it") << QStringLiteral("dialog");
    }

    void namesThatAreNotUtf8Open() {
        QFETCH(QString, how);
        // The file name holds a byte that is not valid UTF-8. It is a copy of the init backup.
        const std::string latin = (temp_->Path() / "Latin\xe9.jvb").string();
        std::filesystem::copy_file(backupPath_.toStdString(), latin);
        if (how == QStringLiteral("bytes")) {
            // OpenBackupFileBytes takes the name as raw bytes, as it comes from the command line.
            window_->OpenBackupFileBytes(latin);
        } else if (how == QStringLiteral("dropped")) {
            const QByteArray url =
                "file://" + QByteArray::fromStdString(latin).toPercentEncoding("/");
            auto data = std::make_unique<QMimeData>();
            data->setUrls({QUrl::fromEncoded(url)});
            const QPoint at = window_->rect().center();
            QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(window_.get(), &enter);
            QDropEvent drop(QPointF(at), Qt::CopyAction, data.get(), Qt::LeftButton,
                            Qt::NoModifier);
            QApplication::sendEvent(window_.get(), &drop);
            QVERIFY(drop.isAccepted());
        } else {
            // The path here contains U+FFFD where the dialog could not turn the byte into text.
            // The window has to find the real file anyway.
            window_->OpenBackupFile(QString::fromStdString(temp_->Path().string()) +
                                    QStringLiteral("/Latin\uFFFD.jvb"));
        }
        // In every case the box shows the name with the byte read as its character.
        QCOMPARE(
            Find<QLineEdit>(*window_, QStringLiteral("EdtJVBFile"))->text(),
            QString::fromStdString(temp_->Path().string()) + QStringLiteral("/Latin\u00E9.jvb"));
        QTest::keyClicks(Find<QLineEdit>(*window_, QStringLiteral("EdtWritePath")),
                         QString::fromStdString(temp_->Path().string()));
        QVERIFY(ExportAndWait(*window_));  // the real job
        // The real job reads the file and converts its one memo.
        QCOMPARE(PaneText(*window_), QStringLiteral("Memo1: 1 record(s) converted.\nDone."));
    }

    void exportMatchesConsoleProgram() {
        // In the order in which the job visits the modes.
        BackupBuilder()
            .Add(Mode::Contacts, Language::English, {ContactRecord({"Smith", "John", "555-0101"})})
            .Junk(40)
            .Add(Mode::Memo, Language::English,
                 {MemoRecord("Shopping\r\nMilk\r\nBread"), MemoRecord("! Game\r\n10 PRINT \"HI\"")})
            .WriteFile(backupPath_.toStdString());
        const TempDir windowOutput;
        const TempDir consoleOutput;

        AnswerFileDialog(*window_, QStringLiteral("BtnJVBFile"), backupPath_);
        QTest::keyClicks(Find<QLineEdit>(*window_, QStringLiteral("EdtWritePath")),
                         QString::fromStdString(windowOutput.Path().string()));
        // Contacts (tag 6) is checked alongside the preset Memo.
        Click(*window_, ModeBox(6));
        QVERIFY(ExportAndWait(*window_));

        // These arguments give the console program the same backup and choices; only the output
        // directory differs.
        const varnex::testing::ProcessResult console = varnex::testing::RunProgram(
            VARNEXCL_PATH,
            {"-s", "-b", "-c", "6", "7", backupPath_.toStdString(), consoleOutput.Path().string()});
        // Exit code 0 is required.
        QCOMPARE(console.exitCode, 0);

        const std::vector<std::string> files = varnex::testing::ListFiles(windowOutput.Path());
        // Both runs must write the same file names.
        QCOMPARE(ToList(files), ToList(varnex::testing::ListFiles(consoleOutput.Path())));
        QVERIFY(files.size() >= 3);  // two single memo files and a Contacts file
        for (const std::string &file : files) {
            // Every file must match byte for byte.
            QCOMPARE(
                QByteArray::fromStdString(varnex::testing::ReadFile(windowOutput.Path() / file)),
                QByteArray::fromStdString(varnex::testing::ReadFile(consoleOutput.Path() / file)));
        }

        // After its three banner lines the console prints the same messages.
        QStringList consoleLines = QString::fromStdString(console.output).split(QLatin1Char('\n'));
        // The console's final newline leaves an empty last element, which is dropped here.
        if (consoleLines.last().isEmpty()) consoleLines.removeLast();
        // The first three console lines are dropped before the rest is compared with the pane.
        QCOMPARE(PaneText(*window_).split(QLatin1Char('\n')), consoleLines.mid(3));
    }

    void standardFilesMatchConsoleProgram_data() {
        QTest::addColumn<bool>("tarvic");
        QTest::addColumn<QString>("tarvicMemoFile");
        // With Tarvic extensions, the memo starting "! Game" gets a .bas name. Without them, it
        // keeps its title and .txt.
        QTest::newRow("with Tarvic extensions") << true << QStringLiteral("1/Game.bas");
        QTest::newRow("without") << false << QStringLiteral("1/! Game.txt");
    }

    void standardFilesMatchConsoleProgram() {
        QFETCH(bool, tarvic);
        QFETCH(QString, tarvicMemoFile);
        varnex::fixture::ScheduleFields appointment;
        appointment.text = "Dentist, \"early\"";
        varnex::fixture::TodoFields todo;
        todo.doneFlag = 1;
        todo.text = "Call Anna";
        varnex::fixture::ExpenseFields expense;
        expense.text = "Team lunch";
        // One register of most modes, in the order in which the job visits them.
        BackupBuilder()
            .Add(Mode::Schedule, Language::English, {varnex::fixture::ScheduleRecord(appointment)})
            .Add(Mode::Todo, Language::English, {varnex::fixture::TodoRecord(todo)})
            .Add(Mode::Business, Language::English,
                 {ContactRecord({"Miller", "john.miller@example.com", "+44 20 7946 0000"})})
            .Add(Mode::Contacts, Language::English, {ContactRecord({"Smith", "John"})})
            .Add(Mode::Memo, Language::English,
                 {MemoRecord("Shopping\r\nMilk\r\nBread"), MemoRecord("! Game\r\n10 PRINT \"HI\"")})
            .Add(Mode::Sketch, Language::English,
                 {varnex::fixture::SketchRecord("House", varnex::fixture::SmallBmp(16, 8))})
            .Add(Mode::Expense, Language::English, {varnex::fixture::ExpenseRecord(expense)})
            .WriteFile(backupPath_.toStdString());
        const TempDir windowOutput;
        const TempDir consoleOutput;

        AnswerFileDialog(*window_, QStringLiteral("BtnJVBFile"), backupPath_);
        QTest::keyClicks(Find<QLineEdit>(*window_, QStringLiteral("EdtWritePath")),
                         QString::fromStdString(windowOutput.Path().string()));
        // Clicks every box but Memo, so all nine modes are checked.
        for (int tag = 1; tag <= 9; ++tag)
            if (tag != 7) Click(*window_, ModeBox(tag));
        Click(*window_, QStringLiteral("ChkSingleMemos"));  // standard files write them anyway
        // Standard files are chosen after Single Memos was unchecked.
        Click(*window_, OutputButton(4));
        // Tarvic is clicked last. Under standard files it stays enabled even though Single Memos
        // is unchecked.
        if (!tarvic) Click(*window_, QStringLiteral("ChkTarvicExtensions"));
        QVERIFY(ExportAndWait(*window_));

        std::vector<std::string> arguments = {"-t", "4"};
        // "-b" is passed exactly when the Tarvic box stays checked.
        if (tarvic) arguments.emplace_back("-b");
        arguments.push_back(backupPath_.toStdString());
        arguments.push_back(consoleOutput.Path().string());
        const varnex::testing::ProcessResult console =
            varnex::testing::RunProgram(VARNEXCL_PATH, arguments);
        QCOMPARE(console.exitCode, 0);

        const std::vector<std::string> files = varnex::testing::ListFiles(windowOutput.Path());
        QCOMPARE(ToList(files), ToList(varnex::testing::ListFiles(consoleOutput.Path())));
        // Each listed file must be among the window's output.
        for (const char *file : {"Schedule.ics", "Todo.ics", "Business.vcf", "Contacts_1.vcf",
                                 "Sketch.csv", "Sketch1.bmp", "Expense.csv", "1/Shopping.txt"})
            QVERIFY2(ToList(files).contains(QString::fromLatin1(file)), file);
        // The memo file's name depends on the Tarvic choice.
        QVERIFY(ToList(files).contains(tarvicMemoFile));
        for (const std::string &file : files) {
            QCOMPARE(
                QByteArray::fromStdString(varnex::testing::ReadFile(windowOutput.Path() / file)),
                QByteArray::fromStdString(varnex::testing::ReadFile(consoleOutput.Path() / file)));
        }
        QStringList consoleLines = QString::fromStdString(console.output).split(QLatin1Char('\n'));
        if (consoleLines.last().isEmpty()) consoleLines.removeLast();
        // As in exportMatchesConsoleProgram, the pane must equal the console lines after the first
        // three.
        QCOMPARE(PaneText(*window_).split(QLatin1Char('\n')), consoleLines.mid(3));
    }
};

// The window remembers settings between runs; the tests keep theirs in a
// folder of their own, set before anything reads a setting.
int main(int argc, char *argv[]) {
    // The directory is removed when main returns.
    const QTemporaryDir configHome;
    if (!configHome.isValid()) return 1;
    // Set before QApplication exists, so every QSettings in the run writes under the temporary
    // directory.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));
    QApplication app(argc, argv);
    TestVarnexU1 tests;
    // qExec runs each test slot with init and cleanup around it.
    return QTest::qExec(&tests, argc, argv);
}

#include "test_varnex_u1.moc"
