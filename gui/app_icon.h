// The program's icon: a pocket organizer whose page turns into a text file.
#pragma once

#include <QIcon>

QIcon VarnexIcon();
