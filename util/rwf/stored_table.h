// A unit's file table as it is kept from word 0 of the unit on. It is read when the unit is opened
// and written when it is closed, and stale in between. These routines are FileIO's own.
//
// The table is a row of four-word records: Number, Base, End, End1.
//
// Format 2, 40004 words, is that of all new units. Record 0 holds NFiles, LstWrd and the first data
// word; the entries follow.
//
// Format 1, 853 words, is read and written back as it is. The entries start at once, with
// 10000 x NFiles added to the first Number, and the word after the last one is LstWrd.
#pragma once

#include "util/base/word.h"
#include "util/rwf/units.h"

namespace morva {

/// Loads the table and marks the unit as opened. False, after saying why on the log, if the table
/// cannot be right.
[[nodiscard]] bool load_table(Word unit, const UnitStatus& status);

/// Starts an empty table, whatever the unit holds, and marks the unit as opened.
void create_table(Word unit, const UnitStatus& status);

/// Stores the table of an opened unit, unless the unit cannot be written, and marks it as closed.
void fioclo(Word unit);

}  // namespace morva
