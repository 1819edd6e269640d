// The options of the whole job: 100 integer items and 5 real items, kept on file 998 between links.
// Reading is safe from any thread as long as no thread is changing them.
#pragma once

#include <span>

#include "util/base/word.h"

namespace morva {

/// The integer items that these links use.
namespace item {
constexpr Word open_shell = 1;    ///< odd: separate alpha and beta orbitals
constexpr Word cartesian_d = 2;   ///< 0: d shells are pure
constexpr Word cartesian_f = 16;  ///< 0: f and higher shells are pure
constexpr Word quiet = 21;        ///< 0: links say when they start and end
constexpr Word reset_marker = 22;
constexpr Word error_end = 27;  ///< not 0: the job's end counts as an error end
constexpr Word restart = 50;
constexpr Word real_words = 58;  ///< how many are in use; cannot be set
constexpr Word debug_bits = 64;  ///< and the next two items, 30 bits each
}  // namespace item

/// The operations of XLSW.
namespace lsw {
// On the item `where`. A negative operation is a selector, and gets the item from that stored set.
constexpr Word set = 1;
constexpr Word get = 2;
// On the stored set selected by `where`; these can take at_current_position.
constexpr Word reset = 3;  ///< and store
constexpr Word load = 4;
constexpr Word store = 5;
constexpr Word load_but_keep = 6;  ///< items 4, 17, 24 to 27 and the debug bits stay as they are
constexpr Word load_or_reset = 7;
// On all 40 real words.
constexpr Word get_reals = 8;
constexpr Word set_reals = 9;

// Selectors, besides -unit for units from 3 on and a file number.
constexpr Word nowhere = 0;  ///< for a reset that stores nothing
constexpr Word on_rwf = -1;
constexpr Word on_checkpoint = -2;

/// As `where` with a selector for the operation: the value is 1 if that set exists, else 0.
constexpr Word exists = -1;

// Types of item.
constexpr Word integer = 1;
constexpr Word real = 2;  ///< items 1 to 5 have 4, 1, 30, 3 and 2 values
}  // namespace lsw

/// An unknown operation, item or type ends the job. With a trace level in the step's options, every
/// set and get prints all items of its type.
void XLSW(Word operation, Word where, Word type, Word& value, std::span<double> reals);

/// XLSW for integer items and whole sets. The second form, which also gets the variables of other
/// types than Word, ends the job if the operation has a result.
void ILSW(Word operation, Word where, Word& value);
void ILSW(Word operation, Word where, const Word& value = 0);

/// The value of an integer item.
Word job_item(Word number);

/// The same without a trace, for checks that are to leave the log as it is.
Word untraced_job_item(Word number);

/// The file that a selector stands for.
Word ilswrw(Word selector);

/// Whether products may be left to the BLAS library.
bool assmok(Word unused = 0);

}  // namespace morva
