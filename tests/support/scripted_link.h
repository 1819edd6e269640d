// The option words that tell the scripted link what to do.
#pragma once

#include "util/base/word.h"

namespace morva::script {

constexpr Word tag = 100;            ///< printed, then raised by one
constexpr Word jump = 101;           ///< given to ChainX
constexpr Word lines_to_read = 102;  ///< each is printed
constexpr Word signal = 103;         ///< raised twice, with every signal trapped
constexpr Word error_code = 104;     ///< if not 0, given to Lnk1E

}  // namespace morva::script
