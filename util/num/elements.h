// Element symbols by atomic number.
#pragma once

#include <array>
#include <span>

#include "util/base/word.h"

namespace morva {

/// A symbol, padded with blanks.
using ElementSymbol = std::array<char, 8>;

/// The symbols of the atomic numbers `first` to `last`. The table runs from -2 to 118, beginning
/// with the centres TV, X and Bq that are no atoms; outside it the symbol is "??".
void fillel(Word first, Word last, std::span<ElementSymbol> symbols);

}  // namespace morva
