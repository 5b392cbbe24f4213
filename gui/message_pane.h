// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The message pane: shows the job's messages, one per line.
#pragma once

#include <QPlainTextEdit>
#include <QStringList>
#include <QTimer>

// A job can deliver tens of thousands of messages; painting each one would
// keep the window busy far longer than the job. Lines are collected and shown
// together at most about 30 times a second; Flush shows what is left at once.
class MessagePane : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit MessagePane(QWidget *parent = nullptr);

    void AddLine(const QString &line);
    void Flush();
    void Clear();

protected:
    // The pane only shows messages: Enter goes on to the window (and so to
    // its default button) instead of being taken by the pane.
    void keyPressEvent(QKeyEvent *event) override;

private:
    QStringList pending_;
    QTimer showTimer_;
};
