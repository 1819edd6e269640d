// Timing for the benchmarks. Every figure is a ratio of two times taken in the same run.
#pragma once

#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace morva {

using Work = std::function<void()>;

double seconds_of(const Work& work);

/// The best time of each piece of work over `rounds` turns. They take turns so that a busy spell of
/// the machine falls on all alike.
std::vector<double> best_seconds(int rounds, const std::vector<Work>& contenders);

/// Prints a figure and what it should be.
void report(std::string_view what, double figure, std::string_view unit, std::string_view target);

/// Reals of mixed sign and size, like the coefficients of an orbital.
std::vector<double> sample_reals(std::size_t count);

/// The yardstick for formatted output: converts the values and does nothing with the text.
void snprintf_loop(std::span<const double> values);

}  // namespace morva
