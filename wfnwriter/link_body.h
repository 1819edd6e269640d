// The work of wfnwriter from the start of the link to its end.
#pragma once

#include <span>

#include "util/base/word.h"

namespace morva {

/// Runs the link in the scratch block `A` of `MDV` words.
[[noreturn]] void exlink(std::span<double> A, Word MDV);

}  // namespace morva
