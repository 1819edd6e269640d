/*
 * Checks the integrals over primitives against closed formulas, and the normalisation of whole
 * basis sets against stored ones. The basis set tests first write a job to fill `b`, then copy it
 * to `b2`, so that one copy can be altered and compared with the other.
 */
#include "util/num/renormalise.h"

#include <cmath>
#include <numbers>

#include "tests/support/expectations.h"
#include "tests/support/jobs.h"
#include "tests/support/wavefunctions.h"
#include "util/link/basis.h"
#include "util/num/cutoffs.h"

namespace morva {
namespace {

using std::numbers::pi;

TEST(Renormalise, PrimitiveIntegralsMatchClosedForms) {
    const double a = 0.65, c = 1.9, p = a + c;
    double overlap = std::pow(pi / p, 1.5);
    // Going from l to l + 1 multiplies the overlap by (2l + 1) / (2p), which the loop header does
    // before l goes up. Ratios are compared because the values change greatly in size with l.
    for (Word l = 0; l <= 13; overlap *= (2 * l + 1) / (2 * p), ++l) {
        EXPECT_NEAR(PrmNrm(metric::overlap, l, a, c) / overlap, 1, 1e-12) << l;
        // Exchanging the two exponents must not change a Coulomb integral, which gives a check for
        // each l without a closed formula.
        EXPECT_NEAR(PrmNrm(metric::coulomb, l, a, c) / PrmNrm(metric::coulomb, l, c, a), 1, 1e-9)
            << l;
    }

    const double coulomb = 2 * std::pow(pi, 2.5) / (a * c * std::sqrt(p));
    EXPECT_NEAR(PrmNrm(metric::coulomb, 0, a, c), coulomb, 1e-12);
    EXPECT_NEAR(PrmNrm(metric::coulomb, 1, a, c), coulomb / (6 * p), 1e-12);
    // From the Fourier transforms of the two functions.
    EXPECT_NEAR(PrmNrm(metric::coulomb, 2, a, c), coulomb * (1 / (6 * a * c) + 3 / (20 * p * p)),
                1e-12);
}

TEST(Renormalise, StoredContractionsAreAlreadyNormalised) {
    for (const char* name : {"water-6-31gs", "water-cc-pvtz"}) {
        write_job(job_of({}, real_wavefunction(name)));  // leaves the basis set in `b`
        CopyB(basis::first);
        // With `false` the coefficients refer to normalised primitives, which is why a single
        // primitive shows exactly 1. The later call with `true` has to bring back the stored form.
        Renorm(stream::output, basis::second, metric::overlap, false);
        EXPECT_NEAR(b2.C3[0], 1, 1e-9) << "a single normalised primitive";
        // A common factor on these coefficients must disappear in the normalisation, so the result
        // is compared with the untouched `b`.
        for (double& c : std::span(b2.C2).first(50)) c *= 3;
        Renorm(stream::output, basis::second, metric::overlap, true);

        const auto expect_restored = [](std::span<const double> actual,
                                        std::span<const double> stored) {
            EXPECT_THAT(actual.first(50), Pointwise(DoubleNear(1e-9), stored.first(50)));
        };
        expect_restored(b2.C1, b.C1);
        expect_restored(b2.C2, b.C2);
        expect_restored(b2.C3, b.C3);
        expect_restored(b2.C4, b.C4);
    }
}

TEST(Renormalise, Failures) {
    write_job(job_of({}, real_wavefunction("water-6-31gs")));
    CopyB(basis::first);
    const auto after = [](auto change, Word which = basis::first) {
        // The change is made inside the returned function, just before Renorm, so it takes effect
        // when the case runs and not when the table is built.
        return [=] {
            change();
            Renorm(stream::output, which, metric::coulomb, true);
        };
    };
    expect_failures({
        {after([] { b2.EXX[14] = 9.9e-7; }, basis::second),
         " Small exponent  9.90D-07 for density primitive   1 shell    6 number    2 on atom    2.\n"
         " Missing exponents in basis set.\n"},
        {after([] { b.C3[0] = 0; }),
         " Unable to apply Coulomb normalization to shell number     4 in the AO basis set.\n"
         " Unable to normalize a contracted basis function.\n"},
        {after([] { b.ShellN[0] = 101; }), "MaxCon too small in Renor1."},
        {after([] { b.ShellN[0] = -1; }), " ShellN=-1 is outside 0 to 100 in Renor1.\n"},
        {after([] {}, 3), "Illegal IWhich in Renorm."},
        {[] { PrmNrm(3, 0, 1, 1); }, "Illegal IType in PrmNrm."},
        {[] { PrmNrm(1, 14, 1, 1); }, "L out of range in PrmNrm."},
        {[] { PrmNrm(1, -1, 1, 1); }, "L out of range in PrmNrm."},
        {[] { MDCutO(3); }, "Illegal argument to MDCutO."},
    });
}

}  // namespace
}  // namespace morva
