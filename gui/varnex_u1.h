// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The main window of varnex: choice of the backup file, the output directory,
// the modes, the output form and the memo options, the Export, Cancel and About
// buttons, and the message pane that shows the job's messages.
#pragma once

#include <QDialog>
#include <QRect>
#include <QSize>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "export_worker.h"
#include "varnex/export.h"

class MessagePane;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// A QDialog gives the window its default button (Enter presses Export) and
// lets Enter on a focused button press that button, as users of the organizer
// software expect; the window still behaves as a normal top-level window.
class TFrmMain : public QDialog {
    Q_OBJECT

public:
    // Runs one export job and delivers its messages to the sink.
    // It runs on the job's own thread.
    using ExportRunner = ExportWorker::Runner;

    explicit TFrmMain(QWidget *parent = nullptr);
    ~TFrmMain() override;

    // Replaces the job that Export starts (the decoder core by default).
    void SetExportRunner(ExportRunner runner);

    // Puts a backup file into the JVB file box, as choosing it in the open
    // dialog does.
    void OpenBackupFile(const QString &path);

    bool IsJobRunning() const;

signals:
    // A job has ended and its last message is shown.
    void ExportFinished();

public slots:
    void UpdateFormElements();
    void BtnExportClick();
    void BtnJVBFileClick();
    void BtnWritePathClick();
    void BtnAboutClick();
    void BtnCancelClick();
    void BtnOpenFolderClick();
    // One message of the running job, in the order the job gave them.
    void AddMessageLine(const QString &line);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // A control that follows the edges of its container named by anchors; the
    // other edges keep their distance to the container's left and top.
    struct AnchoredControl {
        QWidget *widget;
        QRect designGeometry;
        QSize containerDesignSize;
        Qt::Edges anchors;
    };

    void CreateFileRow();
    void CreateOutputSettings();
    void CreateButtonsAndMessages();
    void SetTabOrder();
    void ConnectHandlers();
    void CentreOnScreen();
    void Anchor(QWidget *widget, Qt::Edges anchors);
    void JobEnded(ExportWorker::Result result);
    void RestoreSettings();
    void SaveWindowSize() const;
    // Shows the single memo files box checked while the chosen form writes
    // every memo as a file of its own, and the user's own check otherwise.
    void ShowSingleMemosFixed(bool fixed);

    std::uint32_t ModeMask() const;
    std::uint32_t OptionFlags() const;
    varnex::ExportRequest BuildExportRequest() const;

    // The controls keep their component names, which are also their object
    // names (setObjectName), not the members' "camelBack_" form.
    // NOLINTBEGIN(readability-identifier-naming)
    QLabel *Label1 = nullptr;
    QLineEdit *EdtJVBFile = nullptr;
    QPushButton *BtnJVBFile = nullptr;
    QGroupBox *GbpOutputSettings = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLineEdit *EdtWritePath = nullptr;
    QPushButton *BtnWritePath = nullptr;
    std::array<QCheckBox *, 9> ChkMode{};  // ChkMode1 .. ChkMode9
    QRadioButton *RbtOutput1 = nullptr;
    QRadioButton *RbtOutput2 = nullptr;
    QRadioButton *RbtOutput3 = nullptr;
    QRadioButton *RbtOutput4 = nullptr;  // standard files
    QRadioButton *RbtOutput5 = nullptr;  // spreadsheet CSV
    QRadioButton *RbtOutput6 = nullptr;  // Excel workbook
    QCheckBox *ChkSingleMemos = nullptr;
    QCheckBox *ChkTarvicExtensions = nullptr;
    QCheckBox *ChkUtf8 = nullptr;  // texts as UTF-8; always enabled
    QPushButton *BtnExport = nullptr;
    QPushButton *BtnCancel = nullptr;
    QPushButton *BtnAbout = nullptr;
    QPushButton *BtnOpenFolder = nullptr;  // the output directory of the last job
    QGroupBox *GpbMessages = nullptr;
    MessagePane *RedMessages = nullptr;
    // NOLINTEND(readability-identifier-naming)

    std::vector<AnchoredControl> anchoredControls_;
    ExportRunner runExport_;
    ExportWorker worker_;
    QString jobOutputDirectory_;   // of the running or last job
    QString lastOutputDirectory_;  // of the job that wrote files last
    bool closeWhenJobEnds_ = false;
    // The user's check of ChkSingleMemos while the form shows it fixed.
    std::optional<bool> singleMemosChoice_;
};
