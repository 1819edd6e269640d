// The benchmarks. Each runs in an empty working directory and prints its figures.
#pragma once

namespace morva {

void bench_formatting();

}  // namespace morva
