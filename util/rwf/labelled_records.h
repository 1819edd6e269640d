// Arrays of reals on a stream, each after a record with its label.
#pragma once

#include <span>
#include <string_view>

#include "util/base/word.h"
#include "util/io/streams.h"

namespace morva {

/// The unit that stands for the Linda parallel layer, which this build does not have.
constexpr Word linda_unit = 0;

/// Writes (operation 1) or reads (2 to 4) a 40-character label and |n| reals: as text on stream
/// `unit`, or unformatted on stream -`unit`. With `trace` it first prints a line on `out`. Nothing
/// is transferred for n = 0; otherwise linda_unit, or a failure of the stream, ends the job.
void GLinRe(Word operation, Stream out, bool trace, Word part, Word unit, std::string_view label,
            std::span<double> x, Word n);

}  // namespace morva
