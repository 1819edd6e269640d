// Expanding orbitals over contracted functions into primitives x^i y^j z^k exp(-a r^2).
#pragma once

#include <span>

#include "util/base/word.h"
#include "util/num/function_maps.h"

namespace morva {

/// The representation that the job's option items ask for, as read by `item_value`.
Representation job_representation(Word (*item_value)(Word));

/// Whether `b` has shells that are pure in this representation.
bool needs_conversion(const Representation& representation);

/// Gives the centre, AIMPAC type and exponent of each of the NPrim primitives of `b`, and in PCoef
/// (NPrim x NMO) their coefficients in the orbitals of MOA (NBasis x NMO). Primitives go by shell,
/// then by component, then by exponent. Pure functions are first made cartesian in MOA, which must
/// have room for NBas6D rows. A shell above f ends the job.
void ShlToP(Word IPrint, Word NMO, Word NBasis, Word NBas6D, Word NPrim, std::span<double> MOA,
            std::span<double> PCoef, std::span<Word> IType, std::span<Word> ICent,
            std::span<double> Expon);

}  // namespace morva
