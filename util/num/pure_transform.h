// Converting orbital coefficients between pure and cartesian functions. solid_harmonics.h has the
// matrices U and V, and function_maps.h the order of the functions.
#pragma once

#include <span>

#include "util/base/word.h"
#include "util/io/streams.h"

namespace morva {

/// Converts the `columns` columns of `c` in place, from `NBasI` functions of one representation to
/// `NBasO` of another; a flag of 0 means pure. Coefficients go to cartesian by U and back by V^T;
/// without `for_coefficients` the dual transform uses V and U^T. `work` holds NBasO words. Print
/// level 2 reports the call and 4 the matrices. Too small a `lead`, a shell type outside 0 to 13,
/// or shells that do not add up to the two counts end the job before anything is changed.
void ReDoC1(Stream out, Word print_level, bool for_coefficients, Word cartesian_d_in,
            Word cartesian_f_in, Word cartesian_d_out, Word cartesian_f_out, Word NBasI, Word NBasO,
            Word lead, Word columns, Word NShell, std::span<const Word> ShellT,
            std::span<const Word> ShellC, std::span<double> c, std::span<double> work);

/// Converts orbitals over `b` from the job's representation to all-cartesian functions. The columns
/// must already stand NBasO apart.
void redoc(Word print_level, Word NBasI, Word NBasO, Word columns, std::span<double> c,
           std::span<double> work);

/// Ends the job as ReDoC1 does when the shells have `counted` input functions instead of NBasI.
[[noreturn]] void report_input_count(Stream out, Word counted, Word NBasI);

// The next three work in place on compact matrices, through a work array as large as the largest.

/// Transposes the matrices of a list up to `max_l`.
void trspcf(Word max_l, std::span<double> list, std::span<double> work);

/// Transposes a matrix, over the thread team.
void rdocmo(Word rows, Word columns, std::span<double> a, std::span<double> work);

/// Moves each row i to row `targets[i]`, which counts from 1.
void prmrow(Word rows, Word columns, std::span<const Word> targets, std::span<double> a,
            std::span<double> work);

}  // namespace morva
