// The options of the running route step.
#pragma once

#include "util/base/word.h"

namespace morva {

/// The words of `IOp` that mean the same to every link.
namespace option {
constexpr Word debug_bits = 1;  ///< bits 0 to 29, in addition to the job's
constexpr Word memory_cap = 2;  ///< in words; 0 for none
constexpr Word restart = 3;     ///< if not 0, overrides the job's restart item
constexpr Word print_level = 33;
constexpr Word trace_level = 34;  ///< not 0: XLSW, IGetRW and ffset report their calls
}  // namespace option

/// Passed on within a route step through file 996; the next step brings its own from file 999.
struct StepOptions {
    Numbered<Word, 200> IOp;
};
static_assert(sizeof(StepOptions) == 200 * sizeof(Word));
inline StepOptions iop;

}  // namespace morva
