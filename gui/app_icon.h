// SPDX-FileCopyrightText: 2026 The Varnex authors
// SPDX-License-Identifier: Apache-2.0
// The program's icon: a pocket organizer whose page turns into a text file.
#pragma once

#include <QIcon>

QIcon VarnexIcon();
