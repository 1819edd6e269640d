// First-order orbital sets from the results of a perturbation.
//
// A set has the shape of the ground-state coefficients: `rows` x NMO, with `per_spin` alpha
// orbitals and then, if IUHFP is 1, as many beta orbitals. Its occupied columns hold the
// first-order coefficients and its virtual columns zeros. The results are blocks of virtual x
// occupied values, one per direction, that follow one another on a numbered file.
#pragma once

#include <span>
#include <vector>

#include "util/base/word.h"

namespace morva {

constexpr Word field_directions = 3;

/// One spin's part of a set.
struct SpinBlock {
    Word file;
    Word offset;  ///< of its block for the first direction
    Word occupied;
    Word virtuals;
    Word first_column = 0;   ///< from 0
    bool is_stored = false;  ///< whether the file has blocks for it

    /// Reads the block of direction 0, 1 or 2.
    void read(Word direction, std::span<double> block) const;
};

/// Clears the virtual columns of `set` and returns the spins that it has, completed. Unless every
/// orbital is there, the job ends: the virtual ones are needed.
std::vector<SpinBlock> prepare_set(Word IUHFP, Word per_spin, Word rows, Word NMO, SpinBlock alpha,
                                   SpinBlock beta, std::span<double> set);

/// Appends three magnetic sets to `out_file`: the virtual orbitals of MOA times each block. UBlk is
/// work space for the larger block, and CSet for a set.
void MakeCx(Word IUHFP, Word per_spin, Word rows, Word alpha_file, Word beta_file, Word out_file,
            Word alpha_offset, Word beta_offset, Word NOA, Word NOB, Word NVA, Word NVB, Word NMO,
            std::span<const double> MOA, std::span<double> UBlk, std::span<double> CSet);

}  // namespace morva
