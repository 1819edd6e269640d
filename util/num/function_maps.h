// Where the functions of a shell stand.
//
// The internal order numbers the components up to f from 1, across angular momenta:
//
//   1  s      2-4  x y z      5-10  xx yy zz xy xz yz
//   11-20  xxx yyy zzz xyy xxy xxz xzz yzz yyz xyz
//
// Pure functions take the first places of their block, in the order m = 0, +1, -1, +2, -2, ...
// The canonical order, which is also the internal one from g on, lists x^a y^b z^c by rising a and
// then rising b: zz yz yy xz xy xx.
#pragma once

#include <array>
#include <span>

#include "util/base/word.h"

namespace morva {

/// Each is `pure` or `cartesian` (see shells.h).
struct Representation {
    Word IPurD;
    Word IPurF;  ///< for f and higher shells
};
inline Representation ipure;

/// Internal component numbers, for shell types s to f.
struct ComponentOrder {
    Numbered<Word, 20> IOrder;    ///< j at place j if `ipure` uses that place, otherwise 0
    std::array<Word, 10> IOrdCD;  ///< the two forms of its part up to d...
    std::array<Word, 9> IOrdPD;
    std::array<Word, 10> IOrdCF;  ///< ...and of its f part
    std::array<Word, 7> IOrdPF;
    std::array<std::array<Word, 4>, 3> IFirst;  ///< a shell's first, by constraint and type
    std::array<Word, 4> ILastC;                 ///< its last if cartesian, by type
    std::array<Word, 4> ILastP;                 ///< its last if pure
};
static_assert(words_in<ComponentOrder> == 76);
inline ComponentOrder order;

/// Fills `order` for the representation in `ipure`.
void setord();

/// The number of cartesian functions in a shell.
Word nshfos(Word shell_constraint, Word type);

/// The number of cartesian functions of the lower angular momenta that a shell does not hold.
Word lacking_functions(Word shell_constraint, Word type);

/// Counts the functions and sets AOS so that, among all-cartesian functions, component j of shell i
/// is function AOS(i) + j - 1. If AOS has room for one more entry, that becomes NBasis + 1.
void genaos(Word cartesian_d, Word cartesian_f, Word NShell, std::span<const Word> ShellT,
            std::span<const Word> ShellC, Word& NBasis, std::span<Word> AOS);

/// For each function of the given representation, its place (from 1) among all-cartesian functions.
void gennao(Word cartesian_d, Word cartesian_f, Word NShell, std::span<const Word> ShellT,
            std::span<const Word> ShellC, std::span<Word> map);

/// Sets AOS of `b` for all-cartesian functions, and makes gennao's map for its shells.
void redob(Word unused_count, std::span<Word> map, Word cartesian_d, Word cartesian_f,
           Word unused_print_level);

/// For each component of angular momenta 0 to `max_l` in canonical order, `base` plus its place
/// (from 0) in the internal order: within its own block if `relative`, otherwise within all.
void ldcnvr(Word base, bool relative, Word max_l, std::span<Word> map);

}  // namespace morva
