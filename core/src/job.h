// The export job: the visit of the selected modes in the internal order, the
// register loop of each mode, the count messages and the summary.
#pragma once

#include "varnex/export.h"
