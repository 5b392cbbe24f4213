// The export job: the visit of the selected modes, the register loop of each,
// the count and summary messages.
#pragma once

#include "varnex/export.h"
