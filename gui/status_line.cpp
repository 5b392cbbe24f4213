// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include "status_line.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStyle>

namespace {

using varnex::form::StatusKind;

// The bar keeps this fixed size whatever the font, so the label takes all other width.
constexpr int kProgressWidth = 96;
constexpr int kProgressHeight = 6;

// StatusKind::None gives a null icon, which Show hides.
QIcon IconOf(const QStyle &style, StatusKind kind) {
    switch (kind) {
        case StatusKind::Information:
            return style.standardIcon(QStyle::SP_MessageBoxInformation);
        case StatusKind::Warning:
            return style.standardIcon(QStyle::SP_MessageBoxWarning);
        case StatusKind::Error:
            return style.standardIcon(QStyle::SP_MessageBoxCritical);
        case StatusKind::Busy:
            return style.standardIcon(QStyle::SP_BrowserReload);
        case StatusKind::None:
            break;
    }
    return {};
}

}  // namespace

StatusLine::StatusLine(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("StatusLine"));
    icon_ = new QLabel(this);
    icon_->setObjectName(QStringLiteral("LblStatusIcon"));
    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("LblStatus"));
    label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A minimum width of 1 lets the layout shrink the label below its text, so a long sentence is
    // elided instead of widening the window.
    label_->setMinimumWidth(1);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("PrgExport"));
    // The range matches FormModel::ProgressPermille, which reports thousandths.
    progress_->setRange(0, 1000);
    progress_->setTextVisible(false);
    progress_->setFixedSize(kProgressWidth, kProgressHeight);
    progress_->setAccessibleName(tr("Export progress"));
    progress_->hide();

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(icon_);
    // Stretch 1 gives the label all spare width between icon and bar.
    row->addWidget(label_, 1);
    row->addWidget(progress_, 0, Qt::AlignVCenter);
    setAccessibleName(tr("Status"));
}

void StatusLine::Show(StatusKind kind, const QString &text) {
    kind_ = kind;
    // text_ keeps the whole sentence so each resize can elide it anew.
    text_ = text;
    // The icon is a square as high as a text line.
    const int side = label_->fontMetrics().height();
    const QIcon icon = IconOf(*style(), kind);
    icon_->setPixmap(icon.isNull() ? QPixmap() : icon.pixmap(side, side));
    icon_->setFixedSize(side, side);
    icon_->setVisible(!icon.isNull());
    label_->setToolTip(text);
    label_->setAccessibleName(tr("Status"));
    label_->setAccessibleDescription(text);
    setToolTip(text);
    ShowElidedText();
}

void StatusLine::ShowProgress(int permille) {
    progress_->setVisible(permille >= 0);
    // A hidden bar keeps its last value until it is shown again.
    if (permille >= 0) progress_->setValue(permille);
}

void StatusLine::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    // The label's width has changed, so the cut is redone.
    ShowElidedText();
}

void StatusLine::ShowElidedText() {
    // A width of at least 1 gives a label not yet laid out some text.
    label_->setText(
        label_->fontMetrics().elidedText(text_, Qt::ElideRight, std::max(label_->width(), 1)));
}
