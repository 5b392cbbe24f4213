// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include "message_pane.h"

#include <QKeyEvent>
#include <QScrollBar>

namespace {

constexpr int kShowIntervalMs = 33;  // about 30 times a second

}  // namespace

MessagePane::MessagePane(QWidget *parent) : QPlainTextEdit(parent) {
    // The messages can be selected with the mouse or the keyboard and copied.
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    showTimer_.setSingleShot(true);
    showTimer_.setInterval(kShowIntervalMs);
    connect(&showTimer_, &QTimer::timeout, this, &MessagePane::Flush);
}

void MessagePane::AddLine(const QString &line) {
    pending_.append(line);
    if (!showTimer_.isActive()) showTimer_.start();
}

void MessagePane::Flush() {
    showTimer_.stop();
    if (pending_.isEmpty()) return;
    // The pane follows the newest line only while the user has not scrolled
    // back to read an earlier one.
    QScrollBar *scrollBar = verticalScrollBar();
    const bool followsTheEnd = scrollBar->value() >= scrollBar->maximum();
    const int readingAt = scrollBar->value();
    appendPlainText(pending_.join(QLatin1Char('\n')));
    pending_.clear();
    scrollBar->setValue(followsTheEnd ? scrollBar->maximum() : readingAt);
}

void MessagePane::Clear() {
    showTimer_.stop();
    pending_.clear();
    clear();
}

void MessagePane::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}
