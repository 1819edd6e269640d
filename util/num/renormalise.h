// Rescaling the contraction coefficients of a basis set.
//
// A bare primitive is x^l exp(-a r^2); a normalised one is that divided by the square root of its
// integral with itself.
#pragma once

#include <span>

#include "util/base/word.h"
#include "util/io/streams.h"

namespace morva {

namespace metric {
constexpr Word none = 0;
constexpr Word overlap = 1;
constexpr Word coulomb = 2;
}  // namespace metric

/// The most primitives that a shell may have here.
constexpr Word MaxCon = 100;

/// Works on basis::first or basis::second. With `full`, coefficients of normalised primitives
/// become normalised contractions of bare ones. Without, coefficients of bare primitives become
/// those of normalised ones.
void Renorm(Stream out, Word which, Word integral, bool full);

/// For each contracted function: divides by the primitives' norms, normalises the contraction, and
/// multiplies by the primitives' norms, each step in its own metric or skipped for metric::none.
/// The shells must lie inside their arrays.
/// A ShellN outside 0 to MaxCon, an exponent below 1e-6 or a contraction without a norm ends the
/// job.
void Renor1(Stream out, Word divide, Word multiply, Word normalise, Word which, Word NShell,
            std::span<const Word> ShellN, std::span<const Word> ShellT,
            std::span<const Word> ShellC, std::span<const Word> ShellA,
            std::span<const Word> ShlADF, std::span<const Word> JAn, std::span<const double> EXX,
            std::span<double> C1, std::span<double> C2, std::span<double> C3, std::span<double> C4);

/// Normalises one contraction of `count` bare primitives, given the integral of each with itself.
/// `shell` and `which` are for the message.
void normcc(Stream out, Word integral, Word shell, Word which, Word l, Word count,
            std::span<const double> exponents, std::span<double> coefficients,
            std::span<const double> self_integrals);

/// The integral between two bare primitives on one centre; 1 for metric::none. Another metric, or l
/// outside 0 to 13, ends the job.
double PrmNrm(Word integral, Word l, double exponent_a, double exponent_b);

}  // namespace morva
