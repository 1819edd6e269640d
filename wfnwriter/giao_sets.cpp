/*
 * Builds one perturbed orbital set per field direction and writes it once both spins have filled
 * their columns. For each spin, UTri collects a packed triangle from two files, Square unfolds it
 * into USq, and matmpy makes that spin's occupied columns of CSet from it. USq holds the virtual
 * block first and the square matrix later, so the block must be in UTri before Square runs.
 */
#include "wfnwriter/giao_sets.h"

#include "util/base/arrays.h"
#include "util/base/packed_storage.h"
#include "util/num/array_tools.h"
#include "util/num/multiply.h"
#include "util/num/perturbed_sets.h"
#include "util/rwf/file_io.h"

namespace morva {
namespace {

/// Clears `triangle` and gives it -1/2 times the occupied part of stored triangle `index` (from 0).
void load_occupied_part(Word file, Word index, Word occupied, std::span<double> triangle) {
    const Word length = triangle_size(occupied);
    aclear(std::ssize(triangle), triangle);
    // The offset counts whole triangles, so the span must have the full length of a stored one,
    // though only its first words are read.
    FileIO(fio::read, from_start(file), length, triangle.data(), index * std::ssize(triangle));
    ascale(length, -0.5, triangle, triangle);
}

void insert_virtual_part(const SpinBlock& spin, std::span<const double> block,
                         std::span<double> triangle) {
    for (Word i = 0; i < spin.occupied; ++i) {
        for (Word v = 0; v < spin.virtuals; ++v) {
            // Row occupied + v of the packed triangle starts at this size: with 2 occupied
            // orbitals, v = 1 and i = 0 give row 3, which starts at word 6.
            triangle[triangle_size(spin.occupied + v) + i] = block[i * spin.virtuals + v];
        }
    }
}

}  // namespace

void giaocx(Word IUHFP, Word per_spin, Word rows, Word triangle_file, Word alpha_file,
            Word beta_file, Word out_file, Word alpha_offset, Word beta_offset, Word NOA, Word NOB,
            Word NVA, Word NVB, Word NMO, std::span<const double> MOA, std::span<double> UTri,
            std::span<double> CSet, std::span<double> USq) {
    const std::vector<SpinBlock> spins =
        prepare_set(IUHFP, per_spin, rows, NMO, {alpha_file, alpha_offset, NOA, NVA},
                    {beta_file, beta_offset, NOB, NVB}, CSet);
    const double electrons_per_orbital = IUHFP == 0 ? 2.0 : 1.0;
    UTri = UTri.first(triangle_size(per_spin));

    for (Word direction = 0; direction < field_directions; ++direction) {
        for (Word s = 0; s < std::ssize(spins); ++s) {
            const SpinBlock& spin = spins[s];
            spin.read(direction, USq);
            load_occupied_part(triangle_file, s * field_directions + direction, spin.occupied,
                               UTri);
            insert_virtual_part(spin, USq, UTri);
            // With the -1/2 applied on loading, the occupied part ends up times 1 for a single set
            // or 1/2 for two, and the virtual part times -2 or -1.
            ascale(std::ssize(UTri), -electrons_per_orbital, UTri, UTri);
            Square(UTri, USq, per_spin, per_spin, square::antisymmetric);
            matmpy(rows, per_spin, spin.occupied, MOA.subspan(rows * spin.first_column), USq,
                   CSet.subspan(rows * spin.first_column));
        }
        FileIO(fio::write, out_file, rows * NMO, CSet.data());
    }
}

}  // namespace morva
