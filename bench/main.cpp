// Usage: morva_bench [NAME]    runs all benchmarks, or the one named

#include <cstdio>
#include <string_view>

#include "bench/benchmarks.h"
#include "tests/support/files.h"

int main(int argc, char** argv) {
    using namespace morva;
    const struct {
        std::string_view name;
        void (*run)();
    } benchmarks[] = {
        {"formatting", bench_formatting}, {"files", bench_files},
        {"products", bench_products},     {"small-jobs", bench_small_jobs},
        {"large-job", bench_large_job},
    };

    bool ran = false;
    for (const auto& [name, run] : benchmarks) {
        if (argc > 1 && name != argv[1]) continue;
        // Made inside the loop, so each benchmark has a folder of its own that is gone before the
        // next one starts.
        const TemporaryFolder folder;
        run();
        ran = true;
    }
    // Without an argument every entry runs, so argv[1] is sure to exist here.
    if (!ran) std::fprintf(stderr, "There is no benchmark named %s.\n", argv[1]);
    return ran ? 0 : 1;
}
