// Numbers as text, and text as numbers.
#pragma once

#include <span>
#include <string_view>

#include "util/base/word.h"

namespace morva {

/// An integer, in words if it ends in one of the units KW, KB, MW, MB, GW, GB (either case); too
/// large a size gives the largest or smallest word. Any other text prints a line and then ends the
/// job if `fatal`, or else gives 0.
Word IntKMC(std::string_view text, bool fatal);

/// The digits of `value` at the left of `text`; twelve asterisks if it needs more columns than
/// that.
void IntStr(Word value, std::span<char> text);

/// The digits of any `value` at the left of `text`, and how many there are, cut off or not.
void putist(Word value, std::span<char> text, Word& length);

/// The value of a digit or letter in `base`, or -1.
Word intchr(char digit, Word base);

// These put `x` into `buffer` at `offset` (from 0), as printf's %f and %e write it with `decimals`
// decimals, and advance the offset. A text that does not fit ends the job.
void appfp(double x, Word decimals, std::span<char> buffer, Word& offset);
void appfpd(double x, Word decimals, std::span<char> buffer, Word& offset);

}  // namespace morva
