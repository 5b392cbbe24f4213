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
#include <vector>

#include "varnex/export.h"

class QCheckBox;
class QFileDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// A QDialog gives the window its default button (Enter presses Export) and
// lets Enter on a focused button press that button, as users of the organizer
// software expect; the window still behaves as a normal top-level window.
class TFrmMain : public QDialog {
    Q_OBJECT

public:
    // Runs one export job and delivers its messages to the sink.
    using ExportRunner = std::function<varnex::ExportOutcome(const varnex::ExportRequest &,
                                                             const varnex::MessageSink &)>;

    explicit TFrmMain(QWidget *parent = nullptr);

    // Replaces the job that Export starts (the decoder core by default).
    void SetExportRunner(ExportRunner runner);

public slots:
    void UpdateFormElements();
    void BtnExportClick();
    void BtnJVBFileClick();
    void BtnWritePathClick();
    void BtnAboutClick();
    void BtnCancelClick();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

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
    void AppendMessage(const QString &line);

    std::uint32_t ModeMask() const;
    std::uint32_t OptionFlags() const;
    varnex::ExportRequest BuildExportRequest() const;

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
    QCheckBox *ChkSingleMemos = nullptr;
    QCheckBox *ChkTarvicExtensions = nullptr;
    QCheckBox *ChkUtf8 = nullptr;  // texts as UTF-8; always enabled
    QPushButton *BtnExport = nullptr;
    QPushButton *BtnCancel = nullptr;
    QPushButton *BtnAbout = nullptr;
    QGroupBox *GpbMessages = nullptr;
    QPlainTextEdit *RedMessages = nullptr;
    QFileDialog *OpdJVBFile = nullptr;

    std::vector<AnchoredControl> anchoredControls_;
    ExportRunner runExport_;
};
