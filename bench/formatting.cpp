/*
 * Times writing 2.5 million reals through the library's formatted output against converting the
 * same values with snprintf, which writes no file.
 */
#include <cstdio>
#include <cstdlib>

#include "bench/benchmarks.h"
#include "bench/measure.h"
#include "util/io/streams.h"

namespace morva {

void bench_formatting() {
    constexpr Stream file = 20;
    const std::vector<double> values = sample_reals(2'500'000);
    const auto write_layout = [&] {
        if (open_stream(file, "values.txt", OpenAs::new_file)) std::abort();
        write_fmt(file, "(5D16.8)", values);
        if (close_stream(file)) std::abort();
    };
    // The third entry only deletes the file, so that every round can open it as new. Its time is
    // ignored.
    const auto seconds = best_seconds(
        5, {write_layout, [&] { snprintf_loop(values); }, [] { std::remove("values.txt"); }});
    report("(5D16.8) to a file", seconds[1] / seconds[0], "times as fast as snprintf",
           "at least 4");
}

}  // namespace morva
