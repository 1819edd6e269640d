// What a shell holds.
//
// A shell's type is its highest angular momentum; its constraint says which lower ones it has too.
// `cartesian_d` is 1 for 6 cartesian d functions and 0 for 5 pure ones, and `cartesian_f` is the
// same for f and higher functions.
#pragma once

#include <span>

#include "util/base/word.h"

namespace morva {

namespace constraint {
constexpr Word all_lower = 0;
constexpr Word single = 1;
constexpr Word single_or_sp = 2;  ///< as `single`, but a shell of type 1 has s and p
}  // namespace constraint

namespace shell_type {
constexpr Word s = 0;
constexpr Word p = 1;
constexpr Word d = 2;
constexpr Word f = 3;
constexpr Word highest = 13;  ///< that the numerical routines take
}  // namespace shell_type

constexpr Word pure = 0;
constexpr Word cartesian = 1;

// The functions of angular momentum l alone.

constexpr Word pure_count(Word l) { return capped_sum(l, l, 1); }

constexpr Word cartesian_count(Word l) {
    return capped_product(capped_sum(l, 1), capped_sum(l, 2)) / 2;
}

/// The cartesian functions of all angular momenta from 0 to l.
constexpr Word cartesian_count_up_to(Word l) {
    return capped_product(cartesian_count(l), capped_sum(l, 3)) / 3;
}

/// The lowest angular momentum in a shell.
Word ifxshc(Word type, Word shell_constraint);

/// The number of functions in a shell.
Word nfunsh(Word cartesian_d, Word cartesian_f, Word type, Word shell_constraint);

/// The number of functions in the first `NShell` shells.
void getmbn(Word cartesian_d, Word cartesian_f, Word NShell, std::span<const Word> ShellT,
            std::span<const Word> ShellC, Word& functions);

}  // namespace morva
