/*
 * Changes matrices between full columns with a leading dimension and packed forms without gaps,
 * either rectangular or as the upper triangle by columns. Pcck and UnPcck do this within one
 * array, which works only because of the order in which columns move. The integer versions pass
 * their words through the real ones, which is harmless because amove copies bytes and does no
 * arithmetic.
 */
#include "util/base/packed_storage.h"

#include <string>

#include "util/base/arrays.h"
#include "util/link/error.h"

namespace morva {
namespace {

// Spreading works from the last column back and compacting from the first on, so that no column is
// overwritten before it has moved.

void spread_columns(std::span<const double> from, std::span<double> to, Word lead, Word rows,
                    Word columns) {
    for (Word j = columns - 1; j >= 0; --j) {
        amove(rows, from.subspan(j * rows), to.subspan(j * lead));
    }
}

void compact_columns(std::span<double> a, Word lead, Word rows, Word columns) {
    // Column 0 is already in place. With lead 3 and 2 rows, column 1 moves from offset 3 to 2 and
    // column 2 from 6 to 4.
    for (Word j = 1; j < columns; ++j) amove(rows, a.subspan(j * lead), a.subspan(j * rows));
}

void spread_triangle(std::span<const double> packed, std::span<double> s, Word lead, Word n,
                     Word key) {
    for (Word j = n - 1; j >= 0; --j) {
        amove(j + 1, packed.subspan(triangle_size(j)), s.subspan(j * lead));
    }
    // Mirroring waits until the columns have been spread, since in place the lower part of the
    // early columns still holds packed values before that.
    for (Word j = 0; j < n; ++j) {
        for (Word i = 0; i < j; ++i) {
            double& above = s[j * lead + i];
            // The element below the diagonal takes the stored value before the one above changes
            // sign. A stored 5 thus ends as 5 below and -5 above, and the diagonal stays as it
            // was.
            s[i * lead + j] = key == square::upper ? 0.0 : above;
            if (key == square::antisymmetric || key == square::antisymmetric_copy) above = -above;
        }
    }
}

void check_shape(const std::string& routine, Word kind, Word lead, Word rows, Word columns) {
    // A lead smaller than the number of rows would make neighbouring columns overlap.
    if (lead < rows) mrverr("Bad dimensions in " + routine + ".");
    if (kind != storage::rectangular && rows != columns) {
        mrverr("MM.ne.NN in symmetric " + routine + ".");
    }
}

}  // namespace

void Square(std::span<const double> a, std::span<double> s, Word lead, Word n, Word key) {
    switch (key) {
        case square::full: return spread_columns(a, s, lead, n, n);
        case square::symmetric:
        case square::antisymmetric:
        case square::upper:
        case square::symmetric_copy:
        case square::antisymmetric_copy: return spread_triangle(a, s, lead, n, key);
        default: mrverr("Illegal value for Key in Square.");
    }
}

void linear(std::span<const double> a, std::span<double> packed, Word lead, Word n) {
    // Going up from column 0 lets both arguments be the same array, as in Pcck: a column's target
    // never lies beyond its source when lead is at least n.
    for (Word j = 0; j < n; ++j) {
        amove(j + 1, a.subspan(j * lead), packed.subspan(triangle_size(j)));
    }
}

void Pcck(Word kind, Word& length, std::span<double> a, Word lead, Word /*max_columns*/, Word rows,
          Word columns) {
    check_shape("Pcck", kind, lead, rows, columns);
    length = kind == storage::rectangular ? rows * columns : triangle_size(rows);
    if (kind == storage::triangle) return linear(a, a, lead, rows);
    // With rows equal to lead the columns already touch, and nothing needs to move.
    if (rows < lead) compact_columns(a, lead, rows, columns);
}

void UnPcck(Word kind, Word /*length*/, std::span<double> a, Word lead, Word /*max_columns*/,
            Word rows, Word columns) {
    check_shape("UnPcck", kind, lead, rows, columns);
    if (kind == storage::triangle) return Square(a, a, lead, rows, square::symmetric);
    if (rows < lead) spread_columns(a, a, lead, rows, columns);
}

void PcckI(Word kind, Word& length, std::span<Word> a, Word lead, Word max_columns, Word rows,
           Word columns) {
    check_shape("PcckI", kind, lead, rows, columns);
    // For integers a triangle is accepted only with a single row, where it is one element and
    // nothing is mirrored.
    if (kind == storage::triangle && rows != 1) mrverr("K.ne.0 in PcckI");
    Pcck(kind, length, as_reals(a), lead, max_columns, rows, columns);
}

void UnPckI(Word kind, Word length, std::span<Word> a, Word lead, Word max_columns, Word rows,
            Word columns) {
    check_shape("UnPckI", kind, lead, rows, columns);
    if (kind == storage::triangle && rows != 1) mrverr("K.ne.0 in UnPckI.");
    UnPcck(kind, length, as_reals(a), lead, max_columns, rows, columns);
}

}  // namespace morva
