// The consistency check of the file tables.
#pragma once

#include "util/base/word.h"

namespace morva {

/// Checks one opened unit, or all for unit 0, against the invariants in file_table.h. The first
/// breach is printed, with a dump of the tables, and ends the process.
void FIOCnC(Word unit);

}  // namespace morva
