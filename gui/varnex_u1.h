// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The main window of varnex: choice of the backup file, the output directory,
// the modes, the output form and the memo options, the Export, Cancel and About
// buttons, the message pane that shows the job's messages and the status line
// that says how the job ended. The window is a view of the form model
// (gui/model): the model holds the choices, the enable rules, the job's life
// and the status; the window shows them and runs the job.
#pragma once

#include <QDialog>
#include <QRect>
#include <QSize>
#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "export_worker.h"
#include "file_names.h"
#include "form_model.h"
#include "varnex/export.h"

class MessagePane;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class StatusLine;

// A QDialog gives the window its default button; Enter presses Export
// wherever the focus is in the window, whatever the platform theme makes of
// Enter in a box (the window takes Enter before its controls do). No other
// button is ever the default. The window still behaves as a normal top-level
// window.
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
    // The same with the path's bytes, as the file system names the file.
    void OpenBackupFileBytes(const std::string &path);

    bool IsJobRunning() const;
    // What the status line says.
    QString StatusText() const;
    varnex::form::StatusKind StatusKind() const;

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
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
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
    void SetAccessibleNames();
    void Anchor(QWidget *widget, Qt::Edges anchors);
    // A design position in pixels at the window's font.
    QRect Scaled(const QRect &design) const;
    void JobEnded(const ExportWorker::Result &result);
    void ShowProgress();
    void RestoreSettings();
    void PlaceOnScreen();
    void SaveWindowPlacement() const;
    // The controls' choices into the model, the model's states onto the controls.
    // Each output form's radio button.
    std::array<std::pair<QRadioButton *, varnex::form::OutputForm>, 6> FormButtons() const;
    void ReadChoices();
    void ShowModel();
    void ShowStatus();
    void StartJob();
    // Closing while a job runs: true when the user agrees to stop it.
    bool AgreesToStopAndClose();
    void KeepRadioFocusOnTheChosenForm();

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
    StatusLine *StbStatus = nullptr;
    // NOLINTEND(readability-identifier-naming)

    std::vector<AnchoredControl> anchoredControls_;
    double scale_ = 1.0;  // the window's font against the design's
    varnex::form::FormModel model_;
    PathText backupFile_;
    PathText outputDirectory_;
    ExportRunner runExport_;
    ExportWorker worker_;
    QTimer progressTimer_;
    bool closeWhenJobEnds_ = false;
    bool placedWithFrame_ = false;
    bool showingModel_ = false;
};
