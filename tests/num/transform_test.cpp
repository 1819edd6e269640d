/*
 * Checks the numbering of basis functions and the conversion between pure and cartesian functions.
 * Offsets and maps are compared with worked-out lists. The solid harmonics are tested for
 * orthonormality with overlaps computed here independently, and ReDoC1 is tested through `convert`
 * with known values, round trips and dot products.
 */
#include <cmath>
#include <numeric>

#include "tests/support/expectations.h"
#include "tests/support/wavefunctions.h"
#include "util/link/basis.h"
#include "util/link/shells.h"
#include "util/num/function_maps.h"
#include "util/num/pure_transform.h"
#include "util/num/solid_harmonics.h"

namespace morva {
namespace {

using Reals = std::vector<double>;

TEST(FunctionMaps, OffsetsAndPlaces) {
    const std::vector<Word> types{1, 1, 2, 3}, constraints{2, 1, 2, 0};
    std::vector<Word> offsets(5);
    Word functions = 0;
    genaos(cartesian, cartesian, 4, types, constraints, functions, offsets);
    // The shells have 4, 3, 6 and 20 functions. An offset is the first function's number less the
    // functions of lower l that the shell lacks: the p shell starts at 5 but lacks an s, giving 4,
    // and the d shell starts at 8 and lacks 4, giving 4. The last entry is the total of 33 plus 1.
    EXPECT_THAT(offsets, ElementsAre(1, 4, 4, 14, 34));

    std::vector<Word> map(28);
    gennao(pure, pure, 4, types, constraints, map);
    // Pure functions take the first places of their cartesian shell. The d shell fills 8 to 12 and
    // leaves 13 free, and the last shell leaves 23 free between its d and f parts.
    EXPECT_THAT(map, ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16, 17, 18, 19, 20,
                                 21, 22, 24, 25, 26, 27, 28, 29, 30));

    // 35 is the number of cartesian functions up to l = 4: 1 + 3 + 6 + 10 + 15.
    map.resize(35);
    ldcnvr(1, false, 4, map);
    EXPECT_THAT(std::span(map).first(12), ElementsAre(1, 4, 3, 2, 7, 10, 6, 9, 8, 5, 13, 18));
    EXPECT_EQ(map.back(), 35);

    ipure = {cartesian, pure};
    setord();
    // With cartesian d and pure f functions there are 1 + 3 + 6 + 7 = 17 entries, and the
    // remaining 3 of the 20 stay zero.
    EXPECT_THAT(std::span(order.IOrder.all).subspan(8),
                ElementsAre(9, 10, 11, 12, 13, 14, 15, 16, 17, 0, 0, 0));
}

TEST(FunctionMaps, AFullBlockOfShellsKeepsItsNeighbour) {
    b.NShell = MaxShl;
    b.JAnSav[0] = 77;
    std::vector<Word> map(MaxShl);
    // An offset list has one entry more than there are shells. With MaxShl shells that extra entry
    // has no room in AOS, and writing it would overwrite JAnSav.
    redob(0, map, pure, pure, 0);
    EXPECT_EQ(b.AOS.back(), MaxShl);
    EXPECT_EQ(b.JAnSav[0], 77);
}

// Returning 1 for -1 matters, because the overlaps ask for it whenever a power is zero.
double double_factorial(Word n) { return n <= 0 ? 1 : n * double_factorial(n - 2); }

/// The overlaps of the normalised cartesian components in canonical order.
Reals cartesian_overlaps(Word l) {
    std::vector<std::array<Word, 3>> powers;
    // For l = 2 the order is zz, yz, yy, xz, xy, xx.
    for (Word x = 0; x <= l; ++x) {
        for (Word y = 0; x + y <= l; ++y) powers.push_back({x, y, l - x - y});
    }
    Reals overlaps;
    for (const auto& p : powers) {
        for (const auto& q : powers) {
            double& s = overlaps.emplace_back(1);
            for (int axis = 0; axis < 3; ++axis) {
                const Word i = p[axis], j = q[axis];
                // An odd sum of powers along an axis integrates to zero. For zz with yy, the x
                // axis gives 1 and the other two give 1 / sqrt(3) each, so the overlap is 1/3.
                s *= (i + j) % 2 != 0
                         ? 0
                         : double_factorial(i + j - 1) /
                               std::sqrt(double_factorial(2 * i - 1) * double_factorial(2 * j - 1));
            }
        }
    }
    return overlaps;
}

TEST(SolidHarmonics, AreOrthonormalUpToL13) {
    // 11480 is the sum over l from 0 to 13 of 2l + 1 functions times (l + 1)(l + 2) / 2
    // components.
    Reals u(11480), v(11480), factorials(27);
    c2pgen(13, u, v, factorials);
    for (Word l = 0; l <= 13; ++l) {
        const Reals s = cartesian_overlaps(l);
        const Word n = cartesian_count(l);
        const double* const columns = &u[transform_offset(l)];
        for (Word a = 0; a <= 2 * l; ++a) {
            for (Word c = 0; c <= a; ++c) {
                double overlap = 0;
                for (Word i = 0; i < n * n; ++i)
                    overlap += columns[a * n + i / n] * s[i] * columns[c * n + i % n];
                ASSERT_NEAR(overlap, a == c, 1e-9)
                    << "l " << l << ", functions " << a << " and " << c;
            }
        }
    }
}

/// Converts one column over one shell.
Reals convert(Word type, Word shell_constraint, Word from, Word to, Reals column,
              bool for_coefficients = true) {
    const Word in = std::ssize(column);
    const Word out = nfunsh(to, to, type, shell_constraint);
    // The conversion happens in place, so the column needs room for the longer of the two forms;
    // the surplus is cut off afterwards.
    column.resize(std::max(in, out));
    Reals work(out);
    ReDoC1(stream::output, 0, for_coefficients, from, from, to, to, in, out, std::ssize(column), 1,
           1, {&type, 1}, {&shell_constraint, 1}, column, work);
    column.resize(out);
    return column;
}

TEST(PureTransform, KnownDAndFFunctions) {
    const double r = std::sqrt(3) / 2;
    // The first function adds -1/2 to xx and yy and 1 to zz; the fourth adds r to xx and -r to yy.
    // The other three go straight to xz, yz and xy.
    EXPECT_THAT(convert(2, 2, pure, cartesian, {1, 2, 3, 4, 5}),
                Pointwise(DoubleNear(1e-14), Reals{-0.5 + 4 * r, -0.5 - 4 * r, 1, 5, 2, 3}));
    EXPECT_THAT(convert(3, 2, pure, cartesian, {1, 1, 0, 0, 0, 0, 0}),
                Pointwise(DoubleNear(1e-7), Reals{-0.6123724, 0, 1, -0.2738613, 0, -0.6708204,
                                                  1.0954451, 0, -0.6708204, 0}));
}

TEST(PureTransform, RoundTripsAndTheDualKeepsProducts) {
    const auto dot = [](const Reals& x, const Reals& y) {
        return std::inner_product(x.begin(), x.end(), y.begin(), 0.0);
    };
    // Up to l = 13 there are 14 * 14 = 196 pure functions and 560 cartesian ones, so only the trip
    // from pure to cartesian and back can return its input.
    const Reals pures = random_reals(14 * 14);
    for (const bool for_coefficients : {true, false}) {
        const Reals cartesians = convert(13, 0, pure, cartesian, pures, for_coefficients);
        EXPECT_THAT(convert(13, 0, cartesian, pure, cartesians, for_coefficients),
                    Pointwise(DoubleNear(1e-9), pures));
    }
    const Reals integrals = random_reals(560);
    // Coefficients and integrals need different transformations so that their product stays the
    // same: converting the coefficients up must equal converting the integrals down.
    EXPECT_NEAR(dot(convert(13, 0, pure, cartesian, pures), integrals),
                dot(pures, convert(13, 0, cartesian, pure, integrals, false)), 1e-9);
}

TEST(PureTransform, Failures) {
    const Word d = 2;
    Reals c(7), work(7);
    // Turns 5 pure d functions into 6 cartesian ones. An `out` of 5 is thus one too few, and a
    // `lead` of 5 cannot hold a column of 6.
    const auto with_counts = [&](Word out, Word lead) {
        ReDoC1(stream::output, 4, true, 0, 0, 1, 1, 5, out, lead, 1, 1, {&d, 1}, {&d, 1}, c,
               std::span(work).first(out));
    };
    EXPECT_THAT(
        output_of([&] { with_counts(6, 7); }),
        ContainsRegex(
            "^ ReDoC1: IPurDI=0 IPurFI=0 IPurDO=1 IPurFO=1.\n MO coefficients before ReDoC1: \n"
            ".* MO coefficients after ReDoC1: \n.*      6   0.000000D\\+00\n$"));
    expect_failures({
        {[&] { with_counts(6, 5); }, "Dimensioning error in ReDoC1."},
        {[&] { with_counts(5, 5); }, " Logic error in ReDoc1: IndO=   6 but NBasO=   5.\n"},
        {[] { convert(2, 2, pure, cartesian, Reals(4)); },
         " Logic error in ReDoC1: IndI=   5 but NBasI=   4.\n"},
        {[] { convert(14, 2, pure, cartesian, Reals(29)); }, "MaxTyp out of range in ReDoC1."},
        {[] { convert(-1, 2, pure, cartesian, {}); }, "MaxTyp out of range in ReDoC1."},
    });
}

}  // namespace
}  // namespace morva
