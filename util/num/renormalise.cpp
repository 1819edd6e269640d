/*
 * Rescales contraction coefficients shell by shell, so that they refer to bare or to normalised
 * primitives and, on request, give a contraction of norm 1. Renorm picks a basis set and turns its
 * flag into three metrics for Renor1, which takes each angular momentum of a shell through a local
 * array: fetch, divide, normalise, multiply, store. The norms come from PrmNrm, which builds an
 * IntegralTable for one pair of exponents. Coefficients are overwritten in place, so a second run
 * with `full` would divide by the primitive norms again.
 */
#include "util/num/renormalise.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "util/link/basis.h"
#include "util/link/error.h"
#include "util/link/shells.h"
#include "util/num/array_tools.h"
#include "util/num/cutoffs.h"

namespace morva {
namespace {

constexpr double least_exponent = 1e-6;

/// The integrals between x^i exp(-a r^2) and x^j exp(-b r^2) for i, j <= l, each with its auxiliary
/// orders m. Raising a power uses the next higher order, so fewer orders remain as the powers rise.
class IntegralTable {
public:
    IntegralTable(Word integral, Word l, double a, double b) : l_(l), a_(a), b_(b) {
        start(integral);
        raise_first_power();
        raise_second_power();
    }

    double result() { return at(l_, l_, 0); }

private:
    double& at(Word i, Word j, Word m) { return table_[(m * (l_ + 1) + j) * (l_ + 1) + i]; }

    void start(Word integral) {
        using std::numbers::pi;
        const double root = std::sqrt(pi / p_);
        // The loops below give up one order for each power raised, so order 0 of (l, l) needs
        // orders up to 2l here. For the overlap all orders are equal; the Coulomb ones differ by
        // 1/(2m + 1).
        for (Word m = 0; m <= 2 * l_; ++m) {
            at(0, 0, m) = integral == metric::overlap
                              ? pi / p_ * root
                              : pi * (2 * pi) * root / (a_ * b_) / gfloat(2 * m + 1);
        }
    }

    /// The term that comes from two powers lower on the function with the exponent `own`.
    double two_lower(Word power, double own, double other, double same_order,
                     double next_order) const {
        // With equal orders, as in the overlap, this is (power - 1)/(2p) times the lower integral:
        // own = 1 and other = 3 give 1/2 - 3/8 = 1/8, and p is 4.
        return gfloat(power - 1) *
               (same_order * (1 / (2 * own)) - next_order * (other / (2 * own * p_)));
    }

    /// Odd powers stay 0.
    void raise_first_power() {
        for (Word i = 2; i <= l_; i += 2) {
            for (Word m = 0; m <= 2 * l_ - i; ++m) {
                at(i, 0, m) = two_lower(i, a_, b_, at(i - 2, 0, m), at(i - 2, 0, m + 1));
            }
        }
    }

    // Column j is built from columns j - 1 and j - 2, so j has to ascend in the outer loop. For
    // the overlap with l = 1, entry (1, 1, 0) is 1/(2p) times (0, 0, 1), that is
    // (pi/p)^(3/2)/(2p).
    void raise_second_power() {
        for (Word j = 1; j <= l_; ++j) {
            for (Word i = 0; i <= l_; ++i) {
                for (Word m = 0; m <= l_ - j; ++m) {
                    double& value = at(i, j, m);
                    if (j >= 2) value = two_lower(j, b_, a_, at(i, j - 2, m), at(i, j - 2, m + 1));
                    if (i >= 1) value += gfloat(i) * (1 / (2 * p_)) * at(i - 1, j - 1, m + 1);
                }
            }
        }
    }

    Word l_;
    double a_;
    double b_;
    // Members are initialised in the order of declaration: p_ has to follow a_ and b_, and table_
    // has to follow l_. The table starts at 0, which the odd powers and the += above rely on.
    double p_ = a_ + b_;
    std::vector<double> table_ = std::vector<double>((l_ + 1) * (l_ + 1) * (2 * l_ + 1));
};

std::vector<double> self_integrals(Word integral, Word l, std::span<const double> exponents) {
    std::vector<double> values;
    for (const double exponent : exponents)
        values.push_back(PrmNrm(integral, l, exponent, exponent));
    return values;
}

void check_exponents(Stream out, Word which, std::span<const double> exponents, Word shell,
                     Word number_on_atom, Word atom) {
    for (Word k = 0; k < std::ssize(exponents); ++k) {
        // An exponent equal to the limit passes. A NaN fails the comparison and is reported like a
        // small value.
        if (exponents[k] >= least_exponent) continue;
        write_fmt(out,
                  "(' Small exponent',1PD10.2,' for ',A,' primitive',I4,' shell',I5,' number',I5,"
                  "' on atom',I5,'.')",
                  exponents[k], which <= basis::first ? "AO" : "density", k + 1, shell,
                  number_on_atom, atom);
        mrverr("Missing exponents in basis set.");
    }
}

}  // namespace

void Renorm(Stream out, Word which, Word integral, bool full) {
    if (which != basis::first && which != basis::second) mrverr("Illegal IWhich in Renorm.");
    BasisSet& set = which == basis::first ? b : b2;
    // With `full` and the overlap, the metrics to divide, multiply and normalise by are overlap,
    // none, overlap; without `full` they are none, overlap, none.
    const Word if_full = full ? integral : metric::none;
    const Word unless_full = full ? metric::none : integral;
    Renor1(out, if_full, unless_full, if_full, which, set.NShell, set.ShellN, set.ShellT,
           set.ShellC, set.ShellA, set.ShlADF, set.JAn, set.EXX, set.C1, set.C2, set.C3, set.C4);
}

void Renor1(Stream out, Word divide, Word multiply, Word normalise, Word which, Word NShell,
            std::span<const Word> ShellN, std::span<const Word> ShellT,
            std::span<const Word> ShellC, std::span<const Word> ShellA,
            std::span<const Word> ShlADF, std::span<const Word> JAn, std::span<const double> EXX,
            std::span<double> C1, std::span<double> C2, std::span<double> C3,
            std::span<double> C4) {
    Word number_on_atom = 0;
    for (Word i = 0; i < NShell; ++i) {
        const Word shell = i + 1;
        const Word count = ShellN[i];
        // Counts neighbouring shells on one atom, for the message only: JAn of 1, 1, 2 gives 1, 2,
        // 1.
        number_on_atom = i > 0 && JAn[i] == JAn[i - 1] ? number_on_atom + 1 : 1;
        if (count > MaxCon) mrverr("MaxCon too small in Renor1.");
        check_range("Renor1", "ShellN", count, 0, MaxCon);
        const std::span<const double> exponents = EXX.subspan(ShellA[i] - 1, count);
        check_exponents(out, which, exponents, shell, number_on_atom, JAn[i]);

        for (Word l = ifxshc(ShellT[i], ShellC[i]); l <= ShellT[i]; ++l) {
            const auto norm = [&](Word integral, Word k) {
                return std::sqrt(PrmNrm(integral, l, exponents[k], exponents[k]));
            };
            std::array<double, MaxCon> c{};
            GetCCB(shell, l, NShell, ShellT, ShellC, ShellN, ShellA, ShlADF, C1, C2, C3, C4, c);
            // A normalised primitive is the bare one over its norm, so the same function has the
            // coefficient c / norm over bare primitives. metric::none gives a norm of 1 and
            // changes nothing.
            for (Word k = 0; k < count; ++k) c[k] /= norm(divide, k);
            // For metric::none PrmNrm is 1 for each pair, and normcc would divide by the size of
            // the coefficients' sum, so the step is left out.
            if (normalise == metric::overlap || normalise == metric::coulomb) {
                normcc(out, normalise, shell, which, l, count, exponents, c,
                       self_integrals(normalise, l, exponents));
            }
            // This has to come last, because normcc works on coefficients of bare primitives.
            for (Word k = 0; k < count; ++k) c[k] *= norm(multiply, k);
            PutCCB(shell, l, NShell, ShellT, ShellC, ShellN, ShellA, ShlADF, C1, C2, C3, C4, c);
        }
    }
}

void normcc(Stream out, Word integral, Word shell, Word which, Word l, Word count,
            std::span<const double> exponents, std::span<double> coefficients,
            std::span<const double> self_integrals) {
    // The squared norm is the sum of c_i c_j S_ij. S is symmetric, so each pair is taken once and
    // doubled. One primitive with c = 3 and integral 4 gives 36, hence the scale 1/6 and c = 0.5.
    double square = 0;
    for (Word i = 0; i < count; ++i) {
        square += coefficients[i] * coefficients[i] * self_integrals[i];
        for (Word j = 0; j < i; ++j) {
            square += 2 * coefficients[i] * coefficients[j] *
                      PrmNrm(integral, l, exponents[i], exponents[j]);
        }
    }
    // A NaN fails this test too and ends in the message below.
    if (square >= MDCutO(cutoff::negligible)) {
        return ascale(count, 1 / std::sqrt(square), coefficients, coefficients);
    }

    write_fmt(
        out,
        "(' Unable to apply ',A,' normalization to shell number',I6,' in the ',A,' basis set.')",
        integral <= metric::overlap ? "overlap" : "Coulomb", shell,
        which <= basis::first ? "AO" : "DBF");
    mrverr("Unable to normalize a contracted basis function.");
}

double PrmNrm(Word integral, Word l, double exponent_a, double exponent_b) {
    if (integral == metric::none) return 1.0;
    if (integral != metric::overlap && integral != metric::coulomb)
        mrverr("Illegal IType in PrmNrm.");
    if (!within(l, 0, shell_type::highest)) mrverr("L out of range in PrmNrm.");
    return IntegralTable(integral, l, exponent_a, exponent_b).result();
}

}  // namespace morva
