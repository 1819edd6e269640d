// The decimal digits of a real. All are correctly rounded, with exact ties going to even.
#pragma once

#include <span>
#include <string>

namespace morva {

/// Fills `digits` (one or more) with the leading digits of a finite `magnitude` >= 0 and returns
/// the exponent e for which magnitude = 0.ddd x 10^e. Zero gives zeros and e = 0.
int significant_digits(double magnitude, std::span<char> digits);

/// The same result by exact arithmetic alone: what `significant_digits` falls back on.
int exact_significant_digits(double magnitude, std::span<char> digits);

/// The digits of magnitude x 10^decimals rounded to a whole number, without leading zeros (none
/// at all for zero).
std::string fixed_digits(double magnitude, int decimals);

}  // namespace morva
