// The three GIAO orbital sets; perturbed_sets.h describes their shape.
#pragma once

#include <span>

#include "util/base/word.h"

namespace morva {

/// Appends a set for each field direction to `out_file`: all orbitals of MOA times the occupied
/// columns of an antisymmetric matrix. That matrix is made of the virtual x occupied block and of
/// the occupied part of a packed triangle from `triangle_file`, which holds three for alpha and
/// then three for beta. UTri is work space for a triangle, CSet for a set, and USq for a square
/// matrix.
void giaocx(Word IUHFP, Word per_spin, Word rows, Word triangle_file, Word alpha_file,
            Word beta_file, Word out_file, Word alpha_offset, Word beta_offset, Word NOA, Word NOB,
            Word NVA, Word NVB, Word NMO, std::span<const double> MOA, std::span<double> UTri,
            std::span<double> CSet, std::span<double> USq);

}  // namespace morva
