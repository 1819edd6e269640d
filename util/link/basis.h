// The basis set of a job, and its record on the read-write file. It is not loaded at the start of a
// link: a link that needs it asks RdWrB.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "util/base/word.h"
#include "util/io/streams.h"
#include "util/rwf/file_numbers.h"

namespace morva {

constexpr Word MaxPrm = 750'000;
constexpr Word MaxShl = 250'000;

/// The indices held in it count from 1. The coefficients multiply bare primitives x^l exp(-a r^2).
struct BasisSet {
    template <class T>
    using PerShell = std::array<T, MaxShl>;

    std::array<double, MaxPrm> EXX;  ///< exponents
    std::array<double, MaxPrm> C1;   ///< s coefficients
    std::array<double, MaxPrm> C2;   ///< p coefficients
    std::array<double, MaxShl> C3;   ///< d coefficients
    std::array<double, MaxShl> C4;   ///< f and higher coefficients
    PerShell<Word> ShlADF;           ///< first index in C3 and C4, for types from d on
    PerShell<double> X, Y, Z;        ///< centre
    PerShell<Word> JAn;              ///< atom
    PerShell<Word> ShellA;           ///< first index in EXX, C1 and C2
    PerShell<Word> ShellN;           ///< number of primitives
    PerShell<Word> ShellT;           ///< type; see shells.h
    PerShell<Word> ShellC;           ///< constraint
    PerShell<Word> AOS;              ///< where the shell's functions would start if it began with s
    PerShell<Word> JAnSav;           ///< this and the next two belong to other links
    PerShell<double> RLam, RLamSv;
    Word NShell;
    Word MaxTyp;          ///< highest type
    Word BFlag1, BFlag2;  ///< 0 or 1, for other links
};
static_assert(words_in<BasisSet> == 6'000'004);

extern BasisSet b;
extern BasisSet b2;

/// The operations of RdWrB on `b`; negated, they work on `b2`. Those that transfer can take
/// at_current_position.
namespace basis {
// On file 670:
constexpr Word write = 1;
constexpr Word read_once = 2;  ///< unless `b` is marked as loaded, which this and `read` do
constexpr Word read = 3;
constexpr Word read_or_initialise = 7;
// On file 724:
constexpr Word write_second = 9;
constexpr Word read_second = 10;  ///< negated, it marks `b2` as loaded
constexpr Word read_second_or_initialise = 11;
constexpr Word read_second_once = 14;  ///< only negated: unless `b2` is marked as loaded
// On file 732:
constexpr Word write_third = 12;
constexpr Word read_third_or_initialise = 13;
// On no file:
constexpr Word mark_unloaded = 4;  ///< both blocks; not negated
constexpr Word mark_loaded = 6;    ///< both blocks; not negated
constexpr Word copy_to_other = 5;
constexpr Word initialise = 8;

// The blocks by number.
constexpr Word first = 1;
constexpr Word second = 2;
}  // namespace basis

/// `selector` chooses the file as in select_file. An unknown operation ends the job, as does a
/// record whose header is inconsistent or asks for more than the block holds.
void RdWrB(Word operation, Word selector);

/// Writes (1) or reads (2 or 3) one record; the first four arguments are for RdWDat. Written after
/// a rewind, the record becomes the whole file. A read leaves zeros beyond the entries read.
/// It releases pages to clear them, so `set` must lie in private memory that no file backs: on the
/// heap, or in a global without initial values.
void RdWrB1(Stream out, bool trace, Word part, std::string_view label, Word operation, bool rewind,
            Word file, BasisSet& set);

/// The entries of C3 and C4 in the record that was read last.
Word stored_d_primitives();

/// Empties a block and gives every shell the constraint 2. Unless `print_level` is negative it also
/// resets the free-field input. Both results are 1.
void initb(Word print_level, Word which, Word& out1, Word& out2);

/// Copies the used part of block `from` into the other.
void CopyB(Word from);

// These fetch and store the coefficients of angular momentum `l` in shell `shell` (from 1). A shell
// that does not exist, does not hold `l` or has a negative ShellN ends the job.

void GetCCB(Word shell, Word l, Word NShell, std::span<const Word> ShellT,
            std::span<const Word> ShellC, std::span<const Word> ShellN,
            std::span<const Word> ShellA, std::span<const Word> ShlADF, std::span<const double> C1,
            std::span<const double> C2, std::span<const double> C3, std::span<const double> C4,
            std::span<double> coefficients);
void PutCCB(Word shell, Word l, Word NShell, std::span<const Word> ShellT,
            std::span<const Word> ShellC, std::span<const Word> ShellN,
            std::span<const Word> ShellA, std::span<const Word> ShlADF, std::span<double> C1,
            std::span<double> C2, std::span<double> C3, std::span<double> C4,
            std::span<const double> coefficients);

/// The number of functions in `b` if all were cartesian. Inside a link it first loads `b`.
void getnb6(Word& NBas6D);

}  // namespace morva
