/*
 * Supplies the clock, the turn-taking, the printed line and the test data that the benchmarks
 * share. Work is timed as a callable on a steady clock, and the caller forms the ratios from the
 * best times.
 */
#include "bench/measure.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>

#include "util/base/text.h"
#include "util/io/streams.h"

namespace morva {

double seconds_of(const Work& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::vector<double> best_seconds(int rounds, const std::vector<Work>& contenders) {
    // Infinity gives way to the first time measured; with no rounds it would be returned as it is.
    std::vector<double> best(contenders.size(), std::numeric_limits<double>::infinity());
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t i = 0; i < best.size(); ++i) {
            best[i] = std::min(best[i], seconds_of(contenders[i]));
        }
    }
    return best;
}

void report(std::string_view what, double figure, std::string_view unit, std::string_view target) {
    std::string label = blanks(36);
    assign(label, what);
    write_fmt(stream::output, "(A,F8.2,1X,A,' (',A,')')", label, figure, unit, target);
    std::fflush(stdout);
}

std::vector<double> sample_reals(std::size_t count) {
    std::mt19937_64 random(1);
    std::uniform_real_distribution<double> unit(-1, 1);
    std::vector<double> values(count);
    // The exponent runs from -7 to 1, so sizes stay below 10. Draws of 0.5 and -0.25 give 0.5 *
    // 10^-4. The fixed seed repeats the same values in every run.
    for (double& value : values) value = unit(random) * std::pow(10.0, 4 * unit(random) - 3);
    return values;
}

void snprintf_loop(std::span<const double> values) {
    char field[32];
    for (const double value : values) {
        std::snprintf(field, sizeof field, "%16.7E", value);
        // Tells the compiler that the text is read, so it cannot drop the conversion.
        asm volatile("" : : "r"(field) : "memory");
    }
}

}  // namespace morva
