// The start of a link.
#pragma once

#include <span>

#include "util/base/word.h"

namespace morva {

/// The first call of every link: opens the files named on the command line, loads the job's state,
/// positions the input after the lines already consumed, and sets up the threads and the clock.
/// `scratch` is the block from initscm; its usable length `MDV` may be lowered by the step's
/// options.
void drum(std::span<double> scratch, Word& MDV);

}  // namespace morva
