// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include "varnex_u1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>

#include "message_pane.h"
#include "status_line.h"
#include "varnex/version.h"
#include "window_settings.h"

namespace {

// The window's client area as designed; the controls' positions refer to it,
// and the window never gets smaller than this.
constexpr QSize kDesignClientSize(449, 407);

// The line height of the font the design's positions are made for; a font
// with higher lines scales them, a lower one keeps them.
constexpr double kDesignLineHeight = 13.0;
constexpr int kCaptionGap = 2;

// How often the progress bar follows the job.
constexpr int kProgressIntervalMs = 100;

// What the window remembers from one run of the program to the next.
constexpr char kSettingsOrganization[] = "Varnex";
constexpr char kSettingsApplication[] = "varnex";

QString BrowseForFolderTitle() {
    return TFrmMain::tr("Please select output directory:");
}

QByteArray ByteArrayOf(const std::string &bytes) {
    return {bytes.data(), static_cast<qsizetype>(bytes.size())};
}

std::string StringOf(const QByteArray &bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// The window's settings in QSettings: paths as text where the file system's
// decoding gives their bytes back, as bytes otherwise; sizes and positions
// that older versions kept as QSize and QPoint are read as well.
class QtSettingsStore : public varnex::form::SettingsStore {
public:
    QtSettingsStore()
        : settings_(QString::fromLatin1(kSettingsOrganization),
                    QString::fromLatin1(kSettingsApplication)) {}

    std::optional<std::string> Read(std::string_view key) const override {
        const QVariant value = settings_.value(KeyOf(key));
        switch (value.typeId()) {
            case QMetaType::UnknownType:
                return std::nullopt;
            case QMetaType::QSize: {
                const QSize size = value.toSize();
                return std::to_string(size.width()) + ' ' + std::to_string(size.height());
            }
            case QMetaType::QPoint: {
                const QPoint point = value.toPoint();
                return std::to_string(point.x()) + ' ' + std::to_string(point.y());
            }
            case QMetaType::QByteArray:
                return StringOf(value.toByteArray());
            default:
                return StringOf(QFile::encodeName(value.toString()));
        }
    }

    void Write(std::string_view key, const std::string &value) override {
        const QByteArray bytes = ByteArrayOf(value);
        const QString text = QFile::decodeName(bytes);
        if (QFile::encodeName(text) == bytes)
            settings_.setValue(KeyOf(key), text);
        else
            settings_.setValue(KeyOf(key), bytes);
    }

private:
    static QString KeyOf(std::string_view key) {
        return QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size()));
    }

    mutable QSettings settings_;
};

// The bytes of the one local file that a drag carries, or nothing. The URL's
// path is taken as bytes, so a name that is not UTF-8 keeps them.
std::string DraggedFile(const QMimeData *data) {
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().first();
    if (!url.isLocalFile()) return {};
    const std::string path =
        StringOf(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
    return varnex::form::DirectoryExists(path) ? std::string() : path;
}

// How much the design's positions grow for a font: as much as its lines are
// higher than the design's, and as much as the captions of the labels need to
// fit before the controls they lead to (in the user's language).
double DesignScale(const QFontMetrics &metrics) {
    const std::array<std::pair<QString, int>, 4> captionRooms = {{
        {TFrmMain::tr("&JVB file:"), 64 - 8},
        {TFrmMain::tr("&Output directory:"), 112 - 16},
        {TFrmMain::tr("Output modes:"), 112 - 16},
        {TFrmMain::tr("Output as:"), 82 - 16},
    }};
    double scale = std::max(1.0, metrics.height() / kDesignLineHeight);
    for (const auto &[caption, room] : captionRooms) {
        // A caption keeps a little gap to its control.
        const int width = metrics.size(Qt::TextShowMnemonic, caption).width() + kCaptionGap;
        scale = std::max(scale, static_cast<double>(width) / room);
    }
    return scale;
}

QString WithoutMnemonic(QString caption) {
    return caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove(QLatin1Char('&'))
        .replace(QStringLiteral("\x01"), QStringLiteral("&"));
}

// Where a control goes when its container has the given size: an edge named
// in the anchors keeps its distance to the same edge of the container.
QRect AnchoredGeometry(const QRect &design, const QSize &containerDesignSize,
                       const QSize &containerSize, Qt::Edges anchors) {
    const int grownWidth = containerSize.width() - containerDesignSize.width();
    const int grownHeight = containerSize.height() - containerDesignSize.height();
    QRect geometry = design;
    if (anchors.testFlag(Qt::RightEdge)) {
        if (anchors.testFlag(Qt::LeftEdge))
            geometry.setWidth(design.width() + grownWidth);
        else
            geometry.moveLeft(design.left() + grownWidth);
    }
    if (anchors.testFlag(Qt::BottomEdge)) {
        if (anchors.testFlag(Qt::TopEdge))
            geometry.setHeight(design.height() + grownHeight);
        else
            geometry.moveTop(design.top() + grownHeight);
    }
    return geometry;
}

QString AboutText() {
    return TFrmMain::tr(
               "Varnex v%1\n"
               "\n"
               "JVB backup conversion to TXT and CSV files\n"
               "by the Varnex project\n"
               "\n"
               "Window toolkit: Qt %2")
        .arg(QStringLiteral(VARNEX_DISPLAY_VERSION), QString::fromLatin1(qVersion()));
}

// What the window program contains and under which licences; the full texts
// stand beside the program (the packages' copyright file, the ZIP's
// THIRD-PARTY-NOTICES).
QString LicencesText() {
    return TFrmMain::tr(
               "Varnex is licensed under the Apache License, Version 2.0.\n"
               "\n"
               "It uses:\n"
               "Qt %1 (LGPL-3.0), the window toolkit\n"
               "libxlsxwriter (BSD-2-Clause), for Excel workbooks\n"
               "\n"
               "The licence texts come with Varnex: the copyright file of its\n"
               "packages, or THIRD-PARTY-NOTICES beside the program.")
        .arg(QString::fromLatin1(qVersion()));
}

}  // namespace

TFrmMain::TFrmMain(QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      runExport_(varnex::RunExport) {
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(QStringLiteral("Varnex"));
    // The desktop's font, and the design's positions grown with it.
    scale_ = DesignScale(fontMetrics());
    resize(Scaled({{0, 0}, kDesignClientSize}).size());
    setMinimumSize(size());

    setAcceptDrops(true);

    CreateFileRow();
    CreateOutputSettings();
    CreateButtonsAndMessages();
    SetTabOrder();
    SetAccessibleNames();
    RestoreSettings();
    ConnectHandlers();
    PlaceOnScreen();
    ShowModel();
    // Enter presses Export wherever the focus is: the window sees every key
    // before its controls do.
    QApplication::instance()->installEventFilter(this);
}

TFrmMain::~TFrmMain() {
    // The worker stops a running job when it goes; nothing of the job may
    // reach the window while it is taken apart.
    worker_.disconnect(this);
    if (worker_.IsRunning()) QApplication::restoreOverrideCursor();
}

void TFrmMain::SetExportRunner(ExportRunner runner) {
    runExport_ = std::move(runner);
}

QRect TFrmMain::Scaled(const QRect &design) const {
    const auto scaled = [this](int value) { return static_cast<int>(std::lround(value * scale_)); };
    return {scaled(design.x()), scaled(design.y()), scaled(design.width()),
            scaled(design.height())};
}

namespace {

template <typename Control>
Control *Place(Control *control, const char *name, const QRect &geometry) {
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(geometry);
    return control;
}

// Labels size themselves to their caption, so a font wider than the designed
// one never cuts a caption short.
QLabel *MakeLabel(QWidget *container, const char *name, const QString &caption,
                  const QRect &geometry) {
    auto *label = Place(new QLabel(caption, container), name, geometry);
    label->resize(std::max(geometry.width(), label->sizeHint().width()), geometry.height());
    return label;
}

// A label's mnemonic names the control it leads to; the underlined letter
// takes no room of its own.
void SetBuddy(QLabel *label, QWidget *buddy, int designWidth) {
    label->setBuddy(buddy);
    label->resize(std::max(designWidth, label->sizeHint().width()), label->height());
}

// Buttons never become the default by taking the focus: Enter is Export's.
QPushButton *MakeButton(QWidget *container, const char *name, const QString &caption,
                        const QRect &geometry) {
    auto *button = Place(new QPushButton(caption, container), name, geometry);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

void TFrmMain::CreateFileRow() {
    Label1 = MakeLabel(this, "Label1", tr("&JVB file:"), Scaled({8, 16, 43, 13}));
    EdtJVBFile = Place(new QLineEdit(this), "EdtJVBFile", Scaled({64, 13, 347, 21}));
    SetBuddy(Label1, EdtJVBFile, Scaled({8, 16, 43, 13}).width());
    // A file dropped on the box is taken by the window, like one dropped
    // anywhere else on it.
    EdtJVBFile->setAcceptDrops(false);
    Anchor(EdtJVBFile, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);
    BtnJVBFile = MakeButton(this, "BtnJVBFile", QStringLiteral("..."), Scaled({417, 11, 25, 25}));
    Anchor(BtnJVBFile, Qt::TopEdge | Qt::RightEdge);
}

void TFrmMain::CreateOutputSettings() {
    GbpOutputSettings = Place(new QGroupBox(tr("Output settings"), this), "GbpOutputSettings",
                              Scaled({6, 42, 435, 246}));
    Anchor(GbpOutputSettings, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);
    QGroupBox *group = GbpOutputSettings;

    Label2 = MakeLabel(group, "Label2", tr("&Output directory:"), Scaled({16, 24, 84, 13}));
    Label3 = MakeLabel(group, "Label3", tr("Output modes:"), Scaled({16, 56, 72, 13}));
    Label4 = MakeLabel(group, "Label4", tr("Output as:"), Scaled({16, 136, 52, 13}));

    EdtWritePath = Place(new QLineEdit(group), "EdtWritePath", Scaled({112, 21, 273, 21}));
    SetBuddy(Label2, EdtWritePath, Scaled({16, 24, 84, 13}).width());
    Anchor(EdtWritePath, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);
    BtnWritePath =
        MakeButton(group, "BtnWritePath", QStringLiteral("..."), Scaled({391, 19, 27, 25}));
    Anchor(BtnWritePath, Qt::TopEdge | Qt::RightEdge);

    // Three columns of three; the tag is the mode's number as users count them.
    const std::array<QString, 9> modeCaptions = {tr("Scheduler"), tr("Todo"),     tr("Reminder"),
                                                 tr("Business"),  tr("Personal"), tr("Contacts"),
                                                 tr("Memo"),      tr("Sketch"),   tr("Expense")};
    constexpr std::array<int, 3> kColumnLeft = {112, 221, 332};
    constexpr std::array<int, 3> kColumnWidth = {105, 105, 80};
    constexpr std::array<int, 3> kRowTop = {55, 78, 101};
    for (std::size_t index = 0; index < ChkMode.size(); ++index) {
        const std::size_t column = index / 3;
        const std::string name = "ChkMode" + std::to_string(index + 1);
        ChkMode[index] =
            Place(new QCheckBox(modeCaptions[index], group), name.c_str(),
                  Scaled({kColumnLeft[column], kRowTop[index % 3], kColumnWidth[column], 17}));
        ChkMode[index]->setProperty("tag", static_cast<int>(index + 1));
    }

    RbtOutput1 = Place(new QRadioButton(tr("Peltora CSV files"), group), "RbtOutput1",
                       Scaled({82, 135, 113, 17}));
    RbtOutput2 = Place(new QRadioButton(tr("Excel CSV files"), group), "RbtOutput2",
                       Scaled({208, 135, 112, 17}));
    RbtOutput3 =
        Place(new QRadioButton(tr("TXT files"), group), "RbtOutput3", Scaled({332, 135, 80, 17}));
    // The UTF-8 forms that today's calendars, address books and spreadsheets
    // import, on a second row below the organizer's own forms.
    RbtOutput4 = Place(new QRadioButton(tr("Standard files"), group), "RbtOutput4",
                       Scaled({82, 158, 113, 17}));
    RbtOutput5 = Place(new QRadioButton(tr("Spreadsheet CSV"), group), "RbtOutput5",
                       Scaled({208, 158, 112, 17}));
    // "Excel workbook" does not fit beside the column's edge at the smallest
    // window size; the tip names it in full.
    RbtOutput6 =
        Place(new QRadioButton(tr("Workbook"), group), "RbtOutput6", Scaled({332, 158, 80, 17}));
    RbtOutput6->setToolTip(tr("One Excel workbook (.xlsx) with a sheet per spreadsheet CSV file"));

    ChkSingleMemos = Place(new QCheckBox(tr("Extract Memos as single files"), group),
                           "ChkSingleMemos", Scaled({16, 195, 201, 17}));
    ChkTarvicExtensions =
        Place(new QCheckBox(tr("Correct file extension of Tarvic programs"), group),
              "ChkTarvicExtensions", Scaled({16, 218, 257, 17}));
    ChkUtf8 = Place(new QCheckBox(tr("Write texts as UTF-8"), group), "ChkUtf8",
                    Scaled({280, 195, 145, 17}));

    // Like labels, check boxes and radio buttons grow to fit their caption
    // when the font is wider than the designed one.
    for (QAbstractButton *choice : group->findChildren<QAbstractButton *>()) {
        if (qobject_cast<QPushButton *>(choice) != nullptr) continue;
        choice->resize(std::max(choice->width(), choice->sizeHint().width()), choice->height());
    }
}

void TFrmMain::CreateButtonsAndMessages() {
    BtnExport = MakeButton(this, "BtnExport", tr("E&xport"), Scaled({345, 374, 96, 25}));
    BtnExport->setDefault(true);
    Anchor(BtnExport, Qt::RightEdge | Qt::BottomEdge);
    BtnCancel = MakeButton(this, "BtnCancel", tr("Cancel"), Scaled({8, 374, 75, 25}));
    Anchor(BtnCancel, Qt::LeftEdge | Qt::BottomEdge);
    BtnAbout = MakeButton(this, "BtnAbout", tr("About"), Scaled({89, 374, 75, 25}));
    Anchor(BtnAbout, Qt::LeftEdge | Qt::BottomEdge);
    BtnOpenFolder =
        MakeButton(this, "BtnOpenFolder", tr("Open Folder"), Scaled({243, 374, 96, 25}));
    Anchor(BtnOpenFolder, Qt::RightEdge | Qt::BottomEdge);

    GpbMessages =
        Place(new QGroupBox(tr("Messages"), this), "GpbMessages", Scaled({8, 295, 433, 69}));
    Anchor(GpbMessages, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);

    // The pane above, the status line below it, both inside the group.
    RedMessages = Place(new MessagePane(GpbMessages), "RedMessages", Scaled({14, 18, 408, 28}));
    RedMessages->setTabChangesFocus(true);
    RedMessages->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RedMessages->setFrameShape(QFrame::NoFrame);
    QPalette paneColours = RedMessages->palette();
    paneColours.setColor(QPalette::Base, paneColours.color(QPalette::Button));
    RedMessages->setPalette(paneColours);
    Anchor(RedMessages, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);

    StbStatus = Place(new StatusLine(GpbMessages), "StbStatus", Scaled({14, 48, 408, 16}));
    Anchor(StbStatus, Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge);
}

void TFrmMain::SetTabOrder() {
    const std::vector<QWidget *> order = {
        EdtJVBFile, BtnJVBFile,     EdtWritePath,        BtnWritePath, ChkMode[0],    ChkMode[1],
        ChkMode[2], ChkMode[3],     ChkMode[4],          ChkMode[5],   ChkMode[6],    ChkMode[7],
        ChkMode[8], RbtOutput1,     RbtOutput2,          RbtOutput3,   RbtOutput4,    RbtOutput5,
        RbtOutput6, ChkSingleMemos, ChkTarvicExtensions, ChkUtf8,      BtnOpenFolder, BtnExport,
        BtnCancel,  BtnAbout,       RedMessages};
    for (std::size_t index = 1; index < order.size(); ++index)
        setTabOrder(order[index - 1], order[index]);
}

void TFrmMain::SetAccessibleNames() {
    EdtJVBFile->setAccessibleName(tr("JVB file"));
    BtnJVBFile->setAccessibleName(tr("Choose the JVB file"));
    BtnJVBFile->setToolTip(tr("Choose the JVB file"));
    EdtWritePath->setAccessibleName(tr("Output directory"));
    BtnWritePath->setAccessibleName(tr("Choose the output directory"));
    BtnWritePath->setToolTip(tr("Choose the output directory"));
    RedMessages->setAccessibleName(tr("Messages"));
    GbpOutputSettings->setAccessibleName(WithoutMnemonic(GbpOutputSettings->title()));
    GpbMessages->setAccessibleName(WithoutMnemonic(GpbMessages->title()));
    for (QAbstractButton *button : findChildren<QAbstractButton *>())
        if (button->accessibleName().isEmpty())
            button->setAccessibleName(WithoutMnemonic(button->text()));
}

void TFrmMain::RestoreSettings() {
    const varnex::form::KeptSettings kept = varnex::form::ReadKeptSettings(QtSettingsStore());
    outputDirectory_.Set(kept.outputDirectory);
    EdtWritePath->setText(outputDirectory_.Shown());
}

void TFrmMain::PlaceOnScreen() {
    const QScreen *desktop = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    if (desktop == nullptr) return;
    const QRect available = desktop->availableGeometry();
    // The frame's size is known once the window is shown; until then none.
    const QSize frameExtra = isVisible() ? frameGeometry().size() - size() : QSize(0, 0);
    const varnex::form::Placement placement = varnex::form::PlaceWindow(
        varnex::form::ReadKeptSettings(QtSettingsStore()), {minimumWidth(), minimumHeight()},
        {frameExtra.width(), frameExtra.height()},
        {available.x(), available.y(), available.width(), available.height()});
    resize(placement.clientSize.width, placement.clientSize.height);
    move(placement.framePosition.x, placement.framePosition.y);
}

void TFrmMain::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Once the frame is known, the window is kept within the screen with it.
    if (!placedWithFrame_ && frameGeometry().size() != size()) {
        placedWithFrame_ = true;
        const QRect available = screen() != nullptr ? screen()->availableGeometry() : QRect();
        if (!available.contains(frameGeometry())) PlaceOnScreen();
    }
}

void TFrmMain::SaveWindowPlacement() const {
    QtSettingsStore store;
    varnex::form::KeepWindowPlacement(store, {width(), height()}, {pos().x(), pos().y()});
}

void TFrmMain::ConnectHandlers() {
    connect(BtnJVBFile, &QPushButton::clicked, this, &TFrmMain::BtnJVBFileClick);
    connect(EdtJVBFile, &QLineEdit::textChanged, this, &TFrmMain::UpdateFormElements);
    connect(EdtWritePath, &QLineEdit::textChanged, this, &TFrmMain::UpdateFormElements);
    connect(BtnWritePath, &QPushButton::clicked, this, &TFrmMain::BtnWritePathClick);
    // Toggled rather than clicked: the enabled states follow a box's state
    // however it changes.
    for (QCheckBox *box : ChkMode)
        connect(box, &QCheckBox::toggled, this, &TFrmMain::UpdateFormElements);
    for (QRadioButton *button :
         {RbtOutput1, RbtOutput2, RbtOutput3, RbtOutput4, RbtOutput5, RbtOutput6})
        connect(button, &QRadioButton::toggled, this, &TFrmMain::UpdateFormElements);
    for (QCheckBox *box : {ChkSingleMemos, ChkTarvicExtensions, ChkUtf8})
        connect(box, &QCheckBox::toggled, this, &TFrmMain::UpdateFormElements);
    connect(BtnExport, &QPushButton::clicked, this, &TFrmMain::BtnExportClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TFrmMain::BtnCancelClick);
    connect(BtnAbout, &QPushButton::clicked, this, &TFrmMain::BtnAboutClick);
    connect(BtnOpenFolder, &QPushButton::clicked, this, &TFrmMain::BtnOpenFolderClick);
    connect(&worker_, &ExportWorker::MessageArrived, this, &TFrmMain::AddMessageLine);
    connect(&worker_, &ExportWorker::JobEnded, this, &TFrmMain::JobEnded);
    progressTimer_.setInterval(kProgressIntervalMs);
    connect(&progressTimer_, &QTimer::timeout, this, &TFrmMain::ShowProgress);
}

void TFrmMain::Anchor(QWidget *widget, Qt::Edges anchors) {
    // Called while the controls are built: every container still has its
    // designed size.
    anchoredControls_.push_back(
        {widget, widget->geometry(), widget->parentWidget()->size(), anchors});
}

void TFrmMain::resizeEvent(QResizeEvent *event) {
    QDialog::resizeEvent(event);
    // Containers come before their controls in the list, so each control sees
    // its container's new size.
    for (const AnchoredControl &control : anchoredControls_) {
        control.widget->setGeometry(
            AnchoredGeometry(control.designGeometry, control.containerDesignSize,
                             control.widget->parentWidget()->size(), control.anchors));
    }
}

bool TFrmMain::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return QDialog::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    const auto *widget = static_cast<QWidget *>(watched);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const bool modified =
        (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
    // Enter in the window (not in a dialog or a list that pops up from it)
    // presses Export, and does nothing while a job runs.
    if (!enter || modified || widget->window() != this) return QDialog::eventFilter(watched, event);
    if (!worker_.IsRunning() && BtnExport->isEnabled()) BtnExport->click();
    return true;
}

void TFrmMain::keyPressEvent(QKeyEvent *event) {
    // Escape would close a dialog; this window closes only by Cancel or its
    // title bar.
    if (event->matches(QKeySequence::Cancel)) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TFrmMain::AgreesToStopAndClose() {
    QMessageBox question(QMessageBox::Question, windowTitle(), tr("Stop the export and close?"),
                         QMessageBox::Yes | QMessageBox::No, this);
    question.setObjectName(QStringLiteral("StopAndCloseBox"));
    question.setInformativeText(
        tr("The files written so far are kept; the backup itself is never changed."));
    question.setDefaultButton(QMessageBox::No);
    return question.exec() == QMessageBox::Yes;
}

void TFrmMain::closeEvent(QCloseEvent *event) {
    // A running job stops after its current record, with its files closed;
    // the window closes when the job has ended.
    if (worker_.IsRunning()) {
        event->ignore();
        if (closeWhenJobEnds_ || !AgreesToStopAndClose()) return;
        // The job may have ended while the question was shown.
        if (!worker_.IsRunning()) {
            close();
            return;
        }
        closeWhenJobEnds_ = true;
        model_.StopPressed();
        worker_.RequestStop();
        ShowModel();
        return;
    }
    SaveWindowPlacement();
    QDialog::closeEvent(event);
}

void TFrmMain::dragEnterEvent(QDragEnterEvent *event) {
    if (!DraggedFile(event->mimeData()).empty()) event->acceptProposedAction();
}

void TFrmMain::dropEvent(QDropEvent *event) {
    const std::string path = DraggedFile(event->mimeData());
    if (path.empty()) return;
    event->acceptProposedAction();
    OpenBackupFileBytes(path);
}

std::array<std::pair<QRadioButton *, varnex::form::OutputForm>, 6> TFrmMain::FormButtons() const {
    using varnex::form::OutputForm;
    return {{{RbtOutput1, OutputForm::PeltoraCsv},
             {RbtOutput2, OutputForm::ExcelCsv},
             {RbtOutput3, OutputForm::Txt},
             {RbtOutput4, OutputForm::StandardFiles},
             {RbtOutput5, OutputForm::SpreadsheetCsv},
             {RbtOutput6, OutputForm::Workbook}}};
}

void TFrmMain::ReadChoices() {
    varnex::form::FormChoices &choices = model_.Choices();
    // The memo box shows a fixed check while standard files were the form,
    // and the user's own check otherwise.
    const bool memoBoxShowsTheUsersCheck = choices.form != varnex::form::OutputForm::StandardFiles;
    choices.backupFile = backupFile_.TextChanged(EdtJVBFile->text());
    choices.outputDirectory = outputDirectory_.TextChanged(EdtWritePath->text());
    for (std::size_t index = 0; index < ChkMode.size(); ++index)
        choices.modes[index] = ChkMode[index]->isChecked();
    const auto forms = FormButtons();
    for (const auto &[button, form] : forms)
        if (button->isChecked()) choices.form = form;
    if (memoBoxShowsTheUsersCheck) choices.singleMemos = ChkSingleMemos->isChecked();
    choices.tarvicExtensions = ChkTarvicExtensions->isChecked();
    choices.utf8 = ChkUtf8->isChecked();
}

void TFrmMain::ShowModel() {
    // Setting the controls below is no choice of the user's.
    showingModel_ = true;
    const varnex::form::FormChoices &choices = model_.Choices();
    const varnex::form::ControlStates states = model_.Controls();
    for (std::size_t index = 0; index < ChkMode.size(); ++index) {
        const QSignalBlocker quiet(ChkMode[index]);
        ChkMode[index]->setChecked(choices.modes[index]);
    }
    const auto forms = FormButtons();
    for (const auto &[button, form] : forms) {
        const QSignalBlocker quiet(button);
        if (form == choices.form) button->setChecked(true);
    }
    {
        const QSignalBlocker quiet(ChkSingleMemos);
        ChkSingleMemos->setChecked(states.singleMemosChecked);
        ChkSingleMemos->setEnabled(states.singleMemosEnabled);
    }
    {
        const QSignalBlocker quiet(ChkTarvicExtensions);
        ChkTarvicExtensions->setChecked(choices.tarvicExtensions);
        ChkTarvicExtensions->setEnabled(states.tarvicExtensionsEnabled);
    }
    {
        const QSignalBlocker quiet(ChkUtf8);
        ChkUtf8->setChecked(choices.utf8);
    }
    KeepRadioFocusOnTheChosenForm();
    BtnExport->setText(states.exportSaysStop ? tr("&Stop") : tr("E&xport"));
    BtnExport->setAccessibleName(WithoutMnemonic(BtnExport->text()));
    BtnExport->setEnabled(states.exportEnabled);
    BtnOpenFolder->setEnabled(states.openFolderEnabled);
    ShowStatus();
    showingModel_ = false;
}

void TFrmMain::KeepRadioFocusOnTheChosenForm() {
    // Tab reaches the chosen form only; the arrow keys move among the forms.
    for (QRadioButton *button :
         {RbtOutput1, RbtOutput2, RbtOutput3, RbtOutput4, RbtOutput5, RbtOutput6})
        button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

namespace {

QString StatusTextOf(const varnex::form::Status &status) {
    using varnex::form::StatusReason;
    switch (status.reason) {
        case StatusReason::None:
            return {};
        case StatusReason::Running:
            return TFrmMain::tr("Exporting...");
        case StatusReason::Done:
            return TFrmMain::tr("Done.");
        case StatusReason::DoneWithOutputFailed:
            return status.problems == 1
                       ? TFrmMain::tr(
                             "Done with 1 warning: some files were not written \u2014 "
                             "nothing was changed in the backup")
                       : TFrmMain::tr(
                             "Done with %1 warnings: some files were not written \u2014 "
                             "nothing was changed in the backup")
                             .arg(status.problems);
        case StatusReason::DoneWithDataLost:
            return status.problems == 1
                       ? TFrmMain::tr(
                             "Done with 1 warning: some records were not converted "
                             "whole \u2014 nothing was changed in the backup")
                       : TFrmMain::tr(
                             "Done with %1 warnings: some records were not converted "
                             "whole \u2014 nothing was changed in the backup")
                             .arg(status.problems);
        case StatusReason::NoDataItem:
            return TFrmMain::tr("Nothing converted: the backup holds no data of the chosen modes.");
        case StatusReason::NotSupported:
            return TFrmMain::tr("Nothing converted: this backup file is not supported.");
        case StatusReason::BackupNotOpened:
            return TFrmMain::tr("Nothing converted: the backup file could not be opened.");
        case StatusReason::TruncatedBackup:
            return TFrmMain::tr(
                "Stopped early: the backup file ends inside a register; the files written so "
                "far are kept.");
        case StatusReason::Stopped:
            return TFrmMain::tr("Stopped.");
        case StatusReason::StoppedInRegister:
            return TFrmMain::tr("Stopped in %1 register %2.")
                .arg(TFrmMain::tr(varnex::form::EnglishModeCaption(status.modeIndex).data()))
                .arg(status.registerNumber);
        case StatusReason::Failed:
            return status.detail.empty() ? TFrmMain::tr("The export failed.")
                                         : TFrmMain::tr("The export failed: %1")
                                               .arg(QString::fromLocal8Bit(status.detail.c_str()));
        case StatusReason::OpenFolderFailed:
            return TFrmMain::tr("The folder could not be opened: %1").arg(ShownPath(status.detail));
    }
    return {};
}

}  // namespace

void TFrmMain::ShowStatus() {
    const varnex::form::Status &status = model_.CurrentStatus();
    StbStatus->Show(status.kind, StatusTextOf(status));
    StbStatus->ShowProgress(model_.Controls().progressVisible ? model_.ProgressPermille() : -1);
}

void TFrmMain::ShowProgress() {
    if (const std::optional<varnex::ExportProgress> progress = worker_.LatestProgress())
        model_.JobProgress(*progress);
    if (model_.State() != varnex::form::JobState::Idle)
        StbStatus->ShowProgress(model_.ProgressPermille());
}

void TFrmMain::UpdateFormElements() {
    if (showingModel_) return;
    ReadChoices();
    ShowModel();
}

void TFrmMain::BtnExportClick() {
    if (worker_.IsRunning()) {
        // Export says "Stop" while the job runs.
        model_.StopPressed();
        worker_.RequestStop();
        ShowModel();
        return;
    }
    StartJob();
}

void TFrmMain::StartJob() {
    ReadChoices();
    if (!model_.ExportPressed(varnex::form::FileSize(model_.Choices().backupFile))) return;
    RedMessages->Clear();
    QtSettingsStore store;
    varnex::form::KeepOutputDirectory(store, model_.Choices().outputDirectory);
    worker_.Start(runExport_, model_.Request(varnex::RegionalSettings::FromProcessLocale()));
    QApplication::setOverrideCursor(Qt::BusyCursor);
    progressTimer_.start();
    ShowModel();
}

void TFrmMain::AddMessageLine(const QString &line) {
    RedMessages->AddLine(line);
}

void TFrmMain::JobEnded(const ExportWorker::Result &result) {
    // A truncated backup ends the job after its message; the message stays in
    // the pane and the window stays usable.
    RedMessages->Flush();
    progressTimer_.stop();
    QApplication::restoreOverrideCursor();
    if (result.lastProgress) model_.JobProgress(*result.lastProgress);
    model_.JobEnded(result.end);
    ShowModel();
    emit ExportFinished();
    if (closeWhenJobEnds_) close();
}

bool TFrmMain::IsJobRunning() const {
    return worker_.IsRunning();
}

QString TFrmMain::StatusText() const {
    return StbStatus->Text();
}

varnex::form::StatusKind TFrmMain::StatusKind() const {
    return StbStatus->Kind();
}

void TFrmMain::OpenBackupFile(const QString &path) {
    OpenBackupFileBytes(FileSystemBytes(path));
}

void TFrmMain::OpenBackupFileBytes(const std::string &path) {
    backupFile_.Set(path);
    EdtJVBFile->setText(backupFile_.Shown());
    UpdateFormElements();
}

void TFrmMain::BtnOpenFolderClick() {
    const std::string &folder = model_.FolderToOpen();
    const QString path = QDir(QFile::decodeName(ByteArrayOf(folder))).absolutePath();
    if (!varnex::form::DirectoryExists(folder) ||
        !QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        model_.OpenFolderFailed();
    ShowModel();
}

void TFrmMain::BtnJVBFileClick() {
    // A dialog of its own for every use: nothing of it (such as the
    // completion list of its name box) outlives the choice.
    // The dialog keeps its component name, which is also its object name.
    QFileDialog OpdJVBFile(this);  // NOLINT(readability-identifier-naming)
    OpdJVBFile.setObjectName(QStringLiteral("OpdJVBFile"));
    OpdJVBFile.setFileMode(QFileDialog::ExistingFile);
    OpdJVBFile.setAcceptMode(QFileDialog::AcceptOpen);
    OpdJVBFile.setNameFilters({tr("Organizer backups (*.jvb *.JVB)"), tr("All files (*)")});
    QtSettingsStore store;
    if (!EdtJVBFile->text().isEmpty()) {
        OpdJVBFile.selectFile(EdtJVBFile->text());
    } else {
        const std::string folder = varnex::form::ReadKeptSettings(store).openFolder;
        if (!folder.empty() && varnex::form::DirectoryExists(folder))
            OpdJVBFile.setDirectory(QFile::decodeName(ByteArrayOf(folder)));
    }
    if (OpdJVBFile.exec() != QDialog::Accepted) return;
    const QStringList chosen = OpdJVBFile.selectedFiles();
    if (chosen.isEmpty()) return;
    const std::string path = FileSystemBytes(chosen.first());
    varnex::form::KeepOpenFolder(store, std::filesystem::path(path).parent_path().string());
    OpenBackupFileBytes(path);
}

void TFrmMain::BtnWritePathClick() {
    QFileDialog browser(this, BrowseForFolderTitle());
    browser.setObjectName(QStringLiteral("BrowseForFolder"));
    browser.setFileMode(QFileDialog::Directory);
    browser.setOption(QFileDialog::ShowDirsOnly);
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    browser.setDirectory(QDir(desktop).exists() ? desktop : QDir::homePath());
    if (browser.exec() == QDialog::Accepted && !browser.selectedFiles().isEmpty()) {
        outputDirectory_.Set(FileSystemBytes(browser.selectedFiles().first()));
        EdtWritePath->setText(outputDirectory_.Shown());
    }
    UpdateFormElements();
}

void TFrmMain::BtnAboutClick() {
    QMessageBox about(QMessageBox::Information, tr("About Varnex"), AboutText(), QMessageBox::Ok,
                      this);
    about.setObjectName(QStringLiteral("AboutBox"));
    // Closing the box (Escape, the title bar) is OK, also beside a second button.
    about.setEscapeButton(QMessageBox::Ok);
    QPushButton *licences = about.addButton(tr("Licences"), QMessageBox::HelpRole);
    licences->setObjectName(QStringLiteral("BtnLicences"));
    connect(licences, &QPushButton::clicked, &about, [&about] {
        QMessageBox box(QMessageBox::Information, tr("Licences"), LicencesText(), QMessageBox::Ok,
                        &about);
        box.setObjectName(QStringLiteral("LicencesBox"));
        box.exec();
    });
    about.exec();
}

void TFrmMain::BtnCancelClick() {
    close();
}
