// What the file tables hold. No other thread may be using the files meanwhile.
#pragma once

#include "util/base/word.h"

namespace morva {

/// Returns a unit_state and, for an opened unit, its numbers of files and free entries, the words
/// in files, in free entries inside the unit and in its tail, and its highest file number.
Word fistat(Word unit, Word& NUsed, Word& NFree, Word& WUsed, Word& WInt, Word& WEnd, Word& HiFile);

/// Prints the tables of all opened units on the log.
void fdump();

}  // namespace morva
