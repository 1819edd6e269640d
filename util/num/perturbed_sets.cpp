/*
 * Builds first-order orbital sets by multiplying virtual orbitals with blocks read from file, and
 * writes one set per direction. prepare_set completes each spin's description and clears the
 * virtual columns once; the loop in MakeCx fills just the occupied ones, so the others stay clear.
 * The spins share UBlk, so a block must be multiplied before the next is read.
 */
#include "util/num/perturbed_sets.h"

#include "util/base/arrays.h"
#include "util/link/error.h"
#include "util/num/multiply.h"
#include "util/rwf/file_io.h"

namespace morva {

void SpinBlock::read(Word direction, std::span<double> block) const {
    const Word length = virtuals * occupied;
    if (!is_stored) return;
    FileIO(fio::read, from_start(file), length, block.first(length).data(),
           offset + direction * length);
}

std::vector<SpinBlock> prepare_set(Word IUHFP, Word per_spin, Word rows, Word NMO, SpinBlock alpha,
                                   SpinBlock beta, std::span<double> set) {
    if (NMO != (IUHFP + 1) * per_spin) mrverr("Logic error in MakeCx.");
    alpha.is_stored = alpha.occupied < per_spin;
    beta.is_stored = beta.occupied > 0;
    beta.first_column = per_spin;

    std::vector<SpinBlock> spins{alpha};
    if (IUHFP != 0) spins.push_back(beta);
    for (const SpinBlock& spin : spins) {
        // With 12 rows, per_spin 10, NOB 4 and NVB 6, beta clears 72 values from 12 * (10 + 4) =
        // 168.
        aclear(rows * spin.virtuals, set.subspan(rows * (spin.first_column + spin.occupied)));
    }
    return spins;
}

void MakeCx(Word IUHFP, Word per_spin, Word rows, Word alpha_file, Word beta_file, Word out_file,
            Word alpha_offset, Word beta_offset, Word NOA, Word NOB, Word NVA, Word NVB, Word NMO,
            std::span<const double> MOA, std::span<double> UBlk, std::span<double> CSet) {
    const std::vector<SpinBlock> spins =
        prepare_set(IUHFP, per_spin, rows, NMO, {alpha_file, alpha_offset, NOA, NVA},
                    {beta_file, beta_offset, NOB, NVB}, CSet);
    for (Word direction = 0; direction < field_directions; ++direction) {
        for (const SpinBlock& spin : spins) {
            // Without a stored block UBlk is left as it was; if there are then no virtual or no
            // occupied orbitals, the product does not use it.
            spin.read(direction, UBlk);
            matmpy(rows, spin.virtuals, spin.occupied,
                   MOA.subspan(rows * (spin.first_column + spin.occupied)), UBlk,
                   CSet.subspan(rows * spin.first_column));
        }
        FileIO(fio::write, out_file, rows * NMO, CSet.data());
    }
}

}  // namespace morva
