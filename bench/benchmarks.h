// The benchmarks. Each runs in an empty working directory and prints its figures.
#pragma once

namespace morva {

void bench_formatting();
void bench_files();
void bench_products();
void bench_small_jobs();
void bench_large_job();

}  // namespace morva
