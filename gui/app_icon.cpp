// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
#include "app_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// Drawn on a 64-unit grid and scaled, so that every size shows the same
// picture as varnex.svg.
QPixmap DrawIcon(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 64.0, size / 64.0);

    // The organizer: a dark body with a green display.
    painter.setPen(QPen(QColor(0x1f, 0x2a, 0x44), 2));
    painter.setBrush(QColor(0x3b, 0x4a, 0x6b));
    painter.drawRoundedRect(QRectF(4, 6, 34, 52), 5, 5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x9c, 0xc9, 0x8f));
    painter.drawRect(QRectF(9, 12, 24, 18));
    painter.setBrush(QColor(0xd0, 0xd6, 0xe2));
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            painter.drawRect(QRectF(10 + column * 8, 35 + row * 7, 5, 4));

    // The text file with its lines.
    QPainterPath page;
    page.moveTo(30, 18);
    page.lineTo(52, 18);
    page.lineTo(60, 26);
    page.lineTo(60, 60);
    page.lineTo(30, 60);
    page.closeSubpath();
    painter.setPen(QPen(QColor(0x55, 0x55, 0x55), 2));
    painter.setBrush(Qt::white);
    painter.drawPath(page);
    painter.setPen(QPen(QColor(0x2f, 0x6f, 0xb3), 3));
    for (int line = 0; line < 4; ++line)
        painter.drawLine(QLineF(35, 31 + line * 7, 55, 31 + line * 7));
    return pixmap;
}

}  // namespace

QIcon VarnexIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(DrawIcon(size));
    return icon;
}
