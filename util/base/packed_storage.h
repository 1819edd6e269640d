// Matrices in compact form.
//
// A matrix is stored column after column, `lead` words apart. Compact, its columns follow one
// another without gaps. A packed triangle holds the upper triangle of a symmetric matrix the same
// way: column j (from 1) has j elements and starts after triangle_size(j - 1) words.
#pragma once

#include <span>

#include "util/base/word.h"

namespace morva {

constexpr Word triangle_size(Word order) { return capped_product(order, capped_sum(order, 1)) / 2; }

namespace square {
constexpr Word full = 1;            ///< from a compact n x n matrix
constexpr Word symmetric = 0;       ///< from a packed triangle, as are all below
constexpr Word antisymmetric = -1;  ///< its values on and below the diagonal, negated above
constexpr Word upper = 2;           ///< zeros below the diagonal
constexpr Word symmetric_copy = 3;  ///< as `symmetric`
constexpr Word antisymmetric_copy = -3;
}  // namespace square

/// Makes the n x n matrix `s` from `a` as `key` says. Both may be the same array.
void Square(std::span<const double> a, std::span<double> s, Word lead, Word n, Word key);

/// Packs the upper triangle of the n x n matrix `a`. Both may be the same array.
void linear(std::span<const double> a, std::span<double> packed, Word lead, Word n);

namespace storage {
constexpr Word rectangular = 0;
constexpr Word triangle = 1;
}  // namespace storage

// Pcck makes a matrix compact in place and gives its `length`; UnPcck spreads it out again. The
// words between the columns do not survive. `lead` < `rows`, or a triangle that is not square, ends
// the job. The integer twins refuse to move a triangle.

void Pcck(Word kind, Word& length, std::span<double> a, Word lead, Word max_columns, Word rows,
          Word columns);
void UnPcck(Word kind, Word length, std::span<double> a, Word lead, Word max_columns, Word rows,
            Word columns);
void PcckI(Word kind, Word& length, std::span<Word> a, Word lead, Word max_columns, Word rows,
           Word columns);
void UnPckI(Word kind, Word length, std::span<Word> a, Word lead, Word max_columns, Word rows,
            Word columns);

}  // namespace morva
