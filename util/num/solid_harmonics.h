// Pure functions in terms of cartesian ones.
//
// All functions here are normalised one by one and share a centre and an exponent. For angular
// momentum l, U has a row for each cartesian component in canonical order (see function_maps.h) and
// a column for each pure function in the order m = 0, +1, -1, ...: positive m are the cosine-like
// functions, negative m the sine-like ones. No factor (-1)^m is applied, so that for l = 2 they are
//
//   zz - (xx + yy)/2,   xz,   yz,   (sqrt(3)/2)(xx - yy),   xy.
//
// With S the overlap of the components, V = S U. Since U^T S U = 1, V^T undoes U.
#pragma once

#include <span>

#include "util/base/word.h"

namespace morva {

/// In a list of compact matrices like U for l = 0, 1, ..., where that of `l` starts.
constexpr Word transform_offset(Word l) { return l * (l + 1) * (l + 2) * (3 * l - 1) / 12; }

/// The coefficient of x^lx y^ly z^(l - lx - ly) in the pure function (l, m), given 0! to (2l)!.
double c2pcff(Word l, Word m, Word lx, Word ly, std::span<const double> factorials);

/// U and V for one angular momentum.
void c2pgn1(Word l, Word cartesians, Word pures, std::span<const double> factorials,
            std::span<double> u, std::span<double> v);

/// The lists of U and of V up to `max_l`, and the factorials up to (2 max_l)!.
void c2pgen(Word max_l, std::span<double> u, std::span<double> v, std::span<double> factorials);

}  // namespace morva
