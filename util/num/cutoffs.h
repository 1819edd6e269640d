// The sizes below which the numerical routines treat a value as zero.
#pragma once

#include "util/base/word.h"

namespace morva {

namespace cutoff {
constexpr Word tight = 0;       ///< 1e-12
constexpr Word negligible = 1;  ///< 1e-30
constexpr Word loose = 2;       ///< 1e-6
}  // namespace cutoff

/// Any other kind ends the job.
double MDCutO(Word kind);

constexpr double gfloat(Word n) { return static_cast<double>(n); }

}  // namespace morva
