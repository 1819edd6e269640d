/*
 * Builds the matrices that express normalised pure functions through normalised cartesian ones,
 * together with their duals. c2pgen fills the factorial table first, since the rest indexes into
 * it, and then has c2pgn1 write U and V for each l at that l's offset in the lists. c2pgn1 takes U
 * element by element from c2pcff and applies the component overlaps to it to get V. Both matrices
 * are stored column by column.
 */
#include "util/num/solid_harmonics.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "util/link/shells.h"
#include "util/num/cutoffs.h"

namespace morva {
namespace {

using Factorials = std::span<const double>;
using Powers = std::array<Word, 3>;

bool is_odd(Word n) { return n % 2 != 0; }

double minus_one_to(Word n) { return is_odd(n) ? -1.0 : 1.0; }

// Needs 0 <= r <= n, since both r and n - r index the table.
double binomial(Word n, Word r, Factorials f) { return f[n] / (f[r] * f[n - r]); }

/// The weight of (x^2 + y^2)^j in the polar factor of the harmonic.
double polar_sum(Word l, Word mu, Word j, Factorials f) {
    double sum = 0;
    // Terms with i below j have no (x^2 + y^2)^j. For l = 2, mu = 0 the sums are 12 - 4 = 8 for j
    // = 0 and -4 for j = 1; times the harmonic's norm of 1/8 they give the 1 and -1/2 of zz - (xx
    // + yy)/2.
    for (Word i = j; i <= (l - mu) / 2; ++i) {
        sum += binomial(l, i, f) * binomial(i, j, f) * minus_one_to(i) * f[2 * l - 2 * i] /
               f[l - mu - 2 * i];
    }
    return sum;
}

/// The weight of x^lx in (x^2 + y^2)^j times the real part of (x + iy)^mu, or its imaginary part
/// for a negative m.
double azimuthal_sum(Word m, Word lx, Word j, Factorials f) {
    const Word mu = magnitude(m);
    double sum = 0;
    for (Word k = 0; k <= j; ++k) {
        // k of the j factors supply x^2, and (x + iy)^mu supplies the rest. Its power of i is even
        // in the real part and odd in the imaginary part; for m = 2 and lx = 0, i^2 gives yy its
        // minus sign.
        const Word power_of_x = lx - 2 * k;
        const Word power_of_i = mu - power_of_x;
        if (!within(power_of_x, 0, mu) || is_odd(power_of_i) != (m < 0)) continue;
        sum += binomial(j, k, f) * binomial(mu, power_of_x, f) * minus_one_to(power_of_i / 2);
    }
    return m == 0 ? sum : std::numbers::sqrt2 * sum;
}

std::vector<Powers> canonical_components(Word l) {
    std::vector<Powers> components;
    // z-rich components come first: for l = 2 the order is zz, yz, yy, xz, xy, xx.
    for (Word lx = 0; lx <= l; ++lx) {
        for (Word ly = 0; ly <= l - lx; ++ly) components.push_back({lx, ly, l - lx - ly});
    }
    return components;
}

double overlap(const Powers& first, const Powers& second, Factorials f) {
    double product = 1;
    for (std::size_t axis = 0; axis < first.size(); ++axis) {
        const Word p = first[axis];
        const Word q = second[axis];
        // An odd power integrates to exactly 0, which lets c2pgn1 compare with 0. For xx and yy,
        // the x and y axes each give 1/sqrt(3), so the overlap is 1/3.
        if (is_odd(p + q)) return 0;
        product *= f[p + q] / f[(p + q) / 2] * std::sqrt(f[p] * f[q] / (f[2 * p] * f[2 * q]));
    }
    return product;
}

/// The m of a column of U, counted from 0.
Word m_of_column(Word column) { return is_odd(column) ? (column + 1) / 2 : -column / 2; }

}  // namespace

double c2pcff(Word l, Word m, Word lx, Word ly, std::span<const double> factorials) {
    const Word lz = l - lx - ly;
    const Word mu = magnitude(m);
    // Besides being 0 by symmetry, these cases would give negative factorial indices below.
    if (mu > l || lz < 0 || lx + ly < mu || is_odd(lx + ly - mu)) return 0;

    const Factorials f = factorials;
    const double component_norm =
        std::sqrt(f[2 * lx] * f[2 * ly] * f[2 * lz] * f[l] / (f[2 * l] * f[lx] * f[ly] * f[lz]));
    const double harmonic_norm = std::sqrt(f[l - mu] / f[l + mu]) / (gfloat(Word{1} << l) * f[l]);
    const Word j = (lx + ly - mu) / 2;
    return component_norm * harmonic_norm * polar_sum(l, mu, j, f) * azimuthal_sum(m, lx, j, f);
}

void c2pgn1(Word l, Word cartesians, Word pures, std::span<const double> factorials,
            std::span<double> u, std::span<double> v) {
    const std::vector<Powers> components = canonical_components(l);
    for (Word column = 0; column < pures; ++column) {
        for (Word row = 0; row < cartesians; ++row) {
            u[column * cartesians + row] =
                c2pcff(l, m_of_column(column), components[row][0], components[row][1], factorials);
        }
    }

    // The loop below adds into V, so old contents have to go first.
    std::ranges::fill(v.first(cartesians * pures), 0.0);
    for (Word row = 0; row < cartesians; ++row) {
        for (Word other = 0; other < cartesians; ++other) {
            const double s = overlap(components[row], components[other], factorials);
            if (s == 0) continue;
            for (Word column = 0; column < pures; ++column) {
                v[column * cartesians + row] += s * u[column * cartesians + other];
            }
        }
    }
}

void c2pgen(Word max_l, std::span<double> u, std::span<double> v, std::span<double> factorials) {
    factorials[0] = 1;
    // The table needs 2 max_l + 1 words, as c2pcff reads up to (2l)!.
    for (Word n = 1; n <= 2 * max_l; ++n) factorials[n] = gfloat(n) * factorials[n - 1];
    for (Word l = 0; l <= max_l; ++l) {
        c2pgn1(l, cartesian_count(l), pure_count(l), factorials, u.subspan(transform_offset(l)),
               v.subspan(transform_offset(l)));
    }
}

}  // namespace morva
