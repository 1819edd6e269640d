// Scaling and searching the first `n` elements of an array.
#pragma once

#include <span>

#include "util/base/word.h"

namespace morva {

/// scaled = factor x a; both may be the same array. Very long arrays are shared among the threads.
void ascale(Word n, double factor, std::span<const double> a, std::span<double> scaled);

/// The largest element, or the largest magnitude; 0 if there is none.
Word iarmax(bool magnitudes, Word n, std::span<const Word> a);

}  // namespace morva
