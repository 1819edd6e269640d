/*
 * Times the library's matrix product on one and on eight threads against a direct dgemm call, all
 * on the same 2000 by 2000 matrix multiplied by itself. The contenders share the result matrix,
 * which is harmless because a zero beta overwrites it.
 */
#include "bench/benchmarks.h"
#include "bench/measure.h"
#include "util/link/threads.h"
#include "util/num/blas.h"
#include "util/num/multiply.h"

namespace morva {

void bench_products() {
    static constexpr BlasInt n = 2000;
    const std::vector<double> a = sample_reals(std::size_t{n} * n);
    std::vector<double> c(a.size());
    // The yardstick runs on one thread, also in a library that has threads of its own or takes the
    // team's.
    if (const auto set_threads = optional_blas_routine<void(int)>("openblas_set_num_threads"))
        set_threads(1);
    const auto direct = [&] {
        // The thread count outlasts a call, so each contender sets its own before it starts.
        NProc(nproc::set_to(1));
        const double one = 1, zero = 0;
        // The two trailing ones are the lengths of the character arguments, which Fortran passes
        // by value at the end.
        dgemm_("N", "N", &n, &n, &n, &one, a.data(), &n, a.data(), &n, &zero, c.data(), &n, 1, 1);
    };
    const auto on_threads = [&](Word threads) {
        NProc(nproc::set_to(threads));
        xgemm(number_kind::real, "N", "N", n, n, n, 1, a.data(), n, a.data(), n, 0, c.data(), n);
    };

    const auto seconds = best_seconds(3, {direct, [&] { on_threads(8); }, [&] { on_threads(1); }});
    // The contenders run as direct, eight threads, one thread, so index 2 is the single-threaded
    // product.
    report("xgemm 2000^3 on 1 thread", seconds[0] / seconds[2], "times as fast as dgemm",
           "at least 0.95");
    report("xgemm 2000^3 on 8 threads", seconds[0] / seconds[1], "times as fast as dgemm",
           "at least 4");
}

}  // namespace morva
