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
#include <string>
#include <utility>

#include "message_pane.h"
#include "varnex/version.h"

namespace {

// The window's client area as designed; the controls' positions refer to it,
// and the window never gets smaller than this.
constexpr QSize kDesignClientSize(449, 407);

constexpr char kBrowseForFolderTitle[] = "Please select output directory:";

// What the window remembers from one run of the program to the next.
constexpr char kSettingsOrganization[] = "Varnex";
constexpr char kSettingsApplication[] = "varnex";
constexpr char kOpenFolderKey[] = "window/openFolder";
constexpr char kOutputDirectoryKey[] = "window/outputDirectory";
constexpr char kWindowSizeKey[] = "window/size";

QSettings WindowSettings() {
    return QSettings(QString::fromLatin1(kSettingsOrganization),
                     QString::fromLatin1(kSettingsApplication));
}

// The one local file that a drag carries, or an empty text.
QString DraggedFile(const QMimeData *data) {
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().first();
    if (!url.isLocalFile()) return {};
    const QString path = url.toLocalFile();
    return QFileInfo(path).isDir() ? QString() : path;
}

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
    return QStringLiteral("Varnex v" VARNEX_DISPLAY_VERSION
                          "\n\n"
                          "JVB backup conversion to TXT and CSV files\n"
                          "by the Varnex project\n"
                          "\n"
                          "Window toolkit: Qt %1")
        .arg(QString::fromLatin1(qVersion()));
}

// What the window program contains and under which licences; the full texts
// stand beside the program (the packages' copyright file, the ZIP's
// THIRD-PARTY-NOTICES).
QString LicencesText() {
    return QStringLiteral(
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
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    resize(kDesignClientSize);
    setMinimumSize(kDesignClientSize);

    setAcceptDrops(true);

    CreateFileRow();
    CreateOutputSettings();
    CreateButtonsAndMessages();
    SetTabOrder();
    RestoreSettings();
    ConnectHandlers();
    CentreOnScreen();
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

void TFrmMain::CreateFileRow() {
    Label1 = MakeLabel(this, "Label1", tr("JVB file:"), {8, 16, 43, 13});
    EdtJVBFile = Place(new QLineEdit(this), "EdtJVBFile", {64, 13, 347, 21});
    // A file dropped on the box is taken by the window, like one dropped
    // anywhere else on it.
    EdtJVBFile->setAcceptDrops(false);
    Anchor(EdtJVBFile, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);
    BtnJVBFile =
        Place(new QPushButton(QStringLiteral("..."), this), "BtnJVBFile", {417, 11, 25, 25});
    Anchor(BtnJVBFile, Qt::TopEdge | Qt::RightEdge);
}

void TFrmMain::CreateOutputSettings() {
    GbpOutputSettings =
        Place(new QGroupBox(tr("Output settings"), this), "GbpOutputSettings", {6, 42, 435, 246});
    Anchor(GbpOutputSettings, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);
    QGroupBox *group = GbpOutputSettings;

    Label2 = MakeLabel(group, "Label2", tr("Output directory:"), {16, 24, 84, 13});
    Label3 = MakeLabel(group, "Label3", tr("Output modes:"), {16, 56, 72, 13});
    Label4 = MakeLabel(group, "Label4", tr("Output as:"), {16, 136, 52, 13});

    EdtWritePath = Place(new QLineEdit(group), "EdtWritePath", {112, 21, 273, 21});
    Anchor(EdtWritePath, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);
    BtnWritePath =
        Place(new QPushButton(QStringLiteral("..."), group), "BtnWritePath", {391, 19, 27, 25});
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
        ChkMode[index] = Place(new QCheckBox(modeCaptions[index], group), name.c_str(),
                               {kColumnLeft[column], kRowTop[index % 3], kColumnWidth[column], 17});
        ChkMode[index]->setProperty("tag", static_cast<int>(index + 1));
    }
    ChkMode[6]->setChecked(true);  // Memo

    RbtOutput1 =
        Place(new QRadioButton(tr("Peltora CSV files"), group), "RbtOutput1", {82, 135, 113, 17});
    RbtOutput2 =
        Place(new QRadioButton(tr("Excel CSV files"), group), "RbtOutput2", {208, 135, 112, 17});
    RbtOutput3 = Place(new QRadioButton(tr("TXT files"), group), "RbtOutput3", {332, 135, 80, 17});
    RbtOutput3->setChecked(true);
    // The UTF-8 forms that today's calendars, address books and spreadsheets
    // import, on a second row below the organizer's own forms.
    RbtOutput4 =
        Place(new QRadioButton(tr("Standard files"), group), "RbtOutput4", {82, 158, 113, 17});
    RbtOutput5 =
        Place(new QRadioButton(tr("Spreadsheet CSV"), group), "RbtOutput5", {208, 158, 112, 17});
    // "Excel workbook" does not fit beside the column's edge at the smallest
    // window size; the tip names it in full.
    RbtOutput6 = Place(new QRadioButton(tr("Workbook"), group), "RbtOutput6", {332, 158, 80, 17});
    RbtOutput6->setToolTip(tr("One Excel workbook (.xlsx) with a sheet per spreadsheet CSV file"));

    ChkSingleMemos = Place(new QCheckBox(tr("Extract Memos as single files"), group),
                           "ChkSingleMemos", {16, 195, 201, 17});
    ChkSingleMemos->setChecked(true);
    ChkTarvicExtensions =
        Place(new QCheckBox(tr("Correct file extension of Tarvic programs"), group),
              "ChkTarvicExtensions", {16, 218, 257, 17});
    ChkTarvicExtensions->setChecked(true);
    ChkUtf8 =
        Place(new QCheckBox(tr("Write texts as UTF-8"), group), "ChkUtf8", {280, 195, 145, 17});

    // Like labels, check boxes and radio buttons grow to fit their caption
    // when the font is wider than the designed one.
    for (QAbstractButton *choice : group->findChildren<QAbstractButton *>()) {
        if (qobject_cast<QPushButton *>(choice) != nullptr) continue;
        choice->resize(std::max(choice->width(), choice->sizeHint().width()), choice->height());
    }
}

void TFrmMain::CreateButtonsAndMessages() {
    BtnExport = Place(new QPushButton(tr("Export"), this), "BtnExport", {345, 374, 96, 25});
    BtnExport->setDefault(true);
    BtnExport->setEnabled(false);
    Anchor(BtnExport, Qt::RightEdge | Qt::BottomEdge);
    BtnCancel = Place(new QPushButton(tr("Cancel"), this), "BtnCancel", {8, 374, 75, 25});
    Anchor(BtnCancel, Qt::LeftEdge | Qt::BottomEdge);
    BtnAbout = Place(new QPushButton(tr("About"), this), "BtnAbout", {89, 374, 75, 25});
    Anchor(BtnAbout, Qt::LeftEdge | Qt::BottomEdge);
    BtnOpenFolder =
        Place(new QPushButton(tr("Open Folder"), this), "BtnOpenFolder", {243, 374, 96, 25});
    BtnOpenFolder->setEnabled(false);  // until a job has written files
    Anchor(BtnOpenFolder, Qt::RightEdge | Qt::BottomEdge);

    GpbMessages = Place(new QGroupBox(tr("Messages"), this), "GpbMessages", {8, 295, 433, 69});
    Anchor(GpbMessages, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);

    RedMessages = Place(new MessagePane(GpbMessages), "RedMessages", {14, 20, 408, 40});
    RedMessages->setReadOnly(true);
    RedMessages->setTabChangesFocus(true);
    RedMessages->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RedMessages->setFrameShape(QFrame::NoFrame);
    QPalette paneColours = RedMessages->palette();
    paneColours.setColor(QPalette::Base, paneColours.color(QPalette::Button));
    RedMessages->setPalette(paneColours);
    Anchor(RedMessages, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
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

void TFrmMain::RestoreSettings() {
    const QSettings settings = WindowSettings();
    EdtWritePath->setText(settings.value(QString::fromLatin1(kOutputDirectoryKey)).toString());
    const QSize size = settings.value(QString::fromLatin1(kWindowSizeKey)).toSize();
    if (size.isValid()) resize(size.expandedTo(minimumSize()));
}

void TFrmMain::SaveWindowSize() const {
    WindowSettings().setValue(QString::fromLatin1(kWindowSizeKey), size());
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
    connect(ChkSingleMemos, &QCheckBox::toggled, this, &TFrmMain::UpdateFormElements);
    connect(ChkTarvicExtensions, &QCheckBox::toggled, this, &TFrmMain::UpdateFormElements);
    connect(BtnExport, &QPushButton::clicked, this, &TFrmMain::BtnExportClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TFrmMain::BtnCancelClick);
    connect(BtnAbout, &QPushButton::clicked, this, &TFrmMain::BtnAboutClick);
    connect(BtnOpenFolder, &QPushButton::clicked, this, &TFrmMain::BtnOpenFolderClick);
    connect(&worker_, &ExportWorker::MessageArrived, this, &TFrmMain::AddMessageLine);
    connect(&worker_, &ExportWorker::JobEnded, this, &TFrmMain::JobEnded);
}

void TFrmMain::CentreOnScreen() {
    const QScreen *desktop = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    if (desktop == nullptr) return;
    const QRect available = desktop->availableGeometry();
    move(available.center() - QPoint(width() / 2, height() / 2));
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

void TFrmMain::keyPressEvent(QKeyEvent *event) {
    // Escape would close a dialog; this window closes only by Cancel or its
    // title bar.
    if (event->matches(QKeySequence::Cancel)) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFrmMain::closeEvent(QCloseEvent *event) {
    // A running job stops after its current record, with its files closed;
    // the window closes when the job has ended.
    if (worker_.IsRunning()) {
        closeWhenJobEnds_ = true;
        worker_.RequestStop();
        event->ignore();
        return;
    }
    SaveWindowSize();
    QDialog::closeEvent(event);
}

void TFrmMain::dragEnterEvent(QDragEnterEvent *event) {
    if (!DraggedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TFrmMain::dropEvent(QDropEvent *event) {
    const QString path = DraggedFile(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    OpenBackupFile(QDir::toNativeSeparators(path));
}

void TFrmMain::ShowSingleMemosFixed(bool fixed) {
    if (singleMemosChoice_.has_value() == fixed) return;
    // Setting the check here is no click of the user's: it must not run the
    // enable rules again.
    const QSignalBlocker quiet(ChkSingleMemos);
    if (fixed) {
        singleMemosChoice_ = ChkSingleMemos->isChecked();
        ChkSingleMemos->setChecked(true);
    } else {
        ChkSingleMemos->setChecked(*singleMemosChoice_);
        singleMemosChoice_.reset();
    }
}

void TFrmMain::UpdateFormElements() {
    const bool memo = ChkMode[6]->isChecked();
    // Standard files always hold every memo as a file of its own: the box
    // shows that, checked and greyed, and gets the user's check back with
    // another form. TXT and spreadsheet CSV write single memo files on
    // request; the other CSV forms take the file name from the encoded line,
    // which does not make a usable name, and the workbook holds every memo
    // register as a sheet.
    const bool standardFiles = RbtOutput4->isChecked();
    ShowSingleMemosFixed(standardFiles);
    ChkSingleMemos->setEnabled(memo && (RbtOutput3->isChecked() || RbtOutput5->isChecked()));
    const bool singleMemoFiles =
        memo && ChkSingleMemos->isChecked() && (ChkSingleMemos->isEnabled() || standardFiles);
    ChkTarvicExtensions->setEnabled(singleMemoFiles);

    const bool anyModeChecked = std::any_of(ChkMode.begin(), ChkMode.end(),
                                            [](QCheckBox *box) { return box->isChecked(); });
    BtnExport->setEnabled(!EdtJVBFile->text().isEmpty() && !EdtWritePath->text().isEmpty() &&
                          anyModeChecked && !worker_.IsRunning());
    BtnOpenFolder->setEnabled(!lastOutputDirectory_.isEmpty() && !worker_.IsRunning());
}

std::uint32_t TFrmMain::ModeMask() const {
    std::uint32_t mask = 0;
    for (QCheckBox *box : ChkMode)
        if (box->isChecked()) mask |= 1u << (box->property("tag").toInt() - 1);
    return mask;
}

std::uint32_t TFrmMain::OptionFlags() const {
    std::uint32_t flags = 0;
    if (RbtOutput1->isChecked()) flags = VARNEX_OPTION_PELTORA_CSV;
    if (RbtOutput2->isChecked()) flags = VARNEX_OPTION_EXCEL_CSV;
    if (RbtOutput3->isChecked()) flags = 0;
    if (RbtOutput4->isChecked()) flags = VARNEX_OPTION_STANDARD_FILES;
    if (RbtOutput5->isChecked()) flags = VARNEX_OPTION_SPREADSHEET_CSV;
    if (RbtOutput6->isChecked()) flags = VARNEX_OPTION_WORKBOOK;
    // A disabled memo box does not apply to the chosen modes and form, so its
    // check mark does not count (standard files write single memo files
    // without it).
    if (ChkSingleMemos->isEnabled() && ChkSingleMemos->isChecked())
        flags += VARNEX_OPTION_SINGLE_MEMOS;
    if (ChkTarvicExtensions->isEnabled() && ChkTarvicExtensions->isChecked())
        flags += VARNEX_OPTION_TARVIC_EXTENSIONS;
    if (ChkUtf8->isChecked()) flags += VARNEX_OPTION_UTF8;
    return flags;
}

varnex::ExportRequest TFrmMain::BuildExportRequest() const {
    varnex::ExportRequest request;
    // The core takes paths as UTF-8 on every system (Qt 6 names files in
    // UTF-8 on Unix; on Windows the core turns them into UTF-16).
    request.outputDirectory = EdtWritePath->text().toStdString();
    request.backupFilePath = EdtJVBFile->text().toStdString();
    request.modeMask = ModeMask();
    request.optionFlags = OptionFlags();
    request.regional = varnex::RegionalSettings::FromProcessLocale();
    return request;
}

void TFrmMain::BtnExportClick() {
    // A click can still be waiting in the queue when the job starts; it must
    // not start a second job.
    if (worker_.IsRunning()) return;
    RedMessages->Clear();
    const varnex::ExportRequest request = BuildExportRequest();
    WindowSettings().setValue(QString::fromLatin1(kOutputDirectoryKey), EdtWritePath->text());
    jobOutputDirectory_ = EdtWritePath->text();
    worker_.Start(runExport_, request);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    UpdateFormElements();
}

void TFrmMain::AddMessageLine(const QString &line) {
    RedMessages->AddLine(line);
}

void TFrmMain::JobEnded(ExportWorker::Result result) {
    // A truncated backup ends the job after its message; the message stays in
    // the pane and the window stays usable.
    RedMessages->Flush();
    QApplication::restoreOverrideCursor();
    if (result.wroteFiles) lastOutputDirectory_ = jobOutputDirectory_;
    UpdateFormElements();
    emit ExportFinished();
    if (closeWhenJobEnds_) close();
}

bool TFrmMain::IsJobRunning() const {
    return worker_.IsRunning();
}

void TFrmMain::OpenBackupFile(const QString &path) {
    EdtJVBFile->setText(path);
    UpdateFormElements();
}

void TFrmMain::BtnOpenFolderClick() {
    QDesktopServices::openUrl(QUrl::fromLocalFile(QDir(lastOutputDirectory_).absolutePath()));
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
    QSettings settings = WindowSettings();
    if (!EdtJVBFile->text().isEmpty()) {
        OpdJVBFile.selectFile(EdtJVBFile->text());
    } else {
        const QString folder = settings.value(QString::fromLatin1(kOpenFolderKey)).toString();
        if (!folder.isEmpty() && QDir(folder).exists()) OpdJVBFile.setDirectory(folder);
    }
    if (OpdJVBFile.exec() != QDialog::Accepted) return;
    const QStringList chosen = OpdJVBFile.selectedFiles();
    if (chosen.isEmpty()) return;
    settings.setValue(QString::fromLatin1(kOpenFolderKey),
                      QFileInfo(chosen.first()).absolutePath());
    OpenBackupFile(QDir::toNativeSeparators(chosen.first()));
}

void TFrmMain::BtnWritePathClick() {
    QFileDialog browser(this, tr(kBrowseForFolderTitle));
    browser.setObjectName(QStringLiteral("BrowseForFolder"));
    browser.setFileMode(QFileDialog::Directory);
    browser.setOption(QFileDialog::ShowDirsOnly);
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    browser.setDirectory(QDir(desktop).exists() ? desktop : QDir::homePath());
    if (browser.exec() == QDialog::Accepted && !browser.selectedFiles().isEmpty())
        EdtWritePath->setText(QDir::toNativeSeparators(browser.selectedFiles().first()));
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
