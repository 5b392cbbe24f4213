// The main window, driven through its real widgets on the offscreen platform.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backup_builder.h"
#include "test_support.h"
#include "varnex_u1.h"

using varnex::fixture::BackupBuilder;
using varnex::fixture::ContactRecord;
using varnex::fixture::Language;
using varnex::fixture::MemoRecord;
using varnex::fixture::Mode;
using varnex::testing::TempDir;

namespace {

template <typename Control>
Control *Find(const QWidget &window, const QString &name) {
    auto *control = window.findChild<Control *>(name);
    if (control == nullptr) qFatal("no control named %s", qPrintable(name));
    return control;
}

QAbstractButton *Button(const QWidget &window, const QString &name) {
    return Find<QAbstractButton>(window, name);
}

// Clicks near the left end, where check boxes and radio buttons have their
// indicator and push buttons their face.
void Click(QAbstractButton *button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

void Click(const QWidget &window, const QString &name) {
    Click(Button(window, name));
}

// Acts on the next modal dialog once it is open: the click that opens it
// returns only after it has closed. The action must close the dialog.
void WhenModalOpens(std::function<void(QWidget *)> action) {
    auto *poll = new QTimer(qApp);
    auto attemptsLeft = std::make_shared<int>(500);
    QObject::connect(poll, &QTimer::timeout, [poll, action, attemptsLeft] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal == nullptr && --*attemptsLeft > 0) return;
        poll->stop();
        poll->deleteLater();
        if (modal != nullptr) action(modal);
    });
    poll->start(10);
}

struct DialogSeen {
    QString objectName;
    QString title;
    QStringList selectedWhenOpened;
};

// Clicks the button that opens a file dialog; selects path and confirms it,
// or cancels when path is empty.
DialogSeen AnswerFileDialog(const QWidget &window, const QString &buttonName, const QString &path) {
    DialogSeen seen;
    WhenModalOpens([&seen, path](QWidget *modal) {
        seen.objectName = modal->objectName();
        seen.title = modal->windowTitle();
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        if (dialog == nullptr) {
            modal->close();
            return;
        }
        seen.selectedWhenOpened = dialog->selectedFiles();
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        // Typed into the name box, as a user would.
        auto *nameBox = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (nameBox == nullptr) {
            dialog->reject();
            return;
        }
        nameBox->setText(path);
        static_cast<QDialog *>(dialog)->accept();
    });
    Click(window, buttonName);
    return seen;
}

class ExportSpy {
public:
    // Stands in for the job: records the request and delivers the messages.
    TFrmMain::ExportRunner Runner(std::vector<std::string> messages = {}) {
        return [this, messages](const varnex::ExportRequest &request,
                                const varnex::MessageSink &sink) {
            requests.push_back(request);
            for (const std::string &message : messages) sink(message);
            return varnex::ExportOutcome{};
        };
    }
    std::vector<varnex::ExportRequest> requests;
};

QString PaneText(const QWidget &window) {
    return Find<QPlainTextEdit>(window, QStringLiteral("RedMessages"))->toPlainText();
}

QStringList ToList(const std::vector<std::string> &texts) {
    QStringList list;
    for (const std::string &text : texts) list << QString::fromStdString(text);
    return list;
}

QString ModeBox(int tag) {
    return QStringLiteral("ChkMode%1").arg(tag);
}
QString OutputButton(int number) {
    return QStringLiteral("RbtOutput%1").arg(number);
}

}  // namespace

class TestVarnexU1 : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TFrmMain> window_;
    std::unique_ptr<TempDir> temp_;
    QString backupPath_;

    // A window ready for export: a backup file chosen, an output directory
    // typed, Memo checked.
    void ChooseFileAndDirectory() {
        AnswerFileDialog(*window_, QStringLiteral("BtnJVBFile"), backupPath_);
        QTest::keyClicks(Find<QLineEdit>(*window_, QStringLiteral("EdtWritePath")),
                         QString::fromStdString(temp_->Path().string()));
        QVERIFY(Button(*window_, QStringLiteral("BtnExport"))->isEnabled());
    }

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void init() {
        temp_ = std::make_unique<TempDir>();
        backupPath_ = QString::fromStdString(*temp_ / "backup.jvb");
        BackupBuilder()
            .Add(Mode::Memo, Language::English, {MemoRecord("Note")})
            .WriteFile(backupPath_.toStdString());
        window_ = std::make_unique<TFrmMain>();
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }

    void cleanup() {
        window_.reset();
        temp_.reset();
    }

    void startState() {
        const TFrmMain &window = *window_;
        QCOMPARE(window.objectName(), QStringLiteral("FrmMain"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Varnex"));
        QCOMPARE(window.size(), QSize(449, 384));
        QCOMPARE(window.minimumSize(), QSize(449, 384));
        QVERIFY(!window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QCOMPARE(window.font().family(), QStringLiteral("Tahoma"));
        QCOMPARE(window.font().pointSize(), 8);
        const QPoint screenCentre = window.screen()->availableGeometry().center();
        QVERIFY((window.geometry().center() - screenCentre).manhattanLength() <= 8);

        const std::vector<std::pair<const char *, const char *>> captions = {
            {"Label1", "JVB file:"},
            {"Label2", "Output directory:"},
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
            {"ChkSingleMemos", "Extract Memos as single files"},
            {"ChkTarvicExtensions", "Correct file extension of Tarvic programs"},
            {"ChkUtf8", "Write texts as UTF-8"},
            {"BtnExport", "Export"},
            {"BtnCancel", "Cancel"},
            {"BtnAbout", "About"},
        };
        for (const auto &[name, caption] : captions) {
            QWidget *control = Find<QWidget>(window, QString::fromLatin1(name));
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
            QCOMPARE(box->isChecked(), tag == 7);
            QCOMPARE(box->property("tag").toInt(), tag);
        }
        QVERIFY(Button(window, QStringLiteral("RbtOutput3"))->isChecked());
        QVERIFY(!Button(window, QStringLiteral("RbtOutput1"))->isChecked());
        QVERIFY(!Button(window, QStringLiteral("RbtOutput2"))->isChecked());
        for (const char *name : {"ChkSingleMemos", "ChkTarvicExtensions"}) {
            QVERIFY(Button(window, QString::fromLatin1(name))->isChecked());
            QVERIFY(Button(window, QString::fromLatin1(name))->isEnabled());
        }
        QVERIFY(!Button(window, QStringLiteral("ChkUtf8"))->isChecked());
        QVERIFY(Button(window, QStringLiteral("ChkUtf8"))->isEnabled());
        QVERIFY(!Button(window, QStringLiteral("BtnExport"))->isEnabled());
        QVERIFY(Find<QPushButton>(window, QStringLiteral("BtnExport"))->isDefault());
        auto *fileBox = Find<QLineEdit>(window, QStringLiteral("EdtJVBFile"));
        QVERIFY(fileBox->isReadOnly());
        QVERIFY(fileBox->text().isEmpty());
        QVERIFY(Find<QLineEdit>(window, QStringLiteral("EdtWritePath"))->text().isEmpty());
        auto *pane = Find<QPlainTextEdit>(window, QStringLiteral("RedMessages"));
        QVERIFY(pane->isReadOnly());
        QCOMPARE(pane->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    }

    void designGeometry() {
        const std::vector<std::pair<const char *, QRect>> controls = {
            {"EdtJVBFile", {64, 13, 347, 21}},
            {"BtnJVBFile", {417, 11, 25, 25}},
            {"GbpOutputSettings", {6, 42, 435, 223}},
            {"EdtWritePath", {112, 21, 273, 21}},
            {"BtnWritePath", {391, 19, 27, 25}},
            {"ChkMode1", {112, 55, 105, 17}},
            {"ChkMode2", {112, 78, 105, 17}},
            {"ChkMode3", {112, 101, 105, 17}},
            {"ChkMode4", {221, 55, 105, 17}},
            {"ChkMode5", {221, 78, 105, 17}},
            {"ChkMode6", {221, 101, 105, 17}},
            {"ChkMode7", {332, 55, 80, 17}},
            {"ChkMode8", {332, 78, 80, 17}},
            {"ChkMode9", {332, 101, 80, 17}},
            {"RbtOutput1", {82, 135, 113, 17}},
            {"RbtOutput2", {208, 135, 112, 17}},
            {"RbtOutput3", {332, 135, 80, 17}},
            {"ChkSingleMemos", {16, 172, 201, 17}},
            {"ChkTarvicExtensions", {16, 195, 257, 17}},
            {"ChkUtf8", {280, 172, 145, 17}},
            {"BtnExport", {345, 351, 96, 25}},
            {"BtnCancel", {8, 351, 75, 25}},
            {"BtnAbout", {89, 351, 75, 25}},
            {"GpbMessages", {8, 272, 433, 69}},
            {"RedMessages", {14, 20, 408, 40}},
        };
        for (const auto &[name, geometry] : controls)
            QCOMPARE(Find<QWidget>(*window_, QString::fromLatin1(name))->geometry(), geometry);

        // Labels keep their place and grow to fit their caption.
        const std::vector<std::pair<const char *, QRect>> labels = {
            {"Label1", {8, 16, 43, 13}},
            {"Label2", {16, 24, 84, 13}},
            {"Label3", {16, 56, 72, 13}},
            {"Label4", {16, 136, 52, 13}},
        };
        for (const auto &[name, geometry] : labels) {
            const QRect actual = Find<QLabel>(*window_, QString::fromLatin1(name))->geometry();
            QCOMPARE(actual.topLeft(), geometry.topLeft());
            QCOMPARE(actual.height(), geometry.height());
            QVERIFY(actual.width() >= geometry.width());
        }
    }

    void tabOrder() {
        const QStringList expected = {"EdtJVBFile",   "BtnJVBFile",     "EdtWritePath",
                                      "BtnWritePath", "ChkMode1",       "ChkMode2",
                                      "ChkMode3",     "ChkMode4",       "ChkMode5",
                                      "ChkMode6",     "ChkMode7",       "ChkMode8",
                                      "ChkMode9",     "RbtOutput1",     "RbtOutput2",
                                      "RbtOutput3",   "ChkSingleMemos", "ChkTarvicExtensions",
                                      "ChkUtf8",      "BtnExport",      "BtnCancel",
                                      "BtnAbout",     "RedMessages"};
        QWidget *first = Find<QWidget>(*window_, QStringLiteral("EdtJVBFile"));
        QStringList chain;
        QWidget *widget = first;
        do {
            if (widget->window() == window_.get() && widget != window_.get() &&
                (widget->focusPolicy() & Qt::TabFocus) != 0)
                chain << widget->objectName();
            widget = widget->nextInFocusChain();
        } while (widget != first && chain.size() <= expected.size());
        QCOMPARE(chain, expected);
    }

    void anchorsFollowTheWindowSize() {
        window_->resize(600, 500);  // 151 wider, 116 higher
        QTRY_COMPARE(window_->size(), QSize(600, 500));
        const std::vector<std::pair<const char *, QRect>> controls = {
            {"EdtJVBFile", {64, 13, 498, 21}},        {"BtnJVBFile", {568, 11, 25, 25}},
            {"GbpOutputSettings", {6, 42, 586, 223}}, {"EdtWritePath", {112, 21, 424, 21}},
            {"BtnWritePath", {542, 19, 27, 25}},      {"ChkMode7", {332, 55, 80, 17}},
            {"BtnExport", {496, 467, 96, 25}},        {"BtnCancel", {8, 467, 75, 25}},
            {"BtnAbout", {89, 467, 75, 25}},          {"GpbMessages", {8, 272, 584, 185}},
            {"RedMessages", {14, 20, 559, 156}},
        };
        for (const auto &[name, geometry] : controls)
            QCOMPARE(Find<QWidget>(*window_, QString::fromLatin1(name))->geometry(), geometry);

        window_->resize(300, 300);
        QTRY_COMPARE(window_->size(), QSize(449, 384));
        QCOMPARE(Find<QWidget>(*window_, QStringLiteral("BtnExport"))->geometry(),
                 QRect(345, 351, 96, 25));
    }

    void memoBoxesFollowModeAndForm_data() {
        QTest::addColumn<bool>("memoChecked");
        QTest::addColumn<int>("output");
        QTest::addColumn<bool>("singleChecked");
        QTest::addColumn<bool>("singleEnabled");
        QTest::addColumn<bool>("tarvicEnabled");
        QTest::newRow("memo, TXT") << true << 3 << true << true << true;
        QTest::newRow("memo, TXT, single unchecked") << true << 3 << false << true << false;
        QTest::newRow("memo, Excel CSV") << true << 2 << true << false << false;
        QTest::newRow("memo, Peltora CSV") << true << 1 << true << false << false;
        QTest::newRow("no memo, TXT") << false << 3 << true << false << false;
        QTest::newRow("no memo, Excel, single unchecked") << false << 2 << false << false << false;
    }

    void memoBoxesFollowModeAndForm() {
        QFETCH(bool, memoChecked);
        QFETCH(int, output);
        QFETCH(bool, singleChecked);
        QFETCH(bool, singleEnabled);
        QFETCH(bool, tarvicEnabled);
        if (!singleChecked) Click(*window_, QStringLiteral("ChkSingleMemos"));
        if (!memoChecked) Click(*window_, ModeBox(7));
        Click(*window_, OutputButton(output));

        QAbstractButton *single = Button(*window_, QStringLiteral("ChkSingleMemos"));
        QAbstractButton *tarvic = Button(*window_, QStringLiteral("ChkTarvicExtensions"));
        QCOMPARE(single->isEnabled(), singleEnabled);
        QCOMPARE(tarvic->isEnabled(), tarvicEnabled);
        // Disabling never takes a check mark away.
        QCOMPARE(single->isChecked(), singleChecked);
        QVERIFY(tarvic->isChecked());
    }

    void memoBoxesComeBackWithMemo() {
        Click(*window_, ModeBox(7));
        QVERIFY(!Button(*window_, QStringLiteral("ChkSingleMemos"))->isEnabled());
        QVERIFY(!Button(*window_, QStringLiteral("ChkTarvicExtensions"))->isEnabled());
        Click(*window_, ModeBox(7));
        for (const char *name : {"ChkSingleMemos", "ChkTarvicExtensions"}) {
            QVERIFY(Button(*window_, QString::fromLatin1(name))->isEnabled());
            QVERIFY(Button(*window_, QString::fromLatin1(name))->isChecked());
        }
    }

    void exportNeedsFileDirectoryAndMode() {
        QAbstractButton *exportButton = Button(*window_, QStringLiteral("BtnExport"));
        auto *directory = Find<QLineEdit>(*window_, QStringLiteral("EdtWritePath"));
        QTest::keyClicks(directory, QStringLiteral("x"));
        QVERIFY2(!exportButton->isEnabled(), "no backup file chosen yet");
        QTest::keyClick(directory, Qt::Key_Backspace);

        AnswerFileDialog(*window_, QStringLiteral("BtnJVBFile"), backupPath_);
        QVERIFY2(!exportButton->isEnabled(), "no output directory yet");
        QTest::keyClicks(directory, QStringLiteral("x"));
        QVERIFY(exportButton->isEnabled());
        QTest::keyClick(directory, Qt::Key_Backspace);
        QVERIFY(!exportButton->isEnabled());
        QTest::keyClicks(directory, QStringLiteral(" "));
        QVERIFY2(exportButton->isEnabled(), "a blank directory text counts as given");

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
        QCOMPARE(fileBox->text(), backupPath_);

        // Cancelling leaves the path; the dialog reopens on the file chosen before.
        const DialogSeen second = AnswerFileDialog(*window_, QStringLiteral("BtnJVBFile"), {});
        QCOMPARE(second.selectedWhenOpened, QStringList{backupPath_});
        QCOMPARE(fileBox->text(), backupPath_);
    }

    void folderBrowser() {
        auto *directory = Find<QLineEdit>(*window_, QStringLiteral("EdtWritePath"));
        const QString chosen = QString::fromStdString(temp_->Path().string());
        const DialogSeen seen = AnswerFileDialog(*window_, QStringLiteral("BtnWritePath"), chosen);
        QCOMPARE(seen.title, QStringLiteral("Please select output directory:"));
        QCOMPARE(directory->text(), chosen);

        AnswerFileDialog(*window_, QStringLiteral("BtnWritePath"), {});
        QCOMPARE(directory->text(), chosen);
    }

    void exportPassesModeMask_data() {
        QTest::addColumn<QList<int>>("boxesToClick");
        QTest::addColumn<quint32>("mask");
        QTest::newRow("all nine") << QList<int>{1, 2, 3, 4, 5, 6, 8, 9} << quint32{511};
        QTest::newRow("Sketch and Expense") << QList<int>{7, 8, 9} << quint32{384};
        QTest::newRow("Todo and Reminder swap places") << QList<int>{2, 3} << quint32{70};
    }

    void exportPassesModeMask() {
        QFETCH(QList<int>, boxesToClick);
        QFETCH(quint32, mask);
        ExportSpy spy;
        window_->SetExportRunner(spy.Runner());
        ChooseFileAndDirectory();
        for (int tag : boxesToClick) Click(*window_, ModeBox(tag));
        Click(*window_, QStringLiteral("BtnExport"));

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
        QTest::newRow("TXT, single, Tarvic") << 3 << true << true << true << false << quint32{12};
        QTest::newRow("TXT, single only") << 3 << true << true << false << false << quint32{8};
        QTest::newRow("TXT, Tarvic checked but disabled")
            << 3 << true << false << true << false << quint32{0};
        QTest::newRow("Excel CSV, memo boxes disabled")
            << 2 << true << true << true << false << quint32{2};
        QTest::newRow("Peltora CSV, memo boxes disabled")
            << 1 << true << true << true << false << quint32{1};
        QTest::newRow("TXT, single, Tarvic, UTF-8")
            << 3 << true << true << true << true << quint32{28};
        QTest::newRow("Excel CSV, UTF-8") << 2 << true << true << true << true << quint32{18};
        QTest::newRow("TXT without Memo") << 3 << false << true << true << false << quint32{0};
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
        if (!tarvic) Click(*window_, QStringLiteral("ChkTarvicExtensions"));
        if (!single) Click(*window_, QStringLiteral("ChkSingleMemos"));
        if (!memo) {
            Click(*window_, ModeBox(6));
            Click(*window_, ModeBox(7));
        }
        Click(*window_, OutputButton(output));
        // The UTF-8 box applies to every mode and form, so it is never disabled.
        QVERIFY(Button(*window_, QStringLiteral("ChkUtf8"))->isEnabled());
        if (utf8) Click(*window_, QStringLiteral("ChkUtf8"));
        Click(*window_, QStringLiteral("BtnExport"));

        QCOMPARE(spy.requests.size(), std::size_t{1});
        QCOMPARE(spy.requests[0].optionFlags, flags);
    }

    void paneShowsEachJobsMessagesAsTheyArrive() {
        ChooseFileAndDirectory();
        ExportSpy earlier;
        window_->SetExportRunner(earlier.Runner({"Memo1: 1 record(s) converted.", "Done."}));
        Click(*window_, QStringLiteral("BtnExport"));
        QCOMPARE(PaneText(*window_), QStringLiteral("Memo1: 1 record(s) converted.\nDone."));

        QStringList seenDuringJob;
        window_->SetExportRunner(
            [&](const varnex::ExportRequest &, const varnex::MessageSink &sink) {
                seenDuringJob << PaneText(*window_);
                sink("Error: Memo1: Register not found");
                seenDuringJob << PaneText(*window_);
                sink("Error! This software ...");
                return varnex::ExportOutcome{};
            });
        Click(*window_, QStringLiteral("BtnExport"));
        QCOMPARE(seenDuringJob,
                 (QStringList{QString(), QStringLiteral("Error: Memo1: Register not found")}));
        QCOMPARE(PaneText(*window_),
                 QStringLiteral("Error: Memo1: Register not found\nError! This software ..."));
    }

    void enterPressesExportOnlyWhenEnabled() {
        ExportSpy spy;
        window_->SetExportRunner(spy.Runner());
        auto *directory = Find<QLineEdit>(*window_, QStringLiteral("EdtWritePath"));
        auto *pane = Find<QPlainTextEdit>(*window_, QStringLiteral("RedMessages"));
        QTest::keyClick(directory, Qt::Key_Return);
        QTest::keyClick(pane, Qt::Key_Return);
        QCOMPARE(spy.requests.size(), std::size_t{0});

        ChooseFileAndDirectory();
        QTest::keyClick(directory, Qt::Key_Return);
        QCOMPARE(spy.requests.size(), std::size_t{1});
        QTest::keyClick(pane, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(spy.requests.size(), std::size_t{2});
        QTest::keyClick(Button(*window_, ModeBox(1)), Qt::Key_Return);
        QCOMPARE(spy.requests.size(), std::size_t{3});
    }

    void truncatedBackupLeavesWindowUsable() {
        BackupBuilder().WriteFile(backupPath_.toStdString());  // empty file
        ChooseFileAndDirectory();
        for (int job = 1; job <= 2; ++job) {
            Click(*window_, QStringLiteral("BtnExport"));
            QCOMPARE(PaneText(*window_), QStringLiteral("Error: Memo1: Out of file (1)"));
            QVERIFY(window_->isVisible());
            QVERIFY(Button(*window_, QStringLiteral("BtnExport"))->isEnabled());
        }
    }

    void cancelClosesAndEscapeDoesNot() {
        QTest::keyClick(window_.get(), Qt::Key_Escape);
        QVERIFY(window_->isVisible());
        Click(*window_, QStringLiteral("BtnCancel"));
        QVERIFY(!window_->isVisible());
    }

    void aboutBox() {
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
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
        QCOMPARE(lines.size(), 6);
        QCOMPARE(lines[0], QStringLiteral("Varnex v1.01"));
        QVERIFY(lines[1].isEmpty() && lines[4].isEmpty());
        QVERIFY(!lines[2].isEmpty() && !lines[3].isEmpty() && !lines[5].isEmpty());
    }

    // The window and the console program run the same job for the same choices.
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
        Click(*window_, ModeBox(6));
        Click(*window_, QStringLiteral("BtnExport"));

        const varnex::testing::ProcessResult console = varnex::testing::RunProgram(
            VARNEXCL_PATH,
            {"-s", "-b", "-c", "6", "7", backupPath_.toStdString(), consoleOutput.Path().string()});
        QCOMPARE(console.exitCode, 0);

        const std::vector<std::string> files = varnex::testing::ListFiles(windowOutput.Path());
        QCOMPARE(ToList(files), ToList(varnex::testing::ListFiles(consoleOutput.Path())));
        QVERIFY(files.size() >= 3);  // two single memo files and a Contacts file
        for (const std::string &file : files) {
            QCOMPARE(
                QByteArray::fromStdString(varnex::testing::ReadFile(windowOutput.Path() / file)),
                QByteArray::fromStdString(varnex::testing::ReadFile(consoleOutput.Path() / file)));
        }

        // After its three banner lines the console prints the same messages.
        QStringList consoleLines = QString::fromStdString(console.output).split(QLatin1Char('\n'));
        if (consoleLines.last().isEmpty()) consoleLines.removeLast();
        QCOMPARE(PaneText(*window_).split(QLatin1Char('\n')), consoleLines.mid(3));
    }
};

QTEST_MAIN(TestVarnexU1)
#include "test_varnex_u1.moc"
