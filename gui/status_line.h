// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The status line under the message pane: an icon and a sentence that say how
// the last job ended (or that one runs), and a thin progress bar while a job
// runs. A sentence longer than the line is cut short with "..."; its tip and
// its accessible description hold it whole.
#pragma once

#include <QString>
#include <QWidget>

#include "form_model.h"

class QLabel;
class QProgressBar;

class StatusLine : public QWidget {
    Q_OBJECT

public:
    explicit StatusLine(QWidget *parent = nullptr);

    void Show(varnex::form::StatusKind kind, const QString &text);
    // permille < 0 hides the bar.
    void ShowProgress(int permille);

    QString Text() const { return text_; }
    varnex::form::StatusKind Kind() const { return kind_; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void ShowElidedText();

    QLabel *icon_ = nullptr;
    QLabel *label_ = nullptr;
    QProgressBar *progress_ = nullptr;
    QString text_;
    varnex::form::StatusKind kind_ = varnex::form::StatusKind::None;
};
